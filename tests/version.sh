#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fiches --version and -v print the project's version and the licence, and exit 0.
#   version.sh FICHES VERSION
set -uo pipefail
programme=$1
version=$2
echec=0
for option in --version -v; do
  if ! sortie=$("$programme" "$option"); then
    echo "$option : code de sortie non nul" >&2
    echec=1
    continue
  fi
  for attendu in "fiches (fiches-conjugaison) $version" \
                 "Licence GPL-3.0-or-later : <https://gnu.org/licenses/gpl.html>."; do
    grep -qxF "$attendu" <<<"$sortie" || { echo "$option : ligne absente : $attendu" >&2; echec=1; }
  done
done
exit $echec
