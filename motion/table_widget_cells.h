// The action table's widget seen through ActionCells.
#ifndef TABLE_WIDGET_CELLS_H
#define TABLE_WIDGET_CELLS_H

#include "motion/action_cells.h"

// A forward declaration is enough here, since the class holds a pointer.
class QTableWidget;

class TableWidgetCells : public ActionCells
{
public:
    explicit TableWidgetCells(const QTableWidget* table) : table(table) {}
    int row_count() const override;
    bool has_item(int row, int column) const override;
    QString text(int row, int column) const override;

private:
    // Borrowed, not owned: the widget must outlive this object.
    const QTableWidget* table;
};

#endif
