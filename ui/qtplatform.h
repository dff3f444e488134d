#pragma once
// The real platform: Qt's dialogs, clipboard, browser launch and serial ports.
#include "ui/platform.h"

namespace led {

class QtPlatform : public Platform {
  public:
    MsgAnswer message(QWidget* parent, const QString& text, const QString& title,
                      MsgButtons buttons, MsgIcon icon) override;
    int chooseItem(QWidget* parent, const QString& text, const QStringList& items) override;
    QString openFile(QWidget* parent, const QString& filter, int filterIndex,
                     const QString& startPath) override;
    QString saveFile(QWidget* parent, const QString& filter, const QString& startPath,
                     bool confirmOverwrite, const QString& title) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    bool openUrl(const QUrl& url) override;
    QStringList serialDevices() override;
    bool probeSerial(const QString& device) override;
    SerialSendResult sendSerial(const QString& device, const QString& portLabel,
                                const QString& baudText, const QByteArray& bytes,
                                const serial::LineProgressFn& onLine) override;
};

} // namespace led
