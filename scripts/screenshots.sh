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

# act STEP...: each step in turn, in the window $win: X Y (a left click there), key:KEYS (keys
# pressed where the focus is, as xdotool names them) or type:TEXT (text typed there).
act() {
    while [ $# -gt 0 ]; do
        case $1 in
        key:*)
            xdotool key "${1#key:}"
            shift
            ;;
        type:*)
            xdotool type --delay 60 "${1#type:}"
            shift
            ;;
        *)
            xdotool mousemove --window "$win" "$1" "$2" click 1
            shift 2
            ;;
        esac
        sleep 1
    done
}

# shot NAME STEP...: a fresh window, the steps (see act), then the picture.
shot() {
    name=$1
    shift
    "$APP" &
    pid=$!
    win=$(xdotool search --sync --onlyvisible --name LED | head -n 1)
    xdotool windowmove "$win" 0 0
    sleep 1
    act "$@"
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

# simshot NAME SECONDS STEP...: a fresh window, the steps (see act; the last one a layout
# button), then F5; the simulator window opens on the kind whose firmware takes that layout
# and runs for SECONDS.
simshot() {
    name=$1
    seconds=$2
    shift 2
    "$APP" &
    pid=$!
    win=$(xdotool search --sync --onlyvisible --name LED | head -n 1)
    xdotool windowmove "$win" 0 0
    sleep 1
    act "$@"
    xdotool windowfocus --sync "$win" key F5
    sim=$(xdotool search --sync --onlyvisible --name 显示仿真 | head -n 1)
    xdotool mousemove 790 590
    sleep "$seconds"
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

# The guide's 快速开始 path: the text box clicked, everything selected and a text of one's own
# typed into the edit panel (step 1), 确 定 at 319 313 and 条形点阵 at 220 210 (step 3), then
# F5 (step 4), 生成HEX or the download panel (step 5).
TEXT="欢迎光临 新年快乐 2027"

shot main # start-up: the grid, the first segment's text and the title row with 字库
shot edit 496 300 key:ctrl+a "type:$TEXT"
shot layout 496 300 key:ctrl+a "type:$TEXT" 319 313 220 210
shot c51 496 300 key:ctrl+a "type:$TEXT" 319 313 220 210 514 210 # then C51
shot firmware 496 300 key:ctrl+a "type:$TEXT" 319 313 220 210 590 210 # 生成HEX
shot serial 496 300 key:ctrl+a "type:$TEXT" 319 313 220 210 582 187 # 使用串口发送数据
simshot sim-waving 2 34 210    # 摇摇棒 then F5: the waving stick
simshot sim-rotating 2 96 210  # 旋转点阵 then F5: the rotating display
simshot sim-frame 2 158 210    # 条形单帧 then F5: the single frame
simshot sim-strip 4 496 300 key:ctrl+a "type:$TEXT" 319 313 220 210 # 条形点阵 then F5
gifshot sim-strip --kind 2 --text "你好，LED点阵！" --window 48 --speed 3 --frames 90 --fps 20
