#!/bin/sh
# The guide's pictures have one source, scripts/screenshots.sh: every picture that a page or
# the README shows, and every file in ui/pages/img, is one the script makes.
#   check_guide_pictures.sh SOURCE_DIR
set -e
SRC=$1
SCRIPT=$SRC/scripts/screenshots.sh
made=$(sed -n 's/^ *\(shot\|simshot\|gifshot\) \([a-z0-9-]*\).*/\2/p' "$SCRIPT")
fail=0
is_made() {
    for m in $made; do
        [ "$m" = "$1" ] && return 0
    done
    return 1
}
shown=$(grep -oh 'img/[a-z0-9-]*\.\(png\|gif\)' "$SRC"/ui/pages/*.html "$SRC/README.md" | sort -u)
for f in $shown $(cd "$SRC/ui/pages" && ls img/*); do
    name=$(basename "$f")
    if ! is_made "${name%.*}"; then
        echo "$f is not made by scripts/screenshots.sh" >&2
        fail=1
    fi
    [ -f "$SRC/ui/pages/img/$name" ] || { echo "$f is shown but missing" >&2; fail=1; }
done
exit $fail
