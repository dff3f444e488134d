// Which data a firmware button burns: the content sampled again, or the dots drawn on the grid.
#include "core/codelayouts.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/platform.h"

namespace led {

bool Form1::drawnSinceSampling() const {
    const QString dots = m_grid.bits();
    if (!dots.contains(QLatin1Char('1')))
        return false; // an empty grid holds no drawing worth keeping
    return !m_sampledDots || m_sampledDots->sizeindex != m_state.sizeindex ||
           m_sampledDots->layout != m_grid.layout() || m_sampledDots->bits != dots;
}

bool Form1::takeFirmwareData(int layoutButton) {
    if (drawnSinceSampling()) {
        switch (m_platform.message(
            this,
            QStringLiteral("点阵上的图案是在上次取点之后画的。\r\r"
                           "要用文字或图片内容重新取点生成HEX文件，还是用点阵上画的图案生成？"),
            QString(), MsgButtons::ContentDrawingCancel, MsgIcon::Information)) {
        case MsgAnswer::Yes:
            break;
        case MsgAnswer::No:
            burnDrawing(layoutButton);
            return true;
        default:
            return false;
        }
    }
    onLayout(layoutButton);
    return true;
}

void Form1::burnDrawing(int layoutButton) {
    recordEdit();
    const int layout = layoutOfButton(layoutButton);
    m_state.span = spanOfButton(layoutButton);
    const bool sameOrder = (m_grid.layout() != 0) == (layout != 0);
    m_state.layout = layout;
    // In the grid's own order the code is what the window shows, a long pasted table included.
    if (sameOrder)
        return;
    m_grid.renumber(layout);
    scdm1();
}

} // namespace led
