#!/bin/sh
# Installs what building and testing the editor needs on Debian 12, and only
# what is missing; generates the zh_CN.UTF-8 locale the tests also run under.
set -e
PKGS="build-essential cmake qt6-base-dev qt6-serialport-dev qt6-translations-l10n libgl-dev libgif-dev fonts-wqy-zenhei python3-pil sdcc sdcc-ucsim file lintian locales xvfb xauth dbus-daemon at-spi2-core python3-pyatspi"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\{0,1\}8'; then
    $SUDO sed -i 's/^# *\(zh_CN\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -qx 'zh_CN\.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen
fi
