// Start-up, panels, captions and links of the main window.
#include "ui/form1.h"
#include "render/fonts.h"
#include "serial/baudrates.h"
#include "serial/ports.h"
#include "ui/clicklabel.h"
#include "ui/codebox.h"
#include "ui/gridwidget.h"
#include "ui/linebox.h"
#include "ui/pages.h"
#include "ui/platform.h"
#include "ui/previewwidget.h"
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
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

namespace led {

Form1::Form1(Platform& platform, QWidget* parent) : QWidget(parent), m_platform(platform) {
    createControls();
    connectSession();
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
    setWindowTitle(pages::productName());

    // Port scan: list the numbers whose devices open, without configuring them.
    m_portDevices = m_platform.serialDevices();
    portBox->addItems(
        serial::scanPortItems(serial::PortMap{m_portDevices}, [this](const QString& device) {
            return m_platform.probeSerial(device);
        }));

    for (const qint32 rate : serial::kBaudRates)
        baudBox->addItem(QString::number(rate));
    baudBox->setCurrentIndex(int(serial::kBaudRates.indexOf(serial::kDefaultBaudRate)));
    if (portBox->count() > 0)
        portBox->setCurrentIndex(0);
    updatePortDevice();

    for (int k = 0; k < kPresetCount; ++k)
        presetButtons[k]->setText(presetCaption(k));

    // Each family once, as the system names it in this locale; the family in use is selected
    // and scrolled into view.
    {
        const QSignalBlocker quiet(fontList);
        for (const QString& family : fontListFamilies()) {
            auto* item = new QListWidgetItem(family, fontList);
            item->setToolTip(family);
        }
        const auto found = fontList->findItems(m_session.preview().family, Qt::MatchFixedString);
        if (!found.isEmpty()) {
            fontList->setCurrentItem(found.first());
            fontList->scrollToItem(found.first(), QAbstractItemView::PositionAtTop);
        }
    }

    // The controls show what the session starts with.
    {
        const QSignalBlocker quiet(areaHeightSlider);
        areaHeightSlider->setValue(m_session.areaHeight());
    }
    areaHeightLabel->setText(QString::number(m_session.areaHeight() * 8));
    showSegment(state().segment);
    showPreview();
    showCode();

    renderSurface->hide();
    hexString->hide();
    editPanel->hide();
    for (QWidget* panel :
         {static_cast<QWidget*>(firmwarePanel), static_cast<QWidget*>(downloadPanel)}) {
        panel->hide();
        centrePanel(panel, 600);
    }
    progressBox->hide();
    centrePanel(progressBox, 1100);

    m_ticks = 0;
    tickerTimer->start();
}

void Form1::connectControls() {
    connect(gridView, &GridWidget::cellPressed, this, &Form1::onCellPressed);
    connect(gridView, &GridWidget::cellDoubleClicked, this, &Form1::onCellDoubleClicked);
    for (int k = 0; k < 12; ++k)
        connect(presetButtons[k], &QPushButton::clicked, this, [this, k] { onPreset(k); });
    connect(gridView, &GridWidget::cellMoved, &m_session, &EditorSession::moveOverCell);
    connect(sizeViewButton, &QPushButton::clicked, this, &Form1::onSizeView);
    connect(invertButton, &QPushButton::clicked, &m_session, &EditorSession::invert);
    connect(colourModeLabel, &ClickLabel::clicked, &m_session, &EditorSession::cycleColourMode);
    connect(colourSwatch, &ClickLabel::clicked, &m_session, &EditorSession::cycleColourMode);
    connect(assemblyButton, &QPushButton::clicked, &m_session, &EditorSession::showAssembly);
    connect(c51Button, &QPushButton::clicked, this, &Form1::onC51);
    connect(codeBox, &CodeBox::clicked, this, &Form1::onCodeBoxClicked);
    connect(codeBox, &CodeBox::copyRequested, this,
            [this](const QString& text) { m_platform.setClipboardText(text); });

    for (int i = 0; i < 8; ++i)
        connect(segmentTabs[i], &ClickLabel::clicked, this,
                [this, i] { m_session.chooseSegment(i); });
    connect(segmentTextBox, &QPlainTextEdit::textChanged, this,
            [this] { m_session.setSegmentText(segmentTextBox->text()); });
    connect(segmentTextBox, &LineBox::clicked, this, &Form1::onSegmentTextClicked);
    connect(editTextBox, &QPlainTextEdit::textChanged, this, &Form1::onEditTextChanged);
    connect(editOkButton, &QPushButton::clicked, this, &Form1::onEditOk);
    // A slider let go applies its value again, as a change does.
    const auto bindSlider = [this](QSlider* slider, auto apply) {
        const auto onSlider = [this, slider, apply] { apply(slider->value()); };
        connect(slider, &QSlider::valueChanged, this, onSlider);
        connect(slider, &QSlider::sliderReleased, this, onSlider);
    };
    for (int i = 0; i < 3; ++i)
        bindSlider(colourSwitches[i], [this, i](int on) { m_session.setColourSwitch(i, on); });
    bindSlider(fontSizeSlider, [this](int points) { m_session.setPointSize(points); });
    bindSlider(areaHeightSlider, [this](int bytes) { m_session.setAreaHeight(bytes); });
    connect(fontList, &QListWidget::currentRowChanged, this, &Form1::onFontChosen);
    connect(fontList, &QListWidget::itemClicked, this, &Form1::onFontChosen);
    for (int i = 0; i < 7; ++i)
        connect(placementButtons[i], &QPushButton::clicked, this, [this, i] { onPlacement(i); });
    for (int k = 0; k < 4; ++k)
        connect(layoutButtons[k], &QPushButton::clicked, this,
                [this, k] { onLayout(layoutButtonAt(k)); });

    connect(openButton, &QPushButton::clicked, this, &Form1::onOpen);
    connect(saveButton, &QPushButton::clicked, this, &Form1::onSave);
    connect(saveAsButton, &QPushButton::clicked, this, &Form1::onSaveAs);

    connect(firmwarePanelButton, &QPushButton::clicked, this, [this] {
        firmwarePanel->show();
        firmwarePanel->raise();
    });
    connect(firmwareCloseButton, &QPushButton::clicked, firmwarePanel, &QWidget::hide);
    connect(downloadPanelButton, &QPushButton::clicked, this, [this] {
        downloadPanel->show();
        downloadPanel->raise();
    });
    for (int k = 0; k < int(firmwareKindButtons.size()); ++k)
        connect(firmwareKindButtons[k], &QPushButton::clicked, this,
                [this, k] { onFirmwareButton(firmwareKindAt(k)); });
    for (int i = 0; i < 5; ++i)
        connect(downloadButtons[i], &QPushButton::clicked, this, [this, i] { onDownloadPanel(i); });
    connect(portBox, &QComboBox::currentTextChanged, this, &Form1::updatePortDevice);

    for (ClickLabel* l : {fontSizeLabel, textContentLabel, sizeLineLabel})
        connect(l, &ClickLabel::clicked, this, [this] { openLink(pages::homePage()); });
    for (int k = 0; k < int(firmwareKindButtons.size()); ++k)
        connect(noteLabels[firmwareTitleIndex(k)], &ClickLabel::clicked, this,
                [this, k] { openLink(pages::kindPage(firmwareKindAt(k))); });

    connect(tickerTimer, &QTimer::timeout, this, &Form1::tick);
}

void Form1::createShortcuts() {
    const auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, this);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openButton->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveButton->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAsButton->click(); });
    shortcut(QKeySequence(Qt::Key_F1), [this] { openLink(pages::homePage()); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { closeTopPanel(); });
    openButton->setToolTip(QStringLiteral("Ctrl+O"));
    saveButton->setToolTip(QStringLiteral("Ctrl+S"));
    saveAsButton->setToolTip(QStringLiteral("Ctrl+Shift+S"));
}

void Form1::closeTopPanel() {
    // The panel on top (the last one shown) closes as its own close button closes it.
    const QObjectList& stacked = children();
    for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
        if (*it == editPanel && editPanel->isVisible())
            return editOkButton->click();
        if (*it == firmwarePanel && firmwarePanel->isVisible())
            return firmwareCloseButton->click();
        if (*it == downloadPanel && downloadPanel->isVisible())
            return downloadButtons[4]->click();
    }
}

void Form1::orderTabs() {
    // Top to bottom, left to right: the options, the code box, then the content options; the
    // panels' controls after them.
    QList<QWidget*> order{simulateButton};
    order.append(QList<QWidget*>(presetButtons.begin(), presetButtons.end()));
    order << invertButton << downloadPanelButton;
    order.append(QList<QWidget*>(layoutButtons.begin(), layoutButtons.end()));
    order << openButton << saveButton << saveAsButton << assemblyButton << c51Button
          << firmwarePanelButton << codeBox;
    order << segmentTextBox << fontList << colourSwitches[0] << colourSwitches[1]
          << colourSwitches[2] << placementButtons[6] << fontSizeSlider;
    for (int i = 0; i < 6; ++i)
        order << placementButtons[i];
    order << areaHeightSlider << sizeViewButton;
    order << editTextBox << singleLineCheck << editOkButton;
    order.append(QList<QWidget*>(firmwareKindButtons.begin(), firmwareKindButtons.end()));
    order << firmwareCloseButton << portBox << baudBox;
    order.append(QList<QWidget*>(downloadButtons.begin(), downloadButtons.end()));
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void Form1::openLink(const QUrl& url) {
    // Without a page, or without xdg-open to show it, a click would otherwise do nothing at all.
    if (m_platform.openUrl(url))
        return;
    const bool missing = url.isLocalFile() && !QFileInfo::exists(url.toLocalFile());
    m_platform.message(this, linkFailureText(url, missing), QString(), MsgButtons::Ok,
                       MsgIcon::None);
}

} // namespace led
