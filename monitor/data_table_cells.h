// Where each of the 68 snapshot values lands in the data table, and what the
// cell shows. Rows 0..7 are by finger (columns thumb, index, middle, ring,
// little), rows 8..13 by motor (column k = motor k+1 in the even rows, motor
// k+7 in the odd ones).
#ifndef DATA_TABLE_CELLS_H
#define DATA_TABLE_CELLS_H

#include <QString>
#include <QVector>

struct DataTableCell {
    int row;
    int column;
    int value;
};

// The cells written from `values` (the layout of read_data_values()). A value
// the vector does not hold is not written: its cell is left out.
QVector<DataTableCell> data_table_cells(const QVector<int>& values);

// The value as a decimal integer ("-1" for the no-value mark).
QString data_table_cell_text(int value);

#endif
