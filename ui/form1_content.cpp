// Segments, text rendering, pictures, and sampling the preview into the code layouts.
#include "core/codelayouts.h"
#include "render/capture.h"
#include "render/fonts.h"
#include "render/picture.h"
#include "render/picturemode.h"
#include "render/preview.h"
#include "render/sampling.h"
#include "render/textlabel.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/linebox.h"
#include "ui/picturemodedialog.h"
#include "ui/platform.h"
#include "ui/previewwidget.h"
#include <QElapsedTimer>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <array>

namespace led {

namespace {

constexpr int kTw = Form1::kTwipsPerPx;

// Segment texts keep CR LF line breaks; the text boxes hold LF.
QString fromWidgetText(const QString& widgetText) {
    QString s = widgetText;
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

int charCount(const QString& s) {
    return int(s.toUcs4().size());
}

void setBackground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

} // namespace

void Form1::onSegmentTab(int i) {
    // The edit panel writes into the segment it was opened for: it closes before another one
    // is shown (opening a pattern file shows segment 1).
    if (!editPanel->isHidden())
        closeEditPanel();
    m_state.segment = i;
    feedSimulator(); // the receiving strip keeps a send in this segment
    segmentTextBox->setText(toWidgetText(m_state.segtext[i]));
    for (ClickLabel* tab : segmentTabs)
        setBackground(tab, QColor(100, 255, 100));
    setBackground(segmentTabs[i], QColor(255, 100, 100));
}

void Form1::onSegmentTextChanged() {
    const QString text = fromWidgetText(segmentTextBox->text());
    m_state.segtext[m_state.segment] = text;
    setCaption(textContentLabel, QStringLiteral("文字预览：\r（") +
                                     QString::number(charCount(text)) + QStringLiteral("字）"));
    run();
}

void Form1::onSegmentTextClicked() {
    editPanel->setTitle(QStringLiteral("修改段%1的文字").arg(m_state.segment + 1));
    // The tabs stay still while the panel is open, so what is typed goes where the title says.
    for (ClickLabel* tab : segmentTabs)
        tab->setEnabled(false);
    editTextBox->setPlainText(segmentTextBox->text());
    editPanel->show();
    editPanel->raise();
    editPanel->move(width() / 2 - editPanel->width() / 2, height() / 2 - editPanel->height() / 2);
    editTextBox->setFocus();
}

void Form1::onEditTextChanged() {
    segmentTextBox->setText(editTextBox->toPlainText());
    editCountLabel->setText(QStringLiteral("当前输入共 ") +
                            QString::number(charCount(fromWidgetText(editTextBox->toPlainText()))) +
                            QStringLiteral(" 字！"));
}

void Form1::onEditOk() {
    if (charCount(fromWidgetText(editTextBox->toPlainText())) > 100)
        m_platform.message(
            this,
            QStringLiteral("请留意产品字数限制，请不要超过产品限定字数，其中每段显示字数不"
                           "超过128个汉字（256个半角的字母或数字）。"),
            QString(), MsgButtons::Ok, MsgIcon::None);
    closeEditPanel();
}

void Form1::closeEditPanel() {
    editPanel->hide();
    for (ClickLabel* tab : segmentTabs)
        tab->setEnabled(true);
}

void Form1::run() {
    // While a colour mode sets its sliders one after another, only their last values show.
    if (m_runsHeld > 0) {
        m_runDue = true;
        return;
    }
    // The selected family, not merely the current one: focus arriving by Tab makes the first
    // family current without selecting it, and only the user's choice changes the font.
    const QList<QListWidgetItem*> chosen = fontList->selectedItems();
    if (!chosen.isEmpty() && !chosen.first()->text().isEmpty())
        m_preview.family = chosen.first()->text();
    m_preview.pointSize = contentSliders[3]->value();
    m_state.red = contentSliders[0]->value();
    m_state.green = contentSliders[1]->value();
    m_state.blue = contentSliders[2]->value();
    m_preview.colour = rgb(255 * m_state.red, 255 * m_state.green, 255 * m_state.blue);
    const TextLabel label =
        m_labels.render(fromWidgetText(segmentTextBox->text()), m_preview.family,
                        m_preview.pointSize, toQColor(m_preview.colour));
    m_preview.labelImage = label.image;
    m_preview.labelWidthTw = label.size.width() * kTw;
    m_preview.labelHeightTw = label.size.height() * kTw;
    setBackground(colourSwatch, toQColor(m_preview.colour));
    QPalette p = colourModeLabel->palette();
    p.setColor(QPalette::WindowText,
               toQColor(rgb(128 * m_state.red, 128 * m_state.green, 128 * m_state.blue)));
    colourModeLabel->setPalette(p);
    setCaption(sizeLineLabel, sizeCaption(label.size, m_preview.pointSize));
    m_preview.heightTw = m_preview.labelHeightTw;
    m_preview.widthTw = m_preview.labelWidthTw;
    ausz();
}

void Form1::onSlider(int i) {
    if (i == 4) {
        const int v = contentSliders[4]->value();
        areaHeightLabel->setText(QString::number(v * 8));
        m_preview.heightTw = v * 120;
        renderSurface->resize(renderSurface->width(), v * 120 / kTw);
        updatePreview();
        return;
    }
    run();
}

void Form1::onPlacement(int i) {
    PreviewState& pv = m_preview;
    // "上", "下", "左", "右" move the content by one dot (15 twips); the other buttons not at all.
    static constexpr std::array<QPoint, 4> kArrows = {QPoint(0, -15), QPoint(0, 15), QPoint(-15, 0),
                                                      QPoint(15, 0)};
    const QPoint step = i >= 0 && i < 4 ? kArrows[i] : QPoint();
    if (pv.labelVisible) {
        pv.labelLeftTw += step.x();
        pv.labelTopTw += step.y();
        const bool longText = m_state.segtext[m_state.segment].size() > kLongText;
        if (pv.pointSize < 200 && i == 4)
            withProgressBox(longText, [this] {
                if (contentSliders[3]->value() < contentSliders[3]->maximum())
                    contentSliders[3]->setValue(contentSliders[3]->value() + 1);
                run();
            });
        if (pv.pointSize > 6 && i == 5)
            withProgressBox(longText, [this] {
                contentSliders[3]->setValue(contentSliders[3]->value() - 1);
                run();
            });
    }
    if (pv.imageVisible) {
        pv.imageLeftTw += step.x();
        pv.imageTopTw += step.y();
        if (pv.imageWidthTw < 20000 && i == 4) {
            pv.imageWidthTw += pv.imageWidthTw * 0.05;
            pv.imageHeightTw += pv.imageHeightTw * 0.05;
        }
        if (pv.imageWidthTw > 10 && i == 5) {
            pv.imageWidthTw -= pv.imageWidthTw * 0.1;
            pv.imageHeightTw -= pv.imageHeightTw * 0.1;
        }
        // The box follows the picture's size as it follows the label's after a size step.
        if (m_state.picmode == 1 && (i == 4 || i == 5))
            ausz();
    }
    if (i == 6) {
        if (m_state.picmode == 0) {
            // A refused picture leaves the text, its preview and this button as they were.
            if (!openpic())
                return;
            m_state.picmode = 1;
            pv.labelVisible = false;
            pv.imageVisible = true;
            placementButtons[6]->setText(QStringLiteral("关闭图片"));
        } else {
            m_state.picmode = 0;
            pv.labelVisible = true;
            pv.imageVisible = false;
            placementButtons[6]->setText(QStringLiteral("打开图片"));
        }
        pv.imageLeftTw = pv.imageTopTw = 0;
        pv.labelLeftTw = pv.labelTopTw = 0;
        updateFitPictureButton();
        ausz(); // the box takes the size of what is shown now
    }
    updatePreview();
}

bool Form1::openpic() {
    const QString path = chooseFile(
        false,
        QStringLiteral(
            "All Files(*.*)|*.*|BMP Files(*.bmp)|*.bmp|JPG Files(*.jpg)|*.jpg;*.jpeg|GIF "
            "Files(*.gif)|*.gif|PNG Files(*.png)|*.png"),
        2, false);
    // A cancelled dialog still switches to picture mode, showing the picture held before.
    if (path.isEmpty())
        return true;
    const PictureLoad loaded = openPicture(path);
    if (loaded.error != PictureError::None) {
        // The picture control keeps what it showed.
        m_platform.message(this, loaded.message, QString(), MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    m_openedPicture = loaded.image;
    m_fittedSize = QSize();
    m_preview.picture = applyPictureMode(loaded.image, m_pictureMode);
    m_preview.imageWidthTw = loaded.image.width() * kTw;
    m_preview.imageHeightTw = loaded.image.height() * kTw;
    return true;
}

PreviewScene Form1::scene() const {
    PreviewScene s;
    s.box = QSize(m_preview.widthTw / kTw, m_preview.heightTw / kTw);
    // Text mode shows the label; picture mode the picture. At start-up the empty
    // picture control is also "visible" but draws nothing.
    s.picture = !m_preview.labelVisible;
    s.label = m_preview.labelImage;
    s.labelPos = QPoint(m_preview.labelLeftTw / kTw, m_preview.labelTopTw / kTw);
    s.image = m_preview.picture;
    s.pictureRect = QRectF(m_preview.imageLeftTw / kTw, m_preview.imageTopTw / kTw,
                           m_preview.imageWidthTw / kTw, m_preview.imageHeightTw / kTw);
    return s;
}

void Form1::updatePreview() {
    // A text change sets the box's height and then its size again: the second time the
    // scene is the same, and a long label is not composed twice.
    const PreviewScene s = scene();
    if (m_shownScene && sameScene(*m_shownScene, s) && !previewView->image().isNull())
        return;
    const QImage image = composePreview(s);
    previewView->resize(image.size());
    previewView->setImage(image);
    m_shownScene = s;
}

QImage Form1::previewImage() const {
    return previewView->image();
}

void Form1::setPictureMode(const PictureMode& mode) {
    m_pictureMode = mode;
    updatePictureModeButton();
    // The picture control keeps its place and size; only its dots change.
    if (!m_openedPicture.isNull()) {
        m_preview.picture = applyPictureMode(pictureAsPlaced(), m_pictureMode);
        updatePreview();
    }
}

void Form1::onPictureModeDialog() {
    PictureModeDialog dialog(m_pictureMode, this);
    if (dialog.exec() == QDialog::Accepted)
        setPictureMode(dialog.mode());
}

void Form1::onLayout(int k) {
    recordEdit();
    m_state.layout = layoutOfButton(k);
    m_state.span = spanOfButton(k);
    progressBox->show();
    progressBox->raise();
    rebuild();
    progressBox->hide();
}

void Form1::rebuild() {
    updatePreview();
    previewView->repaint();
    const QImage& shown = previewView->image();
    renderSurface->resize(shown.size());
    reportCaptureProgress(shown.width(), m_state.picmode != 0,
                          [this](const QString& text, double f) { progress(text, f); });
    analyse();
}

void Form1::analyse() {
    const int k = m_state.sizeindex;
    SamplingParams p;
    p.width = m_preview.widthTw / kTw;
    p.height = m_preview.heightTw / kTw;
    p.picture = m_state.picmode == 1;
    p.pictureWidth = m_preview.imageWidthTw / kTw;
    p.wholeContent = m_state.span == 1;
    p.rowBytes = m_state.layout != 0;
    p.rows = m_state.sizes[2 * k];
    p.cols = m_state.sizes[2 * k + 1];
    const QString bits = sampleBits(previewView->image(), p);
    sta1();
    m_grid.paintBits(bits);
    m_sampledDots = SampledDots{k, m_state.layout, m_grid.bits()};
    showcode(bits);
}

} // namespace led
