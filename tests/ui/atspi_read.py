# The window's text views as a screen reader reads them over AT-SPI: the code box's text, a
# line of it and a part selected through the bus; the segment box's line break as a break.
# Run by atspi_run.sh inside its own D-Bus session and X server, with the window started.
import sys
import time

import pyatspi


def find(acc, pred, depth=0):
    if acc is None or depth > 40:
        return None
    try:
        if pred(acc):
            return acc
    except Exception:
        pass
    for i in range(acc.childCount):
        found = find(acc.getChildAtIndex(i), pred, depth + 1)
        if found:
            return found
    return None


def check(what, got, want):
    if got != want:
        print("FAIL %s: %r, expected %r" % (what, got, want))
        sys.exit(1)
    print("ok   %s" % what)


def the_window(seconds):
    desktop = pyatspi.Registry.getDesktop(0)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            code = find(app, lambda a: a.name == "代码" and a.getRole() == pyatspi.ROLE_TEXT)
            if code is not None:
                return app, code
        time.sleep(0.1)
    print("FAIL the window's code box never appeared on the bus")
    sys.exit(1)


app, code = the_window(90)
text = code.queryText()
# A fresh window: 16 x 64 unlit dots, 128 zero bytes in 16 lines of 8.
line = "db " + ",".join(["00h"] * 8)
whole = "\n".join([line] * 16)
check("code box length", text.characterCount, len(whole))
check("code box text", text.getText(0, -1), whole)
check("a piece of it", text.getText(30, 45), whole[30:45])
check("the line at offset 40", text.getTextAtOffset(40, pyatspi.TEXT_BOUNDARY_LINE_START),
      (line + "\n", 35, 70))
text.setSelection(0, 3, 9)
check("a part selected through the bus", text.getSelection(0), (3, 9))
check("read only", code.getState().contains(pyatspi.STATE_EDITABLE), False)

segment = find(app, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name != "代码"
               and a.getState().contains(pyatspi.STATE_EDITABLE)
               and a.queryText().characterCount > 50)
if segment is None:
    print("FAIL no segment box")
    sys.exit(1)
segment.queryEditableText().setTextContents("第一行\n第二行")
seg = segment.queryText()
check("segment box text", seg.getText(0, -1), "第一行\n第二行")
check("the break is a line break", seg.getTextAtOffset(5, pyatspi.TEXT_BOUNDARY_LINE_START)[0],
      "第二行")
print("all passed")
