// Firmware HEX files and the firmware panel.
#include "core/linebreaks.h"
#include "hex/hexfile.h"
#include "hex/intelhex.h"
#include "ui/firmwarewords.h"
#include "ui/form1.h"
#include "ui/platform.h"
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>

namespace led {

QString Form1::suggestedHexPath(FirmwareKind kind) const {
    // The file this kind was last written to; else one named after the pattern file (or the
    // file chosen last) and the kind, beside it, so that no kind is offered another's file.
    if (const QString& last = m_hexPaths[indexOf(kind)]; !last.isEmpty())
        return last;
    const QString beside = state().filename != kUntitled ? state().filename : m_lastDialogPath;
    QString base = beside.isEmpty() ? kUntitled : QFileInfo(beside).completeBaseName();
    // Another kind's file names its kind: the base goes without it.
    for (int k = 0; k < kFirmwareKinds; ++k) {
        const QString other = QLatin1Char('_') + hexFileStem(firmwareKindAt(k));
        if (base.endsWith(other) && base.size() > other.size())
            base.chop(other.size());
    }
    const QString name = base + QLatin1Char('_') + hexFileStem(kind) + QStringLiteral(".hex");
    return beside.isEmpty() ? name : QFileInfo(beside).dir().filePath(name);
}

void Form1::showFirmwareResult(const QString& text) {
    firmwareResultLabel->setText(toWidgetText(text));
    firmwarePanel->show();
    firmwarePanel->raise();
}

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
    const std::optional<LayoutButton> layoutBefore = layoutButtonFor(
        rowBytes(state().orientation) ? ByteOrientation::Rows : ByteOrientation::Columns,
        state().extent);
    const QString hexBefore = codeHex();
    if (!takeFirmwareData(firmwareLayoutButton(kind)))
        return;
    // From here the code box may show another layout's code: the panel says so, and what was
    // written, whatever comes next.
    const LayoutButton layout = firmwareLayoutButton(kind);
    const bool switched = layoutBefore != layout && codeHex() != hexBefore;
    QString written;
    // What this kind cannot show of the new data, asked like the 16-row question.
    QStringList parts;
    if (!rowsWarning)
        for (const FirmwareWarning& w :
             firmwareWarnings(kind, state().rows, state().cols, int(codeHex().size() / 2)))
            parts << firmwareWarningText(w);
    if (parts.isEmpty() ||
        ask(parts.join(QStringLiteral("\r\r")) + QStringLiteral("\r\r仍然要继续生成吗？")))
        written = writeFirmwareFile(kind);
    showFirmwareResult(
        hexResultText(kind, written, switched ? std::optional(layout) : std::nullopt));
}

QString Form1::writeFirmwareFile(FirmwareKind kind) {
    const HexBuild build = buildFirmwareHex(kind, codeHex());
    if (!build.ok) {
        m_platform.message(this, hexBuildErrorText(build), QString(), MsgButtons::Ok,
                           MsgIcon::None);
        return {};
    }
    const QString path =
        chooseFile(true, QStringLiteral("HEX 机器码文件 (*.hex)|*.hex|所有文件 (*.*)|*.*"), 1, true,
                   hexDialogTitle(kind), suggestedHexPath(kind));
    if (path.isEmpty())
        return {};
    m_hexPaths[indexOf(kind)] = path;
    HexWriteIssue issue;
    if (!writeHexFile(path, build.text, &issue)) {
        m_platform.message(this, hexWriteErrorText(issue), QString(), MsgButtons::Ok,
                           MsgIcon::None);
        return {};
    }
    return path;
}

} // namespace led
