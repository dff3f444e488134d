// Pattern files: open, save and save as.
#include "codegen/codetext.h"
#include "files/codebits.h"
#include "files/patternfile.h"
#include "ui/codebox.h"
#include "ui/form1.h"
#include "ui/patternwords.h"
#include "ui/platform.h"
#include <QCloseEvent>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace led {

namespace {
const QString kPatternFilter = QStringLiteral("LED点阵文件 (*.led)|*.led|所有文件 (*.*)|*.*");
}

QString Form1::chooseFile(bool save, const QString& filter, int filterIndex, bool confirmOverwrite,
                          const QString& title, const QString& startPath) {
    QString path =
        save ? m_platform.saveFile(this, filter,
                                   startPath.isEmpty() ? suggestedSavePath(m_lastDialogPath, filter)
                                                       : startPath,
                                   confirmOverwrite, title)
             : m_platform.openFile(this, filter, filterIndex,
                                   suggestedOpenPath(m_lastDialogPath, filter));
    // A name typed without an extension gets the filter's, so the open dialog finds it again.
    const QString suffix = defaultSuffix(filter);
    if (save && !path.isEmpty() && !suffix.isEmpty() &&
        !QFileInfo(path).fileName().contains(QLatin1Char('.'))) {
        path += QLatin1Char('.') + suffix;
        // The dialog asked about the name without the extension, if at all.
        if (confirmOverwrite && QFileInfo::exists(path) &&
            m_platform.message(this, QStringLiteral("文件已经存在是否覆盖？"),
                               QStringLiteral("保存"), MsgButtons::OkCancel,
                               MsgIcon::Information) != MsgAnswer::Ok)
            return {};
    }
    if (!path.isEmpty())
        m_lastDialogPath = path;
    return path;
}

bool Form1::writePattern(const QString& path) {
    PatternIssue issue;
    if (writePatternFile(path, m_session.patternRecord(), &issue))
        return true;
    m_platform.message(this, patternIssueText(issue), QString(), MsgButtons::Ok, MsgIcon::None);
    return false;
}

bool Form1::refuseUnstorable() {
    // Checked before any dialog, so nothing is chosen or written for a text that cannot be kept.
    if (const auto issue = unstorableRecord(m_session.patternRecord())) {
        m_platform.message(this, patternIssueText(*issue), QString(), MsgButtons::Ok,
                           MsgIcon::None);
        return true;
    }
    return false;
}

bool Form1::onSave() {
    m_session.showAssembly(); // the code box shows what is saved
    if (refuseUnstorable())
        return false;
    QString path = state().filename;
    if (path == kUntitled) {
        path = chooseFile(true, kPatternFilter, 1, true);
        if (path.isEmpty())
            return false;
    }
    // The file becomes the current one only once it holds the pattern.
    if (!writePattern(path))
        return false;
    m_session.setFilename(path);
    m_session.markSaved();
    return true;
}

void Form1::closeEvent(QCloseEvent* event) {
    if (askToKeepWork(QStringLiteral("图案或各段文字已经修改，关闭之前要保存吗？")))
        event->accept();
    else
        event->ignore();
}

void Form1::onSaveAs() {
    m_session.showAssembly();
    if (refuseUnstorable())
        return;
    const QString path = chooseFile(true, kPatternFilter, 1, false);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) &&
        m_platform.message(this, QStringLiteral("文件已经存在是否覆盖？"), QStringLiteral("保存"),
                           MsgButtons::OkCancel, MsgIcon::Information) != MsgAnswer::Ok)
        return;
    if (writePattern(path))
        m_session.markSaved();
}

bool Form1::askToKeepWork(const QString& question) {
    if (!m_session.workChangedSinceSave())
        return true;
    switch (m_platform.message(this, question, QString(), MsgButtons::SaveDiscardCancel,
                               MsgIcon::Information)) {
    case MsgAnswer::Yes:
        return onSave(); // a cancelled or failed save keeps the work where it is
    case MsgAnswer::No:
        return true;
    default:
        return false;
    }
}

void Form1::onOpen() {
    if (!askToKeepWork(QStringLiteral("图案或各段文字已经修改，打开之前要保存吗？")))
        return;
    const QString path = chooseFile(false, kPatternFilter, 1, false);
    if (path.isEmpty())
        return;
    const PatternRead read = readPatternFile(path);
    if (!read.ok) {
        // The code box shows what was read; nothing else changes, the current file included.
        if (read.textRead)
            m_session.showUnreadText(read.rawText);
        m_platform.message(this, patternIssueText(read.issue), QString(), MsgButtons::Ok,
                           MsgIcon::None);
        return;
    }
    // Segment 1's text is rendered: a long one shows the progress box meanwhile.
    withProgressBox(read.record.segmentTexts[0].size() > kLongText,
                    [&] { m_session.openPattern(read.record, path); });
}

} // namespace led
