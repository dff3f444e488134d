// The data a firmware button burns, and where the grid's dots came from, which decides it.
#include "codegen/codetext.h"
#include "core/codelayouts.h"
#include "editor/editorsession.h"

namespace led {

namespace {

// The dots of a grid numbered for another byte orientation, in that numbering.
QString renumbered(int preset, ByteOrientation from, const QString& bits, ByteOrientation to) {
    CellGrid g;
    g.build(preset, from);
    g.lightBits(bits);
    g.renumber(to);
    return g.bits();
}

} // namespace

void EditorSession::setGridSource(GridOrigin origin) {
    m_gridSource = {origin, m_state.preset, m_grid.orientation(), m_grid.bits()};
}

bool EditorSession::gridDrawnOn() const {
    const QString dots = m_grid.bits();
    // Nothing came: every lit dot was drawn.
    if (m_gridSource.origin == GridOrigin::None)
        return dots.contains(QLatin1Char('1'));
    return m_gridSource.preset != m_state.preset ||
           m_gridSource.orientation != m_grid.orientation() || m_gridSource.bits != dots;
}

FirmwareDataChoice EditorSession::firmwareDataChoice(LayoutButton button,
                                                     const ProgressFn& progress) const {
    FirmwareDataChoice c;
    c.origin = m_gridSource.origin;
    c.drawnOn = gridDrawnOn();
    const QString dots = m_grid.bits();
    // An empty grid holds nothing worth burning, and a sampling is made again from the content.
    if (!dots.contains(QLatin1Char('1')) || (c.origin == GridOrigin::Sampled && !c.drawnOn))
        return c;
    if (c.origin == GridOrigin::File || c.origin == GridOrigin::Table)
        c.suggested = FirmwareData::Grid;
    const ByteOrientation o = orientationOf(button);
    // In the grid's own order its data is the code, a long table read in included.
    const QString gridHex =
        rowBytes(m_grid.orientation()) == rowBytes(o)
            ? m_codeHex
            : hexFromBits(renumbered(m_state.preset, m_grid.orientation(), dots, o));
    const std::optional<QString> content = sampleContent(button, progress);
    c.ask = !content || hexFromBits(*content) != gridHex;
    return c;
}

bool EditorSession::takeFirmwareData(LayoutButton button, FirmwareData data,
                                     const ProgressFn& progress) {
    if (data == FirmwareData::Content)
        return chooseLayout(button, progress);
    takeGridData(button);
    return true;
}

void EditorSession::takeGridData(LayoutButton button) {
    recordEdit();
    const ByteOrientation orientation = orientationOf(button);
    m_state.extent = extentOf(button);
    const bool sameOrder = rowBytes(m_grid.orientation()) == rowBytes(orientation);
    m_state.orientation = orientation;
    // In the grid's own order the code is what is shown, a long table read in included.
    if (sameOrder)
        return;
    // The dots where they came from are numbered anew with them: renumbering draws nothing.
    m_gridSource.bits =
        renumbered(m_gridSource.preset, m_gridSource.orientation, m_gridSource.bits, orientation);
    m_gridSource.orientation = orientation;
    m_grid.renumber(orientation);
    setCode(m_grid.bits());
}

} // namespace led
