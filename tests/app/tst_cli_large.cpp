// leddot-cli on large inputs: long texts at every kind of size, a wide picture and a pattern
// file with long segments give exactly the output recorded for them, byte for byte.
#include "../common/largeinputs.h"
#include "clirunner.h"
#include "files/patternfile.h"
#include "ui/patternwords.h"
#include <QFile>
#include <QTemporaryDir>

using namespace led;
using namespace led::test;

class TestCliLarge : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString textFile(int chars, int lineEvery) {
        const QString path =
            dir.filePath(QStringLiteral("text-%1-%2.txt").arg(chars).arg(lineEvery));
        if (!QFile::exists(path)) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(largeText(chars, lineEvery).toUtf8()) < 0)
                return {};
        }
        return path;
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(!sharpFamily().isEmpty());
        QVERIFY(largePicture(20000, 32).save(dir.filePath("wide.bmp")));
        PatternRecord record;
        record.preset = 11;
        record.layout = 1;
        for (int i = 0; i < 8; ++i)
            record.segmentTexts[i] =
                largeText(10000 + i).replace(QLatin1Char('|'), QLatin1Char('/'));
        // A code text of the whole 32 x 128 grid: 512 bytes counting up.
        QStringList items;
        for (int b = 0; b < 512; ++b)
            items << QStringLiteral("0%1h").arg(b % 256, 2, 16, QLatin1Char('0'));
        QStringList lines;
        for (int i = 0; i < items.size(); i += 8)
            lines << QStringLiteral("db ") + items.mid(i, 8).join(QLatin1Char(','));
        record.codeText = lines.join(QStringLiteral("\r\n"));
        PatternIssue issue;
        QVERIFY2(writePatternFile(dir.filePath("long.led"), record, &issue),
                 qPrintable(patternIssueText(issue)));
    }

    // input: "text N [L]" (N characters, a line break every L), "picture" or "pattern".
    void sameOutput_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("sha256");
        const auto row = [](const char* name, const char* input, const QStringList& args,
                            const char* hash) {
            QTest::newRow(name) << QString::fromLatin1(input) << args << QByteArray(hash);
        };
        // 3,000 characters at 12 pt, every layout and format.
        row("3000 strip asm", "text 3000", {"--layout", "strip"},
            "73084f66f51495f543c06f6335fc904083a2b862e211c0e7eb4af0339ab8bc4a");
        row("3000 strip c51", "text 3000", {"--layout", "strip", "--format", "c51"},
            "0cd341405bd48bd2e975191a47c21654a590cf92043c7f984d116174bee0722d");
        row("3000 strip hex", "text 3000", {"--layout", "strip", "--format", "hex"},
            "a5a319dcb6780fb57c20a9429f5e39026a983963f93b40d6d3644761d1e13355");
        row("3000 rotate asm", "text 3000", {"--layout", "rotate"},
            "4686b61cdc1f7799d43c966e17733bb1d11a0a5718ca6c367372607b4a472768");
        row("3000 rotate hex", "text 3000", {"--layout", "rotate", "--format", "hex"},
            "df9e70492462c6146dec354816f58c6675068287b75fa5af540fd456ddc20670");
        row("3000 wand asm", "text 3000", {"--layout", "wand"},
            "d37b50ae855b4453ce1724f32e5235f71a8f65c9c699d875b1cca819e470fe61");
        row("3000 strip-frame asm", "text 3000", {"--layout", "strip-frame"},
            "f2c670403e84802cb6cad4e4f4d17e110c6c189047cf33e1b2332ae16df7b6fb");
        row("3000 32x128 strip hex", "text 3000",
            {"--layout", "strip", "--preset", "32x128", "--format", "hex"},
            "a334189e6374d67e2333d9e1babf15b29c60177b279f96521be278d31a9f7260");
        row("3000 8x8 rotate hex", "text 3000",
            {"--layout", "rotate", "--preset", "8x8", "--format", "hex"},
            "67061539d960a73438af29716803c7837d07159abe3b460d7328765d9be1c532");
        // Every kind of size, up to the largest; above 48 pt glyphs are drawn as outlines.
        const std::pair<int, const char*> sizes[] = {
            {6, "f555687dc0a6cd25c563bfbc85382ecf3cbb58f7f28c02dc7cfc3edd06003be8"},
            {9, "355d63bd87d4e91969434a21522e018dd7d2061b6e38e024006d37f0557847a0"},
            {16, "2b71704d9a18c78f8512db961c55f290814e5fd691cd3d86298d31ca537b31e7"},
            {24, "1754642d18a1dd521bdd7f33b6e4807005e2a91014fef3ea057c5f784c16c60e"},
            {36, "6110716f096855e3eea19222f4d48dc0b949245acbdb0f965ec2b25c0a9910cb"},
            {48, "7d453dfa95ed56cf4efdb253299ace60dbc636ed2e502deb4b9f6db362098648"},
            {49, "5225d0bd7acb8550b1b003a64d61ab5559b5b71726785a976cef8cf7a3aa4cfe"},
            {51, "f009453e1e0de2243f23e0c0b50e462c9b506a8e0bd6935392eae7d8bbd70333"},
        };
        for (const auto& [pt, hash] : sizes) {
            const QByteArray name = "400 at " + QByteArray::number(pt) + " pt";
            QTest::newRow(name.constData())
                << QStringLiteral("text 400")
                << QStringList{"--size", QString::number(pt), "--layout", "strip", "--format",
                               "hex",    "--preset",          "32x128"}
                << QByteArray(hash);
        }
        row("lines 20 pt rotate", "text 600 40", {"--size", "20", "--layout", "rotate"},
            "71157c60979ac40dede58fb48a7e791a67a02896046d29e5f28386b0e6262767");
        row("lines 51 pt strip", "text 300 25",
            {"--size", "51", "--layout", "strip", "--format", "hex", "--preset", "32x128"},
            "133971ff49f36ca8683c3da7c3d0fd19126f2c63ad335a1aa8223d090fb4037c");
        row("DejaVu 51 pt", "text 300",
            {"--font", "DejaVu Sans", "--size", "51", "--layout", "strip", "--format", "hex",
             "--preset", "32x128"},
            "b498c371226c0651080e0af5a346f7142cd9389b724bdf4f6be5cfb4e7e15354");
        row("DejaVu 10 pt lines", "text 2000 100",
            {"--font", "DejaVu Serif", "--size", "10", "--layout", "rotate", "--format", "hex"},
            "fbb3e217b97a22c8886c776af397cf6f871046934fc320ccd84933d920e7633d");
        row("picture strip", "picture", {"--layout", "strip", "--format", "hex"},
            "e58a893a65045d6a4d16382a22b03a904799139f558bba93674d279a5af6f68f");
        row("picture rotate", "picture", {"--layout", "rotate", "--format", "hex"},
            "83f41cbd2dabb378271607fd653dd83261c5577a89dbf0b26a2b2af023d53a24");
        row("picture rotate 32x128", "picture",
            {"--layout", "rotate", "--preset", "32x128", "--format", "c51"},
            "0bcf0d29901a7766bdbea2e17791e6d290b2c7163bea04660df40bfed246c94a");
        row("picture wand", "picture", {"--layout", "wand"},
            "719b665993c88a1a3e70ee1489dc6d07f78100c3da2baaa88e4cdb5a9f5d2e72");
        row("picture strip-frame", "picture", {"--layout", "strip-frame"},
            "23704e74a7723f14a7772025c7d7a99776c03f9c548bec6adee920e4080cf420");
        row("pattern", "pattern", {"--format", "asm"},
            "4f0468577f6fbfc310cbd0743c93d2db1edd3bb117c85132c742a591a5af4b33");
    }
    void sameOutput() {
        QFETCH(QString, input);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, sha256);
        const QStringList words = input.split(QLatin1Char(' '));
        QStringList in;
        if (words[0] == QLatin1String("text"))
            in = {"--text-file",
                  textFile(words[1].toInt(), words.size() > 2 ? words[2].toInt() : 0)};
        else if (words[0] == QLatin1String("picture"))
            in = {"--picture", dir.filePath("wide.bmp")};
        else
            in = {"--pattern", dir.filePath("long.led")};
        if (words[0] != QLatin1String("pattern") && !args.contains(QStringLiteral("--font")))
            in << QStringLiteral("--font") << sharpFamily();
        const CliRun r = runCli(QStringList{"code"} + in + args);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(!r.out.isEmpty());
        QCOMPARE(sha256Hex(r.out), sha256);
    }
};

QTEST_MAIN(TestCliLarge)
#include "tst_cli_large.moc"
