#include "codegen/arrayname.h"

#include <QSet>

namespace led {

namespace {

// Keywords that end a declaration with a syntax error, and macros the compilers define
// without underscores. Keil C51 and SDCC take different ones; a table must build with both.
const QSet<QString>& keywords() {
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char* w :
             {// C89 to C23
              "auto", "break", "case", "char", "const", "continue", "default", "do", "double",
              "else", "enum", "extern", "float", "for", "goto", "if", "inline", "int", "long",
              "register", "restrict", "return", "short", "signed", "sizeof", "static", "struct",
              "switch", "typedef", "union", "unsigned", "void", "volatile", "while", "alignas",
              "alignof", "bool", "constexpr", "false", "nullptr", "static_assert", "thread_local",
              "true", "typeof", "typeof_unqual", "asm", "fortran",
              // Keil C51
              "_at_", "alien", "bdata", "bit", "code", "compact", "data", "far", "idata",
              "interrupt", "large", "pdata", "_priority_", "reentrant", "sbit", "sfr", "sfr16",
              "small", "_task_", "using", "xdata",
              // SDCC, also in the forms without underscores it takes in its own modes
              "at", "_at", "critical", "naked", "sfr32", "near", "banked", "nonbanked",
              "shadowregs", "wparam", "trap", "eeprom", "flash", "_asm", "_endasm", "_code",
              "_data", "_xdata", "_idata", "_pdata", "_bit", "_sfr", "_sbit", "_interrupt",
              "_using", "_critical", "_naked", "_reentrant", "_near", "_far", "_overlay", "SDCC"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words;
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

ArrayNameProblem arrayNameProblem(const QString& name) {
    if (name.isEmpty())
        return ArrayNameProblem::Empty;
    for (const QChar c : name)
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != QLatin1Char('_'))
            return ArrayNameProblem::BadCharacter;
    if (isAsciiDigit(name.front()))
        return ArrayNameProblem::StartsWithDigit;
    if (name.size() > kMaxArrayNameLength)
        return ArrayNameProblem::TooLong;
    if (keywords().contains(name))
        return ArrayNameProblem::Keyword;
    // C keeps these for the implementation: every extension of both compilers (__code, __at,
    // __asm, _Bool ...) and their predefined macros (__SDCC, __C51__) are among them.
    if (name.size() > 1 && name.front() == QLatin1Char('_') &&
        (name.at(1) == QLatin1Char('_') ||
         (name.at(1) >= QLatin1Char('A') && name.at(1) <= QLatin1Char('Z'))))
        return ArrayNameProblem::Reserved;
    return ArrayNameProblem::None;
}

QString arrayNameMessage(const QString& name) {
    switch (arrayNameProblem(name)) {
    case ArrayNameProblem::None:
        break;
    case ArrayNameProblem::Empty:
        return QStringLiteral("数组名不能为空。");
    case ArrayNameProblem::BadCharacter:
        return QStringLiteral("数组名只能由英文字母、数字和下划线“_”组成。");
    case ArrayNameProblem::StartsWithDigit:
        return QStringLiteral("数组名不能以数字开头。");
    case ArrayNameProblem::TooLong:
        return QStringLiteral("数组名最多 %1 个字符，现在有 %2 个。")
            .arg(kMaxArrayNameLength)
            .arg(name.size());
    case ArrayNameProblem::Keyword:
        return QStringLiteral("“%1”是C语言或C51编译器的关键字，不能用作数组名。").arg(name);
    case ArrayNameProblem::Reserved:
        return QStringLiteral("以两个下划线或下划线加大写字母开头的名字留给编译器使用，"
                              "不能用作数组名。");
    }
    return QString();
}

QString arrayNameMessageEnglish(const QString& name) {
    switch (arrayNameProblem(name)) {
    case ArrayNameProblem::None:
        break;
    case ArrayNameProblem::Empty:
        return QStringLiteral("the array name is empty");
    case ArrayNameProblem::BadCharacter:
        return QStringLiteral("the array name %1 may hold only ASCII letters, digits and _")
            .arg(name);
    case ArrayNameProblem::StartsWithDigit:
        return QStringLiteral("the array name %1 begins with a digit").arg(name);
    case ArrayNameProblem::TooLong:
        return QStringLiteral("the array name is %1 characters long; at most %2 are allowed")
            .arg(name.size())
            .arg(kMaxArrayNameLength);
    case ArrayNameProblem::Keyword:
        return QStringLiteral("the array name %1 is a keyword of C, Keil C51 or SDCC; the table "
                              "would not compile")
            .arg(name);
    case ArrayNameProblem::Reserved:
        return QStringLiteral("the array name %1 is reserved for the compiler: names that begin "
                              "with __ or with _ and a capital letter are its own")
            .arg(name);
    }
    return QString();
}

} // namespace led
