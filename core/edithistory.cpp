#include "core/edithistory.h"

namespace led {

namespace {
void push(std::deque<GridSnapshot>& d, GridSnapshot s) {
    d.push_back(std::move(s));
    while (int(d.size()) > EditHistory::kDepth)
        d.pop_front();
}
} // namespace

void EditHistory::record(GridSnapshot before) {
    push(m_undo, std::move(before));
    m_redo.clear();
}

std::optional<GridSnapshot> EditHistory::undo(GridSnapshot current) {
    if (m_undo.empty())
        return std::nullopt;
    GridSnapshot s = std::move(m_undo.back());
    m_undo.pop_back();
    push(m_redo, std::move(current));
    return s;
}

std::optional<GridSnapshot> EditHistory::redo(GridSnapshot current) {
    if (m_redo.empty())
        return std::nullopt;
    GridSnapshot s = std::move(m_redo.back());
    m_redo.pop_back();
    push(m_undo, std::move(current));
    return s;
}

void EditHistory::clear() {
    m_undo.clear();
    m_redo.clear();
}

} // namespace led
