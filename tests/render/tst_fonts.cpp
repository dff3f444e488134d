// Fonts are found by any of their names in every locale: fontconfig lists a family under its
// localised name (under zh_CN the Sharp face is "文泉驿点阵正黑"), and the dots must not change.
#include "render/fonts.h"
#include "render/textlabel.h"

#include <QFontDatabase>
#include <QSet>
#include <QTest>

using namespace led;

namespace {
const QString kSharp = QStringLiteral("WenQuanYi Zen Hei Sharp");
}

class FontsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (installedFamily(kSharp).isEmpty())
            QSKIP("fonts-wqy-zenhei is not installed");
    }

    void anyNameOfAFamily_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sameAs");
        QTest::newRow("English") << kSharp << kSharp;
        QTest::newRow("Simplified Chinese") << QStringLiteral("文泉驿点阵正黑") << kSharp;
        QTest::newRow("Traditional Chinese") << QStringLiteral("文泉驛點陣正黑") << kSharp;
        QTest::newRow("letter case") << QStringLiteral("wenquanyi ZEN HEI sharp") << kSharp;
        QTest::newRow("foundry suffix")
            << QStringLiteral("WenQuanYi Zen Hei Sharp [WQYF]") << kSharp;
        QTest::newRow("the other faces stay apart")
            << QStringLiteral("文泉驿等宽正黑") << QStringLiteral("WenQuanYi Zen Hei Mono");
        QTest::newRow("unknown") << QStringLiteral("No Such Face 42") << QString();
        QTest::newRow("a generic name is no family") << QStringLiteral("sans-serif") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void anyNameOfAFamily() {
        QFETCH(QString, name);
        QFETCH(QString, sameAs);
        const QString family = installedFamily(name);
        if (sameAs.isEmpty()) {
            QCOMPARE(family, QString());
            return;
        }
        QVERIFY(!family.isEmpty());
        QCOMPARE(family, installedFamily(sameAs));
        // Named as the font list names it, so the list can select it.
        QVERIFY(fontListFamilies().contains(family));
    }

    void defaultIsTheSharpFaceByItsListedName() {
        const QString song = installedFamily(QStringLiteral("宋体"));
        QCOMPARE(defaultFontFamily(), song.isEmpty() ? installedFamily(kSharp) : song);
        // 12 pt of the default face is 16 dots high, with no grey pixel.
        const TextLabel label = renderLabel(QStringLiteral("读书是一件安静而长久的事情"),
                                            defaultFontFamily(), 12, Qt::red);
        QCOMPARE(label.size.height(), 16);
        const TextLabel byEnglishName =
            renderLabel(QStringLiteral("读书是一件安静而长久的事情"), kSharp, 12, Qt::red);
        QCOMPARE(label.image, byEnglishName.image);
    }

    void listHasEachFamilyOnceWithoutFoundry() {
        const QStringList list = fontListFamilies();
        QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), list.size());
        for (const QString& family : list)
            QVERIFY2(!family.endsWith(QLatin1Char(']')), qPrintable(family));
        // Every family the system lists is there, by its name without the foundry.
        for (QString family : QFontDatabase::families()) {
            const qsizetype bracket = family.lastIndexOf(QStringLiteral(" ["));
            if (bracket > 0 && family.endsWith(QLatin1Char(']')))
                family.truncate(bracket);
            QVERIFY2(list.contains(family), qPrintable(family));
        }
    }
};

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
