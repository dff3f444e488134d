#!/bin/sh
# Takes the screenshots of the user's guide (ui/pages/img/*.png) from the real window under a
# virtual X server, so they can be made again after the window changes.
#
#   scripts/screenshots.sh [path/to/leddot]      (default: build/app/leddot)
#
# Needs the packages xvfb, xdotool and imagemagick (and fonts-wqy-zenhei for the captions);
# it installs nothing. The window is 639x413 and its controls never move, so buttons are
# clicked at fixed positions.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
APP=${1:-$ROOT/build/app/leddot}
OUT=$ROOT/ui/pages/img
[ -x "$APP" ] || { echo "no program at $APP; build it first" >&2; exit 1; }
for tool in xvfb-run xdotool import convert; do
    command -v $tool >/dev/null || { echo "missing $tool (xvfb, xdotool, imagemagick)" >&2; exit 1; }
done
mkdir -p "$OUT"

if [ -z "$LEDDOT_SHOTS_INNER" ]; then
    LEDDOT_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$APP"
fi

# shot NAME [X Y]...: a fresh window, a left click at each position, then the picture.
shot() {
    name=$1
    shift
    "$APP" &
    pid=$!
    win=$(xdotool search --sync --onlyvisible --name LED | head -n 1)
    xdotool windowmove "$win" 0 0
    sleep 1
    while [ $# -ge 2 ]; do
        xdotool mousemove --window "$win" "$1" "$2" click 1
        sleep 1
        shift 2
    done
    xdotool mousemove 790 590 # keep the pointer and its tooltips out of the picture
    sleep 1
    import -window "$win" "$OUT/$name.png.tmp.png"
    # A small palette keeps the files small; the window has few colours.
    convert "$OUT/$name.png.tmp.png" -strip -colors 64 "PNG8:$OUT/$name.png"
    rm -f "$OUT/$name.png.tmp.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$OUT/$name.png"
}

shot main                       # start-up: the grid and the first segment's text
shot layout 220 210             # 条形点阵: the text sampled into the grid and the code box
shot c51 220 210 514 210        # then C51: the code box as a C51 table
shot edit 496 300               # clicking the text box opens the edit panel
shot firmware 590 210           # 生成HEX: the firmware panel
shot serial 582 187             # 使用串口发送数据: the download panel
