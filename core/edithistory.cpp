#include "core/edithistory.h"
#include "core/colour.h"

namespace led {

namespace {
void push(std::deque<GridSnapshot>& d, GridSnapshot s) {
    d.push_back(std::move(s));
    while (int(d.size()) > EditHistory::kDepth)
        d.pop_front();
}
} // namespace

bool looksSame(const GridSnapshot& a, const GridSnapshot& b) {
    if (a.preset != b.preset || a.orientation != b.orientation || a.extent != b.extent ||
        a.codeHex != b.codeHex || a.codeIsTable != b.codeIsTable ||
        a.colours.size() != b.colours.size())
        return false;
    const auto dark = [](int c) { return c == kBlack ? kUnlit : c; };
    for (qsizetype i = 0; i < a.colours.size(); ++i)
        if (dark(a.colours[i]) != dark(b.colours[i]))
            return false;
    return true;
}

void EditHistory::record(GridSnapshot before) {
    push(m_undo, std::move(before));
    m_redoBeforeLast = std::move(m_redo);
    m_redo.clear();
}

void EditHistory::dropUnseen(const GridSnapshot& now) {
    if (m_undo.empty() || !looksSame(m_undo.back(), now))
        return;
    m_undo.pop_back();
    if (m_redo.empty())
        m_redo = std::move(m_redoBeforeLast);
    m_redoBeforeLast.clear();
}

std::optional<GridSnapshot> EditHistory::undo(GridSnapshot current) {
    m_redoBeforeLast.clear();
    if (m_undo.empty())
        return std::nullopt;
    GridSnapshot s = std::move(m_undo.back());
    m_undo.pop_back();
    push(m_redo, std::move(current));
    return s;
}

std::optional<GridSnapshot> EditHistory::redo(GridSnapshot current) {
    m_redoBeforeLast.clear();
    if (m_redo.empty())
        return std::nullopt;
    GridSnapshot s = std::move(m_redo.back());
    m_redo.pop_back();
    push(m_undo, std::move(current));
    return s;
}

void EditHistory::clear() {
    m_redoBeforeLast.clear();
    m_undo.clear();
    m_redo.clear();
}

} // namespace led
