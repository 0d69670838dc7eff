#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A class set of 200 sheets of each grade, and one without a grade over every verb and
# tense, in sentences, in identification and in sentences to rewrite, read by
# verifier_fiches.py: no sentence that teaches the wrong use of a tense, no key that marks
# a right answer wrong, no rewritten sentence with a wrong form or agreement.
#   verifier_fiches.sh FICHES
set -euo pipefail
fiches=$1
ici=$(dirname "$0")
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
for genre in phrases infinitif transposer; do
  for niveau in CE1 CE2 CM1 CM2; do
    "$fiches" fiche --exercice "$genre" --niveau "$niveau" --copies 200 --graine 11 --json \
      -o "$dossier/fiche.pdf" >"$dossier/$genre-$niveau.json" 2>/dev/null
  done
  "$fiches" fiche --exercice "$genre" --groupes 1,2,3 --tous-les-temps --copies 200 --graine 11 --json \
    -o "$dossier/fiche.pdf" >"$dossier/$genre-tous.json" 2>/dev/null
done
exec python3 "$ici/verifier_fiches.py" --fiches "$fiches" --hunspell --exemples 5 "$dossier"/*.json
