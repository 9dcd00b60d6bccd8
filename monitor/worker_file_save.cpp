/*
 * Keeps the latest status snapshot in the log buffers and turns it into rows of a workbook that
 * stays in memory until a save. get_data_slot() only overwrites the buffers and write_slot()
 * copies them at its own pace, so a tick without a new snapshot repeats the old values. document
 * and row belong together: a successful save renews both, a failed one keeps both. Nothing here
 * locks, so the slots must run one after another on one thread.
 */
#include "monitor/worker_file_save.h"

#include <QDateTime>
#include <QThread>

#include "app/debug_log.h"
#include "monitor/status_log_layout.h"
#include "platform/xlsx/xlsx_workbook.h"

namespace {
// Until the first snapshot: the mark for a value not received.
constexpr int placeholder = -1;

}

// The buffers get their full length here because get_data_slot() and the row writers index them
// without resizing. A row written before the first snapshot shows -1 in its value columns.
Worker_file_save::Worker_file_save(QObject* parent)
    : QObject(parent),
      log_torque(12, placeholder),
      log_temperature(12, placeholder),
      log_current(12, placeholder),
      log_thumb_sensor_data(4, placeholder),
      log_index_sensor_data(4, placeholder),
      log_middle_sensor_data(4, placeholder),
      log_ring_sensor_data(4, placeholder),
      log_little_sensor_data(4, placeholder),
      document(std::make_unique<XlsxWorkbook>())
{
    for (QVector<int>& error : log_motor_error)
        error = QVector<int>(1, placeholder);
}

// Nothing is saved on deletion.
Worker_file_save::~Worker_file_save() = default;

void Worker_file_save::write_xlsx_header_row()
{
    const QStringList& cells = status_log::header_cells();
    const QStringList& texts = status_log::header_texts();
    for (int i = 0; i < cells.size(); ++i)
        document->write(cells[i], texts[i]);
}

// The sections adjoin without gaps: time in column 1, temperature 2 to 13, torque 14 to 25,
// current 26 to 37, errors 38 to 49, fingertips 50 to 69. Widening one means shifting those after
// it.
void Worker_file_save::write_excel_row(int row)
{
    document->write(row, 1, status_log::time_text(QDateTime::currentDateTime()));
    write_excel_temperature(row);
    write_excel_torque(row);
    write_excel_current(row);
    write_excel_error(row);
    write_excel_sensor(row);
}

void Worker_file_save::write_excel_temperature(int row)
{
    for (int k = 0; k < 12; ++k)
        document->write(row, 2 + k, log_temperature[k]);
}

void Worker_file_save::write_excel_torque(int row)
{
    for (int k = 0; k < 12; ++k)
        document->write(row, 14 + k, log_torque[k]);
}

void Worker_file_save::write_excel_current(int row)
{
    for (int k = 0; k < 12; ++k)
        document->write(row, 26 + k, log_current[k]);
}

void Worker_file_save::write_excel_error(int row)
{
    for (int k = 0; k < 12; ++k)
        document->write(row, 38 + k, log_motor_error[k][0]);
}

void Worker_file_save::write_excel_sensor(int row)
{
    const QVector<int>* quads[5] = {&log_thumb_sensor_data, &log_index_sensor_data, &log_middle_sensor_data,
                                    &log_ring_sensor_data, &log_little_sensor_data};
    // Four columns per finger: the ring finger is f = 3, so its last value, i = 3, goes to column
    // 50 + 12 + 3 = 65.
    for (int f = 0; f < 5; ++f)
        for (int i = 0; i < 4; ++i)
            document->write(row, 50 + 4 * f + i, (*quads[f])[i]);
}

bool Worker_file_save::save_xlsx_as(const QString& name)
{
    // A document that began while no header refresh ran has its header too.
    write_xlsx_header_row();
    if (!document->saveAs(name)) {
        qCWarning(velkLog) << "status log: could not write" << name << "- its rows are kept for the next save";
        emit save_false();
        return false;
    }
    qCDebug(velkLog) << "status log saved:" << name;
    emit save_successful();
    // Workbook and row counter restart together; with the old workbook kept, the saved rows would
    // land in the next file again.
    document = std::make_unique<XlsxWorkbook>();
    row = status_log::first_data_row;
    return true;
}

int Worker_file_save::next_free_row() const
{
    return qMax(status_log::first_data_row, document->last_row() + 1);
}

void Worker_file_save::get_start_work_write_file(bool /*write_state*/)
{
    // The record click announces its start here; the recording itself is
    // driven by the window's timers, so the announcement changes nothing.
}

void Worker_file_save::get_stop_work_write_file(bool /*write_state*/)
{
    // Rows a failed save left in the document stay above the next ones.
    row = next_free_row();
}

// Once the thread is asked to stop, this returns without saving or signalling, and document and
// row stay as they are.
void Worker_file_save::save_excel_file()
{
    if (QThread::currentThread()->isInterruptionRequested())
        return;
    save_xlsx_as(status_log::free_file_path(QDir(), QDateTime::currentDateTime()));
}

void Worker_file_save::write_slot()
{
    if (row > XlsxWorkbook::max_rows) {
        // The sheet is full (only saves that kept failing get here): save it
        // and go on in a new one; while saving fails, rows cannot be kept.
        qCWarning(velkLog) << "status log: the sheet is full, saving it now";
        save_excel_file();
        // A successful save has set row back to the first data row, so a row still past the limit
        // means nothing was saved and this tick's values are dropped.
        if (row > XlsxWorkbook::max_rows)
            return;
    }
    emit row_num(row);
    write_excel_row(row);
    ++row;
}

void Worker_file_save::do_work_write_data_to_file()
{
    if (QThread::currentThread()->isInterruptionRequested())
        return;
    write_xlsx_header_row();
}

void Worker_file_save::get_data_slot(QVector<int> data)
{
    // Checked before the first index is used, so a short snapshot leaves the previous one whole in
    // the buffers.
    if (data.size() < status_log::snapshot_length) {
        qCWarning(velkLog) << "status log: snapshot of" << data.size() << "values ignored";
        return;
    }
    for (int k = 0; k < 12; ++k) {
        log_temperature[k] = data[status_log::snapshot_temperature + k];
        log_motor_error[k][0] = data[status_log::snapshot_error + k];
        log_current[k] = data[status_log::snapshot_current + k];
        log_torque[k] = data[status_log::snapshot_torque + k];
    }
    QVector<int>* quads[5] = {&log_thumb_sensor_data, &log_index_sensor_data, &log_middle_sensor_data,
                              &log_ring_sensor_data, &log_little_sensor_data};
    for (int f = 0; f < 5; ++f)
        for (int i = 0; i < 4; ++i)
            (*quads[f])[i] = data[status_log::snapshot_fingertips + 4 * f + i];
}

void Worker_file_save::save_before_close()
{
    save_excel_file();
    // Released whether or not the save succeeded: the window waits for the attempt to end, not for
    // its result.
    saved_before_close.release();
}
