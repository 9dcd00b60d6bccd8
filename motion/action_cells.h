// A read-only view of the action table's cells, as the readers and the
// waypoint file see them: a cell either has no item or has an item with a
// text (which may be empty).
#ifndef ACTION_CELLS_H
#define ACTION_CELLS_H

#include <QString>

class ActionCells
{
public:
    virtual ~ActionCells() = default;
    virtual int row_count() const = 0;
    // False also for a row or column outside the table.
    virtual bool has_item(int row, int column) const = 0;
    // The cell's text; empty for a cell without an item.
    virtual QString text(int row, int column) const = 0;

    // No item, or an item whose text is empty. Blanks are not empty.
    bool is_empty(int row, int column) const { return !has_item(row, column) || text(row, column).isEmpty(); }
};

#endif
