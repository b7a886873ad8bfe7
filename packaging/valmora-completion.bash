# The completion's code; the build puts the word lists of the command before it.
#
# Offers the options; after --hero, --player and --town their slot, index or colour; after
# them, once the save is named, that kind's FIELD=VALUE words (and the values of the fields
# that take names); anywhere else the saves (.GM1-.GM6, .GMC, .GX1-.GX6, .GXC, either case)
# and folders.

# The words of `1`... that start with $cur, into COMPREPLY, without the part before the last
# "=" or ":" of $cur, which readline keeps as a word of its own.
_valmora_offer() {
    local word prefix=
    [[ $cur == *[=:]* && $COMP_WORDBREAKS == *[=:]* ]] && prefix=${cur%"${cur##*[=:]}"}
    for word in "$@"; do
        [[ $word == "$cur"* ]] && COMPREPLY+=("${word#"$prefix"}")
    done
}

_valmora_saves() {
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY+=($(compgen -d -- "$cur"))
    COMPREPLY+=($(compgen -f -X '!*.[gG][mMxX][1-6cC]' -- "$cur"))
}

_valmora() {
    COMPREPLY=()
    # The words up to the cursor, split at blanks only: "attack=4" stays one word.
    local line=${COMP_LINE:0:COMP_POINT} cur= prev=
    local -a words
    read -ra words <<<"$line"
    if [[ $line == *[[:blank:]] ]]; then
        words+=("")
    fi
    cur=${words[-1]}
    ((${#words[@]} > 1)) && prev=${words[-2]}

    case $prev in
    --hero) _valmora_offer "${_valmora_slots[@]}"; return ;;
    --player) _valmora_offer "${_valmora_players[@]}" "${_valmora_colours[@]}"; return ;;
    --town) _valmora_offer "${_valmora_towns[@]}"; return ;;
    esac
    if [[ $cur == -* ]]; then
        _valmora_offer "${_valmora_options[@]}"
        return
    fi

    # What the command line is so far: which kind of record --set edits, and whether its
    # save is named.
    local kind= operands=0 i
    for ((i = 1; i < ${#words[@]} - 1; i++)); do
        case ${words[i]} in
        --hero | --player | --town) kind=${words[i]#--}; ((i++)) ;;
        --hero=* | --player=* | --town=*) kind=${words[i]%%=*}; kind=${kind#--} ;;
        -*) ;;
        *) ((operands++)) ;;
        esac
    done
    if [[ -n $kind ]] && ((operands > 0)); then
        case $cur in
        formation=*) _valmora_offer formation=spread formation=grouped ;;
        visitAgain=*) _valmora_offer "${_valmora_visits[@]/#/visitAgain=}" ;;
        tier.*=*) _valmora_offer "${_valmora_tiers[@]/#/${cur%%=*}=}" ;;
        building[+-]=*) _valmora_offer "${_valmora_buildings[@]/#/${cur%%=*}=}" ;;
        builtToday=*) _valmora_offer builtToday=no builtToday=yes ;;
        *=*) ;; # a number or a name: nothing to offer
        *)
            local -n fields=_valmora_${kind}_fields
            _valmora_offer "${fields[@]}"
            compopt -o nospace 2>/dev/null
            ;;
        esac
        return
    fi
    _valmora_saves
}
complete -F _valmora valmora
