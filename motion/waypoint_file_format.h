// Waypoint files: the action table's rows as tab-separated text.
//
// One line per row, no header. A line holds the row's fifteen cell texts in
// column order, each followed by one TAB, and ends with a single LF. The text
// is in the system's local 8-bit encoding. A reader takes LF or CRLF line
// ends, skips lines that are blank after trimming, keeps empty fields and
// ignores fields past the fifteenth.
#ifndef WAYPOINT_FILE_FORMAT_H
#define WAYPOINT_FILE_FORMAT_H

#include <QByteArray>
#include <QStringList>
#include <QVector>

#include "motion/action_cells.h"

constexpr int waypoint_field_count = 15;

// The rows a file keeps: every row that has an item in any of its fifteen
// cells, top first, each as fifteen texts (empty for a cell without an item).
QVector<QStringList> waypoint_rows_of(const ActionCells& cells);

// The file's bytes for these rows. A TAB, CR or LF inside a text is written
// as a blank, so no text can break the line and field structure. A row with
// fewer than fifteen texts gets empty fields; texts past fifteen are dropped.
QByteArray write_waypoint_file(const QVector<QStringList>& rows);

// The rows of a file's bytes, one per line that is not blank, each with at
// most fifteen fields (a short line gives fewer).
QVector<QStringList> read_waypoint_file(const QByteArray& bytes);

#endif
