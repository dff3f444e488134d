#pragma once
// Undo and redo of grid edits: every step keeps the grid as it was, with the code texts that
// went with it (after a sampling they hold the whole content, not only the grid).
#include "core/codelayouts.h"
#include "core/gridsource.h"
#include <QList>
#include <QString>
#include <deque>
#include <optional>

namespace led {

struct GridSnapshot {
    int preset = 0;
    ByteOrientation orientation = ByteOrientation::Columns; // the cells' numbering
    Extent extent = Extent::Frame;
    QList<int> colours; // the visible cells, from cell 0
    QString codeHex;
    bool codeIsTable = false; // the code box showed the C51 table
    GridSource source;        // where the dots came from
    bool operator==(const GridSnapshot&) const = default;
};

// The same grid to the eye: black (0, as sampling leaves unlit dots) and unlit (65536) look
// alike; everything else, the code included, must be equal.
bool looksSame(const GridSnapshot& a, const GridSnapshot& b);

class EditHistory {
  public:
    static constexpr int kDepth = 200; // steps kept; the oldest go first

    // Call before an edit with the state it is about to change. Clears what could be redone.
    void record(GridSnapshot before);
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // Given the state now, returns the one to go back (or forward) to.
    std::optional<GridSnapshot> undo(GridSnapshot current);
    std::optional<GridSnapshot> redo(GridSnapshot current);
    // Drops the last step when it left the grid looking as now (an erasing stroke ended on an
    // unlit cell, say), and gives back what could be redone before it: every step that undo
    // or redo takes changes something the user sees.
    void dropUnseen(const GridSnapshot& now);
    void clear();
    int undoSteps() const { return int(m_undo.size()); }

  private:
    std::deque<GridSnapshot> m_undo, m_redo;
    std::deque<GridSnapshot> m_redoBeforeLast; // m_redo as the last record found it
};

} // namespace led
