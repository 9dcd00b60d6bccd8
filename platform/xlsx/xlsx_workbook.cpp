/*
 * Keeps the cells in a map of rows, each a vector reaching to the furthest column written, so
 * unwritten cells to the left exist as Empty. Both write overloads end in the row and column one,
 * which checks the range before it touches the map. Clearing the last cell of a row drops the row,
 * and last_row() relies on that. saveAs() walks the map in row order and passes over Empty cells.
 */
#include "platform/xlsx/xlsx_workbook.h"

#include <QFile>

#include <xlsxwriter.h>

// The outputs are set only on success, so a caller's row and column survive a refused reference.
bool XlsxWorkbook::parse_cell_reference(const QString& reference, int* row, int* column)
{
    int i = 0;
    const int n = reference.size();
    qint64 col = 0;
    while (i < n) {
        const QChar c = reference[i];
        const char l = c.toLatin1();
        int letter = 0;
        if (l >= 'A' && l <= 'Z')
            letter = l - 'A' + 1;
        else if (l >= 'a' && l <= 'z')
            letter = l - 'a' + 1;
        else
            break;
        // Base 26 with digits 1 to 26: "BQ" gives 2, then 2 * 26 + 17 = 69. The limit is tested
        // after each letter, so a long run of letters cannot overflow.
        col = col * 26 + letter;
        if (col > max_columns)
            return false;
        ++i;
    }
    // Refuses a reference without letters, one without digits, and a leading zero, which also
    // rules out row 0.
    if (i == 0 || i == n || reference[i] == QLatin1Char('0'))
        return false;
    qint64 r = 0;
    for (; i < n; ++i) {
        const char d = reference[i].toLatin1();
        if (d < '0' || d > '9')
            return false;
        r = r * 10 + (d - '0');
        if (r > max_rows)
            return false;
    }
    *row = int(r);
    *column = int(col);
    return true;
}

bool XlsxWorkbook::write(const QString& cell_reference, const QVariant& value)
{
    int row = 0, column = 0;
    return parse_cell_reference(cell_reference, &row, &column) && write(row, column, value);
}

bool XlsxWorkbook::write(int row, int column, const QVariant& value)
{
    if (row < 1 || row > max_rows || column < 1 || column > max_columns)
        return false;

    Cell cell;
    switch (value.userType()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::QString:
        cell.kind = Cell::Text;
        cell.text = value.toString();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        cell.kind = Cell::Number;
        cell.number = value.toDouble();
        break;
    default:
        return false;
    }

    // An invalid value never creates a row: it only resets a cell that already exists, and counts
    // as success.
    if (cell.kind == Cell::Empty) {
        auto it = rows_.find(row);
        if (it != rows_.end() && size_t(column) <= it->second.size()) {
            it->second[size_t(column - 1)] = Cell();
            // A row left with no cell goes, so last_row() stays true.
            bool any = false;
            for (const Cell& c : it->second)
                any = any || c.kind != Cell::Empty;
            if (!any)
                rows_.erase(it);
        }
        return true;
    }
    // Creates the row if missing; the cell stored below is not Empty, so no blank row stays
    // behind.
    Row& cells = rows_[row];
    // Column 17 in a new row reserves (17 + 15) / 16 * 16 = 32 cells.
    if (cells.size() < size_t(column)) {
        // Rows fill left to right: grow in steps of 16 columns, not by doubling.
        if (cells.capacity() < size_t(column))
            cells.reserve((size_t(column) + 15) / 16 * 16);
        cells.resize(size_t(column));
    }
    cells[size_t(column - 1)] = std::move(cell);
    return true;
}

int XlsxWorkbook::last_row() const
{
    return rows_.empty() ? 0 : rows_.rbegin()->first;
}

bool XlsxWorkbook::saveAs(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QByteArray file_name = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file_name.constData());
    if (!workbook)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    bool written = sheet != nullptr;
    // The first failed cell ends both loops, yet the workbook is still closed below.
    for (auto it = rows_.begin(); written && it != rows_.end(); ++it) {
        const auto row = lxw_row_t(it->first - 1);
        const Row& cells = it->second;
        for (size_t c = 0; written && c < cells.size(); ++c) {
            const Cell& cell = cells[c];
            lxw_error error = LXW_NO_ERROR;
            if (cell.kind == Cell::Number)
                error = worksheet_write_number(sheet, row, lxw_col_t(c), cell.number, nullptr);
            else if (cell.kind == Cell::Text)
                error = worksheet_write_string(sheet, row, lxw_col_t(c), cell.text.toUtf8().constData(), nullptr);
            written = error == LXW_NO_ERROR;
        }
    }
    // workbook_close frees the workbook whatever happened, and reports
    // whether the file was made.
    const bool closed = workbook_close(workbook) == LXW_NO_ERROR;
    return written && closed;
}
