#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of fiches-web, driven as bash drives it (COMP_WORDS, COMP_CWORD),
# against the real program: every option its help lists, and the usual addresses.
#   completion_web.sh FICHES-WEB COMPLETION_SCRIPT
set -uo pipefail
programme=$1
source "$2"

echecs=0
# attendu "CASE" "EXPECTED REPLIES, one a line" WORD…
attendu() {
    local cas=$1 voulu=$2 obtenu
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    _fiches_web "$programme" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
    obtenu=$(printf '%s\n' "${COMPREPLY[@]}")
    if [ "$obtenu" != "$voulu" ]; then
        printf '%s : attendu\n%s\nobtenu\n%s\n' "$cas" "$voulu" "$obtenu" >&2
        echecs=1
    fi
}

# every option of the help, once, in its order
options=$("$programme" --help | grep -E '^  -' | grep -oE '(^ +|, )--?[a-z][a-z-]*' | grep -oE -- '-.*')
[ -n "$options" ] || { echo "l'aide de fiches-web ne donne aucune option" >&2; exit 1; }
attendu "toutes les options" "$options" fiches-web -
attendu "une option commencée" $'--port\n--proxy' fiches-web --p
attendu "après une option sans valeur" "--sans-journal" fiches-web --sans-journal --sa
attendu "une adresse à écouter" $'127.0.0.1\n0.0.0.0' fiches-web --adresse ""
attendu "l'adresse d'un proxy" "127.0.0.1" fiches-web --proxy 1
attendu "un port : rien à proposer" "" fiches-web --port ""
exit $echecs
