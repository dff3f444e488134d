#pragma once
// Common ground of the window tests: a fresh window on a recording platform
// for each test, a scratch folder, and small file and typing helpers.
#include "recorderplatform.h"
#include "ui/codebox.h"
#include "ui/form1.h"
#include "ui/linebox.h"
#include "windowdriver.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace led::test {

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class WindowTest : public QObject {
  protected:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<RecorderPlatform> platform;
    std::unique_ptr<Form1> w;

    // Opens a window; prepare lets a test set up the platform (ports) first.
    void openWindow(const std::function<void(RecorderPlatform&)>& prepare = {}) {
        dir = std::make_unique<QTemporaryDir>();
        platform = std::make_unique<RecorderPlatform>();
        if (prepare)
            prepare(*platform);
        w = std::make_unique<Form1>(*platform);
        w->show();
    }
    void closeWindow() {
        w.reset();
        platform.reset();
        dir.reset();
    }
    QString path(const QString& name) const { return dir->filePath(name); }

    // Replaces the segment text as a user typing it would.
    void typeText(const QString& text) {
        w->segmentTextBox->selectAll();
        QTest::keyClick(w->segmentTextBox, Qt::Key_Delete);
        typeChars(w->segmentTextBox, text);
    }
};

} // namespace led::test
