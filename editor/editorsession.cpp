// The session's content: segments, the text label, pictures and the preview box.
#include "editor/editorsession.h"
#include "core/linebreaks.h"
#include "core/productinfo.h"
#include "render/areaheight.h"
#include "render/fonts.h"
#include "render/picturefit.h"
#include "render/textlabel.h"

namespace led {

namespace {

QRgb switchesColour(const std::array<int, 3>& on) {
    return qRgb(255 * on[0], 255 * on[1], 255 * on[2]);
}

} // namespace

EditorSession::EditorSession(QObject* parent) : QObject(parent) {
    m_preview.family = defaultFontFamily();
    const ColourMode mode = colourModeFor(m_state.colours);
    for (int s = 0; s < 3; ++s)
        m_state.colourSwitches[s] = mode.values[s];
    m_preview.colour = switchesColour(m_state.colourSwitches);
    const auto& texts = product::defaultSegmentTexts();
    for (int i = 0; i < kSegments; ++i)
        m_state.segmentTexts[i] = texts[i];
    m_state.rows = presetRows(m_state.preset);
    m_state.cols = presetCols(m_state.preset);
    m_grid.build(m_state.preset, m_state.orientation);
    setCode(m_grid.bits());
    // Segment 1's text is in its box, but its label is drawn only when something needs it: a
    // session that is given another text first (the command line's) never draws it. Until
    // then the area height is the one that the label leaves, measured when asked for.
    m_shownText = toWidgetText(m_state.segmentTexts[0]);
    m_labelPutOff = true;
    const QString text = m_state.segmentTexts[0], family = m_preview.family;
    const int points = m_preview.pointSize;
    m_pendingAreaHeight = [text, family, points] {
        return areaHeightFor(labelSize(text, family, points).height()).value_or(kStartAreaHeight);
    };
    markSaved();
}

void EditorSession::drawPutOffLabel() const {
    if (!m_labelPutOff)
        return;
    // As at start-up: the label drawn from the slider's first value.
    auto* self = const_cast<EditorSession*>(this);
    self->m_pendingAreaHeight = {};
    self->m_areaHeight = kStartAreaHeight;
    self->renderText();
}

const PreviewContent& EditorSession::preview() const {
    drawPutOffLabel();
    return m_preview;
}

const QImage& EditorSession::previewImage() const {
    drawPutOffLabel();
    if (m_previewDirty) {
        m_previewImage = m_composedScene ? composePreview(*m_composedScene) : QImage();
        m_previewDirty = false;
    }
    return m_previewImage;
}

int EditorSession::areaHeight() const {
    if (m_pendingAreaHeight) {
        m_areaHeight = m_pendingAreaHeight();
        m_pendingAreaHeight = {};
    }
    return m_areaHeight;
}

int EditorSession::penColour() const {
    const auto& on = m_state.colourSwitches;
    return led::penColour(on[0], on[1], on[2]);
}

void EditorSession::chooseSegment(int segment) {
    m_state.segment = segment;
    // Showing the segment puts its text into the text box: only a different text renders, and
    // the segment keeps it as the box gives it back, with CR LF breaks.
    const QString shown = toWidgetText(m_state.segmentTexts[segment]);
    if (shown != m_shownText)
        setSegmentText(shown);
    emit segmentChanged(segment);
}

void EditorSession::setSegmentText(const QString& text) {
    m_shownText = toWidgetText(text);
    m_state.segmentTexts[m_state.segment] = fromWidgetText(m_shownText);
    renderText();
}

void EditorSession::typeSegmentText(const QString& text) {
    const QString typed = toWidgetText(text);
    const QString label = fromWidgetText(typed);
    const QSize last = labelSize(label, m_preview.family, m_preview.pointSize);
    const auto v = areaHeightFor(last.height());
    // The box depends on what was typed before only when the last text's height is in the
    // slider's range but not whole bytes: then the slider's value before it decides. Measuring
    // backwards from the end stops at the latest earlier text in range; select all and delete
    // left the empty text first.
    const std::function<int()> start =
        m_pendingAreaHeight ? m_pendingAreaHeight : [v = m_areaHeight] { return v; };
    const QString family = m_preview.family;
    const int points = m_preview.pointSize;
    const auto before = [typed, family, points, start]() {
        QList<qsizetype> lengths{0};
        for (qsizetype i = 0; i + 1 < typed.size(); ++i) {
            // A surrogate pair is typed as one character.
            if (typed.at(i).isHighSurrogate())
                ++i;
            if (i + 1 < typed.size())
                lengths << i + 1;
        }
        for (qsizetype k = lengths.size() - 1; k >= 0; --k)
            if (const auto earlier = areaHeightFor(
                    labelSize(fromWidgetText(typed.left(lengths[k])), family, points).height()))
                return *earlier;
        return start();
    };
    if (v && *v * 8 != last.height())
        m_areaHeight = before();
    else if (!v)
        m_pendingAreaHeight = before; // the last text leaves the slider where the others put it
    setSegmentText(typed);
}

void EditorSession::setFontFamily(const QString& family) {
    if (!family.isEmpty())
        m_preview.family = family;
    renderText();
}

void EditorSession::setPointSize(int points) {
    m_preview.pointSize = std::clamp(points, kMinPoints, kMaxPoints);
    renderText();
}

void EditorSession::setColourSwitch(int which, int on) {
    m_state.colourSwitches[which] = on != 0 ? 1 : 0;
    renderText();
}

void EditorSession::cycleColourMode() {
    drawPutOffLabel();
    m_state.colours = nextColourMode(m_state.colours);
    const ColourMode mode = colourModeFor(m_state.colours);
    // The text is rendered once, with the last values, when any of them changed.
    bool changed = false;
    for (int s : mode.order) {
        changed = changed || m_state.colourSwitches[s] != mode.values[s];
        m_state.colourSwitches[s] = mode.values[s];
    }
    if (changed)
        renderText();
    else
        emit contentStyleChanged();
}

void EditorSession::renderText() {
    m_labelPutOff = false;
    m_preview.colour = switchesColour(m_state.colourSwitches);
    const TextLabel label = m_labels.render(fromWidgetText(m_shownText), m_preview.family,
                                            m_preview.pointSize, QColor(m_preview.colour));
    m_preview.labelImage = label.image;
    m_preview.labelSize = label.size;
    emit contentStyleChanged();
    fitBox();
}

void EditorSession::fitBox() {
    // A new preset before the start-up label is drawn: the box is fitted when it is.
    if (m_labelPutOff)
        return;
    if (!m_state.gridSizeView) {
        const QSize content = m_preview.contentSize(m_state.pictureShown);
        m_preview.box = content;
        if (const auto v = areaHeightFor(content.height()))
            moveAreaHeight(*v);
    } else {
        m_preview.box = QSize(m_state.cols, m_state.rows);
        moveAreaHeight(m_state.rows / 8);
    }
    updatePreview();
}

void EditorSession::moveAreaHeight(int bytes) {
    // As a slider does: only a real change of its value resizes the box. A box already whole
    // bytes high comes out the same either way, and a value not yet measured stays unmeasured
    // (it is announced, changed or not).
    if (m_pendingAreaHeight && m_preview.box.height() == bytes * 8) {
        m_pendingAreaHeight = {};
        m_areaHeight = bytes;
        emit areaHeightChanged(bytes);
        return;
    }
    if (bytes == areaHeight())
        return;
    m_areaHeight = bytes;
    m_preview.box.setHeight(bytes * 8);
    emit areaHeightChanged(bytes);
}

void EditorSession::setAreaHeight(int bytes) {
    drawPutOffLabel();
    m_pendingAreaHeight = {};
    const bool changed = bytes != m_areaHeight;
    m_areaHeight = bytes;
    m_preview.box.setHeight(bytes * 8);
    if (changed)
        emit areaHeightChanged(bytes);
    updatePreview();
}

void EditorSession::toggleGridSizeView() {
    drawPutOffLabel();
    m_state.gridSizeView = !m_state.gridSizeView;
    fitBox();
}

void EditorSession::updatePreview() {
    drawPutOffLabel();
    // A text change sets the box's height and then its size again: the second time the scene
    // is the same, and a long label is not composed twice.
    const PreviewScene s = m_preview.scene();
    if (m_composedScene && sameScene(*m_composedScene, s) &&
        (m_previewDirty || !m_previewImage.isNull()))
        return;
    m_composedScene = s;
    m_previewDirty = true;
    emit previewChanged();
}

void EditorSession::place(Placement step) {
    drawPutOffLabel();
    static constexpr std::array<QPoint, 4> kArrows = {QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0),
                                                      QPoint(1, 0)};
    const int i = int(step);
    const QPoint move = i < 4 ? kArrows[i] : QPoint();
    const bool scale = step == Placement::Larger || step == Placement::Smaller;
    if (m_preview.labelVisible) {
        m_preview.labelPos += move;
        // A size step moves the font-size slider, which renders, and then renders again: the
        // second time the box keeps the label's own height.
        if (step == Placement::Larger) {
            if (m_preview.pointSize < kMaxPoints)
                setPointSize(m_preview.pointSize + 1);
            renderText();
        }
        if (step == Placement::Smaller && m_preview.pointSize > kMinPoints) {
            setPointSize(m_preview.pointSize - 1);
            renderText();
        }
    }
    if (m_preview.imageVisible) {
        QRectF& r = m_preview.pictureRect;
        r.translate(move);
        // Bounds and steps as the picture control has them: up to 20000 and down to 10 twips.
        if (step == Placement::Larger && r.width() < 20000.0 / 15)
            r.setSize(r.size() + r.size() * 0.05);
        if (step == Placement::Smaller && r.width() > 10.0 / 15)
            r.setSize(r.size() - r.size() * 0.1);
        // The box follows the picture's size as it follows the label's after a size step.
        if (m_state.pictureShown && scale)
            fitBox();
    }
    updatePreview();
}

void EditorSession::openPicture(const QImage& picture) {
    drawPutOffLabel();
    m_openedPicture = picture;
    m_fittedSize = QSize();
    m_preview.picture = applyPictureMode(picture, m_pictureMode);
    m_preview.pictureRect.setSize(picture.size());
    showPicture();
}

void EditorSession::showPicture() {
    drawPutOffLabel();
    m_state.pictureShown = true;
    m_preview.labelVisible = false;
    m_preview.imageVisible = true;
    m_preview.pictureRect.moveTopLeft(QPointF(0, 0));
    m_preview.labelPos = QPoint();
    fitBox(); // the box takes the size of what is shown now
    emit pictureShownChanged(true);
}

void EditorSession::closePicture() {
    drawPutOffLabel();
    m_state.pictureShown = false;
    m_preview.labelVisible = true;
    m_preview.imageVisible = false;
    m_preview.pictureRect.moveTopLeft(QPointF(0, 0));
    m_preview.labelPos = QPoint();
    fitBox();
    emit pictureShownChanged(false);
}

QImage EditorSession::pictureAsPlaced() const {
    return m_fittedSize.isEmpty() ? m_openedPicture : fitPicture(m_openedPicture, m_fittedSize);
}

void EditorSession::setPictureMode(const PictureMode& mode) {
    drawPutOffLabel();
    m_pictureMode = mode;
    // The picture control keeps its place and size; only its dots change.
    if (!m_openedPicture.isNull()) {
        m_preview.picture = applyPictureMode(pictureAsPlaced(), m_pictureMode);
        updatePreview();
    }
}

void EditorSession::fitPictureToGrid() {
    drawPutOffLabel();
    if (!m_state.pictureShown || m_openedPicture.isNull())
        return;
    m_fittedSize = fitSize(m_openedPicture.size(), m_state.rows);
    m_preview.picture = applyPictureMode(pictureAsPlaced(), m_pictureMode);
    // The picture fills the grid from its top-left corner, as a freshly opened one is placed.
    m_preview.pictureRect = QRectF(QPointF(0, 0), QSizeF(m_fittedSize));
    fitBox();
}

} // namespace led
