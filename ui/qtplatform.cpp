#include "ui/qtplatform.h"
#include "serial/ports.h"
#include "serial/sender.h"
#include "ui/pages.h"
#include "ui/serialwords.h"
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace led {

MsgAnswer QtPlatform::message(QWidget* parent, const QString& text, const QString& title,
                              MsgButtons buttons, MsgIcon icon) {
    QMessageBox box(parent);
    box.setWindowTitle(title.isEmpty() ? pages::productName() : title);
    // A message box does not break lines at a bare CR.
    box.setText(toWidgetText(text));
    box.setIcon(icon == MsgIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon);
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgButtons::SaveDiscardCancel:
    case MsgButtons::ContentGridCancel:
    case MsgButtons::GridContentCancel: {
        const QString content = QStringLiteral("用内容生成"),
                      grid = QStringLiteral("用点阵上的图案");
        const bool save3 = buttons == MsgButtons::SaveDiscardCancel;
        const bool gridFirst = buttons == MsgButtons::GridContentCancel;
        QPushButton* first = box.addButton(
            save3 ? QStringLiteral("保存") : (gridFirst ? grid : content), QMessageBox::AcceptRole);
        QPushButton* second =
            box.addButton(save3 ? QStringLiteral("不保存") : (gridFirst ? content : grid),
                          save3 ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(first);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == first)
            return MsgAnswer::Yes;
        return box.clickedButton() == second ? MsgAnswer::No : MsgAnswer::Cancel;
    }
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        return MsgAnswer::Cancel;
    }
}

int QtPlatform::chooseItem(QWidget* parent, const QString& text, const QStringList& items) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(pages::productName());
    dialog.setLabelText(toWidgetText(text));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // A list, not a drop-down: every table shows at once.
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setOkButtonText(QStringLiteral("读入"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return int(items.indexOf(dialog.textValue()));
}

QString QtPlatform::openFile(QWidget* parent, const QString& filter, int filterIndex,
                             const QString& startPath) {
    QFileDialog dlg(parent);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = qtNameFilters(filter);
    dlg.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dlg.selectNameFilter(filters[filterIndex - 1]);
    if (QFileInfo(startPath).isDir())
        dlg.setDirectory(startPath);
    else if (!startPath.isEmpty())
        dlg.selectFile(startPath);
    return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()
               ? dlg.selectedFiles().first()
               : QString();
}

QString QtPlatform::saveFile(QWidget* parent, const QString& filter, const QString& startPath,
                             bool confirmOverwrite, const QString& title) {
    QFileDialog dlg(parent);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    if (!title.isEmpty())
        dlg.setWindowTitle(title);
    dlg.setNameFilters(qtNameFilters(filter));
    dlg.setDefaultSuffix(defaultSuffix(filter));
    if (!confirmOverwrite)
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!startPath.isEmpty())
        dlg.selectFile(startPath);
    return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()
               ? dlg.selectedFiles().first()
               : QString();
}

void QtPlatform::setClipboardText(const QString& text) {
    QClipboard* cb = QApplication::clipboard();
    cb->clear();
    cb->setText(text);
}

QString QtPlatform::clipboardText() {
    return QApplication::clipboard()->text();
}

bool QtPlatform::openUrl(const QUrl& url) {
    // xdg-open would start and fail on its own, unseen, for a page that is not there.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return QDesktopServices::openUrl(url);
    // Started as QDesktopServices would, but its exit status is watched: xdg-open without a
    // browser behind it ("no method available") fails after the window has gone on.
    auto* process = new QProcess(qApp);
    process->setProgram(xdgOpen);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const auto failed = [this, url] {
        message(QApplication::activeWindow(), linkFailureText(url, false), QString(),
                MsgButtons::Ok, MsgIcon::None);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || code != 0)
                             failed();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         failed();
                     });
    process->start();
    return true;
}

QStringList QtPlatform::serialDevices() {
    return led::serial::systemSerialDevices();
}

bool QtPlatform::probeSerial(const QString& device) {
    return led::serial::probePort(device);
}

SerialSendResult QtPlatform::sendSerial(const QString& device, const QString& portLabel,
                                        const QString& baudText, const QByteArray& bytes,
                                        const serial::LineProgressFn& onLine) {
    const auto r = led::serial::sendFrame(device, portLabel, baudText, bytes, {}, onLine);
    return {r.ok, sendFailureText(r)};
}

} // namespace led
