# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for fiches: commands, options, and the values of --groupes, --verbes and
# --temps. Every list comes from the program being completed (its --help, "fiches verbes",
# "fiches temps"), so that nothing here needs changing when a verb or an option is added.

# One name a line: the commands, the options of a command, the verbs or the tenses.
_fiches_liste()
{
    local programme=$1
    case $2 in
        commandes) "$programme" --help 2>/dev/null | sed -n 's/^  fiches \([a-z]*\).*/\1/p' | awk '!vu[$0]++' ;;
        options) "$programme" "${@:3}" --help 2>/dev/null | grep -oE '(^ +|, )--?[a-z][a-z-]*' | grep -oE -- '-.*' ;;
        verbes) "$programme" verbes 2>/dev/null | cut -f1 ;;
        temps) "$programme" temps 2>/dev/null ;;
    esac
}

# Offers the names that start with the word being completed, each escaped as one shell
# word ("indicatif\ présent", "s\'appeler"). With --virgules, the word is a comma-separated
# list and only its last item is completed.
_fiches_proposer()
{
    local virgules=0
    if [[ $1 == --virgules ]]; then
        virgules=1
        shift
    fi
    local mot=$1 debut="" nom
    shift
    # the word as the program will see it: no opening quote, no backslashes
    mot=${mot#[\"\']}
    mot=${mot//\\/}
    if ((virgules)) && [[ $mot == *,* ]]; then
        debut=${mot%,*},
        mot=${mot##*,}
    fi
    while IFS= read -r nom; do
        if [[ -n $nom && $nom == "$mot"* ]]; then
            nom=$debut$nom
            nom=${nom//\\/\\\\}
            nom=${nom// /\\ }
            nom=${nom//\'/\\\'}
            nom=${nom//\"/\\\"}
            COMPREPLY+=("$nom")
        fi
    done <<<"$*"
}

_fiches()
{
    local programme=$1 cur=${COMP_WORDS[COMP_CWORD]} prev=""
    local i commande="" nl=$'\n'
    COMPREPLY=()
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # --temps=… is split at "=": complete the value of the option before it
    if [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        cur=""
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} != -* ]]; then
            commande=${COMP_WORDS[i]}
            break
        fi
    done

    if [[ -z $commande ]]; then
        if [[ $cur == -* ]]; then
            _fiches_proposer "$cur" "$(_fiches_liste "$programme" options)"
        else
            _fiches_proposer "$cur" "$(_fiches_liste "$programme" commandes)"
        fi
        return 0
    fi

    case $commande in
        fiche)
            case $prev in
                --groupes) _fiches_proposer --virgules "$cur" "1${nl}2${nl}3" ;;
                --verbes) _fiches_proposer --virgules "$cur" "$(_fiches_liste "$programme" verbes)" ;;
                --temps) _fiches_proposer --virgules "$cur" "$(_fiches_liste "$programme" temps)" ;;
                -o | --sortie)
                    compopt -o filenames 2>/dev/null
                    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                    ;;
                --titre | --copies | --graine) ;;
                *) _fiches_proposer "$cur" "$(_fiches_liste "$programme" options fiche)" ;;
            esac
            ;;
        conjugaison)
            if [[ $cur == -* ]]; then
                _fiches_proposer "$cur" "$(_fiches_liste "$programme" options conjugaison)"
            else
                _fiches_proposer "$cur" "$(_fiches_liste "$programme" verbes)"
            fi
            ;;
        *)
            _fiches_proposer "$cur" "$(_fiches_liste "$programme" options "$commande")"
            ;;
    esac
    return 0
}

complete -F _fiches fiches
