// The C header compiles with SDCC for the 8051, and a tiny firmware finds three characters
// through its index by binary search; s51 runs it and the glyph bytes it copied are checked.
#include "fonttable/charsets.h"
#include "fonttable/tableoutput.h"
#include "render/fonts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace led;

namespace {

const char* const kProgram = R"(#include "font.h"

/* The three glyphs found, one after another, where the test reads them. */
__xdata __at(0x0100) unsigned char found[3 * FONT_GLYPH_BYTES];
__xdata __at(0x0000) unsigned char done;

static int lookup(unsigned int code) {
    int low = 0, high = FONT_COUNT - 1;
    while (low <= high) {
        int mid = (low + high) / 2;
        if (font_codes[mid] == code)
            return mid;
        if (font_codes[mid] < code)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return -1;
}

void main(void) {
    static const unsigned int wanted[3] = {%1};
    unsigned char i, k;
    for (i = 0; i < 3; ++i) {
        int at = lookup(wanted[i]);
        for (k = 0; k < FONT_GLYPH_BYTES; ++k)
            found[i * FONT_GLYPH_BYTES + k] = at < 0 ? 0xee : font[font_offsets[at] + k];
    }
    done = 0x5a;
    for (;;)
        ;
}
)";

bool run(const QString& program, const QStringList& args, const QString& dir, const QByteArray& in,
         QByteArray* out) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted())
        return false;
    p.write(in);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return false;
    *out = p.readAll();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestFontTableSdcc : public QObject {
    Q_OBJECT
  private slots:
    void lookUpThreeCharacters() {
        if (QStandardPaths::findExecutable(QStringLiteral("sdcc")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("s51")).isEmpty())
            QSKIP("sdcc and s51 (sdcc, sdcc-ucsim) are not installed");
        FontTableSpec spec;
        spec.family = installedFamily(QStringLiteral("WenQuanYi Zen Hei Sharp"));
        if (spec.family.isEmpty())
            QSKIP("the WenQuanYi Zen Hei Sharp face is not installed");
        spec.arrayName = QStringLiteral("font");
        spec.sdccKeyword = true;
        spec.scan = {ScanOrder::RowBands, false, false}; // an OLED's pages
        const QString text = QStringLiteral("欢迎光临本店，营业时间：8:00-22:00 谢谢惠顾");
        const FontTableResult built = buildFontTable(charactersOfText(text), spec);
        QVERIFY(built.ok());
        const FontTable& t = built.table;

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile header(dir.filePath(QStringLiteral("font.h")));
        QVERIFY(header.open(QIODevice::WriteOnly));
        header.write(fontTableHeader(t));
        header.close();
        // The last, the first and an ASCII character of the table.
        const QList<char32_t> wanted = {U'顾', U'欢', U'8'};
        QStringList codes;
        for (char32_t c : wanted)
            codes << QStringLiteral("0x%1").arg(c < 0x80 ? int(c) : gb2312Code(c), 4, 16,
                                                QLatin1Char('0'));
        QFile source(dir.filePath(QStringLiteral("main.c")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write(QString::fromLatin1(kProgram).arg(codes.join(QStringLiteral(", "))).toUtf8());
        source.close();

        QByteArray out;
        QVERIFY2(run(QStringLiteral("sdcc"), {QStringLiteral("-mmcs51"), QStringLiteral("main.c")},
                     dir.path(), {}, &out),
                 out.constData());
        QVERIFY2(run(QStringLiteral("s51"),
                     {QStringLiteral("-t"), QStringLiteral("8051"), QStringLiteral("main.ihx")},
                     dir.path(), "step 200000\ndump xram 0 0\ndump xram 0x100 0x15f\nquit\n", &out),
                 out.constData());

        QByteArray expected;
        for (char32_t c : wanted)
            expected += t.bytes.mid(t.offsets[t.chars.indexOf(c)], 32);
        // The program got to its end.
        QVERIFY2(out.contains("0x0000") && QRegularExpression(QStringLiteral("0x0000\\s+5a"))
                                               .match(QString::fromLatin1(out))
                                               .hasMatch(),
                 out.constData());
        // s51 dumps lines of an address and one or more bytes, then the same as characters.
        QByteArray found(96, 0);
        int seen = 0;
        static const QRegularExpression address(QStringLiteral("0x([0-9a-f]{4})\\s+(.*)$"));
        for (const QString& line : QString::fromLatin1(out).split(u'\n')) {
            const auto m = address.match(line);
            if (!m.hasMatch())
                continue;
            int at = m.captured(1).toInt(nullptr, 16) - 0x100;
            for (const QString& token : m.captured(2).split(u' ', Qt::SkipEmptyParts)) {
                bool ok = false;
                const int value = token.toInt(&ok, 16);
                if (token.size() != 2 || !ok)
                    break;
                if (at >= 0 && at < found.size()) {
                    found[at] = char(value);
                    ++seen;
                }
                ++at;
            }
        }
        QVERIFY2(seen == 96, out.constData());
        QCOMPARE(found.toHex(' '), expected.toHex(' '));
    }
};

QTEST_MAIN(TestFontTableSdcc)
#include "tst_fonttable_sdcc.moc"
