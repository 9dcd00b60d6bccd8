// Zero calibration of single motors from the action table's calibration layout.
#ifndef ZERO_CALIBRATION_H
#define ZERO_CALIBRATION_H

class QTableWidget;

// True when the cell has no item or its text is empty; a text of spaces is
// not empty. A cell outside the table has no item.
bool is_table_cell_empty(QTableWidget* table, int row, int column);

#endif
