#include "app/cli/contentrun.h"
#include "codegen/codetext.h"
#include "core/cellgrid.h"
#include "files/codebits.h"
#include "files/patternfile.h"
#include "render/fonts.h"
#include "render/picture.h"
#include "render/preview.h"
#include "render/sampling.h"
#include "render/textlabel.h"
#include "ui/settings.h"

namespace led::cli {

namespace {

constexpr int kTw = 15;       // twips per dot
constexpr int kSliderMin = 1; // the area-height slider, in bytes of 8 dots
constexpr int kSliderMax = 8;
constexpr int kSliderStart = 2;

// The preview box of the window in content size view, with the area-height slider. Every text
// change renders the label and sizes the box to it; the slider follows the label's height in
// bytes, and only a real change of the slider's value makes the box that many bytes high.
class PreviewModel {
  public:
    PreviewModel(QString family, int points) : m_family(std::move(family)), m_points(points) {}

    void setFamily(const QString& family) { m_family = family; }
    void setPoints(int points) { m_points = points; }

    // The window's run: the text as its text box holds it (LF line breaks).
    void run(const QString& widgetText) {
        QString text = widgetText;
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        const TextLabel label = renderLabel(text, m_family, m_points, QColor(255, 0, 0));
        m_label = label.image;
        m_labelWidthTw = label.size.width() * kTw;
        m_labelHeightTw = label.size.height() * kTw;
        ausz();
    }

    // Sizing in content size view.
    void ausz() {
        m_widthTw = m_labelWidthTw;
        m_heightTw = m_labelHeightTw;
        const int v = m_labelHeightTw / 120;
        if (v >= kSliderMin && v <= kSliderMax && v != m_slider) {
            m_slider = v;
            m_heightTw = v * 120;
        }
    }

    QSize box() const { return {m_widthTw / kTw, m_heightTw / kTw}; }
    const QImage& label() const { return m_label; }

  private:
    QString m_family;
    int m_points;
    int m_slider = kSliderStart;
    QImage m_label;
    int m_labelWidthTw = 0, m_labelHeightTw = 0;
    int m_widthTw = 0, m_heightTw = 0;
};

// One character at a time, as typed; a surrogate pair is one character.
QStringList typedPrefixes(const QString& text) {
    QStringList prefixes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ++i;
        prefixes << text.left(i + 1);
    }
    return prefixes;
}

QString widgetText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

ContentResult fromBits(const QString& bits) {
    const CodeOutput out = codeFromBits(bits);
    return {true, QString(), out.hex, out.text};
}

ContentResult openPattern(const QString& path) {
    const PatternRead read = readPatternFile(path);
    if (!read.ok)
        return {false, QStringLiteral("cannot read pattern file %1: %2").arg(path, read.error)};
    CellGrid grid;
    grid.build(read.record.sizeindex, read.record.layout);
    grid.lightBits(bitsFromCodeText(read.record.codeText));
    return fromBits(grid.bits());
}

} // namespace

ContentResult produceCode(const ContentRequest& r) {
    if (r.kind == ContentKind::Pattern)
        return openPattern(r.path);

    const auto& defaults = settings::defaultSegmentTexts();
    PreviewModel preview(defaultFontFamily(), 12);
    // Start-up shows segment 1. The preset button only re-sizes the box to the same label.
    preview.run(widgetText(defaults[0]));
    preview.ausz();
    if (r.segment != 0)
        preview.run(widgetText(defaults[r.segment]));
    QString shown = widgetText(defaults[r.segment]);
    if (!r.family.isEmpty() && r.family != defaultFontFamily()) {
        // Picking a list item changes the row and clicks it: two runs.
        preview.setFamily(r.family);
        preview.run(shown);
        preview.run(shown);
    }
    if (r.points != 12) {
        preview.setPoints(r.points);
        preview.run(shown);
    }

    QImage picture;
    if (r.kind == ContentKind::Picture) {
        picture = loadPicture(r.path);
        if (picture.isNull())
            return {false, QStringLiteral("cannot open picture %1").arg(r.path)};
    } else {
        const QString typed = widgetText(r.text);
        preview.run(QString()); // select all, delete
        for (const QString& prefix : typedPrefixes(typed))
            preview.run(prefix);
    }

    const int rows = presetRows(r.preset), cols = presetCols(r.preset);
    PreviewScene scene;
    scene.box = preview.box();
    scene.picture = r.kind == ContentKind::Picture;
    scene.label = preview.label();
    scene.image = picture;
    scene.pictureRect = QRectF(0, 0, picture.width(), picture.height());
    SamplingParams p;
    p.width = scene.box.width();
    p.height = scene.box.height();
    p.picture = scene.picture;
    p.pictureWidth = picture.width();
    p.wholeContent = r.layoutButton % 2 == 1;
    p.rowBytes = r.layoutButton >= 2;
    p.rows = rows;
    p.cols = cols;
    return fromBits(sampleBits(composePreview(scene), p));
}

} // namespace led::cli
