// Creation and placement of the main window's controls.
#include "core/codelayouts.h"
#include "core/presets.h"
#include "ui/clicklabel.h"
#include "ui/codebox.h"
#include "ui/colourswitch.h"
#include "ui/controlroles.h"
#include "ui/form1.h"
#include "ui/gridgeometry.h"
#include "ui/gridwidget.h"
#include "ui/linebox.h"
#include "ui/pages.h"
#include "ui/previewwidget.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>

namespace led {

namespace {

using controls::ControlName;
using controls::ControlRole;
using controls::controlRole;
using controls::nameControl;

template <typename W> W* make(QWidget* parent, const QString& name, const QRect& r) {
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(r);
    return w;
}

template <typename W> W* make(QWidget* parent, const ControlName& name, const QRect& r) {
    auto* w = new W(parent);
    nameControl(w, name);
    w->setGeometry(r);
    return w;
}

QPushButton* button(QWidget* parent, const ControlName& name, const QString& text, const QRect& r) {
    auto* b = make<QPushButton>(parent, name, r);
    b->setText(text);
    b->setAutoDefault(false);
    return b;
}

template <typename L>
L* label(QWidget* parent, const ControlName& name, const QString& text, const QRect& r) {
    auto* l = make<L>(parent, name, r);
    l->setText(text);
    return l;
}

// A raised panel that lies over the window when it is shown.
QFrame* floatingPanel(QWidget* parent, const ControlName& name, const QRect& r) {
    auto* f = make<QFrame>(parent, name, r);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    return f;
}

QSlider* slider(QWidget* parent, const ControlRole& role, int lo, int hi, int value,
                const QString& tip, const QRect& r) {
    auto* s = make<QSlider>(parent, ControlName{role, 0}, r);
    s->setOrientation(Qt::Horizontal);
    s->setRange(lo, hi);
    s->setValue(value);
    s->setPageStep(1);
    s->setToolTip(tip);
    return s;
}

} // namespace

void Form1::createControls() {
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(639, 413);
    createGridAndOptions();
    createSimulatorButton();
    createContentPanel();
    createEditPanel();
    createFirmwarePanel();
    createDownloadPanel();
    createProgressBox();
    createOptionButtons();
    createFontTableControls(); // goes into the code options menu

    renderSurface = make<QWidget>(this, controlRole("renderSurface"), QRect(0, 0, 1, 1));
    hexString = make<QWidget>(this, controlRole("hexString"), QRect(0, 0, 1, 1));
    tickerTimer = new QTimer(this);
    nameControl(tickerTimer, controlRole("tickerTimer"));
    tickerTimer->setInterval(500);
}

void Form1::createGridAndOptions() {
    gridView = new GridWidget(m_session.grid(), this);
    nameControl(gridView, controlRole("gridView"));
    gridView->setGeometry(0, 0, GridGeometry::kAreaWidth / kTwipsPerPx,
                          GridGeometry::kAreaHeight / kTwipsPerPx);

    optionsFrame = make<QGroupBox>(this, controlRole("optionsFrame"), QRect(0, 161, 639, 62));
    optionsFrame->setTitle(QStringLiteral("设定LED点阵大小以及生成代码属性"));
    QFont small = font();
    small.setPixelSize(11);
    // The twelve share 480 pixels by the width of their captions, so that "16x128" and "32x128"
    // keep the same margin inside their edges as "8x8".
    const QFontMetrics fm(small);
    std::array<int, 12> textWidth{};
    int spare = 480 - 12; // one pixel between the buttons
    for (int k = 0; k < 12; ++k)
        spare -= textWidth[k] = fm.horizontalAdvance(presetCaption(k));
    for (int k = 0, x = 4; k < 12; ++k) {
        const int w = textWidth[k] + spare / 12 + (k >= 12 - spare % 12 ? 1 : 0);
        presetButtons[k] = button(optionsFrame, ControlName{controlRole("presetButtons"), k},
                                  QString(), QRect(x, 16, w, 20));
        presetButtons[k]->setFont(small);
        x += w + 1;
    }
    invertButton = button(optionsFrame, controlRole("invertButton"), QStringLiteral("阴阳"),
                          QRect(486, 16, 40, 20));
    invertButton->setToolTip(QStringLiteral("显示出负像，类似于照片底片，可以实现阴文或阳文"));
    downloadPanelButton = button(optionsFrame, controlRole("downloadPanelButton"),
                                 QStringLiteral("使用串口发送数据"), QRect(530, 16, 105, 20));

    for (int k = 0; k < 4; ++k) {
        layoutButtons[k] = button(optionsFrame, ControlName{controlRole("layoutButtons"), k},
                                  layoutCaption(layoutButtonAt(k)), QRect(4 + 62 * k, 39, 60, 20));
        layoutButtons[k]->setToolTip(layoutTooltip(layoutButtonAt(k)));
    }
    noteLabels[2] = label<ClickLabel>(optionsFrame, ControlName{controlRole("noteLabels"), 2},
                                      QStringLiteral("文件："), QRect(256, 39, 36, 20));
    openButton = button(optionsFrame, controlRole("openButton"), QStringLiteral("打开"),
                        QRect(292, 39, 44, 20));
    saveButton = button(optionsFrame, controlRole("saveButton"), QStringLiteral("保存"),
                        QRect(338, 39, 44, 20));
    saveAsButton = button(optionsFrame, controlRole("saveAsButton"), QStringLiteral("另存为"),
                          QRect(384, 39, 52, 20));
    assemblyButton = button(optionsFrame, controlRole("assemblyButton"), QStringLiteral("汇编"),
                            QRect(446, 39, 44, 20));
    c51Button = button(optionsFrame, controlRole("c51Button"), QStringLiteral("C51"),
                       QRect(492, 39, 44, 20));
    firmwarePanelButton = button(optionsFrame, controlRole("firmwarePanelButton"),
                                 QStringLiteral("生成HEX"), QRect(546, 39, 89, 20));

    codeBox = make<CodeBox>(this, controlRole("codeBox"), QRect(0, 225, 286, 188));
    codeBox->setToolTip(QStringLiteral(
        "单击复制全部代码到剪贴板；拖动鼠标或按 Shift+方向键选择一部分，按 Ctrl+C 复制"));
    codeBox->setAccessibleName(QStringLiteral("代码"));
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSize(9);
    codeBox->setFont(mono);
}

void Form1::createContentPanel() {
    // contentFrame lies at the bottom right; the preview has the room between it and the code
    // box's top, and scrolls there when the content is larger.
    constexpr int kFrame2Top = 275;
    previewArea = make<QScrollArea>(this, QStringLiteral("PreviewArea"),
                                    QRect(288, 225, 351, kFrame2Top - 226));
    previewArea->setFocusPolicy(Qt::NoFocus);
    previewArea->setAccessibleName(QStringLiteral("预览"));
    previewView = new PreviewWidget;
    nameControl(previewView, controlRole("previewView"));
    previewArea->setWidget(previewView);

    contentFrame = make<QGroupBox>(this, controlRole("contentFrame"),
                                   QRect(288, kFrame2Top, 351, 413 - kFrame2Top));
    contentFrame->setTitle(QStringLiteral("文字和图片生成代码选项："));
    // The size line sits on the panel's title row, right of the title.
    sizeLineLabel = label<ClickLabel>(contentFrame, controlRole("sizeLineLabel"), QString(),
                                      QRect(150, 0, 197, 14));
    sizeLineLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sizeLineLabel->setCursor(Qt::PointingHandCursor);

    textContentLabel = label<ClickLabel>(contentFrame, controlRole("textContentLabel"),
                                         QStringLiteral("文字内容："), QRect(4, 15, 64, 38));
    textContentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textContentLabel->setCursor(Qt::PointingHandCursor);
    segmentTextBox =
        make<LineBox>(contentFrame, controlRole("segmentTextBox"), QRect(68, 15, 279, 21));
    segmentTextBox->setToolTip(QStringLiteral("点击编辑修改文字内容，可以保存！"));
    segmentTextBox->setAccessibleName(QStringLiteral("文字内容"));

    for (int i = 0; i < 8; ++i) {
        segmentTabs[i] =
            label<ClickLabel>(contentFrame, ControlName{controlRole("segmentTabs"), i},
                              QStringLiteral("段%1").arg(i + 1), QRect(68 + 29 * i, 38, 27, 17));
        segmentTabs[i]->setAlignment(Qt::AlignCenter);
        segmentTabs[i]->setAutoFillBackground(true);
        segmentTabs[i]->setCursor(Qt::PointingHandCursor);
    }
    colourModeLabel = label<ClickLabel>(contentFrame, controlRole("colourModeLabel"),
                                        QStringLiteral("单色"), QRect(302, 38, 28, 17));
    colourModeLabel->setAlignment(Qt::AlignCenter);
    colourModeLabel->setCursor(Qt::PointingHandCursor);
    colourSwatch = label<ClickLabel>(contentFrame, controlRole("colourSwatch"), QString(),
                                     QRect(332, 39, 15, 15));
    colourSwatch->setAutoFillBackground(true);
    colourSwatch->setFrameShape(QFrame::Box);
    colourSwatch->setCursor(Qt::PointingHandCursor);
    colourSwatch->setAccessibleName(QStringLiteral("文字颜色"));
    colourSwatch->setAccessibleDescription(QStringLiteral("单击切换单色、双色、三色"));

    // Left: the font list, wide enough for "WenQuanYi Zen Hei Sharp"; right: four rows of 18.
    fontList = make<QListWidget>(contentFrame, controlRole("fontList"), QRect(4, 57, 166, 78));
    fontList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fontList->setTextElideMode(Qt::ElideMiddle);
    fontList->setAccessibleName(QStringLiteral("字体"));
    static const std::array<QString, 5> tips = {QStringLiteral("红色"), QStringLiteral("绿色"),
                                                QStringLiteral("蓝色"), QStringLiteral("字体大小"),
                                                QStringLiteral("字体大小")};
    static const std::array<QString, 3> switchLabels = {QStringLiteral("红"), QStringLiteral("绿"),
                                                        QStringLiteral("蓝")};
    static const std::array<QColor, 3> switchColours = {QColor(230, 0, 0), QColor(0, 180, 0),
                                                        QColor(0, 70, 230)};
    for (int i = 0; i < 3; ++i) {
        auto* sw = new ColourSwitch(switchLabels[i], switchColours[i], contentFrame);
        nameControl(sw, {controlRole("colourSwitches"), i});
        sw->setGeometry(172 + 38 * i, 57, 36, 18);
        sw->setValue(i == 0 ? 1 : 0);
        sw->setToolTip(tips[i]);
        sw->setAccessibleName(tips[i]);
        colourSwitches[i] = sw;
    }
    static const std::array<QString, 7> placeCaptions = {
        QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"),      QStringLiteral("右"),
        QStringLiteral("大"), QStringLiteral("小"), QStringLiteral("打开图片")};
    placementButtons[6] = button(contentFrame, ControlName{controlRole("placementButtons"), 6},
                                 placeCaptions[6], QRect(286, 57, 61, 18));

    fontSizeLabel = label<ClickLabel>(contentFrame, controlRole("fontSizeLabel"),
                                      QStringLiteral("设定大小："), QRect(172, 77, 60, 18));
    fontSizeLabel->setCursor(Qt::PointingHandCursor);
    fontSizeSlider = slider(contentFrame, controlRole("fontSizeSlider"), 6, 51, 12, tips[3],
                            QRect(232, 77, 115, 18));
    fontSizeSlider->setAccessibleName(tips[3]);

    for (int i = 0; i < 6; ++i)
        placementButtons[i] = button(contentFrame, ControlName{controlRole("placementButtons"), i},
                                     placeCaptions[i], QRect(172 + 29 * i, 97, 28, 18));

    areaHeightLabel = label<QLabel>(contentFrame, controlRole("areaHeightLabel"),
                                    QStringLiteral("64"), QRect(172, 117, 24, 18));
    areaHeightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    areaHeightSlider = slider(contentFrame, controlRole("areaHeightSlider"), 1, 8, 2, tips[4],
                              QRect(200, 117, 78, 18));
    areaHeightSlider->setAccessibleName(QStringLiteral("区域高度"));
    sizeViewButton = button(contentFrame, controlRole("sizeViewButton"), QStringLiteral("点阵大小"),
                            QRect(282, 117, 65, 18));
}

void Form1::createEditPanel() {
    editPanel = make<QGroupBox>(this, controlRole("editPanel"), QRect(0, 0, 420, 250));
    editPanel->setTitle(QStringLiteral("修改"));
    editPanel->setAutoFillBackground(true);
    // A plain group box has no edge of its own over the window: draw one, so the panel reads as
    // a dialog lying over the controls.
    editPanel->setStyleSheet(QStringLiteral(
        "QGroupBox#Frame3 { border: 2px solid palette(dark); border-radius: 3px; "
        "background: palette(window); margin-top: 0px; padding-top: 16px; }"
        "QGroupBox#Frame3::title { subcontrol-origin: border; left: 8px; top: 2px; }"));
    editTextBox =
        make<QPlainTextEdit>(editPanel, controlRole("editTextBox"), QRect(8, 20, 404, 120));
    editTextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editCountLabel =
        label<QLabel>(editPanel, controlRole("editCountLabel"), QString(), QRect(8, 144, 200, 18));
    singleLineCheck =
        make<QCheckBox>(editPanel, controlRole("singleLineCheck"), QRect(300, 144, 112, 18));
    singleLineCheck->setText(QStringLiteral("单行点阵屏"));
    editNoteLabel = label<QLabel>(
        editPanel, controlRole("editNoteLabel"),
        QStringLiteral(
            "　　字数限制跟单片机的FLASH容量有关，1K字节的空间可以存储32个16*16点阵汉字或者8个"
            "32*32点阵汉字。因此，字体越小存储字数越多。请注意：程序代码还会占用一定的空间。"),
        QRect(8, 164, 404, 50));
    editNoteLabel->setWordWrap(true);
    editOkButton = button(editPanel, controlRole("editOkButton"), QStringLiteral("确 定"),
                          QRect(170, 220, 80, 24));
}

void Form1::createFirmwarePanel() {
    firmwarePanel = floatingPanel(this, controlRole("firmwarePanel"), QRect(0, 0, 470, 300));
    auto note = [this](int i, const QString& text, const QRect& r) {
        noteLabels[i] =
            label<ClickLabel>(firmwarePanel, ControlName{controlRole("noteLabels"), i}, text, r);
        noteLabels[i]->setWordWrap(true);
    };
    note(1, QStringLiteral("以下机器码文件可以滚动显示广告内容！请事先确保硬件原理图相匹配！"),
         QRect(10, 8, 450, 34));
    note(3, QStringLiteral("这是为了方便电子爱好者自制、测试、验证产品硬件功能而设计的！"),
         QRect(10, 42, 450, 20));
    // The receiving strip gets the fifth row, below the four kinds.
    for (int k = 0; k < kFirmwareKinds; ++k) {
        const int i = firmwareTitleIndex(k);
        note(i, pages::kindTitle(firmwareKindAt(k)), QRect(10, 68 + 28 * k, 330, 24));
        QFont f = noteLabels[i]->font();
        f.setBold(true);
        noteLabels[i]->setFont(f);
        noteLabels[i]->setToolTip(QStringLiteral("点击查看详情"));
        noteLabels[i]->setCursor(Qt::PointingHandCursor);
        firmwareKindButtons[k] =
            button(firmwarePanel, ControlName{controlRole("firmwareKindButtons"), k},
                   QStringLiteral("生成HEX文件"), QRect(350, 68 + 28 * k, 110, 24));
    }
    note(0, QStringLiteral("如果产品中已经有烧录商业机器码程序，请不要使用本程序，一切后果自负！"),
         QRect(10, 208, 450, 20));
    noteLabels[0]->setStyleSheet(QStringLiteral("color: #b00000"));
    firmwareResultLabel = label<QLabel>(firmwarePanel, controlRole("firmwareResultLabel"),
                                        QString(), QRect(10, 230, 450, 34));
    firmwareResultLabel->setWordWrap(true);
    firmwareCloseButton = button(firmwarePanel, controlRole("firmwareCloseButton"),
                                 QStringLiteral("关  闭"), QRect(195, 268, 80, 24));
}

void Form1::createDownloadPanel() {
    downloadPanel = floatingPanel(this, controlRole("downloadPanel"), QRect(0, 0, 470, 262));
    downloadLabels[0] = label<QLabel>(
        downloadPanel, ControlName{controlRole("downloadLabels"), 0},
        QStringLiteral(
            "　　利用串口更改LED显示点阵的内容，首先要确认产品是条形点阵还是旋转点阵！这两种"
            "编码方式是不相同的。因此，在串口发送数据之前必须先生成数据，这一般应该"
            "在修改文字或者图片后，就应该立即生成数据。"),
        QRect(10, 8, 450, 66));
    downloadLabels[0]->setWordWrap(true);
    // Each box right after its caption, wherever the font puts it; the port box is wide enough
    // for a device path typed in.
    const QString portCaption = QStringLiteral("选择串口号："),
                  baudCaption = QStringLiteral("选择波特率：");
    downloadLabels[4] = label<QLabel>(downloadPanel, ControlName{controlRole("downloadLabels"), 4},
                                      portCaption, QRect(10, 80, 450, 22));
    const QFontMetrics fm(downloadLabels[4]->font());
    const int portLeft = 10 + fm.horizontalAdvance(portCaption) + 2;
    const int baudCaptionLeft = portLeft + 150 + 12;
    const int baudLeft = baudCaptionLeft + fm.horizontalAdvance(baudCaption) + 2;
    downloadLabels[4]->resize(portLeft - 10, 22);
    baudLabel = label<QLabel>(downloadPanel, controlRole("baudLabel"), baudCaption,
                              QRect(baudCaptionLeft, 80, baudLeft - baudCaptionLeft, 22));
    portBox = make<QComboBox>(downloadPanel, controlRole("portBox"), QRect(portLeft, 80, 150, 22));
    portBox->setEditable(true);
    portBox->setInsertPolicy(QComboBox::NoInsert);
    baudBox = make<QComboBox>(downloadPanel, controlRole("baudBox"), QRect(baudLeft, 80, 90, 22));
    baudBox->setEditable(true);
    baudBox->setInsertPolicy(QComboBox::NoInsert);
    downloadLabels[4]->setBuddy(portBox);
    baudLabel->setBuddy(baudBox);
    portDeviceLabel = label<QLabel>(downloadPanel, controlRole("portDeviceLabel"), QString(),
                                    QRect(portLeft, 104, 450 - portLeft, 16));
    portDeviceLabel->setStyleSheet(QStringLiteral("color: #505050"));
    downloadLabels[1] =
        label<QLabel>(downloadPanel, ControlName{controlRole("downloadLabels"), 1},
                      QStringLiteral("１、擦除数据命令：3333080d。"), QRect(10, 124, 450, 18));
    downloadLabels[2] =
        label<QLabel>(downloadPanel, ControlName{controlRole("downloadLabels"), 2},
                      QStringLiteral("２、写入数据命令：3333000d，后面紧接着发送数据。"),
                      QRect(10, 144, 450, 18));
    downloadLabels[3] = label<QLabel>(downloadPanel, ControlName{controlRole("downloadLabels"), 3},
                                      QStringLiteral("３、发送数据无校验，8位数据位，1位停止位。"),
                                      QRect(10, 164, 450, 18));
    static const std::array<QString, 5> captions = {
        QStringLiteral("擦除旧数据"), QStringLiteral("擦除并写入新数据"),
        QStringLiteral("写入新数据"), QStringLiteral("帮助提示"), QStringLiteral("关　闭")};
    for (int i = 0; i < 3; ++i)
        downloadButtons[i] = button(downloadPanel, ControlName{controlRole("downloadButtons"), i},
                                    captions[i], QRect(10 + 152 * i, 190, 146, 26));
    downloadButtons[3] = button(downloadPanel, ControlName{controlRole("downloadButtons"), 3},
                                captions[3], QRect(86, 226, 140, 26));
    downloadButtons[4] = button(downloadPanel, ControlName{controlRole("downloadButtons"), 4},
                                captions[4], QRect(244, 226, 140, 26));
}

void Form1::createProgressBox() {
    progressBox = floatingPanel(this, controlRole("progressBox"), QRect(0, 0, 330, 70));
    progressFrame = make<QFrame>(progressBox, controlRole("progressFrame"), QRect(4, 4, 322, 62));
    progressLabels[1] =
        label<QLabel>(progressFrame, ControlName{controlRole("progressLabels"), 1},
                      QStringLiteral("如果代码内容较长，请耐心等候……"), QRect(8, 6, 306, 20));
    progressLabels[0] = label<QLabel>(progressFrame, ControlName{controlRole("progressLabels"), 0},
                                      QString(), QRect(8, 32, 300, 18));
    progressLabels[0]->setAutoFillBackground(true);
    progressLabels[0]->setStyleSheet(
        QStringLiteral("background: white; border: 1px solid #808080"));
    progressLabels[2] = label<QLabel>(progressFrame, ControlName{controlRole("progressLabels"), 2},
                                      QString(), QRect(8, 32, 0, 18));
    progressLabels[2]->setStyleSheet(QStringLiteral("background: #2060d0"));
}

} // namespace led
