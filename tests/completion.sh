#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of fiches, driven as bash drives it (COMP_WORDS, COMP_CWORD), against
# the real program and against a stand-in that has its own "temps" command: the names it
# offers, as they are (bash quotes them; completion_terminal.py sees that in a terminal).
#   completion.sh FICHES COMPLETION_SCRIPT
set -uo pipefail
fiches=$1
source "$2"

echecs=0
# propose WORD… : the replies for the last word
propose() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    _fiches "$programme" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
    printf '%s\n' "${COMPREPLY[@]}"
}
# attendu "CASE" "EXPECTED REPLIES, one a line" WORD…
attendu() {
    local cas=$1 voulu=$2 obtenu
    shift 2
    obtenu=$(propose "$@")
    if [ "$obtenu" != "$voulu" ]; then
        printf '%s : attendu\n%s\nobtenu\n%s\n' "$cas" "$voulu" "$obtenu" >&2
        echecs=1
    fi
}
# contient "CASE" "NAME…" WORD… : the replies include these
contient() {
    local cas=$1 noms=$2 obtenu nom
    shift 2
    obtenu=$(propose "$@")
    for nom in $noms; do
        grep -qxF -e "$nom" <<<"$obtenu" || { echo "$cas : \"$nom\" manque" >&2; echecs=1; }
    done
}

programme=$fiches
attendu "commandes, chacune une fois" $'verbes\ntemps\nniveaux\nconjugaison\nfiche' fiches ""
attendu "options générales" $'-h\n--help\n-v\n--version' fiches -
contient "options de fiche" "--groupes --verbes --temps --tous-les-temps --pronoms --titre -o --sortie \
--copies --graine --json --niveau --personnes --sauf --exercice --corrige-a-part --noir-et-blanc --phrases --help" fiches fiche -
# an option without a value is followed by the options again
attendu "après une option sans valeur" $'--copies\n--corrige-a-part' fiches fiche --noir-et-blanc --co
# options the help names again in its notes and examples are offered once
[ "$(propose fiches fiche - | sort | uniq -d)" = "" ] || { echo "options de fiche proposées deux fois" >&2; echecs=1; }
attendu "niveaux" $'CM1\nCM2' fiches fiche --niveau CM
attendu "phrases, sans valeur" '--phrases' fiches fiche --niveau CE1 --phr
attendu "genres de fiche" $'tableau\nterminaisons\ntransposer' fiches fiche --exercice t
attendu "genre sans casse" 'infinitif' fiches fiche --exercice INF
attendu "changement" 'temps' fiches fiche --exercice transposer --changement t
attendu "changement sans casse" 'sujet' fiches fiche --changement SU
attendu "présentations" $'standard\ngrand\ncursive\ndys' fiches fiche --presentation ""
attendu "présentation commencée" 'cursive' fiches fiche --niveau CE1 --presentation cu
attendu "personnes après une virgule" $'3S,1S\n3S,2S\n3S,3S\n3S,1P\n3S,2P\n3S,3P' fiches fiche --personnes 3S,
attendu "verbe du complément" 'pouvoir' fiches fiche --verbes pouv
attendu "sauf : un temps ou un verbe" $'impératif présent,pouvoir' fiches fiche --sauf 'impératif\ présent,pouv'
attendu "sauf : un temps" $'impératif présent\nimpératif passé' fiches fiche --sauf IMPE
attendu "groupes" $'1,1\n1,2\n1,3' fiches fiche --groupes 1,
attendu "temps en un mot" 'indicatif présent' fiches fiche --temps 'indicatif\ pr'
attendu "temps après une virgule" 'indicatif présent,subjonctif passé' \
    fiches fiche --temps 'indicatif\ présent,subjonctif\ pa'
attendu "temps après =" $'impératif présent\nimpératif passé' fiches fiche --temps = 'impératif\ p'
attendu "sans accents ni casse" $'impératif présent\nimpératif passé' fiches fiche --temps IMPE
attendu "verbe avec apostrophe" "s'appeler" fiches fiche --verbes "s\\'app"
attendu "apostrophe typographique" "s'appeler" fiches fiche --verbes "s’app"
attendu "verbe après une virgule" 'être,avoir' fiches fiche --verbes être,av
attendu "verbe sans accent" 'avoir,être' fiches fiche --verbes avoir,ETR
attendu "verbe pronominal" 'se promener' fiches conjugaison 'se\ prom'
attendu "entre guillemets" 'se promener' fiches conjugaison '"se prom'
attendu "entre apostrophes" 'se promener' fiches conjugaison "'se prom"
for option in --titre --copies --graine -o; do
    attendu "pas de valeur à proposer après $option" "" fiches fiche $option --
done

# every verb and every tense is offered, once, as the program names it
[ "$(propose fiches conjugaison "")" = "$("$fiches" verbes | cut -f1)" ] || { echo "verbes proposés" >&2; echecs=1; }
[ "$(propose fiches fiche --temps "")" = "$("$fiches" temps)" ] || { echo "temps proposés" >&2; echecs=1; }
# every kind the help lists, in its order, and nothing else
[ "$(propose fiches fiche --exercice "")" = $'conjuguer\ntableau\nterminaisons\ninfinitif\nphrases\ntransposer' ] ||
    { echo "genres proposés : $(propose fiches fiche --exercice "" | tr '\n' ' ')" >&2; echecs=1; }
# every change the help names, in its order, without its note
[ "$(propose fiches fiche --changement "")" = $'mixte\ntemps\nsujet' ] ||
    { echo "changements proposés : $(propose fiches fiche --changement "" | tr '\n' ' ')" >&2; echecs=1; }

# a program with its own list of tenses: that list is the one offered
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
programme=$dossier/fiches
cat >"$programme" <<FIN
#!/bin/sh
if [ "\$1" = temps ]; then printf 'futur du passé\nfutur proche\n'; else exec "$fiches" "\$@"; fi
FIN
chmod +x "$programme"
attendu "liste du programme" $'futur du passé\nfutur proche' fiches fiche --temps fu
# a program with an option of its own whose value is typed freely: nothing offered after it
cat >"$programme" <<FIN
#!/bin/sh
if [ "\$1 \$2" = "fiche --help" ]; then "$fiches" fiche --help; echo "  --marge MM           Marge de la page."
else exec "$fiches" "\$@"; fi
FIN
attendu "option nouvelle, sa valeur tapée" "" fiches fiche --marge --
attendu "option nouvelle, proposée" "--marge" fiches fiche --mar
# a program whose help names another change, its note wrapped: that list is the one offered
cat >"$programme" <<FIN
#!/bin/sh
if [ "\$1 \$2" = "fiche --help" ]; then "$fiches" fiche --help | sed 's/^  --changement .*/  --changement CHOIX   Ce que change chaque phrase : mixte (par/; s/^ *qu.il demande seul : mixte (défaut), temps, sujet\./                       défaut), temps, sujet, nombre./'
else exec "$fiches" "\$@"; fi
FIN
attendu "changement du programme" $'mixte\ntemps\nsujet\nnombre' fiches fiche --changement ""

exit $echecs
