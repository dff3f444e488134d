#!/bin/sh
# Makes every picture of the user's guide (ui/pages/img): the screenshots from the real window
# under a virtual X server, and the GIF from leddot-cli, so they can be made again after the
# window changes. No picture of the guide comes from anywhere else (tests/packaging checks).
#
#   scripts/screenshots.sh [path/to/leddot]      (default: build/app/leddot)
#
# Needs the packages xvfb, xdotool and imagemagick (and fonts-wqy-zenhei for the captions);
# it installs nothing. The window is 639x413 and its controls never move, so buttons are
# clicked at fixed positions.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
APP=${1:-$ROOT/build/app/leddot}
CLI=$(dirname "$APP")/leddot-cli
OUT=$ROOT/ui/pages/img
[ -x "$APP" ] && [ -x "$CLI" ] || { echo "no programs at $APP, $CLI; build them first" >&2; exit 1; }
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

# simshot NAME X Y: a fresh window, the layout button at X Y, then F5; the simulator window
# opens on the kind whose firmware takes that layout and runs for a while.
simshot() {
    name=$1
    "$APP" &
    pid=$!
    win=$(xdotool search --sync --onlyvisible --name LED | head -n 1)
    xdotool windowmove "$win" 0 0
    sleep 1
    xdotool mousemove --window "$win" "$2" "$3" click 1
    sleep 1
    xdotool windowfocus --sync "$win" key F5
    sim=$(xdotool search --sync --onlyvisible --name 显示仿真 | head -n 1)
    xdotool mousemove 790 590
    sleep "${4:-2}"
    import -window "$sim" "$OUT/$name.png.tmp.png"
    convert "$OUT/$name.png.tmp.png" -strip -colors 128 "PNG8:$OUT/$name.png"
    rm -f "$OUT/$name.png.tmp.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$OUT/$name.png"
}

# gifshot NAME ARGS...: leddot-cli simulate writes NAME.gif, as the guide's example shows.
gifshot() {
    name=$1
    shift
    "$CLI" simulate "$@" --out "$OUT/$name.gif"
    echo "$OUT/$name.gif"
}

shot main                       # start-up: the grid and the first segment's text
shot layout 220 210             # 条形点阵: the text sampled into the grid and the code box
shot c51 220 210 514 210        # then C51: the code box as a C51 table
shot edit 496 300               # clicking the text box opens the edit panel
shot firmware 590 210           # 生成HEX: the firmware panel
shot serial 582 187             # 使用串口发送数据: the download panel
simshot sim-waving 34 210       # 摇摇棒 then F5: the waving stick
simshot sim-rotating 96 210     # 旋转点阵 then F5: the rotating display
simshot sim-frame 158 210       # 条形单帧 then F5: the single frame
simshot sim-strip 220 210 4     # 条形点阵 then F5: the scrolling strip
gifshot sim-strip --kind 2 --text "你好，LED点阵！" --window 48 --speed 3 --frames 90 --fps 20
