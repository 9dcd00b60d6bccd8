/*
 * Turns table cells into tab-separated bytes and back. Saving passes the result of
 * waypoint_rows_of to write_waypoint_file; loading takes its rows from read_waypoint_file. The
 * functions share no state, only the field count and the separators.
 */
#include "motion/waypoint_file_format.h"

QVector<QStringList> waypoint_rows_of(const ActionCells& cells)
{
    QVector<QStringList> rows;
    for (int row = 0; row < cells.row_count(); ++row) {
        bool kept = false;
        // The search ends at the first item; an item with empty text also keeps its row.
        for (int column = 0; column < waypoint_field_count && !kept; ++column)
            kept = cells.has_item(row, column);
        if (!kept)
            continue;
        QStringList fields;
        fields.reserve(waypoint_field_count);
        for (int column = 0; column < waypoint_field_count; ++column)
            fields << cells.text(row, column);
        rows << fields;
    }
    return rows;
}

QByteArray write_waypoint_file(const QVector<QStringList>& rows)
{
    QByteArray bytes;
    for (const QStringList& fields : rows) {
        for (int column = 0; column < waypoint_field_count; ++column) {
            QString text = column < fields.size() ? fields.at(column) : QString();
            for (QChar& c : text)
                if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                    c = QLatin1Char(' ');
            bytes += text.toLocal8Bit();
            bytes += '\t';
        }
        bytes += '\n';
    }
    return bytes;
}

QVector<QStringList> read_waypoint_file(const QByteArray& bytes)
{
    QVector<QStringList> rows;
    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // Only the CR right before the LF goes: in "a\t\r\n" end is 3 and line_end 2, which leaves
        // "a\t".
        int line_end = end;
        if (line_end > start && bytes.at(line_end - 1) == '\r')
            --line_end;
        const QString line = QString::fromLocal8Bit(bytes.constData() + start, line_end - start);
        start = end + 1;

        if (line.trimmed().isEmpty())
            continue;
        // A line written above ends in a TAB, so it splits into sixteen fields; the cut below
        // removes the empty last one.
        QStringList fields = line.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
        if (fields.size() > waypoint_field_count)
            fields.erase(fields.begin() + waypoint_field_count, fields.end());
        rows << fields;
    }
    return rows;
}
