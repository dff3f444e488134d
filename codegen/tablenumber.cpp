#include "codegen/tablenumber.h"

namespace led {

namespace {

constexpr qint64 kHuge = qint64(1) << 62;

int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    return 99;
}

// All of digits in base, at least one; nullopt value past kHuge.
TableNumber inBase(QStringView digits, int base) {
    if (digits.isEmpty())
        return {};
    qint64 v = 0;
    bool huge = false;
    for (QChar c : digits) {
        const int d = digitValue(c);
        if (d >= base)
            return {};
        huge = huge || v > (kHuge - d) / base;
        if (!huge)
            v = v * base + d;
    }
    return huge ? TableNumber{true, std::nullopt} : TableNumber{true, v};
}

bool isSuffix(QChar c, char lower) {
    return c.unicode() == char16_t(lower) || c.unicode() == char16_t(lower - 'a' + 'A');
}

// C's integer suffixes: u, l, ll in any order and case.
QStringView withoutCSuffix(QStringView t) {
    while (t.size() > 1 && (isSuffix(t.back(), 'u') || isSuffix(t.back(), 'l')))
        t.chop(1);
    return t;
}

TableNumber unsignedNumber(QStringView t, NumberSyntax syntax) {
    if (t.isEmpty() || digitValue(t.front()) > 9)
        return {};
    const QChar last = t.back();
    // Suffixed forms first: "0FFh", "0101B", "17Q", "12D". A hex number ending in "b" or "d"
    // needs its "h", so the suffix is never a hex digit of the number itself.
    if (isSuffix(last, 'h'))
        return inBase(t.first(t.size() - 1), 16);
    if (t.size() > 1 && (t[1] == u'x' || t[1] == u'X') && t[0] == u'0')
        return inBase(withoutCSuffix(t.sliced(2)), 16);
    if (t.size() > 2 && (t[1] == u'b' || t[1] == u'B') && t[0] == u'0')
        if (TableNumber n = inBase(withoutCSuffix(t.sliced(2)), 2); n.valid)
            return n;
    if (isSuffix(last, 'b') && t.size() > 1)
        return inBase(t.first(t.size() - 1), 2);
    if (syntax == NumberSyntax::Asm) {
        if ((isSuffix(last, 'q') || isSuffix(last, 'o')) && t.size() > 1)
            return inBase(t.first(t.size() - 1), 8);
        if (isSuffix(last, 'd') && t.size() > 1)
            return inBase(t.first(t.size() - 1), 10);
        return inBase(t, 10);
    }
    t = withoutCSuffix(t);
    if (t.size() > 1 && t[0] == u'0')
        return inBase(t.sliced(1), 8);
    return inBase(t, 10);
}

class SizeExpression {
  public:
    SizeExpression(const std::vector<QStringView>& tokens) : m_t(tokens) {}
    std::optional<qint64> value() {
        const auto v = sum();
        return v && m_at == m_t.size() ? v : std::nullopt;
    }

  private:
    bool take(char16_t c) {
        if (m_at < m_t.size() && m_t[m_at].size() == 1 && m_t[m_at][0] == QChar(c)) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Each step is checked: a wrong file may say anything between its brackets.
    static std::optional<qint64> checked(bool overflow, qint64 v) {
        return overflow ? std::nullopt : std::optional(v);
    }
    std::optional<qint64> sum() {
        auto v = product();
        while (v) {
            qint64 out = 0;
            if (take(u'+')) {
                const auto r = product();
                v = r ? checked(__builtin_add_overflow(*v, *r, &out), out) : std::nullopt;
            } else if (take(u'-')) {
                const auto r = product();
                v = r ? checked(__builtin_sub_overflow(*v, *r, &out), out) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<qint64> product() {
        auto v = atom();
        while (v) {
            qint64 out = 0;
            if (take(u'*')) {
                const auto r = atom();
                v = r ? checked(__builtin_mul_overflow(*v, *r, &out), out) : std::nullopt;
            } else if (take(u'/')) {
                const auto r = atom();
                v = r && *r != 0 ? std::optional(*v / *r) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<qint64> atom() {
        if (take(u'(')) {
            // Deeper than anyone writes a size: a wrong file must not use up the stack.
            constexpr int kDeepest = 32;
            if (++m_depth > kDeepest)
                return std::nullopt;
            const auto v = sum();
            --m_depth;
            return v && take(u')') ? v : std::nullopt;
        }
        if (m_at >= m_t.size())
            return std::nullopt;
        const TableNumber n = tableNumber(m_t[m_at++], NumberSyntax::C);
        // No array is longer: larger numbers would only overflow the sums.
        constexpr qint64 kLargest = qint64(1) << 31;
        return n.valid && n.value && *n.value <= kLargest ? n.value : std::nullopt;
    }

    const std::vector<QStringView>& m_t;
    size_t m_at = 0;
    int m_depth = 0;
};

} // namespace

TableNumber tableNumber(QStringView text, NumberSyntax syntax) {
    if (text.isEmpty())
        return {};
    const bool negative = text.front() == u'-';
    if (negative || text.front() == u'+')
        text = text.sliced(1);
    TableNumber n = unsignedNumber(text, syntax);
    if (negative && n.valid && n.value)
        n.value = -*n.value;
    return n;
}

std::optional<qint64> sizeExpression(const std::vector<QStringView>& tokens) {
    return SizeExpression(tokens).value();
}

} // namespace led
