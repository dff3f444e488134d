#include "ui/tablewords.h"

namespace led {

QString tableErrorText(const TableRead& r) {
    QString reason;
    switch (r.error) {
    case TableError::None:
        return {};
    case TableError::Empty:
        return QStringLiteral("没有找到任何数据。代码表应为db数据行或C51数组。");
    case TableError::BadLine:
        reason = QStringLiteral("不是db数据行，也不是C51数组的一行：“%1”").arg(r.item);
        break;
    case TableError::BadItem:
        reason = QStringLiteral("无法识别的数据“%1”").arg(r.item);
        break;
    case TableError::OutOfRange:
        reason = QStringLiteral("数据“%1”超过了一个字节（0～255）").arg(r.item);
        break;
    case TableError::AfterTable:
        reason = QStringLiteral("数组结束后还有内容“%1”").arg(r.item);
        break;
    case TableError::Unclosed:
        reason = QStringLiteral("C51数组缺少结尾的“};”");
        break;
    }
    return QStringLiteral("代码表第%1行有误：%2。").arg(r.line).arg(reason);
}

} // namespace led
