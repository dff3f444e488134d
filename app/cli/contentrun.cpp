#include "app/cli/contentrun.h"
#include "app/cli/inputfile.h"
#include "app/cli/stderrcapture.h"
#include "codegen/codeformat.h"
#include "codegen/codetext.h"
#include "codegen/tableread.h"
#include "core/cellgrid.h"
#include "core/codelayouts.h"
#include "core/productinfo.h"
#include "files/codebits.h"
#include "files/patternformat.h"
#include "render/areaheight.h"
#include "render/contentlimit.h"
#include "render/fonts.h"
#include "render/picture.h"
#include "render/picturefit.h"
#include "render/picturemode.h"
#include "render/preview.h"
#include "render/sampling.h"
#include "render/textlabel.h"
#include <QFile>

#include <algorithm>
#include <optional>

namespace led::cli {

namespace {

constexpr int kTw = 15;         // twips per dot
constexpr int kSliderStart = 2; // the area-height slider at start-up
// A table of the most bytes any output holds is far smaller; this only keeps a wrongly chosen
// file or a device such as /dev/zero from filling the memory.
constexpr qint64 kMaxTableFileBytes = 4 * 1024 * 1024;

// One run of the window: the text box's text (LF line breaks) rendered in a font and size.
struct Run {
    QString widgetText;
    QString family;
    int points = 12;
};

QString labelText(const Run& run) {
    QString text = run.widgetText;
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

// The area-height slider's value in bytes of 8 dots for a label height, or 0 outside its range.
int sliderValueFor(int labelHeight) {
    return areaHeightFor(labelHeight).value_or(0);
}

// The runs of the window, from start-up to the last character typed, made one at a time when
// asked for: keeping every prefix of a long text would take memory with its square.
class Runs {
  public:
    Runs(QList<Run> before, std::optional<QString> typed) : before_(std::move(before)) {
        if (!typed)
            return;
        typed_ = *typed;
        typing_ = true;
        // A surrogate pair is typed as one character.
        for (qsizetype i = 0; i < typed_.size(); ++i) {
            if (typed_.at(i).isHighSurrogate() && i + 1 < typed_.size())
                ++i;
            lengths_ << i + 1;
        }
    }
    // Select all and delete gives one run of the empty text, then one per character typed.
    qsizetype size() const { return before_.size() + (typing_ ? 1 + lengths_.size() : 0); }
    Run at(qsizetype i) const {
        if (i < before_.size())
            return before_[i];
        const Run& font = before_.back();
        const qsizetype typed = i - before_.size();
        return {typed == 0 ? QString() : typed_.left(lengths_[typed - 1]), font.family,
                font.points};
    }

  private:
    QList<Run> before_;
    QString typed_;
    bool typing_ = false;
    QList<qsizetype> lengths_;
};

// The preview box after a series of runs in content size view. Each run sizes the box to its
// label and sets the slider to the label's height in bytes when that is in the slider's range;
// only a real change of the slider's value makes the box that many bytes high. So the box
// depends on the last run and the slider's value before it, which is that of the latest
// earlier run in range.
struct Box {
    QImage label;
    QSize size;
};

Box previewBox(const Runs& runs) {
    const Run lastRun = runs.at(runs.size() - 1);
    const TextLabel last =
        renderLabel(labelText(lastRun), lastRun.family, lastRun.points, QColor(255, 0, 0));
    const int v = sliderValueFor(last.size.height());
    // Out of the slider's range the box keeps the label's height; a height of whole bytes is
    // the same whatever the slider held. Only otherwise does the history matter: measuring
    // backwards from the end stops at the first earlier run in range.
    int slider = kSliderStart;
    for (qsizetype i = runs.size() - 2; v != 0 && v * 8 != last.size.height() && i >= 0; --i) {
        const Run run = runs.at(i);
        if (const int earlier =
                sliderValueFor(labelSize(labelText(run), run.family, run.points).height())) {
            slider = earlier;
            break;
        }
    }
    const int height = v != 0 && v != slider ? v * 120 / kTw : last.size.height();
    return {last.image, QSize(last.size.width(), height)};
}

// The preview box once a picture is open: the picture's size, its height set by the slider as a
// label's would be. The slider holds the value of the latest run whose label was in its range.
QSize pictureBox(const Runs& runs, QSize picture) {
    int slider = kSliderStart;
    for (qsizetype i = runs.size() - 1; i >= 0; --i) {
        const Run run = runs.at(i);
        if (const int earlier =
                sliderValueFor(labelSize(labelText(run), run.family, run.points).height())) {
            slider = earlier;
            break;
        }
    }
    const int v = sliderValueFor(picture.height());
    return {picture.width(), v != 0 && v != slider ? v * 120 / kTw : picture.height()};
}

QString widgetText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Images that cannot be made come back empty instead of throwing.
QString outOfMemory() {
    return QStringLiteral("not enough memory to render the content");
}

ContentResult fromBits(const QString& bits) {
    const CodeOutput out = codeFromBits(bits);
    return {true, QString(), out.hex, out.text};
}

QString pictureRefusal(const QString& file, const PictureLoad& loaded, qsizetype fileBytes) {
    const QString path = inputName(file);
    switch (loaded.error) {
    case PictureError::Missing:
        return QStringLiteral("cannot open picture %1: no such file, or it cannot be read")
            .arg(path);
    case PictureError::NotPicture:
        return QStringLiteral("cannot open picture %1: not a BMP, JPG, GIF or PNG picture")
            .arg(path);
    case PictureError::Damaged:
        if (!loaded.decoderSays.isEmpty())
            return QStringLiteral("cannot open picture %1: the file is damaged or cut off (%2)")
                .arg(path, loaded.decoderSays);
        return QStringLiteral("cannot open picture %1: the file is damaged or cut off").arg(path);
    case PictureError::TooLarge:
        if (!loaded.size.isValid())
            return QStringLiteral("cannot open picture %1: the file is larger than the limit of "
                                  "%2 bytes")
                .arg(path)
                .arg(kMaxPictureFileBytes);
        return QStringLiteral("cannot open picture %1: it is %2 x %3 pixels; the limit is %4 "
                              "pixels a side and %5 pixels in all")
            .arg(path)
            .arg(loaded.size.width())
            .arg(loaded.size.height())
            .arg(kMaxPictureSide)
            .arg(kMaxPicturePixels);
    case PictureError::Implausible:
        return QStringLiteral("cannot open picture %1: it claims %2 x %3 pixels, more than its %4 "
                              "bytes can hold")
            .arg(path)
            .arg(loaded.size.width())
            .arg(loaded.size.height())
            .arg(fileBytes);
    case PictureError::None:
        break;
    }
    return QString();
}

ContentResult openPattern(const QString& path) {
    QByteArray bytes;
    QString error;
    if (!readInput(path, kMaxPatternFileBytes, QStringLiteral("pattern file"), &bytes, &error))
        return {false, error};
    const PatternRead read = decodePattern(bytes);
    if (!read.ok) {
        const QString why =
            read.badByteOffset >= 0
                ? QStringLiteral("the bytes at offset %1 are not GBK text").arg(read.badByteOffset)
                : QStringLiteral("not a pattern file, or it is damaged");
        return {false, QStringLiteral("cannot read pattern file %1: %2").arg(inputName(path), why)};
    }
    CellGrid grid;
    grid.build(read.record.sizeindex, read.record.layout);
    grid.lightBits(bitsFromCodeText(read.record.codeText));
    ContentResult c = fromBits(grid.bits());
    c.rows = presetRows(read.record.sizeindex);
    c.layout = read.record.layout;
    return c;
}

ContentResult readTableFile(const ContentRequest& r) {
    QByteArray bytes;
    QString error;
    if (!readInput(r.path, kMaxTableFileBytes, QStringLiteral("table"), &bytes, &error))
        return {false, error};
    // Only comments can hold other than ASCII; a wrong guess at their encoding does no harm.
    const TableRead read = readTable(QString::fromUtf8(bytes));
    if (!read.ok()) {
        const QString name = inputName(r.path);
        const QString where =
            read.line > 0 ? QStringLiteral("%1:%2").arg(name).arg(read.line) : name;
        return {false, QStringLiteral("%1: %2").arg(where, tableErrorMessageEnglish(read))};
    }
    const QString bits = bitsOfBytes(displayBytes(read.bytes, r.format));
    const int cells = presetRows(r.preset) * presetCols(r.preset);
    if (bits.size() > cells)
        return fromBits(bits); // longer than the grid: all of it, as after a sampling
    CellGrid grid;
    grid.build(r.preset, layoutOfButton(r.layoutButton));
    grid.lightBits(bits);
    return fromBits(grid.bits());
}

} // namespace

namespace {
ContentResult produceCodeOf(const ContentRequest& r);
}

ContentResult produceCode(const ContentRequest& r) {
    if (r.kind == ContentKind::Pattern)
        return openPattern(r.path);
    ContentResult c = r.kind == ContentKind::Table ? readTableFile(r) : produceCodeOf(r);
    c.rows = presetRows(r.preset);
    c.layout = layoutOfButton(r.layoutButton);
    return c;
}

namespace {
ContentResult produceCodeOf(const ContentRequest& r) {

    const auto& defaults = product::defaultSegmentTexts();
    // Start-up shows segment 1; the preset button only sizes the box to the same label again.
    Run shown{widgetText(defaults[0]), defaultFontFamily(), 12};
    QList<Run> runs{shown};
    if (r.segment != 0) {
        shown.widgetText = widgetText(defaults[r.segment]);
        runs << shown;
    }
    if (!r.family.isEmpty() && r.family != shown.family) {
        // Picking a list item changes the row and clicks it: two runs.
        shown.family = r.family;
        runs << shown << shown;
    }
    if (r.points != shown.points) {
        shown.points = r.points;
        runs << shown;
    }

    QImage picture;
    std::optional<QString> typed;
    if (r.kind == ContentKind::Picture) {
        QByteArray bytes;
        QString error;
        if (!readInput(r.path, kMaxPictureFileBytes, QStringLiteral("picture"), &bytes, &error,
                       QStringLiteral("open")))
            return {false, error};
        StderrCapture libraryWords;
        PictureLoad loaded = decodePicture(bytes, r.path);
        if (const QString said = firstComplaint(libraryWords.finish());
            loaded.decoderSays.isEmpty())
            loaded.decoderSays = said;
        if (loaded.error != PictureError::None)
            return {false, pictureRefusal(r.path, loaded, bytes.size())};
        picture = loaded.image;
        if (r.fit)
            picture = fitPicture(picture,
                                 fitSize(picture.size(), presetRows(r.preset), presetCols(r.preset),
                                         spanOfButton(r.layoutButton) == 1));
        picture = applyPictureMode(picture, r.pictureMode);
        if (picture.isNull())
            return {false, outOfMemory()};
    } else {
        // Select all, delete, then type one character at a time.
        typed = widgetText(r.text);
    }
    const int rows = presetRows(r.preset), cols = presetCols(r.preset);
    PreviewScene scene;
    QSize box;
    if (r.kind == ContentKind::Picture) {
        // The content view sizes the box to the picture, so all of it is sampled.
        box = pictureBox(Runs(runs, typed), picture.size());
        scene.picture = true;
        scene.image = picture;
        scene.pictureRect = QRectF(0, 0, picture.width(), picture.height());
    } else {
        const Runs all(runs, typed);
        const Run last = all.at(all.size() - 1);
        // Measured before anything is drawn: a long text at a large size would need more
        // memory than any machine has.
        const QSize need = labelSize(labelText(last), last.family, last.points);
        if (!withinContentLimits(need))
            return {false, QStringLiteral("the text is too large: it renders %1 x %2 dots, which "
                                          "needs %3; the limit is %4 dots a side and %5 dots in "
                                          "all (%6)")
                               .arg(need.width())
                               .arg(need.height())
                               .arg(aboutBytesEnglish(contentPeakBytes(need)))
                               .arg(kMaxPictureSide)
                               .arg(kMaxPicturePixels)
                               .arg(aboutBytesEnglish(
                                   contentPeakBytes(QSize(int(kMaxPicturePixels / 1000), 1000))))};
        const Box text = previewBox(all);
        box = text.size;
        scene.label = text.label;
        if (scene.label.isNull() && !need.isEmpty())
            return {false, outOfMemory()};
    }
    // Rows below the preset's are never sampled: no need to compose them.
    scene.box = QSize(box.width(), std::min(box.height(), rows));
    SamplingParams p;
    p.width = box.width();
    p.height = box.height();
    p.picture = scene.picture;
    p.pictureWidth = picture.width();
    p.wholeContent = spanOfButton(r.layoutButton) == 1;
    p.rowBytes = layoutOfButton(r.layoutButton) != 0;
    p.rows = rows;
    p.cols = cols;
    const QImage preview = composePreview(scene);
    if (preview.isNull() && !scene.box.isEmpty())
        return {false, outOfMemory()};
    return fromBits(sampleBits(preview, p));
}

} // namespace

} // namespace led::cli
