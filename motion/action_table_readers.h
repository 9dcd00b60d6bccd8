// Turning the action table's cells into goals before anything is played.
//
// Each reader returns the values it could read and the notes the operator is
// to be told, in the order they are to be shown. The readers do not check the
// goal range; the players do.
#ifndef ACTION_TABLE_READERS_H
#define ACTION_TABLE_READERS_H

#include <QString>
#include <QVector>

#include <array>

#include "motion/action_cells.h"

// Columns 0..11 carry the twelve goals of a row.
constexpr int action_goal_columns = 12;

struct ReaderNote {
    enum Kind {
        empty_cell,   // a row to be read has an empty goal cell
        not_a_number, // a cell fails the number test
        row_missing,  // the column reader found no item at `row`
        row_empty,    // the column reader found an item with empty text at `row`
    };
    Kind kind;
    int row; // 1-based, as the row headers show it; 0 where no row is named
};

struct ReaderResult {
    QVector<int> values;
    QVector<ReaderNote> notes;
};

// The number test: the text as a decimal integer (surrounding blanks allowed,
// a sign allowed); false when it is not one.
bool read_cell_number(const QString& text, int* value);

// True when one of the row's goal cells is empty (also for a row that does not exist).
bool goal_row_has_empty_cell(const ActionCells& cells, int row);

// Joint mode, one row: twelve values, or none and one note.
ReaderResult read_goal_row(const ActionCells& cells, int row);

// Joint mode, the whole table from the top: 12 values per row, or none and
// one note. A table without goals gives nothing and no note.
ReaderResult read_goal_rows(const ActionCells& cells);

// Single-motor mode, one row: always twelve values, -1 where there is none.
// An empty cell of a checked motor gives all -1 and no note; every other cell
// with an item that fails the number test gives -1 and one note.
ReaderResult read_motor_row(const ActionCells& cells, int row, const std::array<bool, 12>& checked);

// Single-motor mode, the unbroken run of filled cells of `column` from the
// top row down; none and one note when the column has a gap, an empty item
// or a text that is no number.
ReaderResult read_goal_column(const ActionCells& cells, int column);

#endif
