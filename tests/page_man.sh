#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page of fiches names every command and every option the program offers:
# the lists are read from the program's own --help, so a new option without its
# paragraph in the page fails here.
#   page_man.sh FICHES PAGE.1
set -euo pipefail
fiches=$1
# the page as text: roff escapes of the hyphen and the font changes removed
page=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$2")

manque=0
verifier() {  # verifier WHAT NAME…
    local quoi=$1 nom
    shift
    for nom in "$@"; do
        # the whole name: "-h" is not found inside "--help"
        if ! grep -qE -e "(^|[^a-z-])$nom([^a-z-]|\$)" <<<"$page"; then
            echo "$quoi \"$nom\" absente de la page de manuel" >&2
            manque=1
        fi
    done
}
options() {  # the option names in a help text: "-o", "--sortie", "--groupes"…
    grep -oE '(^ +|, )--?[a-z][a-z-]*' | grep -oE -- '-.*' || true
}

mapfile -t commandes < <("$fiches" --help | sed -n 's/^  fiches \([a-z]*\).*/\1/p')
if [ ${#commandes[@]} -eq 0 ]; then
    echo "fiches --help ne liste aucune commande" >&2
    exit 1
fi
mapfile -t generales < <("$fiches" --help | options)
verifier "l'option générale" "${generales[@]}"
for commande in "${commandes[@]}"; do
    grep -qE "^\\.(B|BR|TP) $commande( |$)" <<<"$page" ||
        { echo "la commande \"$commande\" n'a pas de paragraphe dans la page de manuel" >&2; manque=1; }
    mapfile -t propres < <("$fiches" "$commande" --help | options)
    verifier "l'option de $commande" "${propres[@]}"
done
# every kind of sheet the help of "fiche" lists ("  tableau   compléter…") has its paragraph
mapfile -t genres < <("$fiches" fiche --help | sed -n 's/^  \([a-z]\{1,\}\)  .*/\1/p')
[ ${#genres[@]} -gt 0 ] || { echo "fiches fiche --help ne liste aucun genre de fiche" >&2; manque=1; }
for genre in "${genres[@]}"; do
    grep -qE "^\\.B $genre\$" <<<"$page" || { echo "le genre \"$genre\" n'a pas de paragraphe" >&2; manque=1; }
done
for code in 0 1 2; do
    grep -qE "^\\.B $code\$" <<<"$page" || { echo "code de sortie $code non décrit" >&2; manque=1; }
done
exit $manque
