#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fiches-web under load on 127.0.0.1, beside nginx serving the same PDF bytes as a static
# file, both measured by the same client (build/bench/charge_web):
#  - one sheet per request at 16 connections, each drawn afresh (its own seed);
#  - a class set of 30 copies per request at 16 connections;
#  - nginx, one sheet's bytes at 16 connections; then fiches-web's ratio to it.
# Prints sheets/s, p50, p99 and the server's peak resident memory for each, and the load
# of the machine before and after (the two cores may be shared).
# Usage: bench/charge_web.sh [BUILD_DIR] [FICHES-WEB]   (the second: another build to compare)
set -euo pipefail
racine=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
construction=${1:-$racine/build}
web=${2:-$construction/web/fiches-web}
charge=$construction/bench/charge_web
connexions=16
if ! command -v nginx >/dev/null && [ ! -x /usr/sbin/nginx ]; then
  # shellcheck source=../scripts/common.sh
  source "$racine/scripts/common.sh"
  installer_manquants nginx
fi
nginx=$(command -v nginx || echo /usr/sbin/nginx)

dossier=$(mktemp -d)
pids=()
arreter() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
  rm -rf "$dossier"
}
trap arreter EXIT

# demarrer_web: starts fiches-web on a free port; sets port_web and pid_web
demarrer_web() {
  local options=(--adresse 127.0.0.1 --port 0)
  "$web" --help | grep -q -- --sans-journal && options+=(--sans-journal)
  "$web" "${options[@]}" 2>"$dossier/web.err" &
  pid_web=$!
  pids+=("$pid_web")
  local i
  for i in $(seq 100); do
    grep -q 'En service' "$dossier/web.err" && break
    sleep 0.05
  done
  port_web=$(sed -n 's|.*http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$dossier/web.err" | head -n 1)
  [ -n "$port_web" ] || { echo "fiches-web n'a pas démarré" >&2; cat "$dossier/web.err" >&2; exit 1; }
}

# mesurer LIBELLE PORT PID REQUETES PAGES CIBLE: one load; prints its line, keeps "resultat"
mesurer() {
  local libelle=$1 port=$2 pid=$3 requetes=$4 pages=$5 cible=$6
  local sortie
  sortie=$("$charge" --port "$port" --pid "$pid" --connexions "$connexions" --requetes "$requetes" \
    --pages "$pages" --cible "$cible") || { echo "$sortie" >&2; echo "$libelle : échecs" >&2; }
  read -r _ debit p50 p99 pic cpu <<<"$(grep '^resultat' <<<"$sortie")"
  printf '%-40s %6s fiches/s  p50 %6s ms  p99 %6s ms  pic %6s KiB  %6s fiches/s-processeur\n' \
    "$libelle" "$debit" "$p50" "$p99" "$pic" "$cpu"
  dernier_debit=$debit
}

echo "charge avant : $(cut -d' ' -f1-3 /proc/loadavg)"
demarrer_web
mesurer "fiches-web, une fiche, $connexions connexions" "$port_web" "$pid_web" 500 1 \
  "/fiche.pdf?groupes=1,2,3&tous-les-temps=1&titre=Charge&graine={n}"
debit_web=$dernier_debit
kill "$pid_web"; wait "$pid_web" 2>/dev/null || true
demarrer_web
mesurer "fiches-web, série de 30, $connexions connexions" "$port_web" "$pid_web" 40 30 \
  "/fiche.pdf?groupes=1,2,3&tous-les-temps=1&titre=Charge&copies=30&graine={n}"

# the same bytes as a static file: one sheet of the load above, drawn once
mkdir -p "$dossier/www" "$dossier/tmp"
exec 3<>/dev/tcp/127.0.0.1/"$port_web"
printf 'GET /fiche.pdf?groupes=1,2,3&tous-les-temps=1&titre=Charge&graine=1 HTTP/1.0\r\n\r\n' >&3
timeout 10 cat <&3 | sed '1,/^\r$/d' >"$dossier/www/fiche.pdf"
exec 3<&-
kill "$pid_web"; wait "$pid_web" 2>/dev/null || true
chmod -R a+rX "$dossier"
port_nginx=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$dossier/nginx.conf" <<EOF
worker_processes auto;
daemon off;
pid $dossier/nginx.pid;
error_log $dossier/nginx.err;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $dossier/tmp; proxy_temp_path $dossier/tmp; fastcgi_temp_path $dossier/tmp;
  uwsgi_temp_path $dossier/tmp; scgi_temp_path $dossier/tmp;
  types { application/pdf pdf; }
  server { listen 127.0.0.1:$port_nginx; root $dossier/www; }
}
EOF
"$nginx" -c "$dossier/nginx.conf" -p "$dossier" &
pid_nginx=$!
pids+=("$pid_nginx")
for _ in $(seq 100); do
  (exec 3<>/dev/tcp/127.0.0.1/"$port_nginx") 2>/dev/null && break
  sleep 0.05
done
travailleur=$(pgrep -P "$pid_nginx" | head -n 1)
mesurer "nginx, les mêmes octets, $connexions connexions" "$port_nginx" "${travailleur:-$pid_nginx}" 500 1 "/fiche.pdf"
debit_nginx=$dernier_debit
printf 'rapport fiches-web / nginx : %s\n' "$(awk -v a="$debit_web" -v b="$debit_nginx" 'BEGIN { printf "%.3f", a / b }')"
echo "charge après : $(cut -d' ' -f1-3 /proc/loadavg)"
