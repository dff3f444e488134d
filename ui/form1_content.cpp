// The content controls: segments, the text, font, size and colours, placement, pictures and the
// layout buttons. Each hands the user's intent to the session and shows what it announces.
#include "core/codelayouts.h"
#include "render/picture.h"
#include "render/textlabel.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/linebox.h"
#include "ui/picturemodedialog.h"
#include "ui/picturewords.h"
#include "ui/platform.h"
#include "ui/previewwidget.h"
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace led {

namespace {

int charCount(const QString& s) {
    return int(s.toUcs4().size());
}

void setBackground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

} // namespace

void Form1::connectSession() {
    connect(&m_session, &EditorSession::previewChanged, this, &Form1::showPreview);
    connect(&m_session, &EditorSession::areaHeightChanged, this, [this](int bytes) {
        const QSignalBlocker quiet(areaHeightSlider);
        areaHeightSlider->setValue(bytes);
        areaHeightLabel->setText(QString::number(bytes * 8));
    });
    connect(&m_session, &EditorSession::contentStyleChanged, this, &Form1::showContentStyle);
    connect(&m_session, &EditorSession::segmentChanged, this, &Form1::showSegment);
    connect(&m_session, &EditorSession::pictureShownChanged, this, [this](bool shown) {
        placementButtons[6]->setText(shown ? QStringLiteral("关闭图片")
                                           : QStringLiteral("打开图片"));
        updateFitPictureButton();
    });
    connect(&m_session, &EditorSession::gridChanged, this, [this] { gridView->refresh(); });
    connect(&m_session, &EditorSession::codeChanged, this, &Form1::showCode);
    connect(&m_session, &EditorSession::historyChanged, this, &Form1::updateHistoryActions);
}

void Form1::showPreview() {
    const QImage& image = m_session.previewImage();
    previewView->resize(image.size());
    previewView->setImage(image);
}

void Form1::showContentStyle() {
    const PreviewContent& pv = m_session.preview();
    setCaption(textContentLabel,
               QStringLiteral("文字预览：\r（") +
                   QString::number(charCount(m_session.state().segmentTexts[state().segment])) +
                   QStringLiteral("字）"));
    setCaption(sizeLineLabel, sizeCaption(pv.labelSize, pv.pointSize));
    {
        const QSignalBlocker quiet(fontSizeSlider);
        fontSizeSlider->setValue(pv.pointSize);
    }
    showColourSwitches();
}

void Form1::showColourSwitches() {
    const EditorState& st = m_session.state();
    const ColourMode mode = colourModeFor(st.colours);
    colourModeLabel->setText(mode.label);
    for (int s = 0; s < 3; ++s) {
        const QSignalBlocker quiet(colourSwitches[s]);
        colourSwitches[s]->setEnabled(mode.enabled[s]);
        colourSwitches[s]->setValue(st.colourSwitches[s]);
    }
    const QColor colour = QColor::fromRgb(m_session.preview().colour);
    setBackground(colourSwatch, colour);
    QPalette p = colourModeLabel->palette();
    p.setColor(QPalette::WindowText, QColor(128 * st.colourSwitches[0], 128 * st.colourSwitches[1],
                                            128 * st.colourSwitches[2]));
    colourModeLabel->setPalette(p);
}

void Form1::showSegment(int segment) {
    // The edit panel writes into the segment it was opened for: it closes before another one
    // is shown (opening a pattern file shows segment 1).
    if (!editPanel->isHidden())
        closeEditPanel();
    {
        const QSignalBlocker quiet(segmentTextBox);
        segmentTextBox->setText(toWidgetText(m_session.state().segmentTexts[segment]));
    }
    showContentStyle();
    for (ClickLabel* tab : segmentTabs)
        setBackground(tab, QColor(100, 255, 100));
    setBackground(segmentTabs[segment], QColor(255, 100, 100));
    feedSimulator(); // the receiving strip keeps a send in this segment
}

void Form1::onSegmentTextClicked() {
    editPanel->setTitle(QStringLiteral("修改段%1的文字").arg(state().segment + 1));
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

void Form1::onFontChosen() {
    // The selected family, not merely the current one: focus arriving by Tab makes the first
    // family current without selecting it, and only the user's choice changes the font.
    const QList<QListWidgetItem*> chosen = fontList->selectedItems();
    m_session.setFontFamily(chosen.isEmpty() ? QString() : chosen.first()->text());
}

void Form1::onPlacement(int i) {
    if (i == 6) {
        if (!state().pictureShown) {
            // A refused picture leaves the text, its preview and this button as they were.
            openPicture();
        } else {
            m_session.closePicture();
        }
        return;
    }
    const auto step = Placement(i);
    const bool longText = state().segmentTexts[state().segment].size() > kLongText;
    const bool renders = (step == Placement::Larger || step == Placement::Smaller) &&
                         m_session.preview().labelVisible;
    withProgressBox(longText && renders, [this, step] { m_session.place(step); });
}

bool Form1::openPicture() {
    // Every picture the program reads first, so that none is hidden by a filter of one kind.
    const QString path = chooseFile(
        false,
        QStringLiteral("所有图片 (*.bmp;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png|"
                       "BMP 图片 (*.bmp)|*.bmp|JPG 图片 (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                       "GIF 图片 (*.gif)|*.gif|PNG 图片 (*.png)|*.png|所有文件 (*.*)|*.*"),
        1, false);
    // A cancelled dialog still switches to picture mode, showing the picture held before.
    if (path.isEmpty()) {
        m_session.showPicture();
        return true;
    }
    const PictureLoad loaded = led::openPicture(path);
    if (loaded.error != PictureError::None) {
        // The picture control keeps what it showed.
        m_platform.message(this, pictureRefusalText(loaded), QString(), MsgButtons::Ok,
                           MsgIcon::None);
        return false;
    }
    m_session.openPicture(loaded.image);
    return true;
}

void Form1::setPictureMode(const PictureMode& mode) {
    m_session.setPictureMode(mode);
    updatePictureModeButton();
}

void Form1::onPictureModeDialog() {
    PictureModeDialog dialog(pictureMode(), this);
    if (dialog.exec() == QDialog::Accepted)
        setPictureMode(dialog.mode());
}

void Form1::onLayout(LayoutButton button) {
    progressBox->show();
    progressBox->raise();
    // The preview is painted before the capture starts, as the user sees it sampled.
    previewView->repaint();
    renderSurface->resize(m_session.previewImage().size());
    m_session.chooseLayout(button, [this](const QString& text, double f) { progress(text, f); });
    progressBox->hide();
}

void Form1::fitPictureToGrid() {
    m_session.fitPictureToGrid();
}

void Form1::updateFitPictureButton() {
    if (fitPictureButton)
        fitPictureButton->setEnabled(state().pictureShown && m_session.hasPicture());
}

} // namespace led
