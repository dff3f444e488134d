// Serial download: erase and data frames, and the download panel.
#include "serial/frames.h"
#include "serial/messages.h"
#include "serial/ports.h"
#include "ui/firmwarewords.h"
#include "ui/form1.h"
#include "ui/platform.h"
#include "ui/serialwords.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace led {

namespace ser = led::serial;

void Form1::updatePortDevice() {
    if (portBox->count() == 0 && portBox->currentText().isEmpty()) {
        portDeviceLabel->setText(QStringLiteral("没有找到可以使用的串口设备。"));
        return;
    }
    if (const QString path = ser::typedDevicePath(portBox->currentText()); !path.isEmpty()) {
        portDeviceLabel->setText(QStringLiteral("使用设备：") + path);
        return;
    }
    const ser::PortNumber n = ser::parsePortNumber(portBox->currentText());
    if (!n.ok() || n.number > m_portDevices.size()) {
        portDeviceLabel->setText(QString());
        return;
    }
    portDeviceLabel->setText(portBox->currentText().trimmed() + QStringLiteral(" 对应设备：") +
                             m_portDevices[n.number - 1]);
}

bool Form1::sendFrame(const QString& frameText, const QString& caption) {
    const QString portText = portBox->currentText();
    // A device path typed in is used as it is; the sender refuses what is not a port.
    QString device = ser::typedDevicePath(portText);
    if (device.isEmpty()) {
        const ser::PortNumber n = ser::parsePortNumber(portText);
        if (!n.ok()) {
            m_platform.message(this, portNumberText(n), QString(), MsgButtons::Ok, MsgIcon::None);
            return false;
        }
        if (n.number > m_portDevices.size()) {
            m_platform.message(this,
                               QStringLiteral("无法打开串口 ") + portText.trimmed() +
                                   QStringLiteral("：没有这个串口。"),
                               QString(), MsgButtons::Ok, MsgIcon::None);
            return false;
        }
        device = m_portDevices[n.number - 1];
    }
    progressBox->show();
    progressBox->raise();
    progress(caption, 0.0);
    // The bar follows the bytes that have left the device, not those handed to it: the
    // system takes a whole frame at once and the line may need many seconds to send it, all
    // the while the send holds the event loop and only these reports repaint the box.
    const SerialSendResult r = m_platform.sendSerial(
        device, portText.trimmed(), baudBox->currentText(), ser::frameBytes(frameText),
        [this, &caption](qint64 out, qint64 total) {
            progress(caption, total > 0 ? double(out) / double(total) : 1.0);
        });
    progressBox->hide();
    if (!r.ok)
        m_platform.message(this, r.error, QString(), MsgButtons::Ok, MsgIcon::None);
    return r.ok;
}

bool Form1::erase() {
    return sendFrame(ser::eraseFrameText(), ser::eraseCaption());
}

void Form1::download() {
    const QString frame = ser::dataFrameText(state().segment, codeHex());
    if (sendFrame(frame, ser::sendCaption()))
        m_platform.message(this,
                           ser::downloadDoneMessage(ser::portTextForMessage(portBox->currentText()),
                                                    state().segment),
                           QString(), MsgButtons::Ok, MsgIcon::None);
    for (int i = 0; i < 3; ++i)
        downloadButtons[i]->setEnabled(true);
}

bool Form1::receivingFitConfirmed() {
    QStringList parts;
    for (const FirmwareWarning& w :
         receivingWarnings(state().rows, state().orientation, int(codeHex().size() / 2)))
        parts << firmwareWarningText(w);
    return parts.isEmpty() ||
           m_platform.message(
               this, parts.join(QStringLiteral("\r\r")) + QStringLiteral("\r\r仍然要发送吗？"),
               QString(), MsgButtons::OkCancel, MsgIcon::Information) == MsgAnswer::Ok;
}

void Form1::onDownloadPanel(int i) {
    // Data the receiving strip cannot show is asked about before anything goes out.
    if ((i == 1 || i == 2) && !receivingFitConfirmed())
        return;
    switch (i) {
    case 0:
        if (erase())
            m_platform.message(this, ser::eraseSentMessage(), QString(), MsgButtons::Ok,
                               MsgIcon::None);
        break;
    case 1:
        for (int b = 0; b < 3; ++b)
            downloadButtons[b]->setEnabled(false);
        if (erase()) {
            m_ticks = kDownloadTick; // the ticker writes the data about 3 s later
        } else {
            for (int b = 0; b < 3; ++b)
                downloadButtons[b]->setEnabled(true);
        }
        break;
    case 2:
        download();
        break;
    case 3:
        if (const auto msg =
                ser::helpMessage(state().orientation, state().extent, codeHex().size()))
            m_platform.message(this, *msg, QString(), MsgButtons::Ok, MsgIcon::None);
        break;
    case 4:
        downloadPanel->hide();
        break;
    default:
        break;
    }
}

} // namespace led
