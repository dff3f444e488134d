#include "hex/firmwarechecks.h"

namespace led {

std::optional<FirmwareWarning> firmwareRowsWarning(int rows, int cols) {
    if (rows == 16)
        return std::nullopt;
    // "an 8x8", "a 32x32": the article goes by the sound of the first digit.
    const QString caption = QStringLiteral("%1x%2").arg(rows).arg(cols);
    const QString article =
        caption.startsWith(QLatin1Char('8')) ? QStringLiteral("an") : QStringLiteral("a");
    return FirmwareWarning{
        QStringLiteral("这种硬件的固件只能驱动16行点阵，当前点阵是") + QString::number(rows) +
            QStringLiteral("行，生成的HEX文件在这种硬件上不能正常显示。"),
        QStringLiteral("the firmware drives 16 rows; %1 %2 pattern will not show right on this "
                       "hardware")
            .arg(article, caption)};
}

QList<FirmwareWarning> firmwareWarnings(int kind, int rows, int cols, int dataBytes) {
    if (const auto w = firmwareRowsWarning(rows, cols))
        return {*w};
    QList<FirmwareWarning> out;
    const int columns = dataBytes / 2; // kinds 0 and 1: 2 bytes a column
    const int bands = dataBytes / 16;  // kinds 2 and 3: 16 bytes a band of 8 columns
    switch (kind) {
    case 0:
        if (columns > kKind0MaxColumns)
            out.append({QStringLiteral("内容有%1列，超过89C51（4 KB）能容纳的%2列，"
                                       "超出的部分不会显示。")
                            .arg(columns)
                            .arg(kKind0MaxColumns),
                        QStringLiteral("the content has %1 columns; an 89C51 (4 KB) holds %2, the "
                                       "rest will not show")
                            .arg(columns)
                            .arg(kKind0MaxColumns)});
        else if (columns < kKind0WindowColumns)
            out.append({QStringLiteral("内容只有%1列，不足一屏的%2列：内容不会滚动，"
                                       "后面的列不亮。")
                            .arg(columns)
                            .arg(kKind0WindowColumns),
                        QStringLiteral("the content has %1 columns, fewer than the %2 of one "
                                       "window: it will stand still, with dark columns after it")
                            .arg(columns)
                            .arg(kKind0WindowColumns)});
        break;
    case 1:
        if (columns > kKind1MaxColumns)
            out.append({QStringLiteral("内容有%1列，超过89C52（8 KB）能容纳的%2列，"
                                       "超出的部分不会显示。")
                            .arg(columns)
                            .arg(kKind1MaxColumns),
                        QStringLiteral("the content has %1 columns; an 89C52 (8 KB) holds %2, the "
                                       "rest will not show")
                            .arg(columns)
                            .arg(kKind1MaxColumns)});
        else if (columns < kKind1TurnColumns)
            out.append({QStringLiteral("内容只有%1列，不足一圈的%2列：内容会在圆周上重复显示。")
                            .arg(columns)
                            .arg(kKind1TurnColumns),
                        QStringLiteral("the content has %1 columns, fewer than the %2 of one turn: "
                                       "it will repeat around the disc")
                            .arg(columns)
                            .arg(kKind1TurnColumns)});
        break;
    case 2:
    case 3:
        if (bands > kStripMaxBands8k)
            out.append(
                {QStringLiteral("内容有%1个8列的字节带，超过8 KB芯片（如89C52）能容纳的%2个，"
                                "超出的部分不会显示。")
                     .arg(bands)
                     .arg(kStripMaxBands8k),
                 QStringLiteral("the content has %1 bands of 8 columns; an 8 KB chip (such "
                                "as an 89C52) holds %2, the rest will not show")
                     .arg(bands)
                     .arg(kStripMaxBands8k)});
        else if (bands > kStripMaxBands4k)
            out.append({QStringLiteral("内容有%1个8列的字节带，超过AT89C51（4 KB）能容纳的%2个，"
                                       "请使用8 KB的芯片（如89C52）。")
                            .arg(bands)
                            .arg(kStripMaxBands4k),
                        QStringLiteral("the content has %1 bands of 8 columns; an AT89C51 (4 KB) "
                                       "holds %2: use an 8 KB chip such as an 89C52")
                            .arg(bands)
                            .arg(kStripMaxBands4k)});
        break;
    case 4:
        if (dataBytes > kReceivingSegmentBytes)
            out.append({QStringLiteral("内容有%1字节，接收条形屏每段只能保存%2字节：新存储芯片的"
                                       "第1段只保存前%2字节。")
                            .arg(dataBytes)
                            .arg(kReceivingSegmentBytes),
                        QStringLiteral("the content has %1 bytes; a segment of the receiving strip "
                                       "holds %2: a new memory chip keeps only the first %2 as "
                                       "segment 1")
                            .arg(dataBytes)
                            .arg(kReceivingSegmentBytes)});
        break;
    default:
        break;
    }
    return out;
}

QList<FirmwareWarning> receivingWarnings(int rows, int layout, int dataBytes) {
    QList<FirmwareWarning> out;
    if (rows != 16)
        out.append({QStringLiteral("接收条形屏只能显示16行的点阵，当前点阵是%1行。").arg(rows),
                    QStringLiteral("the receiving strip shows 16 rows; the data is of a %1-row "
                                   "grid")
                        .arg(rows)});
    if (layout != 1)
        out.append({QStringLiteral("接收条形屏需要“左右组成字节”的数据（如“条形点阵”），当前是"
                                   "上下组成字节的数据，显示会错乱。"),
                    QStringLiteral("the receiving strip needs row bytes (such as the strip "
                                   "layout); this data has column bytes and will show garbled")});
    if (dataBytes > kReceivingSegmentBytes)
        out.append({QStringLiteral("数据有%1字节，接收条形屏每段只能保存%2字节，超出的部分"
                                   "不会保存。")
                        .arg(dataBytes)
                        .arg(kReceivingSegmentBytes),
                    QStringLiteral("the data has %1 bytes; a segment of the receiving strip "
                                   "keeps %2, the rest is dropped")
                        .arg(dataBytes)
                        .arg(kReceivingSegmentBytes)});
    return out;
}

} // namespace led
