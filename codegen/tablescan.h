#pragma once
// The tokens of a table's text for the reader (tableread.cpp): C as makers write it, with the
// comments kept aside in order, since they may name the glyphs, and pre-processor lines passed
// over. Assembly lines are read by the reader itself, from the text.
#include <QString>
#include <QStringView>
#include <vector>

namespace led {

struct TableToken {
    enum Kind {
        End,    // the end of the text
        Ident,  // a name or keyword
        Number, // anything starting with a digit, up to the next space or punctuation
        String, // "..."
        Char,   // '...'
        Punct,  // one character of C's punctuation
        Bad,    // a character that C has nowhere outside strings and comments
    };
    Kind kind = End;
    qsizetype begin = 0;
    qsizetype end = 0;
    int line = 0;             // 1-based
    bool firstOnLine = false; // nothing but spaces and comments before it on its line
    bool is(char16_t c) const { return kind == Punct && ch == c; }
    char16_t ch = 0; // the character of a Punct
};

struct TableComment {
    qsizetype begin = 0;
    int line = 0;
    QStringView text; // without its "//", "/*" and "*/"
};

class TableScanner {
  public:
    explicit TableScanner(const QString& text);
    TableToken next();
    const TableToken& peek();
    QStringView text(const TableToken& t) const {
        return QStringView(m_text).sliced(t.begin, t.end - t.begin);
    }
    // The comments passed over since the last take, in order.
    std::vector<TableComment>& comments() { return m_comments; }
    // The line that holds position at, from at to its end.
    QStringView restOfLine(qsizetype at) const;
    // Goes on from at, the start of line number line; what was peeked is dropped.
    void resumeAt(qsizetype at, int line);
    const QString& source() const { return m_text; }

  private:
    TableToken scan();
    void skipSpaceAndComments();
    void newLine(qsizetype after);

    const QString& m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_lineHasToken = false;
    bool m_peeked = false;
    TableToken m_peek;
    std::vector<TableComment> m_comments;
};

} // namespace led
