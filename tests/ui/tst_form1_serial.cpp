// The real main window: the status ticker, and the download panel sending
// through a pseudo-terminal.
#include "../common/largeinputs.h"
#include "../serial/pty_pair.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/pages.h"
#include "windowdriver.h"
#include "windowtest.h"
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

using namespace led;
using namespace led::test;

namespace {
QByteArray header(int segment) {
    return QByteArray::fromHex("3333") + char(segment) + '\r';
}

// Counts the times a widget is painted.
class PaintCounter : public QObject {
  public:
    PaintCounter(QWidget* w, int* paints) : m_w(w), m_paints(paints) {
        w->installEventFilter(this);
    }
    ~PaintCounter() override { m_w->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++*m_paints;
        return false;
    }

  private:
    QWidget* m_w;
    int* m_paints;
};
} // namespace

class TestForm1Serial : public WindowTest {
    Q_OBJECT

    std::unique_ptr<PtyPair> pty;

    // Port 1 is a missing device, port 2 the pseudo-terminal.
    void open() {
        pty = std::make_unique<PtyPair>();
        QVERIFY(pty->ok());
        openWindow([this](RecorderPlatform& p) {
            p.devices = {QStringLiteral("/dev/leddot-no-such-device"), pty->slavePath()};
            p.openable = {pty->slavePath()};
        });
        w->tickerTimer->stop(); // the tests tick by hand
        // Data the receiving strip shows as it is: no question before sending.
        w->layoutButtons[3]->click();
    }
    QByteArray frameOf(int segment) const {
        return header(segment) + QByteArray::fromHex(w->codeHex().toLatin1());
    }
    bool actionButtonsEnabled() const {
        return w->downloadButtons[0]->isEnabled() && w->downloadButtons[1]->isEnabled() &&
               w->downloadButtons[2]->isEnabled();
    }

  private slots:
    void init() { open(); }
    void cleanup() {
        closeWindow();
        pty.reset();
    }

    void portListShowsTheDevice() {
        QCOMPARE(w->portBox->count(), 1);
        QCOMPARE(w->portBox->currentText(), QStringLiteral("COM 2"));
        QVERIFY(w->portDeviceLabel->text().contains(pty->slavePath()));
    }

    // The panel's texts hold no ideographic spaces but a paragraph's indent: each box sits
    // after a caption of its own, not behind a run of spaces.
    void panelTextsHaveNoStraySpaces() {
        const QList<QLabel*> labels = w->downloadPanel->findChildren<QLabel*>();
        QVERIFY(labels.size() >= 7);
        for (const QLabel* l : labels) {
            QString text = l->text();
            if (text.startsWith(QStringLiteral("　　")))
                text.remove(0, 2);
            QVERIFY2(!text.contains(u'\u3000'), qPrintable(l->text()));
        }
        QCOMPARE(w->downloadLabels[4]->text(), QStringLiteral("选择串口号："));
        QCOMPARE(w->baudLabel->text(), QStringLiteral("选择波特率："));
        QVERIFY(w->downloadLabels[4]->geometry().right() < w->portBox->x());
        QVERIFY(w->portBox->geometry().right() < w->baudLabel->x());
        QVERIFY(w->baudLabel->geometry().right() < w->baudBox->x());
        QVERIFY(w->baudBox->geometry().right() < w->downloadPanel->width());
    }

    void writeSendsTheDataFrame_data() {
        QTest::addColumn<int>("segment");
        QTest::newRow("segment 1") << 0;
        QTest::newRow("segment 8") << 7;
    }
    void writeSendsTheDataFrame() {
        QFETCH(int, segment);
        clickWidget(w->segmentTabs[segment]);
        w->presetButtons[0]->click();
        click(w->gridView, QPoint(2, 2));
        w->downloadButtons[2]->click();
        const QByteArray expected = frameOf(segment);
        QCOMPARE(expected.size(), 12);
        QCOMPARE(pty->readMaster(expected.size()), expected);
        // 8 rows: the receiving strip shows 16; asked first, answered OK
        QCOMPARE(platform->messages.size(), 2);
        QCOMPARE(platform->messages[0].text,
                 QStringLiteral("接收条形屏只能显示16行的点阵，当前点阵是8行。\r\r仍然要发送吗？"));
        platform->messages.removeFirst();
        const QString msg =
            QStringLiteral("　　已经通过【 2号串口】发送（第") + QString::number(segment + 1) +
            QStringLiteral("段）数据完毕！\r\r如果显示内容没有被修改，请检查串口连线，或者"
                           "修改串口号重试！\r\r如果显示内容已更改，但显示不正常，请换一种代"
                           "码方式再次发送！\r\r如果LED点阵显示内容能识别，但滚动内容首尾交接"
                           "不连续，请开关LED点阵电源重启动！\r\r如果LED点阵显示内容能识别，"
                           "但有少数笔画不显示，请重新发送，并且不要进行擦除操作！");
        QCOMPARE(platform->messages[0].text, msg);
        QVERIFY(platform->messages[0].title.isEmpty());
        QVERIFY(!w->progressBox->isVisible());
        QVERIFY(actionButtonsEnabled());
    }

    // Data that the receiving strip cannot show: the question comes before any byte; Cancel
    // sends nothing, for both buttons that write.
    void receivingStripWarningCancels_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("layoutButton");
        QTest::addColumn<QString>("warning");
        QTest::newRow("write, column bytes")
            << 2 << 1 << QStringLiteral("接收条形屏需要“左右组成字节”的数据");
        QTest::newRow("erase and write, column bytes")
            << 1 << 0 << QStringLiteral("接收条形屏需要“左右组成字节”的数据");
    }
    void receivingStripWarningCancels() {
        QFETCH(int, button);
        QFETCH(int, layoutButton);
        QFETCH(QString, warning);
        w->layoutButtons[layoutButton]->click();
        platform->answers.push_back(MsgAnswer::Cancel);
        w->downloadButtons[button]->click();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY2(platform->messages[0].text.startsWith(warning),
                 qPrintable(platform->messages[0].text));
        QVERIFY(platform->messages[0].text.endsWith(QStringLiteral("仍然要发送吗？")));
        QVERIFY(actionButtonsEnabled());
        QVERIFY(pty->readMaster(1, 200).isEmpty());
    }

    void eraseSendsTheEraseFrame() {
        clickWidget(w->segmentTabs[5]);
        w->downloadButtons[0]->click();
        QCOMPARE(pty->readMaster(4), QByteArray::fromHex("3333080d"));
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text,
                 QStringLiteral(
                     "擦除命令已经发出！如果LED点阵仍然显示，请检查串口号、连接线和波特率设置！"));
    }

    void missingPortIsReportedNotCompleted_data() {
        QTest::addColumn<QString>("port");
        QTest::newRow("device missing") << QStringLiteral("COM 1");
        QTest::newRow("no such number") << QStringLiteral("COM 9");
        QTest::newRow("out of range") << QStringLiteral("COM 17");
        QTest::newRow("a path") << QStringLiteral("COM /dev/sda");
        QTest::newRow("a missing device path") << QStringLiteral("/dev/leddot-no-such-device");
        QTest::newRow("empty") << QString();
    }
    void missingPortIsReportedNotCompleted() {
        QFETCH(QString, port);
        w->portBox->setEditText(port);
        w->downloadButtons[2]->click();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(!platform->messages[0].text.contains(QStringLiteral("发送（第")));
        QVERIFY(!platform->messages[0].text.isEmpty());
        QVERIFY(actionButtonsEnabled());
        QVERIFY(!w->progressBox->isVisible());
        QVERIFY(pty->drainMaster().isEmpty());
    }

    // A port may be typed as its device path, a pseudo-terminal's too: the frame goes there,
    // and the message names the path.
    void typedDevicePathSends() {
        const QString path = pty->slavePath();
        w->portBox->setEditText(QLatin1Char(' ') + path);
        QCOMPARE(w->portDeviceLabel->text(), QStringLiteral("使用设备：") + path);
        w->presetButtons[5]->click(); // 16 x 16: nothing to ask about first
        click(w->gridView, QPoint(2, 2));
        w->downloadButtons[2]->click();
        const QByteArray expected = frameOf(0);
        QCOMPARE(pty->readMaster(expected.size()), expected);
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY2(platform->messages[0].text.startsWith(QStringLiteral("　　已经通过【") + path +
                                                       QStringLiteral("】发送（第1段）数据完毕！")),
                 qPrintable(platform->messages[0].text));
        QVERIFY(actionButtonsEnabled());
    }

    void badBaudRateIsReported() {
        w->baudBox->setEditText(QStringLiteral("fast"));
        w->downloadButtons[2]->click();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(!platform->messages[0].text.contains(QStringLiteral("发送（第")));
    }

    void deviceVanishingMidFrameIsReported() {
        w->presetButtons[11]->click(); // 512 data bytes
        int blocks = 0;
        platform->send = [&](const QString& d, const QString& l, const QString& b,
                             const QByteArray& data, const serial::LineProgressFn& onLine) {
            const auto r = led::serial::sendFrame(
                d, l, b, data,
                [&](const QString&, double) {
                    if (++blocks == 2) // after the first block of 256 bytes
                        pty->closeMaster();
                },
                onLine);
            return SerialSendResult{r.ok, led::sendFailureText(r)};
        };
        w->downloadButtons[2]->click();
        // the 32 rows are asked about first (answered OK), then the failure
        QCOMPARE(platform->messages.size(), 2);
        platform->messages.removeFirst();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(!platform->messages[0].text.contains(QStringLiteral("发送（第")));
        QVERIFY(platform->messages[0].text.contains(QStringLiteral("COM 2")));
        QVERIFY(actionButtonsEnabled());
    }

    // A frame far larger than the device holds, at a low rate: the progress box follows the
    // bytes that have left the device and is painted again while the rest waits, not filled
    // at once and left still until the line is done. The far end reads nothing until the
    // window has shown two reports of a part of the frame, then all of it.
    void progressFollowsTheLine() {
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->presetButtons[11]->click();
        QVERIFY(largePicture(40000, 32).save(path("wide.bmp")));
        platform->paths.push_back(path("wide.bmp"));
        w->placementButtons[6]->click();
        w->layoutButtons[3]->click();
        w->baudBox->setCurrentIndex(w->baudBox->findText(QStringLiteral("1200")));
        const QByteArray expected = frameOf(0);
        QVERIFY2(expected.size() > 150000, qPrintable(QString::number(expected.size())));

        int barPaints = 0;
        PaintCounter counter(w->progressLabels[2], &barPaints);
        struct Shown {
            qint64 out;
            int barWidth;
            int barPaints;
            bool boxVisible;
        };
        QList<Shown> partial; // what the window showed at each report of a part of the frame
        std::atomic<bool> readNow{false};
        platform->onLineReport = [&](qint64 out, qint64 total) {
            if (out <= 0 || out >= total)
                return;
            partial << Shown{out, w->progressLabels[2]->width(), barPaints,
                             w->progressBox->isVisible()};
            if (partial.size() == 2)
                readNow = true;
        };
        QByteArray arrived;
        std::thread reader([&] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!readNow && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            arrived = pty->readMaster(expected.size(), 5000);
        });
        w->downloadButtons[2]->click();
        reader.join();

        QCOMPARE(arrived.size(), expected.size());
        QVERIFY(arrived == expected);
        QCOMPARE(platform->messages.size(), 2); // the 32 rows asked about (OK), then done
        QVERIFY(platform->messages[1].text.contains(QStringLiteral("数据完毕")));
        QVERIFY2(partial.size() >= 2, qPrintable(QString::number(partial.size())));
        const int full = w->progressLabels[0]->width();
        for (const Shown& s : partial) {
            QCOMPARE(s.barWidth, int(full * (double(s.out) / double(expected.size()))));
            QVERIFY(s.barWidth > 0 && s.barWidth < full);
            QVERIFY(s.boxVisible);
        }
        QVERIFY2(partial[1].barPaints > partial[0].barPaints,
                 "the bar is painted again while the line is busy");
        QCOMPARE(platform->lineReports.last(),
                 std::make_pair(qint64(expected.size()), qint64(expected.size())));
        QVERIFY(!w->progressBox->isVisible());
    }

    void eraseThenWriteByTheTicker() {
        w->presetButtons[5]->click(); // 16 x 16: nothing to ask about first
        w->downloadButtons[1]->click();
        QCOMPARE(pty->readMaster(4), QByteArray::fromHex("3333080d"));
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(w->ticks(), 2003);
        QVERIFY(!w->downloadButtons[0]->isEnabled());
        QVERIFY(!w->downloadButtons[2]->isEnabled());
        w->downloadButtons[4]->click(); // closing the panel does not cancel the write
        for (int t = 0; t < 5; ++t)
            w->tick();
        QVERIFY(platform->messages.isEmpty());
        QVERIFY(!w->downloadButtons[1]->isEnabled());
        int ticksDuringMessage = 0;
        bool enabledDuringMessage = true;
        platform->onMessage = [&](const ShownMessage&) {
            enabledDuringMessage = actionButtonsEnabled();
            for (int t = 0; t < 20; ++t, ++ticksDuringMessage)
                w->tick();
        };
        w->tick();
        QCOMPARE(pty->readMaster(12), frameOf(0));
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(QStringLiteral("数据完毕")));
        QVERIFY(!enabledDuringMessage);
        QVERIFY(actionButtonsEnabled());
        QCOMPARE(w->ticks(), ticksDuringMessage);
    }

    void failedEraseDoesNotArmTheWrite() {
        w->portBox->setEditText(QStringLiteral("COM 1"));
        w->downloadButtons[1]->click();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(w->ticks(), 0);
        QVERIFY(actionButtonsEnabled());
    }

    void helpMessage() {
        w->presetButtons[11]->click();
        w->downloadPanelButton->click();
        w->layoutButtons[3]->click();
        const int bytes = w->codeHex().size() / 2;
        w->downloadButtons[3]->click();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.startsWith(
            QStringLiteral("编码格式：〖条形点阵〗左右组成字节，自上而下按左右顺序生成全部连续代码"
                           "，用于滚动显示。"
                           "\r\r发送方式：连续发送全部数据，长度") +
            QString::number(bytes) + QStringLiteral("字节！\r\r")));
        QVERIFY(platform->messages[0].text.endsWith(
            QStringLiteral("单片机可以检查这4字节值来确定 是否要擦除旧数据或者记录新数据！")));
    }

    void tickerCaption() {
        const QString file = path(QStringLiteral("x.led"));
        platform->paths.push_back(file);
        w->saveButton->click();
        for (int t = 1; t <= 10; ++t) {
            w->tick();
            const QString expected =
                (t % 10 > 5) ? QStringLiteral("当前文件：") + file : pages::titleLine();
            QCOMPARE(w->windowTitle(), expected);
        }
    }

    void updateNotice_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(MsgAnswer::Yes);
        QTest::newRow("No") << int(MsgAnswer::No);
    }
    void updateNotice() {
        QFETCH(int, answer);
        w->tickerTimer->start();
        bool timerStopped = false;
        platform->onMessage = [&](const ShownMessage&) {
            timerStopped = !w->tickerTimer->isActive();
        };
        platform->answers.push_back(MsgAnswer(answer));
        for (int t = 0; t < 2000; ++t)
            w->tick();
        QVERIFY(platform->messages.isEmpty());
        w->tick();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].title, QStringLiteral("软件更新提示："));
        QCOMPARE(platform->messages[0].buttons, MsgButtons::YesNoCancel);
        QVERIFY(timerStopped);
        QVERIFY(w->tickerTimer->isActive());
        QCOMPARE(w->ticks(), 0);
        QCOMPARE(platform->urls.size(), answer == int(MsgAnswer::Yes) ? 1 : 0);
        if (!platform->urls.isEmpty())
            QCOMPARE(platform->urls[0], pages::updatePage());
    }

    void linksOpenTheirPages() {
        clickWidget(w->fontSizeLabel);
        clickWidget(w->sizeLineLabel);
        w->firmwarePanelButton->click();
        clickWidget(w->noteLabels[6]);
        clickWidget(w->noteLabels[1]); // a note, not a link
        QCOMPARE(platform->urls, (QList<QUrl>{pages::homePage(), pages::homePage(),
                                              pages::kindPage(FirmwareKind::NarrowStrip)}));
    }
};

QTEST_MAIN(TestForm1Serial)
#include "tst_form1_serial.moc"
