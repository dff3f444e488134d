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
#include "ui/paintcursor.h"
#include "ui/platform.h"
#include "ui/previewwidget.h"
#include "ui/settings.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace led {

void Form1::sta1() {
    for (int k = 0; k < kPresetCount; ++k) {
        presetButtons[k]->setText(presetCaption(k));
        if (k == m_state.sizeindex) {
            m_state.rows = presetRows(k);
            m_state.cols = presetCols(k);
            ausz();
        }
    }
    m_grid.build(m_state.sizeindex, m_state.layout);
    gridView->refresh();
    scdm1();
}

void Form1::ausz() {
    if (m_state.sizeview == 0) {
        // The content: the text label, or in picture mode the opened picture, so that every
        // column and row of it is sampled instead of what fits the label of an unrelated text.
        QSize contentTw(m_preview.labelWidthTw, m_preview.labelHeightTw);
        if (m_state.picmode == 1 && !m_preview.picture.isNull())
            contentTw = pictureRectPixels(QRectF(0, 0, m_preview.imageWidthTw / kTwipsPerPx,
                                                 m_preview.imageHeightTw / kTwipsPerPx))
                            .size() *
                        kTwipsPerPx;
        m_preview.heightTw = contentTw.height();
        m_preview.widthTw = contentTw.width();
        if (const auto v = areaHeightFor(contentTw.height() / kTwipsPerPx))
            contentSliders[4]->setValue(*v); // its handler sets the area height
    } else {
        const int k = m_state.sizeindex;
        m_preview.heightTw = m_state.sizes[2 * k] * 15;
        m_preview.widthTw = m_state.sizes[2 * k + 1] * 15;
        contentSliders[4]->setValue(m_state.sizes[2 * k] / 8);
    }
    updatePreview();
}

void Form1::scdm1() {
    showcode(m_grid.bits());
}

void Form1::showcode(const QString& bits) {
    m_codeHex = hexFromBits(bits);
    m_codeIsC51 = false;
    refreshCodeText();
    gridView->refresh();
    feedSimulator();
}

void Form1::refreshCodeText() {
    // The export options shape only the text; the hex string keeps the display's own bytes.
    m_codeText = formattedCodeText(m_codeHex, m_codeFormat);
    if (m_codeIsC51)
        m_codeText = formattedC51(m_codeText, m_codeFormat);
    codeBox->setCodeText(m_codeText);
}

int Form1::penColour() const {
    return led::penColour(contentSliders[0]->value(), contentSliders[1]->value(),
                          contentSliders[2]->value());
}

void Form1::onCellPressed(int i) {
    recordEdit();
    // A double-click on this cell continues this press: one step for both.
    m_pressedCell = i;
    if (pressCell(m_grid, m_state.paint, i, penColour()))
        scdm1();
    updatePaintCursor();
}

void Form1::onCellDoubleClicked(int i) {
    // The continuous painting that the double-click starts belongs to the same step.
    if (m_pressedCell != i)
        recordEdit();
    m_pressedCell = -1;
    if (doubleClickCell(m_grid, m_state.paint, i, penColour()))
        scdm1();
    updatePaintCursor();
}

void Form1::updatePaintCursor() {
    // While continuous painting is on the pointer shows it: a pen in its colour, or an eraser.
    if (m_state.paint.continuous == 1)
        gridView->setCursor(paintCursor(m_state.paint.brush));
    else
        gridView->unsetCursor();
}

void Form1::onCellMoved(int i) {
    if (moveOverCell(m_grid, m_state.paint, i))
        scdm1();
}

void Form1::onPreset(int k) {
    recordEdit(); // a new preset clears the drawing
    m_state.sizeindex = k;
    sta1();
}

void Form1::onSizeView() {
    if (m_state.sizeview == 1) {
        m_state.sizeview = 0;
        sizeViewButton->setText(QStringLiteral("点阵大小"));
    } else {
        m_state.sizeview = 1;
        sizeViewButton->setText(QStringLiteral("内容大小"));
    }
    ausz();
}

void Form1::onInvert() {
    recordEdit();
    m_grid.invert();
    scdm1();
}

void Form1::colourmode() {
    for (int s = 0; s < 3; ++s)
        contentSliders[s]->setEnabled(false);
    const ColourMode mode = colourModeFor(m_state.colours);
    colourModeLabel->setText(mode.label);
    for (int s = 0; s < 3; ++s)
        contentSliders[s]->setEnabled(mode.enabled[s]);
    // Each value set raises the slider's handler, as a user change does; the text is
    // rendered once, with the last values, when any of them changed.
    ++m_runsHeld;
    for (int s : mode.order)
        contentSliders[s]->setValue(mode.values[s]);
    --m_runsHeld;
    if (m_runsHeld == 0 && m_runDue) {
        m_runDue = false;
        run();
    }
}

void Form1::onColourModeCycle() {
    m_state.colours = nextColourMode(m_state.colours);
    colourmode();
}

void Form1::onAssembly() {
    scdm1();
}

void Form1::onC51() {
    m_codeText = formattedC51(m_codeText, m_codeFormat);
    m_codeIsC51 = isC51Table(m_codeText);
    codeBox->setCodeText(m_codeText);
}

void Form1::onCodeBoxClicked() {
    m_platform.setClipboardText(m_codeText);
    m_platform.message(this, QStringLiteral("本代码已经成功复制到剪贴板！"),
                       settings::productName(), MsgButtons::Ok, MsgIcon::None);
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
