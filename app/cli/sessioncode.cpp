#include "app/cli/sessioncode.h"
#include "app/cli/inputfile.h"
#include "app/cli/patternwords.h"
#include "app/cli/picturewords.h"
#include "app/cli/stderrcapture.h"
#include "app/cli/tablewords.h"
#include "codegen/codeformat.h"
#include "codegen/codetext.h"
#include "codegen/tablefile.h"
#include "core/codelayouts.h"
#include "core/linebreaks.h"
#include "editor/editorsession.h"
#include "files/patternformat.h"
#include "render/contentlimit.h"
#include "render/picture.h"
#include "render/picturemode.h"
#include "render/textlabel.h"

#include <optional>

namespace led::cli {

namespace {

// A table of the most bytes any output holds is far smaller; this only keeps a wrongly chosen
// file or a device such as /dev/zero from filling the memory.
constexpr qint64 kMaxTableFileBytes = 4 * 1024 * 1024;

// Images that cannot be made come back empty instead of throwing.
QString outOfMemory() {
    return QStringLiteral("not enough memory to render the content");
}

ContentResult codeOf(const EditorSession& session) {
    // The session keeps the default code format: the options apply to the hex string later.
    return {true,
            QString(),
            session.codeHex(),
            session.codeText(),
            session.state().rows,
            session.state().orientation,
            session.state().preset};
}

ContentResult openPattern(const ContentRequest& r) {
    QByteArray bytes;
    QString error;
    if (!readInput(r.path, kMaxPatternFileBytes, QStringLiteral("pattern file"), &bytes, &error))
        return {false, error};
    const PatternRead read = decodePattern(bytes);
    if (!read.ok)
        return {false, patternIssueText(r.path, read.issue)};
    EditorSession session;
    session.openPattern(read.record, r.path);
    // What the window's firmware button suggests: the saved design, not its text redrawn.
    if (r.firmware && !session.takeFirmwareData(
                          r.layoutButton, session.firmwareDataChoice(r.layoutButton).suggested))
        return {false, outOfMemory()};
    return codeOf(session);
}

ContentResult readTableFile(const ContentRequest& r) {
    QByteArray bytes;
    QString error;
    if (!readInput(r.path, kMaxTableFileBytes, QStringLiteral("table"), &bytes, &error))
        return {false, error};
    // UTF-8 or GBK text as the window's paste reads it, or the bytes of a file that is no text.
    const TableRead read = led::readTableFile(bytes, r.array);
    if (!read.ok())
        return {false, tableFailureText(inputName(r.path), read)};
    // As pasting it into the code box of a window showing the preset and the button's layout.
    EditorSession session;
    session.takeDots(tableBits(read.bytes, r.format), r.preset, orientationOf(r.layoutButton));
    return codeOf(session);
}

QString tooLarge(QSize need) {
    return QStringLiteral("the text is too large: it renders %1 x %2 dots, which needs %3; the "
                          "limit is %4 dots in all (%6) and %5 dots high")
        .arg(need.width())
        .arg(need.height())
        .arg(aboutBytesEnglish(contentPeakBytes(need)))
        .arg(kMaxPicturePixels)
        .arg(kMaxPictureSide)
        .arg(aboutBytesEnglish(contentPeakBytes(QSize(int(kMaxPicturePixels / 1000), 1000))));
}

std::optional<QImage> readPicture(const ContentRequest& r, QString* error) {
    QByteArray bytes;
    if (!readInput(r.path, kMaxPictureFileBytes, QStringLiteral("picture"), &bytes, error,
                   QStringLiteral("open")))
        return std::nullopt;
    StderrCapture libraryWords;
    PictureLoad loaded = decodePicture(bytes, r.path);
    if (const QString said = firstComplaint(libraryWords.finish()); loaded.decoderSays.isEmpty())
        loaded.decoderSays = said;
    if (loaded.error != PictureError::None) {
        *error = pictureRefusalText(loaded);
        return std::nullopt;
    }
    return loaded.image;
}

// The steps of a user in a fresh window: the preset button, the segment tab, the font, the
// font-size slider, then the text typed over the old one (or the picture opened, and fitted to
// the grid's height when fit is set), and the layout button.
ContentResult sampledContent(const ContentRequest& r) {
    std::optional<QImage> picture;
    if (r.kind == ContentKind::Picture) {
        QString error;
        picture = readPicture(r, &error);
        if (!picture)
            return {false, error};
    }
    EditorSession session;
    session.choosePreset(r.preset);
    session.chooseSegment(r.segment);
    if (!r.family.isEmpty() && r.family != session.fontFamily()) {
        // Picking a list item changes the row and clicks it: two changes.
        session.setFontFamily(r.family);
        session.setFontFamily(r.family);
    }
    if (r.points != session.pointSize())
        session.setPointSize(r.points);
    if (picture) {
        session.setPictureMode(r.pictureMode);
        session.openPicture(*picture);
        if (r.fit)
            session.fitPictureToGrid();
        if (session.preview().picture.isNull())
            return {false, outOfMemory()};
    } else {
        // Measured before anything is drawn: a long text at a large size would need more
        // memory than any machine has.
        const QSize need = labelSize(fromWidgetText(toWidgetText(r.text)), session.fontFamily(),
                                     session.pointSize());
        if (!withinTextLimits(need))
            return {false, tooLarge(need)};
        session.typeSegmentText(r.text);
        if (session.preview().labelImage.isNull() && !need.isEmpty())
            return {false, outOfMemory()};
    }
    if (!session.chooseLayout(r.layoutButton))
        return {false, outOfMemory()};
    return codeOf(session);
}

} // namespace

ContentResult produceCode(const ContentRequest& r) {
    switch (r.kind) {
    case ContentKind::Pattern:
        return openPattern(r);
    case ContentKind::Table:
        return readTableFile(r);
    case ContentKind::Text:
    case ContentKind::Picture:
        break;
    }
    return sampledContent(r);
}

} // namespace led::cli
