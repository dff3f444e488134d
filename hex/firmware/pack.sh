#!/bin/sh
# Rebuilds hex/templates/kind0.hex .. kind4.hex from hex/firmware/kind*.asm
# (kinds 2 and 3 both include strip_common.inc).
# Needs sdas8051 and sdld (Debian package sdcc) and the leddot-fwpack tool
# from a build tree:  hex/firmware/pack.sh [BUILD_DIR]   (default: build)
set -e
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
tool="$build/hex/leddot-fwpack"
[ -x "$tool" ] || { echo "build leddot-fwpack first: cmake --build $build --target leddot-fwpack" >&2; exit 1; }
for k in 0 1 2 3 4; do
    "$tool" "$k" "$here/kind$k.asm" "$root/hex/templates/kind$k.hex"
    echo "hex/templates/kind$k.hex: $(wc -l < "$root/hex/templates/kind$k.hex") records"
done
