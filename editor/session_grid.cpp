// The session's grid: presets and layouts, painting, the code, tables, pattern files, and undo
// and redo.
#include "codegen/codetext.h"
#include "core/codelayouts.h"
#include "editor/editorsession.h"
#include "files/codebits.h"
#include "render/capture.h"

namespace led {

void EditorSession::buildGrid() {
    m_state.rows = presetRows(m_state.preset);
    m_state.cols = presetCols(m_state.preset);
    fitBox();
    m_grid.build(m_state.preset, m_state.orientation);
}

void EditorSession::choosePreset(int preset) {
    recordEdit(); // a new preset clears the drawing
    m_state.preset = preset;
    buildGrid();
    setGridSource(GridOrigin::None);
    setCode(m_grid.bits());
}

std::optional<QString> EditorSession::sampleContent(LayoutButton button,
                                                    const ProgressFn& progress) const {
    drawPutOffLabel();
    const PreviewScene scene = m_preview.scene();
    const CodeLayout layout{rowBytes(orientationOf(button)), extentOf(button) == Extent::Whole,
                            m_state.rows, m_state.cols};
    // The window composed the box to show it; otherwise only the rows that are sampled.
    QImage cut;
    const QImage* image = &m_previewImage;
    if (m_previewDirty) {
        PreviewScene top = scene;
        top.box.setHeight(std::min(scene.box.height(), layout.rows));
        cut = composePreview(top);
        image = &cut;
    }
    if (image->isNull() && !scene.box.isEmpty())
        return std::nullopt; // out of memory
    return capture(scene, layout, progress, image);
}

bool EditorSession::chooseLayout(LayoutButton button, const ProgressFn& progress) {
    const std::optional<QString> bits = sampleContent(button, progress);
    if (!bits)
        return false; // nothing changes
    recordEdit();
    m_state.orientation = orientationOf(button);
    m_state.extent = extentOf(button);
    buildGrid();
    m_grid.paintBits(*bits);
    setGridSource(GridOrigin::Sampled);
    setCode(*bits);
    return true;
}

void EditorSession::invert() {
    recordEdit();
    m_grid.invert();
    setCode(m_grid.bits());
}

void EditorSession::setCode(const QString& bits) {
    m_codeHex = hexFromBits(bits);
    m_codeIsC51 = false;
    refreshCodeText();
    emit gridChanged();
    emit codeChanged();
}

void EditorSession::refreshCodeText() {
    // The export options shape only the text; the hex string keeps the display's own bytes.
    m_codeText = formattedCodeText(m_codeHex, m_codeFormat);
    if (m_codeIsC51)
        m_codeText = formattedC51(m_codeText, m_codeFormat);
}

// Painting: each change of a cell makes the code again, so it never lags behind the grid.

void EditorSession::pressCell(int i) {
    recordEdit();
    // A double-click on this cell continues this press: one step for both.
    m_pressedCell = i;
    if (led::pressCell(m_grid, m_state.paint, i, penColour()))
        setCode(m_grid.bits());
}

void EditorSession::doubleClickCell(int i) {
    // A double-click is two clicks on one cell. Quick clicks on two neighbouring cells are
    // reported as one too: the second is a click of its own on its cell.
    if (m_pressedCell != i) {
        pressCell(i);
        return;
    }
    // The continuous painting that the double-click starts belongs to the press's step.
    m_pressedCell = -1;
    if (led::doubleClickCell(m_grid, m_state.paint, i, penColour()))
        setCode(m_grid.bits());
}

void EditorSession::moveOverCell(int i) {
    if (led::moveOverCell(m_grid, m_state.paint, i))
        setCode(m_grid.bits());
}

// The code text.

void EditorSession::setCodeFormat(const CodeFormat& format) {
    m_codeFormat = format;
    if (!isValidArrayName(m_codeFormat.arrayName))
        m_codeFormat.arrayName = QStringLiteral("tab");
    m_codeFormat.bytesPerLine =
        std::clamp(m_codeFormat.bytesPerLine, 1, CodeFormat::kMaxBytesPerLine);
    refreshCodeText();
    emit codeChanged();
}

void EditorSession::showAssembly() {
    setCode(m_grid.bits());
}

void EditorSession::showC51() {
    m_codeText = formattedC51(m_codeText, m_codeFormat);
    m_codeIsC51 = isC51Table(m_codeText);
    emit codeChanged();
}

TableRead EditorSession::readTable(const QString& text, const QString& array) {
    TableRead read = led::readTable(text, array);
    if (!read.ok())
        return read;
    // The bytes were written under the export options: undo them to get the display's bytes.
    takeDots(tableBits(read.bytes, m_codeFormat), m_state.preset, m_state.orientation);
    return read;
}

void EditorSession::takeDots(const QString& bits, int preset, ByteOrientation orientation) {
    drawPutOffLabel();
    recordEdit();
    if (preset != m_state.preset) {
        m_state.preset = preset;
        m_state.rows = presetRows(preset);
        m_state.cols = presetCols(preset);
        fitBox();
    }
    m_state.orientation = orientation;
    const int cells = m_state.rows * m_state.cols;
    m_grid.build(m_state.preset, m_state.orientation);
    m_grid.lightBits(bits.left(cells));
    setGridSource(GridOrigin::Table);
    // More dots than the grid holds keep all their bytes in the code, as a sampling does;
    // fewer fill the grid's first cells and the code is the grid's.
    setCode(bits.size() > cells ? bits : m_grid.bits());
}

void EditorSession::showUnreadText(const QString& text) {
    m_codeText = text;
    m_codeIsC51 = false;
    emit codeChanged();
}

// Pattern files.

void EditorSession::openPattern(const PatternRecord& record, const QString& path) {
    m_state.filename = path;
    for (int i = 0; i < kSegments; ++i)
        m_state.segmentTexts[i] = record.segmentTexts[i];
    // The orientation first, so the cells are numbered as when the file was saved.
    m_state.orientation = static_cast<ByteOrientation>(record.layout);
    chooseSegment(0);
    choosePreset(record.preset);
    m_grid.lightBits(bitsFromCodeText(record.codeText));
    setGridSource(GridOrigin::File);
    setCode(m_grid.bits());
    markSaved();
    // Another pattern: the steps of the last one do not apply to it.
    m_history.clear();
    emit historyChanged();
}

PatternRecord EditorSession::patternRecord() const {
    PatternRecord r;
    r.preset = m_state.preset;
    // Files keep the display's own bytes in the usual form, whatever the export options.
    r.codeText = dbTextFromHex(m_codeHex);
    for (int i = 0; i < kSegments; ++i)
        r.segmentTexts[i] = m_state.segmentTexts[i];
    r.layout = static_cast<int>(m_state.orientation);
    return r;
}

PatternRecord EditorSession::work() const {
    PatternRecord r = patternRecord();
    r.codeText = m_grid.bits();
    return r;
}

void EditorSession::markSaved() {
    m_savedWork = work();
}

bool EditorSession::workChangedSinceSave() const {
    return !m_savedWork || work() != *m_savedWork;
}

void EditorSession::setFilename(const QString& path) {
    m_state.filename = path;
}

// Edit history.

GridSnapshot EditorSession::snapshot() const {
    GridSnapshot s;
    s.preset = m_state.preset;
    s.orientation = m_grid.orientation();
    s.extent = m_state.extent;
    for (int i = 0; i < CellGrid::kCellCount && m_grid.visible(i); ++i)
        s.colours << m_grid.colour(i);
    s.codeHex = m_codeHex;
    s.codeIsTable = m_codeIsC51;
    s.source = m_gridSource;
    return s;
}

void EditorSession::restore(const GridSnapshot& s) {
    drawPutOffLabel();
    if (s.preset != m_state.preset) {
        m_state.preset = s.preset;
        m_state.rows = presetRows(s.preset);
        m_state.cols = presetCols(s.preset);
        fitBox();
    }
    m_state.orientation = s.orientation;
    m_state.extent = s.extent;
    m_grid.build(s.preset, s.orientation);
    for (int i = 0; i < s.colours.size(); ++i)
        m_grid.setColour(i, s.colours[i]);
    // The code text as it was, in today's export format.
    m_codeHex = s.codeHex;
    m_codeIsC51 = s.codeIsTable;
    m_gridSource = s.source;
    refreshCodeText();
    emit gridChanged();
    emit codeChanged();
}

void EditorSession::recordEdit() {
    m_pressedCell = -1;
    GridSnapshot now = snapshot();
    m_history.dropUnseen(now);
    m_history.record(std::move(now));
    emit historyChanged();
}

bool EditorSession::undo() {
    m_pressedCell = -1;
    GridSnapshot now = snapshot();
    m_history.dropUnseen(now);
    const auto s = m_history.undo(std::move(now));
    if (s)
        restore(*s);
    emit historyChanged();
    return s.has_value();
}

bool EditorSession::redo() {
    m_pressedCell = -1;
    GridSnapshot now = snapshot();
    m_history.dropUnseen(now);
    const auto s = m_history.redo(std::move(now));
    if (s)
        restore(*s);
    emit historyChanged();
    return s.has_value();
}

} // namespace led
