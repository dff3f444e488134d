// Which data a firmware button burns: the content sampled again, or the dots drawn on the grid.
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/platform.h"

namespace led {

bool Form1::takeFirmwareData(LayoutButton button) {
    if (m_session.drawnSinceSampling()) {
        switch (m_platform.message(
            this,
            QStringLiteral("点阵上的图案是在上次取点之后画的。\r\r"
                           "要用文字或图片内容重新取点生成HEX文件，还是用点阵上画的图案生成？"),
            QString(), MsgButtons::ContentDrawingCancel, MsgIcon::Information)) {
        case MsgAnswer::Yes:
            break;
        case MsgAnswer::No:
            m_session.takeDrawing(button);
            return true;
        default:
            return false;
        }
    }
    onLayout(button);
    return true;
}

} // namespace led
