// Start-up, panels, captions and links of the main window.
#include "ui/form1.h"
#include "render/fonts.h"
#include "ui/clicklabel.h"
#include "ui/codebox.h"
#include "ui/gridwidget.h"
#include "ui/linebox.h"
#include "ui/platform.h"
#include "ui/previewwidget.h"
#include "ui/settings.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTimer>

namespace led {

Form1::Form1(Platform& platform, QWidget* parent) : QWidget(parent), m_platform(platform) {
    createControls();
    connectControls();
    createShortcuts();
    orderTabs();
    startUp();
}

Form1::~Form1() = default;

void Form1::setCaption(QLabel* label, const QString& text) {
    label->setProperty("caption", text);
    label->setText(toWidgetText(text));
}

QString Form1::caption(const QLabel* label) const {
    const QVariant v = label->property("caption");
    return v.isValid() ? v.toString() : label->text();
}

void Form1::centrePanel(QWidget* panel, int upTwips) {
    panel->move((width() - panel->width()) / 2,
                (height() - panel->height()) / 2 - upTwips / kTwipsPerPx);
}

void Form1::startUp() {
    setWindowTitle(settings::productName());
    m_state = EditorState{};
    m_preview.family = defaultFontFamily();

    // Port scan: list the numbers whose devices open, without configuring them.
    m_portDevices = m_platform.serialDevices();
    for (int n = 1; n <= 16 && n <= m_portDevices.size(); ++n)
        if (m_platform.probeSerial(m_portDevices[n - 1]))
            Combo7->addItem(QStringLiteral("COM ") + QString::number(n));

    for (const char* rate :
         {"1200", "2400", "4800", "9600", "14400", "19200", "28800", "38400", "57600", "115200"})
        Combo1->addItem(QString::fromLatin1(rate));
    Combo1->setCurrentIndex(3);
    if (Combo7->count() > 0)
        Combo7->setCurrentIndex(0);
    updatePortDevice();

    sta1();

    // Each family once, as the system names it in this locale; the family in use is selected
    // (which renders with it) and scrolled into view.
    for (const QString& family : fontListFamilies()) {
        auto* item = new QListWidgetItem(family, List1);
        item->setToolTip(family);
    }
    const auto found = List1->findItems(m_preview.family, Qt::MatchFixedString);
    if (!found.isEmpty()) {
        List1->setCurrentItem(found.first());
        List1->scrollToItem(found.first(), QAbstractItemView::PositionAtTop);
    }

    const auto& texts = settings::defaultSegmentTexts();
    for (int i = 0; i < 8; ++i)
        m_state.segtext[i] = texts[i];

    colourmode();
    onSegmentTab(0);

    Picture2->hide();
    Text3->hide();
    Frame3->hide();
    for (QWidget* panel : {static_cast<QWidget*>(Frame5), static_cast<QWidget*>(Frame6)}) {
        panel->hide();
        centrePanel(panel, 600);
    }
    Picture3->hide();
    centrePanel(Picture3, 1100);

    m_state.tickcount = 0;
    m_state.paint.brush = kRed;
    Timer1->start();
    markSaved();
}

void Form1::connectControls() {
    connect(Label10, &GridWidget::cellPressed, this, &Form1::onCellPressed);
    connect(Label10, &GridWidget::cellDoubleClicked, this, &Form1::onCellDoubleClicked);
    connect(Label10, &GridWidget::cellMoved, this, &Form1::onCellMoved);
    for (int k = 0; k < 12; ++k)
        connect(Command10[k], &QPushButton::clicked, this, [this, k] { onPreset(k); });
    connect(Command24, &QPushButton::clicked, this, &Form1::onSizeView);
    connect(Command27, &QPushButton::clicked, this, &Form1::onInvert);
    connect(Label14, &ClickLabel::clicked, this, &Form1::onColourModeCycle);
    connect(Label15, &ClickLabel::clicked, this, &Form1::onColourModeCycle);
    connect(Command3, &QPushButton::clicked, this, &Form1::onAssembly);
    connect(Command4, &QPushButton::clicked, this, &Form1::onC51);
    Text2->viewport()->installEventFilter(this);
    Text2->installEventFilter(this); // Ctrl+V reads a pasted table

    for (int i = 0; i < 8; ++i)
        connect(Label9[i], &ClickLabel::clicked, this, [this, i] { onSegmentTab(i); });
    connect(Text1, &QPlainTextEdit::textChanged, this, &Form1::onText1Changed);
    connect(Text1, &LineBox::clicked, this, &Form1::onText1Clicked);
    connect(Text4, &QPlainTextEdit::textChanged, this, &Form1::onText4Changed);
    connect(Command12, &QPushButton::clicked, this, &Form1::onEditOk);
    for (int i = 0; i < 5; ++i) {
        connect(Slider1[i], &QSlider::valueChanged, this, [this, i] { onSlider(i); });
        connect(Slider1[i], &QSlider::sliderReleased, this, [this, i] { onSlider(i); });
    }
    connect(List1, &QListWidget::currentRowChanged, this, [this] { run(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { run(); });
    for (int i = 0; i < 7; ++i)
        connect(Command9[i], &QPushButton::clicked, this, [this, i] { onPlacement(i); });
    for (int k = 0; k < 4; ++k)
        connect(Command5[k], &QPushButton::clicked, this, [this, k] { onLayout(k); });

    connect(Command1, &QPushButton::clicked, this, &Form1::onOpen);
    connect(Command2, &QPushButton::clicked, this, &Form1::onSave);
    connect(Command11, &QPushButton::clicked, this, &Form1::onSaveAs);

    connect(Command6, &QPushButton::clicked, this, [this] {
        Frame5->show();
        Frame5->raise();
    });
    connect(Command13, &QPushButton::clicked, Frame5, &QWidget::hide);
    connect(Command8, &QPushButton::clicked, this, [this] {
        Frame6->show();
        Frame6->raise();
    });
    for (int k = 0; k < 4; ++k)
        connect(Command7[k], &QPushButton::clicked, this, [this, k] { onFirmwareButton(k); });
    for (int i = 0; i < 5; ++i)
        connect(Command14[i], &QPushButton::clicked, this, [this, i] { onDownloadPanel(i); });
    connect(Combo7, &QComboBox::currentTextChanged, this, &Form1::updatePortDevice);

    for (ClickLabel* l : {Label5, Label6, Label7})
        connect(l, &ClickLabel::clicked, this, [this] { openLink(settings::homePage()); });
    for (int k = 0; k < 4; ++k)
        connect(Label11[4 + k], &ClickLabel::clicked, this,
                [this, k] { openLink(settings::kindPage(k)); });

    connect(Timer1, &QTimer::timeout, this, &Form1::tick);
}

void Form1::createShortcuts() {
    const auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, this);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Command1->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Command2->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { Command11->click(); });
    shortcut(QKeySequence(Qt::Key_F1), [this] { openLink(settings::homePage()); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { closeTopPanel(); });
    Command1->setToolTip(QStringLiteral("Ctrl+O"));
    Command2->setToolTip(QStringLiteral("Ctrl+S"));
    Command11->setToolTip(QStringLiteral("Ctrl+Shift+S"));
}

void Form1::closeTopPanel() {
    // The panel on top (the last one shown) closes as its own close button closes it.
    const QObjectList& stacked = children();
    for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
        if (*it == Frame3 && Frame3->isVisible())
            return Command12->click();
        if (*it == Frame5 && Frame5->isVisible())
            return Command13->click();
        if (*it == Frame6 && Frame6->isVisible())
            return Command14[4]->click();
    }
}

void Form1::orderTabs() {
    // Top to bottom, left to right: the options, the code box, then the content options; the
    // panels' controls after them.
    QList<QWidget*> order{simulateButton};
    order.append(QList<QWidget*>(Command10.begin(), Command10.end()));
    order << Command27 << Command8;
    order.append(QList<QWidget*>(Command5.begin(), Command5.end()));
    order << Command1 << Command2 << Command11 << Command3 << Command4 << Command6 << Text2;
    order << Text1 << List1 << Slider1[0] << Slider1[1] << Slider1[2] << Command9[6] << Slider1[3];
    for (int i = 0; i < 6; ++i)
        order << Command9[i];
    order << Slider1[4] << Command24;
    order << Text4 << Check1 << Command12;
    order.append(QList<QWidget*>(Command7.begin(), Command7.end()));
    order << Command13 << Combo7 << Combo1;
    order.append(QList<QWidget*>(Command14.begin(), Command14.end()));
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text2->viewport() && event->type() == QEvent::MouseButtonRelease) {
        onCodeBoxClicked();
        return false;
    }
    if (watched == Text2 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        onPasteTable();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::openLink(const QUrl& url) {
    // Without a page, or without xdg-open to show it, a click would otherwise do nothing at all.
    if (m_platform.openUrl(url))
        return;
    const bool missing = url.isLocalFile() && !QFileInfo::exists(url.toLocalFile());
    m_platform.message(this,
                       QStringLiteral("无法打开页面：%1\r\r%2")
                           .arg(url.isLocalFile() ? url.toLocalFile() : url.toString(),
                                missing ? QStringLiteral("找不到这个文件，请重新安装本软件。")
                                        : QStringLiteral("请安装 xdg-utils 和一个网页浏览器。")),
                       QString(), MsgButtons::Ok, MsgIcon::None);
}

} // namespace led
