#!/bin/sh
# Installs what building and testing the editor needs on Debian 12, and only
# what is missing.
set -e
PKGS="build-essential cmake qt6-base-dev qt6-serialport-dev libgl-dev fonts-wqy-zenhei sdcc sdcc-ucsim libgif-dev"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
