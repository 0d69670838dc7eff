#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process figures, each the median of N runs (default 20):
#  - a class set of 30 pages written by `fiches fiche`, wall time and peak memory;
#  - one sheet end to end by `fiches fiche`;
#  - the window's start-up to its first shown frame, offscreen (bench_demarrage).
# Usage: bench/processus.sh [BUILD_DIR] [N]
set -euo pipefail
construction=${1:-build}
n=${2:-20}
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
fiches="$construction/cli/fiches"

mediane() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

# mesurer LIBELLE COMMANDE…: median wall milliseconds of N runs, then the peak RSS in KiB
# of one more run under /usr/bin/time (kept out of the timed runs, it costs a process)
mesurer() {
  local libelle=$1
  shift
  local temps=()
  for _ in $(seq "$n"); do
    local debut=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null 2>&1
    local fin=${EPOCHREALTIME/[.,]/}
    temps+=($((fin - debut)))
  done
  /usr/bin/time -f '%M' -o "$dossier/rss" "$@" >/dev/null 2>&1
  printf '%-40s %8.2f ms   %6d KiB peak\n' "$libelle" \
    "$(printf '%s\n' "${temps[@]}" | mediane | awk '{print $1 / 1000}')" "$(cat "$dossier/rss")"
}

mesurer "fiches fiche, 30 pages" "$fiches" fiche --groupes 1 --tous-les-temps --copies 30 \
  --titre "Révisions" -o "$dossier/classe.pdf"
mesurer "fiches fiche, 1 page" "$fiches" fiche --groupes 1,2,3 --tous-les-temps -o "$dossier/une.pdf"
export QT_QPA_PLATFORM=offscreen
mesurer "fenêtre, processus entier (offscreen)" "$construction/bench/bench_demarrage"

interne=()
for _ in $(seq "$n"); do
  interne+=($("$construction/bench/bench_demarrage" 2>/dev/null))
done
printf '%-40s %8.2f ms\n' "fenêtre, de main() à la fenêtre montrée" \
  "$(printf '%s\n' "${interne[@]}" | mediane | awk '{print $1 / 1000}')"
