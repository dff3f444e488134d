#include "ui/firmwarewords.h"
#include "core/productinfo.h"

#include <QDir>
#include <QFileInfo>

namespace led {

namespace {

QString quoted(const QString& s) {
    return QStringLiteral("“") + s + QStringLiteral("”");
}

} // namespace

QString firmwareDataQuestion(const FirmwareDataChoice& c, const FirmwareDataFacts& f) {
    QString origin;
    switch (c.origin) {
    case GridOrigin::None:
        origin = QStringLiteral("点阵上的图案是直接在点阵上画的，没有从文字或图片取过点。");
        break;
    case GridOrigin::Sampled:
        origin = QStringLiteral("点阵上的图案是在上次取点之后画的。");
        break;
    case GridOrigin::File:
        origin = QStringLiteral("点阵上的图案来自打开的图案文件") +
                 quoted(QFileInfo(f.patternFile).fileName()) +
                 (c.drawnOn ? QStringLiteral("，打开后又在点阵上画过。") : QStringLiteral("。"));
        break;
    case GridOrigin::Table:
        origin = QStringLiteral("点阵上的图案来自读入的代码表") +
                 (c.drawnOn ? QStringLiteral("，读入后又在点阵上画过。") : QStringLiteral("。"));
        break;
    }
    const QString layout = quoted(layoutCaption(f.layout));
    QString content;
    if (f.picture) {
        content = QStringLiteral("“用内容生成”：把打开的图片按%1重新取点。").arg(layout);
    } else {
        content = QStringLiteral("“用内容生成”：用现在的字体和字号（%1，字号%2）重新画出“段%3”"
                                 "的文字，再按%4取点。")
                      .arg(f.family)
                      .arg(f.points)
                      .arg(f.segment + 1)
                      .arg(layout);
        if (c.origin == GridOrigin::File)
            content +=
                QStringLiteral("图案文件不保存字体和字号，画出的文字可能和点阵上的大小不同。");
    }
    const QString grid =
        QStringLiteral("“用点阵上的图案”：用点阵上现在的图案，按%1的字节顺序生成。").arg(layout);
    return origin + QStringLiteral("\r\r") + content + QStringLiteral("\r\r") + grid +
           QStringLiteral("\r\r要用哪一种生成HEX文件？");
}

QString hexDialogTitle(FirmwareKind kind) {
    return QStringLiteral("保存HEX文件：") + product::kindTitle(kind);
}

QString hexFileStem(FirmwareKind kind) {
    switch (kind) {
    case FirmwareKind::CrossedCylinder:
        return QStringLiteral("立体旋转屏");
    case FirmwareKind::FlatDisc:
        return QStringLiteral("圆形旋转屏");
    case FirmwareKind::NarrowStrip:
        return QStringLiteral("3.75毫米条形屏");
    case FirmwareKind::PanelStrip:
        return QStringLiteral("5毫米条形屏");
    case FirmwareKind::ReceivingStrip:
        return QStringLiteral("接收条形屏");
    }
    return QStringLiteral("固件");
}

QString hexResultText(FirmwareKind kind, const QString& writtenPath,
                      std::optional<LayoutButton> switchedTo) {
    QString text = writtenPath.isEmpty() ? QStringLiteral("没有生成HEX文件。")
                                         : QStringLiteral("已生成%1的HEX文件：%2")
                                               .arg(quoted(product::kindTitle(kind)),
                                                    QFileInfo(writtenPath).fileName());
    if (switchedTo)
        text += QStringLiteral("\r代码框已改为这种硬件需要的%1代码。")
                    .arg(quoted(layoutCaption(*switchedTo)));
    return text;
}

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
