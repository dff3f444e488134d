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
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$APP" &
app=$!
"$PY" "$SCRIPT"
rc=$?
kill "$app" "$bus" 2>/dev/null
wait "$app" 2>/dev/null
exit $rc
