// Firmware HEX files and the firmware panel.
#include "hex/firmwarechecks.h"
#include "hex/hexfile.h"
#include "hex/intelhex.h"
#include "ui/form1.h"
#include "ui/platform.h"
#include <QFrame>

namespace led {

void Form1::onFirmwareButton(int k) {
    firmwarePanel->hide();
    // The boards drive 16 rows; other grids would be burnt in silently wrong.
    if (m_state.rows != 16 &&
        m_platform.message(this,
                           QStringLiteral("这种硬件的固件只能驱动16行点阵，当前点阵是") +
                               QString::number(m_state.rows) +
                               QStringLiteral("行，生成的HEX文件在这种硬件上不能正常显示。\r\r"
                                              "请先选择16行的点阵大小。仍然要继续生成吗？"),
                           QString(), MsgButtons::OkCancel, MsgIcon::Information) != MsgAnswer::Ok)
        return;
    if (!takeFirmwareData(k < 2 ? 1 : 3))
        return;
    // What this kind cannot show of the new data, asked like the 16-row question.
    if (m_state.rows == 16) {
        QStringList parts;
        for (const FirmwareWarning& w : firmwareWarnings(k, int(m_codeHex.size() / 2)))
            parts << w.zh;
        if (!parts.isEmpty() &&
            m_platform.message(
                this, parts.join(QStringLiteral("\r\r")) + QStringLiteral("\r\r仍然要继续生成吗？"),
                QString(), MsgButtons::OkCancel, MsgIcon::Information) != MsgAnswer::Ok)
            return;
    }
    makehex(k);
}

void Form1::makehex(int kind) {
    const HexBuild build = buildFirmwareHex(kind, m_codeHex);
    if (!build.ok) {
        m_platform.message(this, build.error, QString(), MsgButtons::Ok, MsgIcon::None);
        return;
    }
    const QString path = chooseFile(
        true, QStringLiteral("HEX 机器码 Files (*.hex)|*.hex|All Files(*.*)|*.*"), 1, true);
    if (path.isEmpty())
        return;
    QString error;
    if (!writeHexFile(path, build.text, &error))
        m_platform.message(this, error, QString(), MsgButtons::Ok, MsgIcon::None);
}

} // namespace led
