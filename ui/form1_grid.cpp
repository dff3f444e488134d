// The grid, painting and colour modes, the code text and its export, the progress box.
#include "codegen/codeformat.h"
#include "codegen/codetext.h"
#include "core/presets.h"
#include "render/areaheight.h"
#include "render/preview.h"
#include "ui/clicklabel.h"
#include "ui/codebox.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/pages.h"
#include "ui/paintcursor.h"
#include "ui/platform.h"
#include "ui/previewwidget.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace led {

void Form1::showCode() {
    codeBox->setCodeText(m_session.codeText());
    feedSimulator(); // undo and redo too: an open simulator shows the code that came back
}

void Form1::onCellPressed(int i) {
    m_session.pressCell(i);
    updatePaintCursor();
}

void Form1::onCellDoubleClicked(int i) {
    m_session.doubleClickCell(i);
    updatePaintCursor();
}

void Form1::updatePaintCursor() {
    // While continuous painting is on the pointer shows it: a pen in its colour, or an eraser.
    if (state().paint.continuous == 1)
        gridView->setCursor(paintCursor(state().paint.brush));
    else
        gridView->unsetCursor();
}

void Form1::onPreset(int k) {
    m_session.choosePreset(k);
}

void Form1::onSizeView() {
    m_session.toggleGridSizeView();
    sizeViewButton->setText(state().gridSizeView ? QStringLiteral("内容大小")
                                                 : QStringLiteral("点阵大小"));
}

void Form1::onC51() {
    m_session.showC51();
}

void Form1::onCodeBoxClicked() {
    m_platform.setClipboardText(m_session.codeText());
    m_platform.message(this, QStringLiteral("本代码已经成功复制到剪贴板！"), pages::productName(),
                       MsgButtons::Ok, MsgIcon::None);
}

void Form1::progress(const QString& text, double fraction) {
    const int fill = int(progressLabels[0]->width() * fraction);
    const bool newCaption = progressLabels[1]->text() != text;
    progressLabels[1]->setText(text);
    if (progressLabels[2]->width() != fill) // a long content reports far more steps than dots
        progressLabels[2]->resize(fill, progressLabels[2]->height());
    // The running operation holds the event loop, so the box is painted here; a few
    // dozen times a second is enough to show it moving without slowing the work.
    const bool due = m_progressThrottle.due();
    if (newCaption || due)
        progressBox->repaint();
}

void Form1::withProgressBox(bool show, const std::function<void()>& work) {
    if (!show || !progressBox->isHidden()) {
        work();
        return;
    }
    const QString caption = QStringLiteral("如果代码内容较长，请耐心等候……");
    progressBox->show();
    progressBox->raise();
    progress(caption, 0.0);
    work();
    progress(caption, 1.0);
    progressBox->hide();
}

} // namespace led
