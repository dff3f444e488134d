#pragma once
// The dot grid: one painted widget for all 4097 cells. Reports press,
// double-click and pointer movement with the cell index.
#include "core/cellgrid.h"
#include <QWidget>
#include <array>
#include <optional>

namespace led {

class GridWidget : public QWidget {
    Q_OBJECT
  public:
    explicit GridWidget(const CellGrid& grid, QWidget* parent = nullptr);
    // Pixel rectangle of cell i (for tests and tooltips).
    QRect cellRect(int i) const;
    // Schedules a repaint of the cells that changed since the last call: one painted cell
    // repaints that cell only, a new grid the whole widget.
    void refresh();

  signals:
    void cellPressed(int index);
    void cellDoubleClicked(int index);
    void cellMoved(int index);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    bool event(QEvent*) override;

  private:
    int cellAt(const QPointF& px) const;
    QRect pixelRect(int i) const;
    const CellGrid& m_grid;
    // The cells as last scheduled, and the grid they were numbered in.
    std::array<Cell, CellGrid::kCellCount> m_shown{};
    int m_shownRows = -1, m_shownCols = -1;
    std::optional<ByteOrientation> m_shownOrientation;
    int m_captured = -1; // cell where the held button was pressed
    bool m_held = false;
};

} // namespace led
