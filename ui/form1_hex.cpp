// Firmware HEX files and the firmware panel.
#include "hex/hexfile.h"
#include "hex/intelhex.h"
#include "ui/firmwarewords.h"
#include "ui/form1.h"
#include "ui/platform.h"
#include <QFrame>

namespace led {

void Form1::onFirmwareButton(FirmwareKind kind) {
    firmwarePanel->hide();
    const auto ask = [this](const QString& text) {
        return m_platform.message(this, text, QString(), MsgButtons::OkCancel,
                                  MsgIcon::Information) == MsgAnswer::Ok;
    };
    // Asked before the data is taken: choosing another preset first may be the better answer.
    const auto rowsWarning = firmwareRowsWarning(state().rows, state().cols);
    if (rowsWarning && !ask(firmwareWarningText(*rowsWarning) +
                            QStringLiteral("\r\r请先选择16行的点阵大小。仍然要继续生成吗？")))
        return;
    if (!takeFirmwareData(firmwareLayoutButton(kind)))
        return;
    // What this kind cannot show of the new data, asked like the 16-row question.
    if (!rowsWarning) {
        QStringList parts;
        for (const FirmwareWarning& w :
             firmwareWarnings(kind, state().rows, state().cols, int(codeHex().size() / 2)))
            parts << firmwareWarningText(w);
        if (!parts.isEmpty() &&
            !ask(parts.join(QStringLiteral("\r\r")) + QStringLiteral("\r\r仍然要继续生成吗？")))
            return;
    }
    writeFirmwareFile(kind);
}

void Form1::writeFirmwareFile(FirmwareKind kind) {
    const HexBuild build = buildFirmwareHex(kind, codeHex());
    if (!build.ok) {
        m_platform.message(this, hexBuildErrorText(build), QString(), MsgButtons::Ok,
                           MsgIcon::None);
        return;
    }
    const QString path = chooseFile(
        true, QStringLiteral("HEX 机器码文件 (*.hex)|*.hex|所有文件 (*.*)|*.*"), 1, true);
    if (path.isEmpty())
        return;
    HexWriteIssue issue;
    if (!writeHexFile(path, build.text, &issue))
        m_platform.message(this, hexWriteErrorText(issue), QString(), MsgButtons::Ok,
                           MsgIcon::None);
}

} // namespace led
