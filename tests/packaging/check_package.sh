#!/bin/sh
# Builds the Debian package from a built tree, unpacks it into a temporary root and checks that
# every installed part is there; then lintian (when installed) must find no error or warning.
# Usage: check_package.sh BUILD_DIR LEDDOT_PROGRAM
set -eu
build=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
deb=$(ls "$work"/out/leddot_*.deb)
dpkg-deb -x "$deb" "$work/root"

fail=0
need() {
    if [ ! -e "$work/root$1" ]; then
        echo "missing from the package: $1"
        fail=1
    fi
}
need /usr/bin/leddot
need /usr/bin/leddot-cli
need /usr/share/leddot/pages/index.html
for k in 0 1 2 3 4; do need /usr/share/leddot/pages/kind$k.html; done
need /usr/share/leddot/pages/versions.html
need /usr/share/leddot/pages/style.css
need /usr/share/leddot/pages/img/main.png
need /usr/share/leddot/pages/img/sim-strip.gif
need /usr/share/man/man1/leddot.1.gz
need /usr/share/man/man1/leddot-cli.1.gz
need /usr/share/bash-completion/completions/leddot-cli
need /usr/share/applications/leddot.desktop
need /usr/share/icons/hicolor/scalable/apps/leddot.svg
need /usr/share/doc/leddot/copyright
need /usr/share/doc/leddot/changelog.gz

# Every image a page shows is in the package.
for page in "$work"/root/usr/share/leddot/pages/*.html; do
    for img in $(grep -o 'src="img/[^"]*"' "$page" | sed 's/^src="//; s/"$//'); do
        need "/usr/share/leddot/pages/$img"
    done
done

# No path of the build machine inside the programs.
for prog in leddot leddot-cli; do
    if grep -q -F -- "$(cd "$build" && pwd)" "$work/root/usr/bin/$prog" ||
        grep -q -F -- "/ui/pages" "$work/root/usr/bin/$prog"; then
        echo "$prog holds a path of the build machine"
        fail=1
    fi
done

# The installed tool finds its pages beside itself and runs from the temporary root.
if ! "$work/root/usr/bin/leddot-cli" --version >/dev/null; then
    echo "the installed leddot-cli does not run"
    fail=1
fi

# What the programs start or load by name.
depends=$(dpkg-deb -f "$deb" Depends)
for p in xdg-utils fonts-wqy-zenhei qt6-translations-l10n libqt6core6 libqt6widgets6 libgif7 libc6; do
    case ", $depends," in
    *", $p "* | *", $p,"*) ;;
    *)
        echo "Depends lacks $p: $depends"
        fail=1
        ;;
    esac
done
if [ -n "$(dpkg-deb -f "$deb" Recommends)" ]; then
    echo "unexpected Recommends: $(dpkg-deb -f "$deb" Recommends)"
    fail=1
fi

if command -v lintian >/dev/null 2>&1; then
    # --fail-on warning: any error or warning fails; information tags are shown only.
    if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
        echo "lintian:"
        cat "$work/lintian.log"
        fail=1
    fi
else
    echo "lintian is not installed: package not checked by lintian"
fi
# In the build tree the pages are where the installed programs find them: beside the program.
if [ ! -e "$(dirname "$program")/../share/leddot/pages/index.html" ]; then
    echo "no pages beside $program in the build tree"
    fail=1
fi
exit $fail
