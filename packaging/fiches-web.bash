# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for fiches-web: its options, read from the program's own --help, so that
# nothing here needs changing when one is added; after --adresse and --proxy, the addresses
# an administrator types most (this computer alone, the whole network).

_fiches_web()
{
    local programme=$1 mot=$2 avant=$3
    COMPREPLY=()
    case $avant in
        --adresse)
            mapfile -t COMPREPLY < <(compgen -W '127.0.0.1 0.0.0.0' -- "$mot")
            return
            ;;
        --proxy)
            mapfile -t COMPREPLY < <(compgen -W '127.0.0.1' -- "$mot")
            return
            ;;
        --port)
            return  # a number the administrator chooses
            ;;
    esac
    local options
    # the list of options, not the notes that name them again
    options=$("$programme" --help 2>/dev/null | grep -E '^  -' | grep -oE '(^ +|, )--?[a-z][a-z-]*' | grep -oE -- '-.*')
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$mot")
}
complete -F _fiches_web fiches-web
