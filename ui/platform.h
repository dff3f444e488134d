#pragma once
// The one seam between the window and the outside world: message boxes, lists to
// pick from, file dialogs, clipboard, web browser and serial ports. The app uses QtPlatform;
// tests put in a recorder that answers dialogs and keeps what was shown.
#include "core/linebreaks.h"
#include "serial/sender.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

namespace led {

// SaveDiscardCancel: "保存", "不保存", "取消", answered as Yes, No and Cancel; the first is the
// default. The firmware data question, answered the same way: ContentGridCancel "用内容生成",
// "用点阵上的图案", "取消"; GridContentCancel "用点阵上的图案", "用内容生成", "取消".
enum class MsgButtons {
    Ok,
    OkCancel,
    YesNoCancel,
    SaveDiscardCancel,
    ContentGridCancel,
    GridContentCancel
};
enum class MsgIcon { None, Information };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct SerialSendResult {
    bool ok = false;
    QString error; // the user's message in Chinese when !ok
};

class Platform {
  public:
    virtual ~Platform() = default;

    // text and title exactly as the program holds them: paragraphs are CR CR.
    // An empty title means the box has no title of its own.
    virtual MsgAnswer message(QWidget* parent, const QString& text, const QString& title,
                              MsgButtons buttons, MsgIcon icon) = 0;

    // A list to pick one of items from, the text above it; the first is picked until the user
    // picks another. The index picked, or -1 when cancelled.
    virtual int chooseItem(QWidget* parent, const QString& text, const QStringList& items) = 0;

    // filter is "label|pattern|label|pattern..."; filterIndex counts from 1. A save dialog
    // adds the first filter's extension to a name typed without one. An open dialog started on
    // a folder shows that folder with no name filled in.
    // Both return the chosen full path, or an empty text when cancelled.
    virtual QString openFile(QWidget* parent, const QString& filter, int filterIndex,
                             const QString& startPath) = 0;
    // confirmOverwrite: ask before replacing an existing file. title names what is saved;
    // empty: the dialog's own.
    virtual QString saveFile(QWidget* parent, const QString& filter, const QString& startPath,
                             bool confirmOverwrite, const QString& title) = 0;

    virtual void setClipboardText(const QString& text) = 0;
    // The clipboard's plain text (empty when it holds none).
    virtual QString clipboardText() = 0;
    // false when no program could be started to show it (xdg-open missing). A program that
    // starts and then finds no browser is reported by the platform itself, later.
    virtual bool openUrl(const QUrl& url) = 0;

    // Serial devices that "COM 1" .. "COM 16" stand for, in that order.
    virtual QStringList serialDevices() = 0;
    // Opens and closes the device without configuring it.
    virtual bool probeSerial(const QString& device) = 0;
    // Sends the bytes at 8N1 and drains the line (tcdrain) before closing, all within the
    // send's time limit. onLine hears now and then how many bytes have left the device, also
    // while the line drains, and the whole frame's once it is sent.
    virtual SerialSendResult sendSerial(const QString& device, const QString& portLabel,
                                        const QString& baudText, const QByteArray& bytes,
                                        const serial::LineProgressFn& onLine) = 0;
};

// "a|b|c|d" dialog filters as Qt name filters, and back.
QStringList qtNameFilters(const QString& filter);
// The extension of the filter's first pattern ("led" for "...|*.led|..."), or empty.
QString defaultSuffix(const QString& filter);
// Where a save dialog starts after the last dialog chose lastPath: the same folder and base
// name with the filter's own extension, so that accepting it never overwrites a file of
// another kind ("banner.png" becomes "banner.led").
QString suggestedSavePath(const QString& lastPath, const QString& filter);
// Where an open dialog starts after the last dialog chose lastPath: that file when it is of a
// kind the filter lists ("*.*" aside), otherwise only its folder, so that a picture dialog does
// not offer the last pattern file's name.
QString suggestedOpenPath(const QString& lastPath, const QString& filter);
// What the user is told when a page cannot be shown: pageMissing when the file of a local page
// is not there, otherwise no program could show it (xdg-open missing, or no browser behind it).
QString linkFailureText(const QUrl& url, bool pageMissing);

} // namespace led
