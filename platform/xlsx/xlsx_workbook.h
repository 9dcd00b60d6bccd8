// A one-sheet .xlsx workbook kept in memory and written in one go.
//
// Cells are set by reference ("BQ1") or by row and column (both 1-based,
// column 1 = A); writing a cell again replaces its value. A text value
// becomes a text cell, a number (integer or floating) a number cell, and an
// invalid value clears the cell. Nothing touches the disk until saveAs(),
// which hands every cell, row by row, to libxlsxwriter under the default
// worksheet name and format.
#ifndef XLSX_WORKBOOK_H
#define XLSX_WORKBOOK_H

#include <QString>
#include <QVariant>

#include <map>
#include <vector>

class XlsxWorkbook
{
public:
    // The sheet's size in Office Open XML.
    static constexpr int max_rows = 1048576;
    static constexpr int max_columns = 16384;

    XlsxWorkbook() = default;

    // False (and nothing written) for a bad reference, a cell outside the
    // sheet or a value that is neither text nor a number.
    bool write(const QString& cell_reference, const QVariant& value);
    bool write(int row, int column, const QVariant& value);

    // Writes the workbook to `path`, replacing a file of that name. True when
    // the whole file was written. The cells stay as they are either way.
    bool saveAs(const QString& path) const;

    // Highest row holding a cell, 0 when the sheet is empty.
    int last_row() const;
    bool is_empty() const { return rows_.empty(); }

    // "A1" -> row 1, column 1; "BQ1" -> 1, 69. Letters A..Z, upper or lower
    // case, then a row number without a leading zero, nothing else.
    static bool parse_cell_reference(const QString& reference, int* row, int* column);

private:
    struct Cell {
        enum Kind : unsigned char { Empty, Number, Text };
        Kind kind = Empty;
        double number = 0;
        QString text;
    };
    using Row = std::vector<Cell>;  // index = column - 1

    std::map<int, Row> rows_;  // by row number
};

#endif
