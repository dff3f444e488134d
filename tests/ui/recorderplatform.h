#pragma once
// A platform for driving the real window in tests: answers dialogs from
// queues, records every message, clipboard text and opened address, and
// offers a fake list of serial devices.
#include "serial/sender.h"
#include "ui/platform.h"
#include "ui/serialwords.h"
#include <QSet>
#include <QVector>
#include <deque>

namespace led::test {

struct ShownMessage {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
};

struct ShownDialog {
    bool save;
    QString filter;
    int filterIndex;
    QString startPath;
    bool confirmOverwrite;
    QString title; // of a save dialog; empty: the dialog's own
};

class RecorderPlatform : public Platform {
  public:
    // Serial devices and which of them open on probing.
    QStringList devices;
    QSet<QString> openable;
    QStringList probed;
    // Answers given to dialogs, in turn; when empty: Ok / cancelled.
    std::deque<MsgAnswer> answers;
    // Indexes picked from lists, in turn (-1: cancelled); when empty: cancelled.
    std::deque<int> picks;
    std::deque<QString> paths;
    // Called while a message is open (for checks of what happens meanwhile).
    std::function<void(const ShownMessage&)> onMessage;
    // Real sending through the device (pseudo-terminals in tests) unless replaced.
    std::function<SerialSendResult(const QString&, const QString&, const QString&,
                                   const QByteArray&, const serial::LineProgressFn&)>
        send;
    // Each report of the bytes on the line that the window was given, in turn, and a call
    // made just after the window took it (for checks of what it shows meanwhile).
    QList<std::pair<qint64, qint64>> lineReports;
    std::function<void(qint64 bytesOut, qint64 bytesTotal)> onLineReport;

    QVector<ShownMessage> messages;
    // The lists offered: the text above and the items.
    QVector<std::pair<QString, QStringList>> lists;
    QVector<ShownDialog> dialogs;
    QStringList clipboard;
    QList<QUrl> urls;
    bool browserWorks = true; // what openUrl answers

    MsgAnswer message(QWidget*, const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override {
        messages.push_back({text, title, buttons, icon});
        if (onMessage)
            onMessage(messages.back());
        if (answers.empty())
            return MsgAnswer::Ok;
        const MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    int chooseItem(QWidget*, const QString& text, const QStringList& items) override {
        lists.push_back({text, items});
        if (picks.empty())
            return -1;
        const int pick = picks.front();
        picks.pop_front();
        return pick;
    }
    QString openFile(QWidget*, const QString& filter, int filterIndex,
                     const QString& startPath) override {
        dialogs.push_back({false, filter, filterIndex, startPath, false, QString()});
        return nextPath();
    }
    QString saveFile(QWidget*, const QString& filter, const QString& startPath,
                     bool confirmOverwrite, const QString& title) override {
        dialogs.push_back({true, filter, 0, startPath, confirmOverwrite, title});
        return nextPath();
    }
    void setClipboardText(const QString& text) override { clipboard << text; }
    // The last text put on the clipboard, by the window or by a test.
    QString clipboardText() override { return clipboard.isEmpty() ? QString() : clipboard.last(); }
    bool openUrl(const QUrl& url) override {
        urls << url;
        return browserWorks;
    }
    QStringList serialDevices() override { return devices; }
    bool probeSerial(const QString& device) override {
        probed << device;
        return openable.contains(device);
    }
    SerialSendResult sendSerial(const QString& device, const QString& label, const QString& baud,
                                const QByteArray& bytes,
                                const serial::LineProgressFn& onLine) override {
        const serial::LineProgressFn recorded = [this, onLine](qint64 out, qint64 total) {
            lineReports.push_back({out, total});
            if (onLine)
                onLine(out, total);
            if (onLineReport)
                onLineReport(out, total);
        };
        if (send)
            return send(device, label, baud, bytes, recorded);
        const auto r = led::serial::sendFrame(device, label, baud, bytes, {}, recorded);
        return {r.ok, led::sendFailureText(r)};
    }

  private:
    QString nextPath() {
        if (paths.empty())
            return {};
        const QString p = paths.front();
        paths.pop_front();
        return p;
    }
};

} // namespace led::test
