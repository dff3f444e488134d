#include "ui/tablewords.h"

namespace led {

QString tableErrorText(const TableProblem& r) {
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
        // The value as well where the item does not show it: “100h”（256）.
        reason =
            r.value && QString::number(*r.value) != r.item
                ? QStringLiteral("数据“%1”（%2）超过了一个字节（0～255）").arg(r.item).arg(*r.value)
                : QStringLiteral("数据“%1”超过了一个字节（0～255）").arg(r.item);
        break;
    case TableError::AfterTable:
        reason = QStringLiteral("数组结束后还有内容“%1”").arg(r.item);
        break;
    case TableError::Unclosed:
        reason = QStringLiteral("C51数组缺少结尾的“};”");
        break;
    case TableError::EmptyTable:
        reason = QStringLiteral("数组“%1”里没有数据").arg(r.item);
        break;
    case TableError::LoneNumber:
        reason = QStringLiteral("只有一个数“%1”，不成代码表").arg(r.item);
        break;
    case TableError::HexString:
        reason = QStringLiteral("“%1”是连写在一起的十六进制数字，不是代码表：数与数之间要用逗号"
                                "隔开（如0x00,0xff）")
                     .arg(r.item);
        break;
    case TableError::NotBytes:
        reason = QStringLiteral("数组“%1”的数据是%2，不是字节").arg(r.array, r.item);
        break;
    case TableError::SeveralTables:
        reason = QStringLiteral("里面有好几个数组，没有选定读哪一个");
        break;
    case TableError::NoSuchArray:
        reason = QStringLiteral("没有名为“%1”的数组").arg(r.item);
        break;
    }
    if (r.line <= 0)
        return QStringLiteral("代码表有误：%1。").arg(reason);
    return QStringLiteral("代码表第%1行有误：%2。").arg(r.line).arg(reason);
}

QString chooseTableQuestion(qsizetype tables) {
    return QStringLiteral("剪贴板里有 %1 个代码表，要读入哪一个？").arg(tables);
}

QString tableCaption(const Table& t) {
    if (t.name.isEmpty())
        return QStringLiteral("第 %1 行起的代码表（%2 字节）").arg(t.line).arg(t.bytes.size());
    return QStringLiteral("%1（第 %2 行，%3 字节）").arg(t.name).arg(t.line).arg(t.bytes.size());
}

} // namespace led
