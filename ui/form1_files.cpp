// Pattern files: open, save and save as.
#include "codegen/codetext.h"
#include "files/codebits.h"
#include "files/patternfile.h"
#include "ui/form1.h"
#include "ui/platform.h"
#include <QFileInfo>
#include <QPlainTextEdit>

namespace led {

namespace {
const QString kPatternFilter = QStringLiteral("LED点阵 Files (*.led)|*.led|All Files(*.*)|*.*");
}

QString Form1::chooseFile(bool save, const QString& filter, int filterIndex,
                          bool confirmOverwrite) {
    const QString path = save
                             ? m_platform.saveFile(this, filter, m_lastDialogPath, confirmOverwrite)
                             : m_platform.openFile(this, filter, filterIndex, m_lastDialogPath);
    if (!path.isEmpty())
        m_lastDialogPath = path;
    return path;
}

PatternRecord Form1::currentRecord() const {
    PatternRecord r;
    r.sizeindex = m_state.sizeindex;
    // Files keep the display's own bytes in the usual form, whatever the export options.
    r.codeText = dbTextFromHex(m_codeHex);
    for (int i = 0; i < 8; ++i)
        r.segtext[i] = m_state.segtext[i];
    r.layout = m_state.layout;
    return r;
}

bool Form1::writePattern(const QString& path) {
    QString error;
    if (writePatternFile(path, currentRecord(), &error))
        return true;
    m_platform.message(this, error, QString(), MsgButtons::Ok, MsgIcon::None);
    return false;
}

bool Form1::refuseUnstorable() {
    // Checked before any dialog, so nothing is chosen or written for a text that cannot be kept.
    if (const auto msg = unstorableRecordMessage(currentRecord())) {
        m_platform.message(this, *msg, QString(), MsgButtons::Ok, MsgIcon::None);
        return true;
    }
    return false;
}

void Form1::onSave() {
    scdm1();
    if (refuseUnstorable())
        return;
    QString path = m_state.filename;
    if (path == kUntitled) {
        path = chooseFile(true, kPatternFilter, 1, true);
        if (path.isEmpty())
            return;
    }
    // The file becomes the current one only once it holds the pattern.
    if (writePattern(path))
        m_state.filename = path;
}

void Form1::onSaveAs() {
    scdm1();
    if (refuseUnstorable())
        return;
    const QString path = chooseFile(true, kPatternFilter, 1, false);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) &&
        m_platform.message(this, QStringLiteral("文件已经存在是否覆盖？"), QStringLiteral("保存"),
                           MsgButtons::OkCancel, MsgIcon::Information) != MsgAnswer::Ok)
        return;
    writePattern(path);
}

void Form1::onOpen() {
    const QString path = chooseFile(false, kPatternFilter, 1, false);
    if (path.isEmpty())
        return;
    const PatternRead read = readPatternFile(path);
    if (!read.ok) {
        // The code box shows what was read; nothing else changes, the current file included.
        if (read.textRead) {
            m_codeText = read.rawText;
            m_codeIsC51 = false;
            Text2->setPlainText(toWidgetText(m_codeText));
        }
        m_platform.message(this, read.error, QString(), MsgButtons::Ok, MsgIcon::None);
        return;
    }
    m_state.filename = path;
    for (int i = 0; i < 8; ++i)
        m_state.segtext[i] = read.record.segtext[i];
    // The orientation first, so the cells are numbered as when the file was saved.
    m_state.layout = read.record.layout;
    onSegmentTab(0);
    onPreset(read.record.sizeindex);
    m_grid.lightBits(bitsFromCodeText(read.record.codeText));
    scdm1();
    // Another pattern: the steps of the last one do not apply to it.
    m_history.clear();
    updateHistoryActions();
}

} // namespace led
