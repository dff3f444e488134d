#!/bin/bash
# Runs the bash completion of leddot-cli on typed command lines and checks what it offers.
# Usage: check_completion.sh COMPLETION_FILE
set -u
if [ -r /usr/share/bash-completion/bash_completion ]; then
    . /usr/share/bash-completion/bash_completion
else
    # The two helpers of bash-completion that the script uses, enough for plain words.
    _init_completion() {
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    }
    _filedir() { COMPREPLY=($(compgen -f -- "$cur")); }
fi
. "$1"

fail=0
# expect "typed line (the last word is being completed)" word...: every word must be offered.
# refuse "typed line" word...: none of them may be offered.
offered() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$1
    COMP_POINT=${#1}
    COMPREPLY=()
    _leddot_cli leddot-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}"
}
expect() {
    local line=$1 got
    shift
    got=$(offered "$line")
    for w in "$@"; do
        if ! grep -qxF -- "$w" <<<"$got"; then
            echo "'$line': $w not offered; offered: $(echo $got)"
            fail=1
        fi
    done
}
refuse() {
    local line=$1 got
    shift
    got=$(offered "$line")
    for w in "$@"; do
        if grep -qxF -- "$w" <<<"$got"; then
            echo "'$line': $w offered"
            fail=1
        fi
    done
}

expect "leddot-cli " code firmware send erase simulate font identify help
expect "leddot-cli help " code firmware send erase simulate font identify
refuse "leddot-cli help " help
expect "leddot-cli si" simulate
refuse "leddot-cli si" code
expect "leddot-cli --" --help --version
expect "leddot-cli code --" --text --text-file --picture --pattern --table --preset --layout \
    --format --out --font --size --picture-mode --fit --bit-order --inverted --array-name --keyword \
    --bytes-per-line --array
refuse "leddot-cli code --" --port --kind --strict --raw
expect "leddot-cli firmware --" --kind --strict --out --text
refuse "leddot-cli firmware --" --layout --table --array
expect "leddot-cli send --" --port --baud --segment --layout --strict --help
expect "leddot-cli erase --" --port --baud
refuse "leddot-cli erase --" --text
expect "leddot-cli simulate --" --kind --frames --fps --window --speed --turns --out --segment
expect "leddot-cli font --" --chars --chars-file --set --scan --bit --negative --help
expect "leddot-cli identify --" --table --size --array --raw --help
expect "leddot-cli code --text 你好 --preset " 8x8 8x16 8x32 8x64 8x128 16x16 16x32 16x64 \
    16x128 32x32 32x64 32x128
expect "leddot-cli code --preset 16" 16x16 16x32 16x64 16x128
refuse "leddot-cli code --preset 16" 8x8 32x32
expect "leddot-cli code --layout " wand rotate strip-frame strip 摇摇棒 旋转点阵 条形单帧 条形点阵
expect "leddot-cli code --layout st" strip-frame strip
expect "leddot-cli code --format " asm c51 hex bin
expect "leddot-cli simulate --kind " 0 1 2 3 4 frame wand
expect "leddot-cli firmware --kind " 0 1 2 3 4
refuse "leddot-cli firmware --kind " frame wand
expect "leddot-cli send --baud " 1200 9600 14400 28800 115200
# An option's value is not taken for the command; an option without one is skipped.
expect "leddot-cli --inverted code --" --table
expect "leddot-cli code --inverted --" --table
expect "leddot-cli identify --raw --" --table
# Options may come before the command.
expect "leddot-cli --out x.c font --" --chars --scan
expect "leddot-cli --help simulate --kind " wand
exit $fail
