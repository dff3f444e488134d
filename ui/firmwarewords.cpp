#include "ui/firmwarewords.h"

#include <QDir>

namespace led {

QString firmwareWarningText(const FirmwareWarning& w) {
    const int n = w.figure, limit = w.limit;
    switch (w.issue) {
    case FirmwareIssue::NotSixteenRows:
        return QStringLiteral("这种硬件的固件只能驱动16行点阵，当前点阵是") + QString::number(n) +
               QStringLiteral("行，生成的HEX文件在这种硬件上不能正常显示。");
    case FirmwareIssue::Kind0TooManyColumns:
        return QStringLiteral("内容有%1列，超过89C51（4 KB）能容纳的%2列，超出的部分不会显示。")
            .arg(n)
            .arg(limit);
    case FirmwareIssue::Kind0UnderOneWindow:
        return QStringLiteral("内容只有%1列，不足一屏的%2列：内容不会滚动，后面的列不亮。")
            .arg(n)
            .arg(limit);
    case FirmwareIssue::Kind1TooManyColumns:
        return QStringLiteral("内容有%1列，超过89C52（8 KB）能容纳的%2列，超出的部分不会显示。")
            .arg(n)
            .arg(limit);
    case FirmwareIssue::Kind1UnderOneTurn:
        return QStringLiteral("内容只有%1列，不足一圈的%2列：内容会在圆周上重复显示。")
            .arg(n)
            .arg(limit);
    case FirmwareIssue::StripOver8kChip:
        return QStringLiteral("内容有%1个8列的字节带，超过8 KB芯片（如89C52）能容纳的%2个，"
                              "超出的部分不会显示。")
            .arg(n)
            .arg(limit);
    case FirmwareIssue::StripOver4kChip:
        return QStringLiteral("内容有%1个8列的字节带，超过AT89C51（4 KB）能容纳的%2个，"
                              "请使用8 KB的芯片（如89C52）。")
            .arg(n)
            .arg(limit);
    case FirmwareIssue::FirstSegmentTooLong:
        return QStringLiteral("内容有%1字节，接收条形屏每段只能保存%2字节：新存储芯片的"
                              "第1段只保存前%2字节。")
            .arg(n)
            .arg(limit);
    case FirmwareIssue::ReceivingRows:
        return QStringLiteral("接收条形屏只能显示16行的点阵，当前点阵是%1行。").arg(n);
    case FirmwareIssue::ReceivingColumnBytes:
        return QStringLiteral("接收条形屏需要“左右组成字节”的数据（如“条形点阵”），当前是"
                              "上下组成字节的数据，显示会错乱。");
    case FirmwareIssue::ReceivingDropped:
        return QStringLiteral("数据有%1字节，接收条形屏每段只能保存%2字节，超出的部分不会保存。")
            .arg(n)
            .arg(limit);
    }
    return QString();
}

QString hexBuildErrorText(const HexBuild& b) {
    switch (b.error) {
    case HexBuildError::None:
        break;
    case HexBuildError::NoTemplate:
        return QStringLiteral("没有第 %1 类显示屏的固件模板。").arg(b.kind);
    case HexBuildError::TooLong:
        return QStringLiteral("显示数据太长：共 %1 字节，HEX文件最多只能容纳 %2 字节"
                              "（地址 0x%3 至 0xFFFF）。请缩短显示内容。")
            .arg(b.dataBytes)
            .arg(b.maxDataBytes)
            .arg(QStringLiteral("%1").arg(b.dataAddress, 4, 16, QLatin1Char('0')).toUpper());
    }
    return QString();
}

QString hexWriteErrorText(const HexWriteIssue& issue) {
    QString reason;
    switch (issue.error) {
    case HexWriteError::None:
        return QString();
    case HexWriteError::NoName:
        reason = QStringLiteral("没有给出文件名。");
        break;
    case HexWriteError::CannotWrite:
        reason = issue.systemSays;
        break;
    }
    return QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(issue.path), reason);
}

} // namespace led
