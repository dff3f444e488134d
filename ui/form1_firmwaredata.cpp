// Which data a firmware button burns: the content sampled again, or the dots on the grid.
#include "ui/firmwarewords.h"
#include "ui/form1.h"
#include "ui/platform.h"
#include <QFrame>
#include <QWidget>

namespace led {

bool Form1::takeFirmwareData(LayoutButton button) {
    // Comparing the two samples the content: a long one shows the progress box meanwhile.
    progressBox->show();
    progressBox->raise();
    const FirmwareDataChoice choice = m_session.firmwareDataChoice(
        button, [this](const QString& text, double f) { progress(text, f); });
    progressBox->hide();
    FirmwareData data = choice.suggested;
    if (choice.ask) {
        FirmwareDataFacts facts;
        facts.patternFile = state().filename;
        facts.picture = state().pictureShown;
        facts.family = m_session.fontFamily();
        facts.points = m_session.pointSize();
        facts.segment = state().segment;
        facts.layout = button;
        const bool gridFirst = choice.suggested == FirmwareData::Grid;
        const FirmwareData other = gridFirst ? FirmwareData::Content : FirmwareData::Grid;
        // The suggestion is the first button and the default.
        switch (m_platform.message(this, firmwareDataQuestion(choice, facts), QString(),
                                   gridFirst ? MsgButtons::GridContentCancel
                                             : MsgButtons::ContentGridCancel,
                                   MsgIcon::Information)) {
        case MsgAnswer::Yes:
            break;
        case MsgAnswer::No:
            data = other;
            break;
        default:
            return false;
        }
    }
    if (data == FirmwareData::Grid)
        m_session.takeGridData(button);
    else
        onLayout(button);
    return true;
}

} // namespace led
