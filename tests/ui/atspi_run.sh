#!/bin/sh
# atspi_run.sh LEDDOT PYTHON SCRIPT: inside dbus-run-session and xvfb-run, starts the
# accessibility bus and the window, then reads the window over AT-SPI with SCRIPT.
APP=$1
PY=$2
SCRIPT=$3
for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$launcher" ] && break
done
"$launcher" --launch-immediately &
bus=$!
log=$(mktemp)
# The X server of xvfb-run, whatever platform the other tests run on: only a desktop platform
# has the AT-SPI bridge.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$APP" >"$log" 2>&1 &
app=$!
"$PY" "$SCRIPT"
rc=$?
if [ $rc -ne 0 ]; then
    kill -0 "$app" 2>/dev/null || echo "the window had ended; it said:"
    cat "$log"
fi
kill "$app" "$bus" 2>/dev/null
wait "$app" 2>/dev/null
rm -f "$log"
exit $rc
