// Recording the status to workbooks: the record and save buttons, the
// snapshot the log timer hands to the logging worker, and the labels.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QThread>
#include <QTimer>

#include "app/debug_log.h"
#include "monitor/worker_file_save.h"

namespace {
constexpr int snapshot_interval_ms = 100;
constexpr int row_interval_ms = 200;
constexpr int save_interval_ms = 300000;
constexpr double record_start_wait_ms = 1000;
constexpr double save_wait_ms = 1000;
// How long closing waits for the logging thread to write the recording.
constexpr int close_save_wait_ms = 5000;
}

void Velk_ui_mainwindow::on_pushButton_log_start_record_clicked()
{
    emit stopFingerSignal();
    // In single-motor mode the sliders show motor goals, not a joint vector:
    // the sender then carries only the fingertip requests.
    const QVector<int> goal =
        ui->checkBox_single_motor_model->isChecked() ? QVector<int>() : get_slider_positions();
    emit startFingerSignal(goal, all_motor_control_id, canfd_mode);

    send_read_data_order_22_on();
    send_read_data_order_21_on();
    // A poll pass, as every start of reporting has: without one the reports
    // are never read and the rows would repeat the store's old values.
    timer_worker_start->start();

    log_recording = true;
    timer_log_save->start(save_interval_ms);
    ui->pushButton_log_start_record->setEnabled(false);
    emit startWork_write_file(false);

    delay_ms(record_start_wait_ms);
    // A save during the wait ended this recording.
    if (!log_recording)
        return;
    if (!timer_log_data->isActive())
        timer_log_data->start(snapshot_interval_ms);
    timer_log_write->start(row_interval_ms);
}

void Velk_ui_mainwindow::on_pushButton_save_log_file_clicked()
{
    if (log_save_running)
        return;
    log_save_running = true;
    log_recording = false;

    timer_log_data->stop();
    emit stopFingerSignal();
    send_read_data_order_22_off();
    send_read_data_order_21_off();
    timer_log_write->stop();
    timer_log_save->stop();
    emit stopWork_write_file(false);
    // During a firmware update the record button stays locked and comes
    // back at the update's end.
    set_enabled_past_update(ui->pushButton_log_start_record, true);

    delay_ms(save_wait_ms);
    // Unless a close during the wait has saved the recording already.
    if (log_save_running)
        emit save_excle_file();
    log_save_running = false;
}

// A disconnect or an update stops the snapshots and leaves the rows going,
// which then repeat the last values. Once monitoring switches reporting on
// again, the recording under way takes the live values again.
void Velk_ui_mainwindow::resume_recording_feed()
{
    if (log_recording && timer_log_write->isActive() && !timer_log_data->isActive())
        timer_log_data->start(snapshot_interval_ms);
}

QVector<int> Velk_ui_mainwindow::make_log_data_vector() const
{
    QVector<int> data;
    data.reserve(80);
    data << motor_actual_position << motor_temperature;
    for (const QVector<int>& error : motor_error)
        data << error.value(0, -1);
    data << motor_current << thumb_sensor_data << index_sensor_data << middle_sensor_data << ring_sensor_data
         << little_sensor_data << motor_torque;
    return data;
}

void Velk_ui_mainwindow::log_data_get()
{
    emit send_data_to_log_xlsx_file(make_log_data_vector());
}

void Velk_ui_mainwindow::save_recording_before_close()
{
    // A recording, or a save that has ended it and waits before saving.
    if (!(log_recording || log_save_running) || !file_save_thread || !file_save_thread->isRunning())
        return;
    log_recording = false;
    log_save_running = false;
    // Queued behind every row already on its way, then waited for, a while.
    QMetaObject::invokeMethod(file_save_worker, "save_before_close", Qt::QueuedConnection);
    if (!file_save_worker->saved_before_close.tryAcquire(1, close_save_wait_ms))
        qCWarning(velkLog) << "status log: the recording was not saved in time on close";
}

void Velk_ui_mainwindow::get_save_successful()
{
    shown_log_save_result = 1;
    ui->label_save_state->setText(tr("日志文件保存成功"));
}

void Velk_ui_mainwindow::get_save_false()
{
    shown_log_save_result = -1;
    ui->label_save_state->setText(tr("日志文件保存失败"));
}

void Velk_ui_mainwindow::get_row_num(int row)
{
    shown_log_row = row;
    ui->label_row_num->setText(tr("记录行数：%1").arg(row));
}

void Velk_ui_mainwindow::retranslate_identity_and_log()
{
    // The form's texts came back with the switch; what was shown returns.
    if (!shown_company_information.isEmpty())
        get_company_information(shown_company_information);
    if (!shown_device_information.isEmpty())
        get_device_information(shown_device_information);
    if (shown_log_save_result > 0)
        get_save_successful();
    else if (shown_log_save_result < 0)
        get_save_false();
    if (shown_log_row > 0)
        get_row_num(shown_log_row);
}

// While the link is up, every tick has the logging worker write the header row
// of its current workbook again, so a workbook begun by a save gets its header
// at the next tick.
void Velk_ui_mainwindow::timeout_read_all_data()
{
    emit startWork();
}
