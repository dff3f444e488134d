// Every C51 table the export options can give compiles with SDCC for the 8051. The tables of
// Keil's "code" keyword are compiled with "code" standing for SDCC's "__code": their syntax is
// what is checked, the keyword being Keil's own.
#include "codegen/codeformat.h"
#include "codegen/codetext.h"
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace led;

namespace {

struct Table {
    CodeFormat format;
    QString text;
};

// Names at the edges of the rule: the longest, leading and trailing "_", digits, and near
// misses of the keywords, which must not be refused for looking like them.
QStringList edgeNames() {
    QStringList names = {QStringLiteral("tab"), QString(kMaxArrayNameLength, QLatin1Char('z')),
                         QStringLiteral("_x"),  QStringLiteral("x_"),
                         QStringLiteral("a1"),  QStringLiteral("_9")};
    for (const char* w : {"int", "char", "sizeof", "code", "data", "xdata", "idata", "bit", "sbit",
                          "sfr", "interrupt", "using", "at", "asm", "main", "bool", "far"}) {
        const QString k = QString::fromLatin1(w);
        names << k.toUpper() << k + QStringLiteral("_")
              << QStringLiteral("_") + k + QStringLiteral("1") << k.left(1).toUpper() + k.mid(1);
    }
    for (const QString& n : names)
        if (!isValidArrayName(n))
            qFatal("edge name refused: %s", qPrintable(n));
    names.removeDuplicates();
    return names;
}

// 70 bytes: a last line of its own for every line length up to 64.
QString sampleHex() {
    QString hex;
    for (int n = 0; n < 70; ++n)
        hex += QStringLiteral("%1").arg((n * 37 + 11) % 256, 2, 16, QLatin1Char('0'));
    return hex;
}

// Compiles the text; "" when it compiled, else the compiler's complaint.
QString compile(const QTemporaryDir& dir, const QString& name, const QString& text) {
    const QString source = dir.filePath(name + QStringLiteral(".c"));
    QFile f(source);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) != text.toUtf8().size())
        return QStringLiteral("cannot write ") + source;
    f.close();
    QProcess sdcc;
    sdcc.setWorkingDirectory(dir.path());
    sdcc.start(QStringLiteral("sdcc"),
               {QStringLiteral("-mmcs51"), QStringLiteral("-Dcode=__code"), QStringLiteral("-c"),
                source, QStringLiteral("-o"), dir.filePath(name + QStringLiteral(".rel"))});
    if (!sdcc.waitForFinished(120000))
        return QStringLiteral("sdcc did not finish");
    if (sdcc.exitStatus() == QProcess::NormalExit && sdcc.exitCode() == 0)
        return QString();
    return QString::fromLocal8Bit(sdcc.readAllStandardError() + sdcc.readAllStandardOutput());
}

} // namespace

class C51SdccTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

  private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("sdcc")).isEmpty())
            QSKIP("sdcc is not installed");
        QVERIFY(dir.isValid());
    }

    // The check itself: a table named by a keyword does not compile.
    void keywordNameFails() {
        QVERIFY(!compile(dir, QStringLiteral("bad"),
                         QStringLiteral("unsigned char __code int[]={\r\n0x01};  "))
                     .isEmpty());
    }

    // Every bit order, inversion, keyword and line length, each with a name of the list. The
    // tables go to the compiler in files of distinct names, a few runs in all.
    void everyCombinationCompiles() {
        const QStringList names = edgeNames();
        const QString hex = sampleHex();
        QList<Table> tables;
        for (int perLine = 1; perLine <= CodeFormat::kMaxBytesPerLine; ++perLine)
            for (int bits = 0; bits < 8; ++bits) {
                Table t;
                t.format.lsbFirst = bits & 1;
                t.format.inverted = bits & 2;
                t.format.sdccKeyword = bits & 4;
                t.format.bytesPerLine = perLine;
                t.format.arrayName = names[tables.size() % names.size()];
                t.text = formattedC51(formattedCodeText(hex, t.format), t.format);
                QVERIFY(t.text.contains(t.format.arrayName + QStringLiteral("[]={")));
                tables << t;
            }
        int batches = 0;
        for (qsizetype from = 0; from < tables.size(); from += names.size(), ++batches) {
            QString text;
            const qsizetype to = std::min(tables.size(), from + names.size());
            for (qsizetype i = from; i < to; ++i)
                text += tables[i].text + QStringLiteral("\n");
            const QString why = compile(dir, QStringLiteral("batch%1").arg(batches), text);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        qInfo("%lld tables compiled in %d sdcc runs", static_cast<long long>(tables.size()),
              batches);
    }
};

QTEST_GUILESS_MAIN(C51SdccTest)
#include "tst_c51_sdcc.moc"
