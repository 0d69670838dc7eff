# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for fiches: commands, options, and the values of --groupes, --verbes,
# --temps, --niveau, --personnes, --sauf, --exercice, --changement and --presentation.
# Every list comes from the program being completed (its --help, "fiches verbes", "fiches
# temps", "fiches niveaux"), so that nothing here needs changing when a verb, an option or
# a kind of sheet is added; an option whose value is typed freely is known by its help
# ("--titre TEXTE").
# Names are offered as they are ("indicatif présent", "s'appeler"): bash quotes them as the
# word being completed is quoted, "indicatif\ présent", "indicatif présent" or 'indicatif
# présent', as it does for file names.

# One name a line: the commands, the options of a command, the verbs or the tenses.
_fiches_liste()
{
    local programme=$1
    case $2 in
        commandes) "$programme" --help 2>/dev/null | sed -n 's/^  fiches \([a-z]*\).*/\1/p' | awk '!vu[$0]++' ;;
        # the list of options, not the notes and examples that name them again
        options) "$programme" "${@:3}" --help 2>/dev/null | grep -E '^  -' | grep -oE '(^ +|, )--?[a-z][a-z-]*' |
            grep -oE -- '-.*' | awk '!vu[$0]++' ;;
        verbes) "$programme" verbes 2>/dev/null | cut -f1 ;;
        temps) "$programme" temps 2>/dev/null ;;
        niveaux) "$programme" niveaux 2>/dev/null | grep -v '^ ' ;;
        # the options that take a value, as the help writes them: "  --titre TEXTE", "  -o, --sortie CHEMIN"
        avec_valeur) "$programme" "${@:3}" --help 2>/dev/null | sed -nE 's/^  (-[a-z], )?(--[a-z][a-z-]*) [^ ].*/\2/p' ;;
        # the kinds of sheets, each on a line of its own in the help of "fiche": "  tableau   compléter…"
        exercices) "$programme" fiche --help 2>/dev/null | sed -n 's/^  \([a-z]\{1,\}\)  .*/\1/p' ;;
        # what a sentence to rewrite changes, as the help of --changement ends its paragraph:
        # "… seul : mixte (défaut), temps, sujet."
        changements) "$programme" fiche --help 2>/dev/null |
            awk '/^  --changement /{dedans=1; printf "%s ", $0; next} dedans && /^  -/{exit} dedans{printf "%s ", $0}' |
            tr -s ' ' | sed -E 's/.* : //; s/ \([^)]*\)//g; s/\. *$//; s/, /\n/g' ;;
        # the presentations, as the help of --presentation names each before what it is:
        # "… chaque exercice : standard (défaut : …) ; grand (Grands caractères : …) ; …"
        presentations) "$programme" fiche --help 2>/dev/null |
            awk '/^  --presentation /{dedans=1; printf "%s ", $0; next} dedans && /^  -/{exit} dedans{printf "%s ", $0}' |
            tr -s ' ' | grep -oE '(: |; )[a-z]+ \(' | sed -E 's/^(: |; )//; s/ \($//' ;;
    esac
}

# _fiches_replier VARIABLE TEXT: TEXT as names are compared, in lower case and without
# accents, ’ read as ' ("Impé" -> "impe"). One character at a time, so that it works the
# same in any locale.
_fiches_replier()
{
    local _texte=${2,,} _paire
    for _paire in à:a â:a ä:a À:a Â:a Ä:a ç:c Ç:c é:e è:e ê:e ë:e É:e È:e Ê:e Ë:e î:i ï:i Î:i Ï:i \
        ô:o ö:o Ô:o Ö:o ù:u û:u ü:u Ù:u Û:u Ü:u ÿ:y Ÿ:y œ:oe Œ:oe æ:ae Æ:ae ’:"'"; do
        _texte=${_texte//"${_paire%%:*}"/"${_paire#*:}"}
    done
    printf -v "$1" '%s' "$_texte"
}

# _fiches_sans_guillemets VARIABLE WORD: WORD as the program will receive it, its quotes
# and backslashes taken away as the shell takes them ('"se prom' -> "se prom",
# "s\'app" -> "s'app"). A quote left open runs to the end.
_fiches_sans_guillemets()
{
    local _brut=$2 _mot="" _guillemet="" _c _i
    for ((_i = 0; _i < ${#_brut}; _i++)); do
        _c=${_brut:_i:1}
        if [[ $_guillemet == "'" ]]; then
            [[ $_c == "'" ]] && _guillemet="" || _mot+=$_c
        elif [[ $_guillemet == '"' ]]; then
            if [[ $_c == '"' ]]; then
                _guillemet=""
            elif [[ $_c == '\' && ${_brut:_i+1:1} == [\"\\\$\`] ]]; then
                _mot+=${_brut:_i+1:1}
                ((_i++))
            else
                _mot+=$_c
            fi
        elif [[ $_c == [\"\'] ]]; then
            _guillemet=$_c
        elif [[ $_c == '\' ]]; then
            _mot+=${_brut:_i+1:1}
            ((_i++))
        else
            _mot+=$_c
        fi
    done
    printf -v "$1" '%s' "$_mot"
}

# _fiches_proposer [--virgules] WORD TEXT NAMES: offers the NAMES (one a line) that begin
# with WORD, compared without accents or case ("impe" finds "impératif présent"). WORD is
# the word being completed as typed, TEXT the end of it that bash will replace (after an
# opening quote, or "="). With --virgules, WORD is a comma-separated list and only its last
# item is completed ("être,avo" -> "être,avoir").
_fiches_proposer()
{
    local virgules=0
    if [[ $1 == --virgules ]]; then
        virgules=1
        shift
    fi
    local mot debut="" avant noms replies mot_replie offert i
    _fiches_sans_guillemets mot "$1"
    # what stands before the replaced text, as the program sees it: not offered again
    _fiches_sans_guillemets avant "${1:0:${#1}-${#2}}"
    if ((virgules)) && [[ $mot == *,* ]]; then
        debut=${mot%,*},
        mot=${mot##*,}
    fi
    _fiches_replier mot_replie "$mot"
    mapfile -t noms <<<"$3"
    _fiches_replier replies "$3"
    mapfile -t replies <<<"$replies"
    for i in "${!noms[@]}"; do
        if [[ -n ${noms[i]} && ${replies[i]} == "$mot_replie"* ]]; then
            offert=$debut${noms[i]}
            COMPREPLY+=("${offert:${#avant}}")
        fi
    done
    # bash quotes each name as the word is quoted, as for file names
    ((${#COMPREPLY[@]})) && compopt -o filenames 2>/dev/null
    return 0
}

_fiches()
{
    local programme=$1 texte=$2 cur=${COMP_WORDS[COMP_CWORD]} prev=""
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
    # bash replaces the end of the word it was given, never more than the word itself
    [[ $cur == *"$texte" ]] || texte=$cur
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} != -* ]]; then
            commande=${COMP_WORDS[i]}
            break
        fi
    done

    if [[ -z $commande ]]; then
        if [[ $cur == -* ]]; then
            _fiches_proposer "$cur" "$texte" "$(_fiches_liste "$programme" options)"
        else
            _fiches_proposer "$cur" "$texte" "$(_fiches_liste "$programme" commandes)"
        fi
        return 0
    fi

    case $commande in
        fiche)
            case $prev in
                --groupes) _fiches_proposer --virgules "$cur" "$texte" "1${nl}2${nl}3" ;;
                --verbes) _fiches_proposer --virgules "$cur" "$texte" "$(_fiches_liste "$programme" verbes)" ;;
                --temps) _fiches_proposer --virgules "$cur" "$texte" "$(_fiches_liste "$programme" temps)" ;;
                --niveau) _fiches_proposer "$cur" "$texte" "$(_fiches_liste "$programme" niveaux)" ;;
                --exercice) _fiches_proposer "$cur" "$texte" "$(_fiches_liste "$programme" exercices)" ;;
                --changement) _fiches_proposer "$cur" "$texte" "$(_fiches_liste "$programme" changements)" ;;
                --presentation) _fiches_proposer "$cur" "$texte" "$(_fiches_liste "$programme" presentations)" ;;
                --personnes) _fiches_proposer --virgules "$cur" "$texte" "1S${nl}2S${nl}3S${nl}1P${nl}2P${nl}3P" ;;
                --sauf)
                    _fiches_proposer --virgules "$cur" "$texte" \
                        "$(_fiches_liste "$programme" temps)${nl}$(_fiches_liste "$programme" verbes)"
                    ;;
                -o | --sortie)
                    compopt -o filenames 2>/dev/null
                    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                    ;;
                *)
                    # a value typed freely (a title, a number) has nothing to offer
                    grep -qxF -e "$prev" <<<"$(_fiches_liste "$programme" avec_valeur fiche)" ||
                        _fiches_proposer "$cur" "$texte" "$(_fiches_liste "$programme" options fiche)"
                    ;;
            esac
            ;;
        conjugaison)
            if [[ $cur == -* ]]; then
                _fiches_proposer "$cur" "$texte" "$(_fiches_liste "$programme" options conjugaison)"
            else
                _fiches_proposer "$cur" "$texte" "$(_fiches_liste "$programme" verbes)"
            fi
            ;;
        *)
            _fiches_proposer "$cur" "$texte" "$(_fiches_liste "$programme" options "$commande")"
            ;;
    esac
    return 0
}

complete -F _fiches fiches
