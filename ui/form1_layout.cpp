// Creation and placement of the main window's controls.
#include "core/codelayouts.h"
#include "ui/clicklabel.h"
#include "ui/codebox.h"
#include "ui/colourswitch.h"
#include "ui/controlroles.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/linebox.h"
#include "ui/previewwidget.h"
#include "ui/settings.h"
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

QSlider* slider(QWidget* parent, int i, int lo, int hi, int value, const QString& tip,
                const QRect& r) {
    auto* s = make<QSlider>(parent, ControlName{controlRole("contentSliders"), i}, r);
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

    Picture2 = make<QWidget>(this, controlRole("renderSurface"), QRect(0, 0, 1, 1));
    Text3 = make<QWidget>(this, controlRole("hexString"), QRect(0, 0, 1, 1));
    Timer1 = new QTimer(this);
    nameControl(Timer1, controlRole("tickerTimer"));
    Timer1->setInterval(500);
}

void Form1::createGridAndOptions() {
    Label10 = new GridWidget(m_grid, this);
    nameControl(Label10, controlRole("gridView"));
    Label10->setGeometry(0, 0, CellGrid::kAreaWidth / kTwipsPerPx,
                         CellGrid::kAreaHeight / kTwipsPerPx);

    Frame1 = make<QGroupBox>(this, controlRole("optionsFrame"), QRect(0, 161, 639, 62));
    Frame1->setTitle(QStringLiteral("设定LED点阵大小以及生成代码属性"));
    QFont small = font();
    small.setPixelSize(11); // "32x128" must fit its button
    for (int k = 0; k < 12; ++k) {
        Command10[k] = button(Frame1, ControlName{controlRole("presetButtons"), k}, QString(),
                              QRect(4 + 40 * k, 16, 39, 20));
        Command10[k]->setFont(small);
    }
    Command27 =
        button(Frame1, controlRole("invertButton"), QStringLiteral("阴阳"), QRect(486, 16, 40, 20));
    Command27->setToolTip(QStringLiteral("显示出负像，类似于照片底片，可以实现阴文或阳文"));
    Command8 = button(Frame1, controlRole("downloadPanelButton"),
                      QStringLiteral("使用串口发送数据"), QRect(530, 16, 105, 20));

    for (int k = 0; k < 4; ++k) {
        Command5[k] = button(Frame1, ControlName{controlRole("layoutButtons"), k}, layoutCaption(k),
                             QRect(4 + 62 * k, 39, 60, 20));
        Command5[k]->setToolTip(layoutTooltip(k));
    }
    Label11[2] = label<ClickLabel>(Frame1, ControlName{controlRole("noteLabels"), 2},
                                   QStringLiteral("文件："), QRect(256, 39, 36, 20));
    Command1 =
        button(Frame1, controlRole("openButton"), QStringLiteral("打开"), QRect(292, 39, 44, 20));
    Command2 =
        button(Frame1, controlRole("saveButton"), QStringLiteral("保存"), QRect(338, 39, 44, 20));
    Command11 = button(Frame1, controlRole("saveAsButton"), QStringLiteral("另存为"),
                       QRect(384, 39, 52, 20));
    Command3 = button(Frame1, controlRole("assemblyButton"), QStringLiteral("汇编"),
                      QRect(446, 39, 44, 20));
    Command4 =
        button(Frame1, controlRole("c51Button"), QStringLiteral("C51"), QRect(492, 39, 44, 20));
    Command6 = button(Frame1, controlRole("firmwarePanelButton"), QStringLiteral("生成HEX"),
                      QRect(546, 39, 89, 20));

    Text2 = make<CodeBox>(this, controlRole("codeBox"), QRect(0, 225, 286, 188));
    Text2->setToolTip(QStringLiteral("单击复制代码到剪贴板"));
    Text2->setAccessibleName(QStringLiteral("代码"));
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSize(9);
    Text2->setFont(mono);
}

void Form1::createContentPanel() {
    // Frame2 lies at the bottom right; the preview has the room between it and the code
    // box's top, and scrolls there when the content is larger.
    constexpr int kFrame2Top = 275;
    PreviewArea = make<QScrollArea>(this, QStringLiteral("PreviewArea"),
                                    QRect(288, 225, 351, kFrame2Top - 226));
    PreviewArea->setFocusPolicy(Qt::NoFocus);
    PreviewArea->setAccessibleName(QStringLiteral("预览"));
    Picture1 = new PreviewWidget;
    nameControl(Picture1, controlRole("previewView"));
    PreviewArea->setWidget(Picture1);

    Frame2 = make<QGroupBox>(this, controlRole("contentFrame"),
                             QRect(288, kFrame2Top, 351, 413 - kFrame2Top));
    Frame2->setTitle(QStringLiteral("文字和图片生成代码选项："));
    // The size line sits on the panel's title row, right of the title.
    Label7 =
        label<ClickLabel>(Frame2, controlRole("sizeLineLabel"), QString(), QRect(150, 0, 197, 14));
    Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label7->setCursor(Qt::PointingHandCursor);

    Label6 = label<ClickLabel>(Frame2, controlRole("textContentLabel"),
                               QStringLiteral("文字内容："), QRect(4, 15, 64, 38));
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label6->setCursor(Qt::PointingHandCursor);
    Text1 = make<LineBox>(Frame2, controlRole("segmentTextBox"), QRect(68, 15, 279, 21));
    Text1->setToolTip(QStringLiteral("点击编辑修改文字内容，可以保存！"));
    Text1->setAccessibleName(QStringLiteral("文字内容"));

    for (int i = 0; i < 8; ++i) {
        Label9[i] =
            label<ClickLabel>(Frame2, ControlName{controlRole("segmentTabs"), i},
                              QStringLiteral("段%1").arg(i + 1), QRect(68 + 29 * i, 38, 27, 17));
        Label9[i]->setAlignment(Qt::AlignCenter);
        Label9[i]->setAutoFillBackground(true);
        Label9[i]->setCursor(Qt::PointingHandCursor);
    }
    Label14 = label<ClickLabel>(Frame2, controlRole("colourModeLabel"), QStringLiteral("单色"),
                                QRect(302, 38, 28, 17));
    Label14->setAlignment(Qt::AlignCenter);
    Label14->setCursor(Qt::PointingHandCursor);
    Label15 =
        label<ClickLabel>(Frame2, controlRole("colourSwatch"), QString(), QRect(332, 39, 15, 15));
    Label15->setAutoFillBackground(true);
    Label15->setFrameShape(QFrame::Box);
    Label15->setCursor(Qt::PointingHandCursor);
    Label15->setAccessibleName(QStringLiteral("文字颜色"));
    Label15->setAccessibleDescription(QStringLiteral("单击切换单色、双色、三色"));

    // Left: the font list, wide enough for "WenQuanYi Zen Hei Sharp"; right: four rows of 18.
    List1 = make<QListWidget>(Frame2, controlRole("fontList"), QRect(4, 57, 166, 78));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideMiddle);
    List1->setAccessibleName(QStringLiteral("字体"));
    static const std::array<QString, 5> tips = {QStringLiteral("红色"), QStringLiteral("绿色"),
                                                QStringLiteral("蓝色"), QStringLiteral("字体大小"),
                                                QStringLiteral("字体大小")};
    static const std::array<QString, 3> switchLabels = {QStringLiteral("红"), QStringLiteral("绿"),
                                                        QStringLiteral("蓝")};
    static const std::array<QColor, 3> switchColours = {QColor(230, 0, 0), QColor(0, 180, 0),
                                                        QColor(0, 70, 230)};
    for (int i = 0; i < 3; ++i) {
        auto* sw = new ColourSwitch(switchLabels[i], switchColours[i], Frame2);
        nameControl(sw, {controlRole("contentSliders"), i});
        sw->setGeometry(172 + 38 * i, 57, 36, 18);
        sw->setValue(i == 0 ? 1 : 0);
        sw->setToolTip(tips[i]);
        sw->setAccessibleName(tips[i]);
        Slider1[i] = sw;
    }
    static const std::array<QString, 7> placeCaptions = {
        QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"),      QStringLiteral("右"),
        QStringLiteral("大"), QStringLiteral("小"), QStringLiteral("打开图片")};
    Command9[6] = button(Frame2, ControlName{controlRole("placementButtons"), 6}, placeCaptions[6],
                         QRect(286, 57, 61, 18));

    Label5 = label<ClickLabel>(Frame2, controlRole("fontSizeLabel"), QStringLiteral("设定大小："),
                               QRect(172, 77, 60, 18));
    Label5->setCursor(Qt::PointingHandCursor);
    Slider1[3] = slider(Frame2, 3, 6, 51, 12, tips[3], QRect(232, 77, 115, 18));
    Slider1[3]->setAccessibleName(tips[3]);

    for (int i = 0; i < 6; ++i)
        Command9[i] = button(Frame2, ControlName{controlRole("placementButtons"), i},
                             placeCaptions[i], QRect(172 + 29 * i, 97, 28, 18));

    Label8 = label<QLabel>(Frame2, controlRole("areaHeightLabel"), QStringLiteral("64"),
                           QRect(172, 117, 24, 18));
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Slider1[4] = slider(Frame2, 4, 1, 8, 2, tips[4], QRect(200, 117, 78, 18));
    Slider1[4]->setAccessibleName(QStringLiteral("区域高度"));
    Command24 = button(Frame2, controlRole("sizeViewButton"), QStringLiteral("点阵大小"),
                       QRect(282, 117, 65, 18));
}

void Form1::createEditPanel() {
    Frame3 = make<QGroupBox>(this, controlRole("editPanel"), QRect(0, 0, 420, 250));
    Frame3->setTitle(QStringLiteral("修改"));
    Frame3->setAutoFillBackground(true);
    // A plain group box has no edge of its own over the window: draw one, so the panel reads as
    // a dialog lying over the controls.
    Frame3->setStyleSheet(QStringLiteral(
        "QGroupBox#Frame3 { border: 2px solid palette(dark); border-radius: 3px; "
        "background: palette(window); margin-top: 0px; padding-top: 16px; }"
        "QGroupBox#Frame3::title { subcontrol-origin: border; left: 8px; top: 2px; }"));
    Text4 = make<QPlainTextEdit>(Frame3, controlRole("editTextBox"), QRect(8, 20, 404, 120));
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label13 =
        label<QLabel>(Frame3, controlRole("editCountLabel"), QString(), QRect(8, 144, 200, 18));
    Check1 = make<QCheckBox>(Frame3, controlRole("singleLineCheck"), QRect(300, 144, 112, 18));
    Check1->setText(QStringLiteral("单行点阵屏"));
    Label12 = label<QLabel>(
        Frame3, controlRole("editNoteLabel"),
        QStringLiteral(
            "　　字数限制跟单片机的FLASH容量有关，1K字节的空间可以存储32个16*16点阵汉字或者8个"
            "32*32点阵汉字。因此，字体越小存储字数越多。请注意：程序代码还会占用一定的空间。"),
        QRect(8, 164, 404, 50));
    Label12->setWordWrap(true);
    Command12 = button(Frame3, controlRole("editOkButton"), QStringLiteral("确 定"),
                       QRect(170, 220, 80, 24));
}

void Form1::createFirmwarePanel() {
    Frame5 = floatingPanel(this, controlRole("firmwarePanel"), QRect(0, 0, 470, 236));
    auto note = [this](int i, const QString& text, const QRect& r) {
        Label11[i] = label<ClickLabel>(Frame5, ControlName{controlRole("noteLabels"), i}, text, r);
        Label11[i]->setWordWrap(true);
    };
    note(1, QStringLiteral("以下机器码文件可以滚动显示广告内容！请事先确保硬件原理图相匹配！"),
         QRect(10, 8, 450, 34));
    note(3, QStringLiteral("这是为了方便电子爱好者自制、测试、验证产品硬件功能而设计的！"),
         QRect(10, 42, 450, 20));
    for (int k = 0; k < 4; ++k) {
        note(4 + k, settings::kindTitle(k), QRect(10, 68 + 28 * k, 330, 24));
        QFont f = Label11[4 + k]->font();
        f.setBold(true);
        Label11[4 + k]->setFont(f);
        Label11[4 + k]->setToolTip(QStringLiteral("点击查看详情"));
        Label11[4 + k]->setCursor(Qt::PointingHandCursor);
        Command7[k] = button(Frame5, ControlName{controlRole("firmwareKindButtons"), k},
                             QStringLiteral("生成HEX文件"), QRect(350, 68 + 28 * k, 110, 24));
    }
    note(0, QStringLiteral("如果产品中已经有烧录商业机器码程序，请不要使用本程序，一切后果自负！"),
         QRect(10, 180, 450, 20));
    Label11[0]->setStyleSheet(QStringLiteral("color: #b00000"));
    Command13 = button(Frame5, controlRole("firmwareCloseButton"), QStringLiteral("关  闭"),
                       QRect(195, 204, 80, 24));
}

void Form1::createDownloadPanel() {
    Frame6 = floatingPanel(this, controlRole("downloadPanel"), QRect(0, 0, 470, 262));
    Label17[0] = label<QLabel>(
        Frame6, ControlName{controlRole("downloadLabels"), 0},
        QStringLiteral(
            "　　利用串口更改ＬＥＤ显示点阵的内容，首先要确认产品是条形点阵还是旋转点阵！这两种"
            "编码方式是不相同的。　　　　　因此，在串口发送数据之前必须先生成数据，这一般应该"
            "在修改文字或者图片后，就应该立即生成数据。"),
        QRect(10, 8, 450, 66));
    Label17[0]->setWordWrap(true);
    Label17[4] = label<QLabel>(Frame6, ControlName{controlRole("downloadLabels"), 4},
                               QStringLiteral("选择串口号：　　　　　　　选择波特率："),
                               QRect(10, 80, 450, 22));
    // The boxes sit after each half of the label's text, wherever the font puts them.
    const QFontMetrics fm(Label17[4]->font());
    const int portEnd = 10 + fm.horizontalAdvance(QStringLiteral("选择串口号："));
    const int baudStart = 10 + fm.horizontalAdvance(QStringLiteral("选择串口号：　　　　　　　"));
    const int baudEnd = 10 + fm.horizontalAdvance(Label17[4]->text());
    Combo7 = make<QComboBox>(Frame6, controlRole("portBox"),
                             QRect(portEnd + 2, 80, baudStart - portEnd - 6, 22));
    Combo7->setEditable(true);
    Combo7->setInsertPolicy(QComboBox::NoInsert);
    Combo1 = make<QComboBox>(Frame6, controlRole("baudBox"), QRect(baudEnd + 2, 80, 90, 22));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Label18 = label<QLabel>(Frame6, controlRole("portDeviceLabel"), QString(),
                            QRect(portEnd + 2, 104, 440 - portEnd, 16));
    Label18->setStyleSheet(QStringLiteral("color: #505050"));
    Label17[1] =
        label<QLabel>(Frame6, ControlName{controlRole("downloadLabels"), 1},
                      QStringLiteral("１、擦除数据命令：3333080d。"), QRect(10, 124, 450, 18));
    Label17[2] = label<QLabel>(Frame6, ControlName{controlRole("downloadLabels"), 2},
                               QStringLiteral("２、写入数据命令：3333000d，后面紧接着发送数据。"),
                               QRect(10, 144, 450, 18));
    Label17[3] = label<QLabel>(Frame6, ControlName{controlRole("downloadLabels"), 3},
                               QStringLiteral("３、发送数据无校验，8位数据位，1位停止位。"),
                               QRect(10, 164, 450, 18));
    static const std::array<QString, 5> captions = {
        QStringLiteral("擦除旧数据"), QStringLiteral("擦除并写入新数据"),
        QStringLiteral("写入新数据"), QStringLiteral("帮助提示"), QStringLiteral("关　闭")};
    for (int i = 0; i < 3; ++i)
        Command14[i] = button(Frame6, ControlName{controlRole("downloadButtons"), i}, captions[i],
                              QRect(10 + 152 * i, 190, 146, 26));
    Command14[3] = button(Frame6, ControlName{controlRole("downloadButtons"), 3}, captions[3],
                          QRect(86, 226, 140, 26));
    Command14[4] = button(Frame6, ControlName{controlRole("downloadButtons"), 4}, captions[4],
                          QRect(244, 226, 140, 26));
}

void Form1::createProgressBox() {
    Picture3 = floatingPanel(this, controlRole("progressBox"), QRect(0, 0, 330, 70));
    Frame4 = make<QFrame>(Picture3, controlRole("progressFrame"), QRect(4, 4, 322, 62));
    Label16[1] =
        label<QLabel>(Frame4, ControlName{controlRole("progressLabels"), 1},
                      QStringLiteral("如果代码内容较长，请耐心等候……"), QRect(8, 6, 306, 20));
    Label16[0] = label<QLabel>(Frame4, ControlName{controlRole("progressLabels"), 0}, QString(),
                               QRect(8, 32, 300, 18));
    Label16[0]->setAutoFillBackground(true);
    Label16[0]->setStyleSheet(QStringLiteral("background: white; border: 1px solid #808080"));
    Label16[2] = label<QLabel>(Frame4, ControlName{controlRole("progressLabels"), 2}, QString(),
                               QRect(8, 32, 0, 18));
    Label16[2]->setStyleSheet(QStringLiteral("background: #2060d0"));
}

} // namespace led
