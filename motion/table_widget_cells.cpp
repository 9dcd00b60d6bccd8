/*
 * Answers cell queries straight from the live table widget, caching nothing.
 */
#include "motion/table_widget_cells.h"

#include <QTableWidget>

int TableWidgetCells::row_count() const
{
    return table->rowCount();
}

bool TableWidgetCells::has_item(int row, int column) const
{
    return table->item(row, column) != nullptr;
}

QString TableWidgetCells::text(int row, int column) const
{
    // A cell never filled has no item.
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}
