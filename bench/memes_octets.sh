#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whether two builds of `fiches` draw the same sheets: seeded requests of every kind, at
# every grade and without one, plain, keys apart, black and white, five copies, a few
# selections of their own and a few refusals; for each, the PDF, the JSON, the messages and
# the exit code of BASE and NEW compared byte for byte. For a change meant to alter no sheet
# (a faster draw): run it against the binary of the commit before.
# Usage: bench/memes_octets.sh BASE NEW    (two `fiches` binaries, or two build folders)
# Prints each difference, then the count; exit 1 when any request differs.
set -uo pipefail
if [ $# -ne 2 ]; then
  echo "Usage : bench/memes_octets.sh BASE NOUVEAU   (deux exécutables fiches, ou deux dossiers de construction)" >&2
  exit 2
fi
executable() { if [ -d "$1" ]; then realpath "$1/cli/fiches"; else realpath "$1"; fi; }
base=$(executable "$1")
nouveau=$(executable "$2")
for f in "$base" "$nouveau"; do
  [ -x "$f" ] || { echo "memes_octets : pas d'exécutable « $f »" >&2; exit 2; }
done
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
mkdir "$dossier/base" "$dossier/nouveau"

genres=(conjuguer tableau terminaisons infinitif phrases)
niveaux=("" CE1 CE2 CM1 CM2)
options=("" --corrige-a-part --noir-et-blanc "--copies 5")
# selections beyond the grades, each read as shell words: persons, pronouns, named verbs, a tense or two removed
selections=(
  "--groupes 1 --temps 'indicatif présent,indicatif imparfait' --personnes 1S,3P"
  "--groupes 2 --tous-les-temps --pronoms"
  "--verbes aller,finir,chanter,manger,appeler,arriver --tous-les-temps"
  "--niveau CM2 --sauf 'indicatif futur simple,finir' --personnes 3S,3P"
  "--niveau CE2 --verbes grandir --copies 3 --corrige-a-part"
)
# requests that are refused, or draw nothing, as shell words
refus=(
  "--exercice terminaisons --groupes 3 --tous-les-temps"
  "--exercice tableau --verbes pouvoir --temps 'impératif présent'"
  "--exercice terminaisons --verbes manger --temps 'indicatif passé simple' --personnes 1P"
  "--copies 201 --groupes 1 --temps 'indicatif présent'"
  "--exercice conjugaison --groupes 1 --tous-les-temps"
)

cas=0
mots=()
differents=0
# comparer ARGUMENTS…: one request run by both binaries
comparer() {
  local cote
  for cote in base nouveau; do
    local exe=$base
    [ $cote = nouveau ] && exe=$nouveau
    # the same file name on both sides: it is the title of a sheet that has none, and the
    # message names it
    rm -f "$dossier/$cote/fiche.pdf"
    (cd "$dossier/$cote" && "$exe" fiche "$@" --json -o fiche.pdf >fiche.json 2>fiche.err; echo $? >fiche.code)
    [ -e "$dossier/$cote/fiche.pdf" ] || : >"$dossier/$cote/fiche.pdf"
  done
  cas=$((cas + 1))
  local ext
  for ext in pdf json err code; do
    if ! cmp -s "$dossier/base/fiche.$ext" "$dossier/nouveau/fiche.$ext"; then
      differents=$((differents + 1))
      echo "différent ($ext) : fiche $*"
      return
    fi
  done
}

for genre in "${genres[@]}"; do
  for niveau in "${niveaux[@]}"; do
    selection=(--groupes "1,2,3" --tous-les-temps)
    [ -n "$niveau" ] && selection=(--niveau "$niveau")
    for option in "${options[@]}"; do
      for graine in 11 2027; do
        # shellcheck disable=SC2086 # an option may be two words
        comparer --exercice "$genre" "${selection[@]}" $option --graine "$graine" --titre "Révisions – $genre"
      done
    done
  done
  for s in "${selections[@]}"; do
    eval "mots=($s)"
    comparer --exercice "$genre" "${mots[@]}" --graine 5
  done
  # a class set, every verb and tense
  comparer --exercice "$genre" --groupes 1,2,3 --tous-les-temps --copies 200 --graine 11
done
for r in "${refus[@]}"; do
  eval "mots=($r)"
  comparer "${mots[@]}" --graine 1
done

echo "$cas requêtes comparées, $differents différentes"
[ "$differents" -eq 0 ]
