// The display simulator: its button, its key (F5) and the data it is fed.
#include "core/codelayouts.h"
#include "ui/controlroles.h"
#include "ui/form1.h"
#include "ui/simulatorwindow.h"

#include <QGroupBox>
#include <QPushButton>
#include <QShortcut>

namespace led {

void Form1::createSimulatorButton() {
    // optionsFrame's title row is free right of its title: the button goes there so
    // the options below keep their places.
    simulateButton = new QPushButton(QStringLiteral("仿真显示 F5"), optionsFrame);
    controls::nameControl(simulateButton, controls::controlRole("simulateButton"));
    simulateButton->setGeometry(546, 0, 89, 16);
    simulateButton->setAutoDefault(false);
    QFont small = simulateButton->font();
    small.setPixelSize(11);
    simulateButton->setFont(small);
    simulateButton->setToolTip(
        QStringLiteral("在烧录或发送之前，看看显示屏会怎样显示当前代码（F5）"));
    connect(simulateButton, &QPushButton::clicked, this, &Form1::openSimulator);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, &Form1::openSimulator);
}

void Form1::openSimulator() {
    const bool first = !m_simulator;
    if (first) {
        m_simulator = new SimulatorWindow(this);
        auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), m_simulator);
        connect(f5, &QShortcut::activated, this, &Form1::openSimulator);
    }
    const LayoutButton button =
        layoutButtonFor(state().orientation, state().extent).value_or(LayoutButton::Strip);
    if (first)
        m_simulator->chooseKindFor(button);
    feedSimulator();
    m_simulator->show();
    m_simulator->raise();
    m_simulator->activateWindow();
}

void Form1::feedSimulator() {
    if (!m_simulator)
        return;
    const EditorState& st = state();
    m_simulator->setSegment(st.segment);
    m_simulator->setData(codeHex(),
                         layoutButtonFor(st.orientation, st.extent).value_or(LayoutButton::Strip),
                         st.rows, st.cols);
}

} // namespace led
