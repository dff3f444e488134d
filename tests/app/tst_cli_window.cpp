// leddot-cli gives what the real window gives for the same steps.
#include "../ui/recorderplatform.h"
#include "../ui/windowdriver.h"
#include "clirunner.h"
#include "core/codelayouts.h"
#include "core/presets.h"
#include "filebytes.h"
#include "files/patternfile.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/linebox.h"
#include "ui/patternwords.h"
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

using namespace led;
using namespace led::test;

namespace {
const QString kFixtures = QStringLiteral(LEDDOT_RENDER_FIXTURES);
const QStringList kLayoutAliases = {"wand", "rotate", "strip-frame", "strip"};
} // namespace

class TestCliWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<RecorderPlatform> platform;
    std::unique_ptr<Form1> w;

    // The content steps: preset button, font-size slider, the text typed over the old one.
    void giveText(int preset, int points, const QString& text) {
        w->presetButtons[preset]->click();
        w->fontSizeSlider->setValue(points);
        w->segmentTextBox->selectAll();
        QTest::keyClick(w->segmentTextBox, Qt::Key_Delete);
        typeChars(w->segmentTextBox, text);
    }

    QByteArray cli(QStringList args) {
        const CliRun r = runCli(args);
        if (r.exitCode != 0)
            qWarning() << args << r.err;
        return r.exitCode == 0 ? r.out : QByteArray("<failed>");
    }

  private slots:
    void init() {
        platform = std::make_unique<RecorderPlatform>();
        w = std::make_unique<Form1>(*platform);
        w->show();
    }
    void cleanup() {
        w.reset();
        platform.reset();
    }

    void textInEveryLayout_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("layoutName");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("text");
        QTest::newRow("摇摇棒") << 0 << "摇摇棒" << kStartPreset << 12 << "点阵显示屏测试文字";
        QTest::newRow("旋转点阵 16x128 14pt") << 1 << "rotate" << 8 << 14 << "LED 8051 旋转";
        QTest::newRow("条形单帧 32x64 26pt") << 2 << "strip-frame" << 10 << 26 << "你好ABC";
        QTest::newRow("条形点阵 16x32 9pt") << 3 << "条形点阵" << 6 << 9 << "滚动 Text";
        QTest::newRow("条形点阵 16x16 40pt") << 3 << "strip" << 5 << 40 << "大字";
    }
    void textInEveryLayout() {
        QFETCH(int, button);
        QFETCH(QString, layoutName);
        QFETCH(int, preset);
        QFETCH(int, points);
        QFETCH(QString, text);
        giveText(preset, points, text);
        w->layoutButtons[button]->click();
        const QStringList args = {"code",
                                  "--text",
                                  text,
                                  "--preset",
                                  presetCaption(preset),
                                  "--size",
                                  QString::number(points),
                                  "--layout",
                                  layoutName};
        QCOMPARE(cli(args), w->codeText().toUtf8());
        QCOMPARE(cli(args + QStringList{"--format", "hex"}), w->codeHex().toUtf8());
    }

    // The same dots in every locale: under zh_CN fontconfig names the fonts in Chinese, and the
    // window (in the locale this suite runs in) and the tool must still agree byte for byte.
    void sameDotsInEveryLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("font");
        for (const char* locale : {"C.UTF-8", "en_US.UTF-8", "zh_CN.UTF-8"}) {
            const QString l = QString::fromLatin1(locale);
            QTest::addRow("%s, default font", locale) << l << QString();
            QTest::addRow("%s, --font English name", locale)
                << l << QStringLiteral("WenQuanYi Zen Hei Sharp");
            QTest::addRow("%s, --font Chinese name", locale)
                << l << QStringLiteral("文泉驿点阵正黑");
        }
    }
    void sameDotsInEveryLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, font);
        const QString text = QStringLiteral("读书是一件安静而长久的事情");
        giveText(kStartPreset, 12, text);
        // The start-up font is the Sharp face, 16 dots high at 12 pt.
        QVERIFY2(w->caption(w->sizeLineLabel).contains(QStringLiteral(";高:16;")),
                 qPrintable(w->caption(w->sizeLineLabel)));
        w->layoutButtons[3]->click();
        QStringList args = {"code", "--text", text, "--format", "hex"};
        if (!font.isEmpty())
            args << "--font" << font;
        const CliRun r = runCli(args, 120000, locale);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, w->codeHex().toUtf8());
    }

    void defaultsAndC51() {
        giveText(kStartPreset, 12, QStringLiteral("单片机"));
        w->layoutButtons[3]->click();
        w->c51Button->click();
        QVERIFY(w->codeText().startsWith(QStringLiteral("unsigned char code tab[]")));
        QCOMPARE(cli({"code", "--text", "单片机", "--format", "c51"}), w->codeText().toUtf8());
    }

    void textFileWithLineBreaks() {
        // Line breaks reach the window through its edit panel, one keystroke at a time.
        w->presetButtons[9]->click();
        w->segmentTextBox->selectAll();
        QTest::keyClick(w->segmentTextBox, Qt::Key_Delete);
        w->editTextBox->clear();
        typeChars(w->editTextBox, QStringLiteral("第一行"));
        QTest::keyClick(w->editTextBox, Qt::Key_Return);
        typeChars(w->editTextBox, QStringLiteral("第二行"));
        QCOMPARE(w->state().segmentTexts[0], QStringLiteral("第一行\r\n第二行"));
        w->layoutButtons[2]->click();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("two.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("第一行\r\n第二行\r\n").toUtf8());
        f.close();
        QCOMPARE(cli({"code", "--text-file", path, "--preset", "32x32", "--layout", "strip-frame",
                      "--format", "hex"}),
                 w->codeHex().toUtf8());
    }

    void picture_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("file");
        QTest::newRow("旋转点阵") << 1 << 6 << 12 << "sample.bmp";
        QTest::newRow("条形单帧") << 2 << 6 << 12 << "sample.bmp";
        // The 6 pt label is 11 dots high and moves the area slider to 1; the 40-dot picture
        // then sets it to 5 and the box is the picture's height.
        QTest::newRow("tall picture, 6 pt") << 0 << 5 << 6 << "";
    }
    void picture() {
        QFETCH(int, button);
        QFETCH(int, preset);
        QFETCH(int, points);
        QFETCH(QString, file);
        QTemporaryDir dir;
        QString path = kFixtures + '/' + file;
        if (file.isEmpty()) {
            path = dir.filePath(QStringLiteral("tall.bmp"));
            QImage tall(20, 40, QImage::Format_RGB32);
            tall.fill(Qt::red);
            QVERIFY(tall.save(path, "BMP"));
        }
        w->presetButtons[preset]->click();
        w->fontSizeSlider->setValue(points);
        platform->paths.push_back(path);
        w->placementButtons[6]->click();
        w->layoutButtons[button]->click();
        const QStringList args = {"code",
                                  "--picture",
                                  path,
                                  "--preset",
                                  presetCaption(preset),
                                  "--size",
                                  QString::number(points),
                                  "--layout",
                                  kLayoutAliases[button]};
        QCOMPARE(cli(args + QStringList{"--format", "hex"}), w->codeHex().toUtf8());
        QCOMPARE(cli(args), w->codeText().toUtf8());
    }

    // In the content size view the box takes the picture's size: no column past the default
    // text's width and no row past its height is lost, in the window and the tool alike.
    void pictureIsSampledWhole_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("button");
        QTest::newRow("2000 columns, 16x64 旋转点阵") << QSize(2000, 16) << 7 << 1;
        QTest::newRow("2000 columns, 8x8 条形点阵") << QSize(2000, 8) << 0 << 3;
        QTest::newRow("32 rows, 32x128 摇摇棒") << QSize(100, 32) << 11 << 0;
        QTest::newRow("32 rows, 32x64 条形单帧") << QSize(64, 32) << 10 << 2;
    }
    void pictureIsSampledWhole() {
        QFETCH(QSize, size);
        QFETCH(int, preset);
        QFETCH(int, button);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lit.bmp"));
        QImage lit(size, QImage::Format_RGB32);
        lit.fill(Qt::red);
        QVERIFY(lit.save(path, "BMP"));
        const QSize labelBox = w->previewImage().size();
        w->presetButtons[preset]->click();
        platform->paths.push_back(path);
        w->placementButtons[6]->click();
        QCOMPARE(w->previewImage().size(), size);
        w->layoutButtons[button]->click();

        // Every dot of the picture within the frame's rows and the layout's columns is lit.
        const int rows = presetRows(preset), cols = presetCols(preset);
        const int columns = extentOf(layoutButtonAt(button)) == Extent::Whole
                                ? size.width()
                                : std::min(size.width(), cols);
        const QByteArray bytes = QByteArray::fromHex(w->codeHex().toLatin1());
        QVERIFY2(qsizetype(columns) * rows / 8 <= bytes.size(), qPrintable(w->codeHex().left(80)));
        const qsizetype litBytes = qsizetype(columns) * std::min(rows, size.height()) / 8;
        QCOMPARE(bytes.left(litBytes).count('\xff'), litBytes);

        const QStringList args = {"code",
                                  "--picture",
                                  path,
                                  "--preset",
                                  presetCaption(preset),
                                  "--layout",
                                  kLayoutAliases[button],
                                  "--format",
                                  "hex"};
        QCOMPARE(cli(args), w->codeHex().toUtf8());

        // Closing the picture gives the text its own box again.
        w->placementButtons[6]->click();
        QCOMPARE(w->previewImage().size(), labelBox);
    }

    // "适应点阵" on a 100-pixel logo with one-pixel strokes: one click fits it to 16 rows with
    // every stroke kept, and --fit gives the same code.
    void fitToGrid_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("旋转点阵: the grid's height") << 1;
        QTest::newRow("条形单帧: the grid's height too") << 2;
    }
    void fitToGrid() {
        QFETCH(int, button);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logo.png"));
        QImage logo(100, 100, QImage::Format_RGB32);
        logo.fill(Qt::black);
        for (int i = 0; i < 100; ++i) {
            logo.setPixel(37, i, qRgb(255, 0, 0));
            logo.setPixel(i, 71, qRgb(255, 0, 0));
        }
        QVERIFY(logo.save(path, "PNG"));
        w->layoutButtons[button]->click(); // the extent the picture is fitted for
        QVERIFY(!w->fitPictureButton->isEnabled());
        platform->paths.push_back(path);
        w->placementButtons[6]->click();
        QVERIFY(w->fitPictureButton->isEnabled());
        w->fitPictureButton->click();
        QCOMPARE(w->previewImage().size(), QSize(16, 16));
        w->layoutButtons[button]->click();
        const int column = int(37.5 / 6.25), row = int(71.5 / 6.25);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                QCOMPARE(w->grid().colour(w->grid().indexAt(r, c)) == 255, r == row || c == column);
        const QStringList args = {"code",     "--picture", path,
                                  "--fit",    "--layout",  kLayoutAliases[button],
                                  "--format", "hex"};
        QCOMPARE(cli(args), w->codeHex().toUtf8());
        // Closing the picture leaves nothing to fit.
        w->placementButtons[6]->click();
        QVERIFY(!w->fitPictureButton->isEnabled());
    }

    // "适应点阵" fits to the grid's height whatever the layout chosen before: on 32 rows the
    // 48x16 example logo becomes 96x32 in the window, pressed before any layout button, and
    // with --fit alike.
    void fitFillsAllRows() {
        const QString logo = QStringLiteral(LEDDOT_EXAMPLES "/logo.bmp");
        w->presetButtons[10]->click(); // 32x64
        platform->paths.push_back(logo);
        w->placementButtons[6]->click();
        w->fitPictureButton->click();
        QCOMPARE(w->previewImage().size(), QSize(96, 32));
        w->layoutButtons[3]->click(); // 条形点阵
        QCOMPARE(w->codeHex().size(), 2 * 416);
        int litBelow = 0; // the bottom half is filled too
        for (int r = 16; r < 32; ++r)
            for (int c = 0; c < 64; ++c)
                litBelow += w->grid().bits()[w->grid().indexAt(r, c)] == u'1';
        QVERIFY(litBelow > 0);
        QCOMPARE(cli({"code", "--picture", logo, "--fit", "--preset", "32x64", "--layout", "strip",
                      "--format", "hex"}),
                 w->codeHex().toUtf8());
    }

    void patternFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.led"));
        PatternRecord rec;
        rec.preset = 5; // 16x16, row bytes
        rec.layout = 1;
        rec.codeText = QStringLiteral("db 0ffh,01h,80h,3ch\r\ndb 00h,0a5h");
        for (int i = 0; i < 8; ++i)
            rec.segmentTexts[i] = QStringLiteral("段%1").arg(i + 1);
        PatternIssue issue;
        QVERIFY2(writePatternFile(path, rec, &issue), qPrintable(patternIssueText(issue)));
        platform->paths.push_back(path);
        w->openButton->click();
        QVERIFY(w->codeHex().startsWith(QStringLiteral("ff01803c00a5")));
        QCOMPARE(cli({"code", "--pattern", path}), w->codeText().toUtf8());
        // The file's own size, not that of any --preset (which is refused with a pattern).
        QCOMPARE(cli({"code", "--pattern", path, "--format", "hex"}), w->codeHex().toUtf8());
    }

    void firmware_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("kind 0") << 0;
        QTest::newRow("kind 2") << 2;
    }
    void firmware() {
        QFETCH(int, kind);
        QTemporaryDir dir;
        giveText(kStartPreset, 12, QStringLiteral("固件"));
        const QString fromWindow = dir.filePath(QStringLiteral("window.hex"));
        platform->paths.push_back(fromWindow);
        w->firmwarePanelButton->click();
        w->firmwareKindButtons[kind]->click();
        const QString fromCli = dir.filePath(QStringLiteral("cli.hex"));
        QVERIFY(runCli({"firmware", "--kind", QString::number(kind), "--text", "固件", "--out",
                        fromCli})
                    .exitCode == 0);
        QFile a(fromWindow), b(fromCli);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());
    }

    // A design saved at 9 pt burns as saved, from a reopened window (which offers the file's
    // dots first) and from the pattern file alike: not its text drawn again at 12 pt.
    void firmwareOfASavedDesign_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("kind 2, the file's own row bytes") << 2;
        QTest::newRow("kind 0, renumbered to column bytes") << 0;
    }
    void firmwareOfASavedDesign() {
        QFETCH(int, kind);
        QTemporaryDir dir;
        giveText(kStartPreset, 9, QStringLiteral("欢迎光临 新年快乐 2027"));
        w->layoutButtons[3]->click(); // 条形点阵
        const QString led = dir.filePath(QStringLiteral("small.led"));
        platform->paths.push_back(led);
        w->saveAsButton->click();

        RecorderPlatform second;
        Form1 again(second);
        second.paths.push_back(led);
        again.openButton->click();
        const QString fromWindow = dir.filePath(QStringLiteral("window.hex"));
        second.paths.push_back(fromWindow);
        second.answers = {MsgAnswer::Yes, MsgAnswer::Ok}; // the first button; kind 0's warning
        again.firmwareKindButtons[kind]->click();
        QCOMPARE(second.messages[0].buttons, MsgButtons::GridContentCancel);
        const QString fromCli = dir.filePath(QStringLiteral("cli.hex"));
        const CliRun r = runCli(
            {"firmware", "--kind", QString::number(kind), "--pattern", led, "--out", fromCli});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QByteArray cliFile = readAll(fromCli);
        QCOMPARE(cliFile, readAll(fromWindow));
        // Not the text drawn again at the size a fresh window has.
        QVERIFY(
            runCli({"firmware", "--kind", QString::number(kind), "--text",
                    QStringLiteral("欢迎光临 新年快乐 2027"), "--size", "12", "--out", fromWindow})
                .exitCode == 0);
        QVERIFY(cliFile != readAll(fromWindow));
    }
};

QTEST_MAIN(TestCliWindow)
#include "tst_cli_window.moc"
