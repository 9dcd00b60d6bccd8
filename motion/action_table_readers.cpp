/*
 * Turns the text of action cells into integers for the playback, by row, by column or for the
 * whole table. The goal row and column readers test for gaps before parsing, so a gap and a
 * non-number get different notes. Rows are 0-based in the parameters and 1-based in the notes.
 * Whether a number lies in the position range is left to the caller.
 */
#include "motion/action_table_readers.h"

// Takes decimal digits with an optional sign and surrounding blanks; 0x10, a lone blank or a
// number beyond int fails, and *value then keeps its old content.
bool read_cell_number(const QString& text, int* value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok)
        *value = v;
    return ok;
}

bool goal_row_has_empty_cell(const ActionCells& cells, int row)
{
    for (int column = 0; column < action_goal_columns; ++column)
        if (cells.is_empty(row, column))
            return true;
    return false;
}

namespace {

// Appends the row's twelve goals; false (and the note) at the first cell
// that is no number.
bool append_goal_row(const ActionCells& cells, int row, ReaderResult* result)
{
    for (int column = 0; column < action_goal_columns; ++column) {
        int value = 0;
        if (!read_cell_number(cells.text(row, column), &value)) {
            // Goals of earlier rows go too, so the caller gets no part of a table to play.
            result->values.clear();
            result->notes.append({ReaderNote::not_a_number, row + 1});
            return false;
        }
        result->values.append(value);
    }
    return true;
}

ReaderResult refused(ReaderNote::Kind kind, int row)
{
    ReaderResult result;
    result.notes.append({kind, row});
    return result;
}

} // namespace

ReaderResult read_goal_row(const ActionCells& cells, int row)
{
    if (goal_row_has_empty_cell(cells, row))
        return refused(ReaderNote::empty_cell, row + 1);
    ReaderResult result;
    append_goal_row(cells, row, &result);
    return result;
}

ReaderResult read_goal_rows(const ActionCells& cells)
{
    const int rows = cells.row_count();
    if (rows < 1)
        return {};

    // Every twelfth empty goal cell, wherever it lies, counts as one empty
    // row at the bottom: the read succeeds exactly when the complete rows are
    // the top ones and the rest are wholly empty.
    int empty = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < action_goal_columns; ++column)
            empty += cells.is_empty(row, column) ? 1 : 0;
    // With 10 rows and three complete ones, 84 cells are empty and 10 - 84 / 12 = 3 rows are read.
    // One stray goal in the fourth makes it 83 / 12 = 6, so four rows are visited and the fourth
    // is refused.
    const int to_read = rows - empty / action_goal_columns;

    ReaderResult result;
    for (int row = 0; row < to_read; ++row) {
        if (goal_row_has_empty_cell(cells, row))
            return refused(ReaderNote::empty_cell, row + 1);
        if (!append_goal_row(cells, row, &result))
            return result;
    }
    return result;
}

ReaderResult read_motor_row(const ActionCells& cells, int row, const std::array<bool, 12>& checked)
{
    ReaderResult result;
    result.values = QVector<int>(action_goal_columns, -1);
    // One empty cell among the checked motors leaves all twelve values at -1, without a note.
    for (int column = 0; column < action_goal_columns; ++column)
        if (checked[size_t(column)] && cells.is_empty(row, column))
            return result;

    for (int column = 0; column < action_goal_columns; ++column) {
        if (!cells.has_item(row, column))
            continue;
        int value = 0;
        if (read_cell_number(cells.text(row, column), &value))
            result.values[column] = value;
        else
            result.notes.append({ReaderNote::not_a_number, row + 1});
    }
    return result;
}

ReaderResult read_goal_column(const ActionCells& cells, int column)
{
    const int rows = cells.row_count();
    if (rows < 1)
        return {};

    int end = 0; // one past the last collected row
    while (end < rows) {
        if (cells.has_item(end, column)) {
            if (cells.text(end, column).isEmpty())
                return refused(ReaderNote::row_empty, end + 1);
            ++end;
            continue;
        }
        if (end == 0)
            return refused(ReaderNote::row_missing, 1);
        // A missing cell ends the column unless a filled cell follows it.
        if (cells.has_item(end + 1, column) && !cells.text(end + 1, column).isEmpty())
            return refused(ReaderNote::row_missing, end + 1);
        // On the last row end + 1 lies outside the table, where has_item() is false, so the column
        // simply ends. Filled rows 1 to 3 with rows 4 and 5 missing give three values, whatever
        // row 6 holds.
        break;
    }

    ReaderResult result;
    for (int row = 0; row < end; ++row) {
        int value = 0;
        if (!read_cell_number(cells.text(row, column), &value))
            return refused(ReaderNote::not_a_number, row + 1);
        result.values.append(value);
    }
    return result;
}
