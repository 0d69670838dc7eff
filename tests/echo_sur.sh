#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a program echoes of its arguments on stderr is escaped: a control character as
# \xNN, a direction mark as \u{202E}, never the raw bytes a terminal would obey; and a
# usage mistake exits 2.
#   echo_sur.sh PROGRAMME ARGUMENTS_AVANT…
set -uo pipefail
echec=0
esc=$'\e'
rlo=$'\u202e'
bel=$'\a'
for cas in "ici${esc}[31mX|ici\\x1b[31mX" "a${rlo}b|a\\u{202E}b" "${esc}]0;titre${bel}|\\x1b]0;titre\\x07"; do
  argument=${cas%%|*}
  attendu=${cas#*|}
  erreurs=$("$@" "$argument" 2>&1 >/dev/null)
  code=$?
  [ "$code" -eq 2 ] || { echo "« $attendu » : code $code, 2 attendu" >&2; echec=1; }
  grep -qF -- "$attendu" <<<"$erreurs" || { echo "« $attendu » absent de : $erreurs" >&2; echec=1; }
  if grep -q -- "$esc\|$rlo\|$bel" <<<"$erreurs"; then
    echo "« $attendu » : octets bruts sur la sortie d'erreur" >&2
    echec=1
  fi
done
exit $echec
