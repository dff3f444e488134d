#include "ui/simulatorwindow.h"
#include "core/codelayouts.h"
#include "hex/firmwarechecks.h"
#include "sim/cylindermodel.h"
#include "ui/simulatorwords.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace led {

using sim::DisplayKind;

namespace {

// LED pitches in pixels: the smallest the view draws, and one that shows each LED clearly.
constexpr int kMinPitch = 3;
constexpr int kClearPitch = 8;
constexpr int kMaxPitch = 24;

} // namespace

SimView::SimView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize SimView::pictureSizeAt(int pitch) const {
    if (!m_sim)
        return QSize(320, 160);
    sim::Scene s;
    m_sim->sceneAt(0, &s);
    return QSize(int(std::ceil(s.extent.width() * pitch)),
                 int(std::ceil(s.extent.height() * pitch)));
}

QSize SimView::sizeHint() const {
    return pictureSizeAt(kClearPitch).expandedTo(minimumSizeHint());
}

QSize SimView::minimumSizeHint() const {
    return pictureSizeAt(kMinPitch).expandedTo(QSize(320, 160));
}

void SimView::setSimulation(const sim::Simulation* simulation) {
    // Data that no firmware file can hold shows nothing rather than flash
    // that was never written.
    m_sim = simulation && simulation->valid() ? simulation : nullptr;
    if (!m_sim) {
        m_picture = QImage();
        m_names.clear();
        update();
    }
    m_ledsValid = false;
    updateGeometry();
    fitPitch();
    showAt(m_seconds);
}

void SimView::fitPitch() {
    if (!m_sim)
        return;
    sim::Scene s;
    m_sim->sceneAt(0, &s);
    const double fit = std::min(width() / s.extent.width(), height() / s.extent.height());
    const int pitch = std::clamp(int(fit), kMinPitch, kMaxPitch);
    if (!m_painter || m_painter->pitch() != pitch) {
        m_painter = std::make_unique<sim::LedPainter>(pitch);
        m_ledsValid = false;
    }
}

void SimView::resizeEvent(QResizeEvent*) {
    fitPitch();
    showAt(m_seconds);
}

void SimView::showAt(double seconds) {
    m_seconds = seconds;
    if (!m_sim || !m_painter)
        return;
    m_sim->sceneAt(seconds, &m_scene);
    const bool ledsChanged = !m_ledsValid || !sim::LedPainter::sameLeds(m_scene, m_shown);
    if (!ledsChanged && m_scene.arms.isEmpty())
        return; // a strip between two scroll steps: nothing moves
    if (ledsChanged) {
        m_painter->paintLeds(m_scene, &m_leds);
        std::swap(m_shown, m_scene);
        m_ledsValid = true;
    }
    m_picture = m_leds;
    m_painter->paintArms(ledsChanged ? m_shown : m_scene, &m_picture);
    m_names = (ledsChanged ? m_shown : m_scene).names;
    update();
}

QPoint SimView::pictureOrigin() const {
    return QPoint((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2);
}

QFont SimView::nameFont() const {
    QFont f = font();
    const int pitch = m_painter ? m_painter->pitch() : kClearPitch;
    f.setPixelSize(std::clamp(pitch * 3 / 2, 11, 18));
    return f;
}

QList<SimView::ShownName> SimView::shownNames() const {
    QList<ShownName> out;
    if (m_picture.isNull() || !m_painter)
        return out;
    const QFontMetrics fm(nameFont());
    const QPoint origin = pictureOrigin();
    for (const sim::Scene::PartName& n : m_names) {
        const QString text = scenePartName(n.part);
        const QPoint at = origin + (n.at * m_painter->pitch()).toPoint();
        out.append({text, QRect(at.x(), at.y() - fm.height() / 2, fm.horizontalAdvance(text),
                                fm.height())});
    }
    return out;
}

void SimView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(sim::LedPainter::background()));
    if (m_picture.isNull())
        return;
    p.drawImage(pictureOrigin(), m_picture);
    p.setFont(nameFont());
    p.setPen(QColor(0xb0, 0xb0, 0xb0));
    for (const ShownName& n : shownNames())
        p.drawText(n.box, Qt::AlignLeft | Qt::AlignVCenter, n.text);
}

SimulatorWindow::SimulatorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("SimulatorWindow"));
    setWindowTitle(QStringLiteral("显示仿真"));
    auto* top = new QHBoxLayout;
    auto* speeds = new QHBoxLayout;
    kindBox = new QComboBox(this);
    kindBox->setObjectName(QStringLiteral("simKind"));
    for (int k = 0; k < sim::kDisplayKinds; ++k)
        kindBox->addItem(sim::kindCaption(DisplayKind(k)));
    kindBox->setToolTip(QStringLiteral("按哪一种显示屏及其固件的方式显示当前代码"));
    playButton = new QPushButton(QStringLiteral("暂停"), this);
    playButton->setObjectName(QStringLiteral("simPlay"));
    playButton->setToolTip(QStringLiteral("播放或暂停（空格）"));
    stepButton = new QPushButton(QStringLiteral("单步"), this);
    stepButton->setObjectName(QStringLiteral("simStep"));
    stepButton->setToolTip(QStringLiteral("暂停并前进一步：滚动一列、扫动一次或转一圈（→）"));
    slowBox = new QComboBox(this);
    slowBox->setObjectName(QStringLiteral("simSlow"));
    for (const char* s : {"实时", "1/2 速", "1/5 速", "1/20 速"})
        slowBox->addItem(QString::fromUtf8(s));
    slowBox->setToolTip(QStringLiteral("慢放，便于看清每一步"));
    top->addWidget(new QLabel(QStringLiteral("显示屏："), this));
    top->addWidget(kindBox);
    top->addWidget(playButton);
    top->addWidget(stepButton);
    top->addWidget(slowBox);
    top->addStretch(1);

    widthBox = new QComboBox(this);
    widthBox->setObjectName(QStringLiteral("simWidth"));
    for (int j = 0; j <= sim::StripDisplay::kMaxWidthJumper; ++j)
        widthBox->addItem(QStringLiteral("%1 列").arg(8 * (j + 1)));
    widthBox->setCurrentIndex(7);
    widthBox->setToolTip(QStringLiteral("宽度跳线 P1.4～P1.7：(跳线值 + 1) × 8 列"));
    speedBox = new QComboBox(this);
    speedBox->setObjectName(QStringLiteral("simSpeed"));
    for (int j = 0; j <= sim::StripDisplay::kMaxSpeedJumper; ++j)
        speedBox->addItem(
            QStringLiteral("%1（每列 %2 ms）").arg(j).arg(6.144 * (j + 1), 0, 'f', 1));
    speedBox->setCurrentIndex(7);
    speedBox->setToolTip(QStringLiteral("速度跳线 P3.3～P3.5 的值"));
    sweepBox = new QSpinBox(this);
    sweepBox->setObjectName(QStringLiteral("simSweeps"));
    sweepBox->setRange(1, 100);
    sweepBox->setValue(sim::kDefaultSweepsPerSecond);
    sweepBox->setSuffix(QStringLiteral(" 次/秒"));
    sweepBox->setToolTip(QStringLiteral("每秒来回扫动的次数（每次经过传感器一次）"));
    stickBox = new QSpinBox(this);
    stickBox->setObjectName(QStringLiteral("simStick"));
    stickBox->setRange(16, 80);
    stickBox->setValue(40);
    stickBox->setSuffix(QStringLiteral(" 点距"));
    stickBox->setToolTip(QStringLiteral("从转轴到顶端 LED 的长度"));
    turnBox = new QSpinBox(this);
    turnBox->setObjectName(QStringLiteral("simTurns"));
    turnBox->setRange(60, 6000);
    turnBox->setSingleStep(60);
    turnBox->setValue(1200); // the speed the board's page recommends
    turnBox->setSuffix(QStringLiteral(" 转/分"));
    auto labelled = [&](const QString& text, QWidget* w) {
        auto* l = new QLabel(text, this);
        l->setBuddy(w);
        speeds->addWidget(l);
        speeds->addWidget(w);
        w->setProperty("label", QVariant::fromValue<QObject*>(l));
    };
    labelled(QStringLiteral("屏宽："), widthBox);
    labelled(QStringLiteral("速度跳线："), speedBox);
    labelled(QStringLiteral("扫动："), sweepBox);
    labelled(QStringLiteral("棒长："), stickBox);
    labelled(QStringLiteral("转速："), turnBox);
    speeds->addStretch(1);

    m_view = new SimView(this);
    m_view->setObjectName(QStringLiteral("simView"));
    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("simSummary"));
    // The status line wraps rather than widen the window past the screen.
    summaryLabel->setWordWrap(true);
    noteLabel = new QLabel(this);
    noteLabel->setObjectName(QStringLiteral("simNote"));
    noteLabel->setWordWrap(true);
    noteLabel->setStyleSheet(QStringLiteral("color: #a04000"));

    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addLayout(speeds);
    box->addWidget(m_view, 1);
    box->addWidget(summaryLabel);
    box->addWidget(noteLabel);

    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(16); // 60 frames per second
    connect(m_timer, &QTimer::timeout, this, &SimulatorWindow::onTick);
    connect(playButton, &QPushButton::clicked, this, [this] { setPlaying(!m_playing); });
    connect(stepButton, &QPushButton::clicked, this, &SimulatorWindow::step);
    connect(kindBox, &QComboBox::currentIndexChanged, this, [this] {
        m_seconds = 0;
        rebuild();
        fitToView();
    });
    for (QComboBox* c : {widthBox, speedBox})
        connect(c, &QComboBox::currentIndexChanged, this, &SimulatorWindow::rebuild);
    for (QSpinBox* s : {sweepBox, stickBox, turnBox})
        connect(s, &QSpinBox::valueChanged, this, &SimulatorWindow::rebuild);
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    connect(space, &QShortcut::activated, this, [this] { setPlaying(!m_playing); });
    auto* right = new QShortcut(QKeySequence(Qt::Key_Right), this);
    connect(right, &QShortcut::activated, this, &SimulatorWindow::step);
    rebuild();
    fitToView();
}

SimulatorWindow::~SimulatorWindow() = default;

void SimulatorWindow::fitToView() {
    // A window the user maximized keeps its size.
    if (isMaximized() || isFullScreen())
        return;
    QSize want = sizeHint().expandedTo(QSize(760, 420));
    if (const QScreen* sc = screen()) {
        // Room for the window's frame and title bar, which the window manager adds.
        const QSize room = sc->availableGeometry().size() - QSize(16, 48);
        want = want.boundedTo(room).expandedTo(minimumSizeHint());
    }
    resize(want);
}

void SimulatorWindow::chooseKindFor(LayoutButton layoutButton) {
    static constexpr DisplayKind kinds[kLayoutButtons] = {
        DisplayKind::Waving, DisplayKind::Rotating, DisplayKind::Frame, DisplayKind::Strip};
    kindBox->setCurrentIndex(int(kinds[indexOf(layoutButton)]));
}

void SimulatorWindow::setData(const QString& codeHex, LayoutButton layoutButton, int rows,
                              int columns) {
    if (codeHex == m_codeHex && layoutButton == m_layoutButton && rows == m_rows &&
        columns == m_columns)
        return;
    m_codeHex = codeHex;
    m_layoutButton = layoutButton;
    m_rows = rows;
    m_columns = columns;
    rebuild();
}

void SimulatorWindow::setSegment(int segment) {
    if (segment == m_segment)
        return;
    m_segment = segment;
    if (m_sim && m_sim->settings().kind == DisplayKind::Receiving)
        rebuild();
}

sim::SimSettings SimulatorWindow::settingsFromControls() const {
    sim::SimSettings s;
    s.kind = DisplayKind(kindBox->currentIndex());
    s.widthJumper = widthBox->currentIndex();
    s.speedJumper = speedBox->currentIndex();
    s.sweepsPerSecond = sweepBox->value();
    s.stickLength = stickBox->value();
    s.turnsPerSecond = turnBox->value() / 60.0;
    s.frameRows = m_rows;
    s.frameColumns = m_columns;
    s.segment = m_segment;
    return s;
}

void SimulatorWindow::rebuild() {
    // The view lets go of the old simulation before it is destroyed.
    auto next = std::make_unique<sim::Simulation>(m_codeHex, settingsFromControls());
    m_view->setSimulation(next.get());
    m_sim = std::move(next);
    updateControls();
    m_view->showAt(m_seconds);
}

void SimulatorWindow::updateControls() {
    const DisplayKind kind = m_sim->settings().kind;
    auto show = [](QWidget* w, bool on) {
        w->setVisible(on);
        if (auto* l = qobject_cast<QWidget*>(w->property("label").value<QObject*>()))
            l->setVisible(on);
    };
    const bool strip = kind == DisplayKind::Strip || kind == DisplayKind::Receiving;
    show(widthBox, strip);
    show(speedBox, strip);
    show(sweepBox, kind == DisplayKind::Waving);
    show(stickBox, kind == DisplayKind::Waving);
    show(turnBox, kind == DisplayKind::Rotating || kind == DisplayKind::Cylinder);
    turnBox->setToolTip(
        kind == DisplayKind::Cylinder
            ? QStringLiteral("转速；本型号固件一圈至少 %1 ms（最高约 %2 转/分），推荐 1200 转/分，"
                             "超出范围时这里显示固件实际的表现")
                  .arg(sim::CylinderModel::kReadyUs / 1000.0, 0, 'f', 2)
                  .arg(sim::CylinderModel::maxRpm())
            : QStringLiteral("转速；本型号固件的工作范围是 %1～%2 转/分（一圈 43.0～65.5 ms），"
                             "超出范围时这里显示固件实际的表现")
                  .arg(sim::kRotatingMinRpm)
                  .arg(sim::kRotatingMaxRpm));
    summaryLabel->setText(m_sim->valid() ? m_sim->summary()
                                         : QStringLiteral("数据太长，写不进固件文件。"));
    QStringList notes;
    // Bytes of the other orientation show scrambled, as they would on the
    // board: say so, and what a firmware file for the kind would hold.
    const LayoutButton want = sim::layoutButtonForKind(kind);
    if (orientationOf(m_layoutButton) != orientationOf(want))
        notes << QStringLiteral("当前代码是“%1”取模，这里按它原样显示；为本型号生成 HEX 文件时"
                                "会先按“%2”重新取模。")
                     .arg(layoutCaption(m_layoutButton), layoutCaption(want));
    if (sim::firmwareKindOf(kind) && firmwareRowsWarning(m_rows, m_columns))
        notes << QStringLiteral("本型号只驱动 16 行，%1 行的数据在板上显示不正确。").arg(m_rows);
    if (const QString w = simWarningText(m_sim->warning()); !w.isEmpty())
        notes << w;
    noteLabel->setText(notes.join(QLatin1Char('\n')));
    noteLabel->setVisible(!notes.isEmpty());
}

void SimulatorWindow::setPlaying(bool on) {
    m_playing = on;
    playButton->setText(on ? QStringLiteral("暂停") : QStringLiteral("播放"));
    if (on && isVisible()) {
        m_clock.restart();
        m_timer->start();
    } else {
        m_timer->stop();
    }
}

void SimulatorWindow::step() {
    setPlaying(false);
    // Land just after the next step, so that the position is exact.
    const double stepLen = m_sim->stepSeconds();
    m_seconds = (std::floor(m_seconds / stepLen + 1e-9) + 1.0) * stepLen + stepLen * 1e-6;
    m_view->showAt(m_seconds);
}

void SimulatorWindow::onTick() {
    static constexpr double kSlow[] = {1.0, 0.5, 0.2, 0.05};
    const double dt = m_clock.restart() / 1000.0;
    m_seconds += std::min(dt, 0.25) * kSlow[std::clamp(slowBox->currentIndex(), 0, 3)];
    m_view->showAt(m_seconds);
}

void SimulatorWindow::showEvent(QShowEvent*) {
    setPlaying(m_playing);
}

void SimulatorWindow::hideEvent(QHideEvent*) {
    m_timer->stop();
}

} // namespace led
