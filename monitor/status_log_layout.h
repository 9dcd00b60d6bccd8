// What a status-log workbook holds and what it is called: the 69 header
// texts of row 1, the time text of a data row, the dated file name, and the
// free name a save uses so that it never replaces a file already written.
#ifndef STATUS_LOG_LAYOUT_H
#define STATUS_LOG_LAYOUT_H

#include <QDateTime>
#include <QDir>
#include <QString>
#include <QStringList>

namespace status_log {

// Columns: time, 12 temperatures, 12 torques, 12 currents, 12 error codes,
// then the five fingertip quads thumb..little.
constexpr int column_count = 69;
constexpr int first_data_row = 2;
// Length of the snapshot the window sends, and its sections.
constexpr int snapshot_length = 80;
constexpr int snapshot_temperature = 12;
constexpr int snapshot_error = 24;
constexpr int snapshot_current = 36;
constexpr int snapshot_fingertips = 48;
constexpr int snapshot_torque = 68;

// "Time", "Temperature_motor_1" .. "little_tangential_force_direction".
const QStringList& header_texts();
// "A1" .. "BQ1".
const QStringList& header_cells();

// "yyyy-MM-dd HH:mm:ss.zzz" of local time.
QString time_text(const QDateTime& time);
// "data_yyyyMMdd_HHmmss.xlsx".
QString file_name(const QDateTime& time);
// The file name in `folder`; when a file of that name is there already,
// "_1", "_2", ... goes before ".xlsx", the first that is free.
QString free_file_path(const QDir& folder, const QDateTime& time);

} // namespace status_log

#endif
