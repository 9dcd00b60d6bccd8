// The snapshot data table.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QTableWidgetItem>
#include <QTimer>

#include "monitor/data_table_cells.h"
#include "monitor/status_store.h"
#include "monitor/status_vectors.h"

void Velk_ui_mainwindow::on_pushButton_read_data_clicked()
{
    if (timer_worker_start->isActive())
        return;
    timer_worker_start->start();
    emit stopFingerSignal();
    // In single-motor mode slider N holds motor N's goal, not joint N's: read
    // in joint order they would command a scrambled pose every 10 ms. The
    // resend stays stopped there.
    if (!ui->checkBox_single_motor_model->isChecked())
        emit startFingerSignal(get_slider_positions(), all_motor_control_id, canfd_mode);
    send_read_data_order_22_on();
    send_read_data_order_21_on();
    resume_recording_feed();
    ui->pushButton_read_data->setEnabled(false);

    const QVector<int> read_data_vector = read_data_values(
        motor_actual_position, motor_temperature, motor_error, motor_current,
        {thumb_sensor_data, index_sensor_data, middle_sensor_data, ring_sensor_data, little_sensor_data});
    fill_read_data_table(read_data_vector);

    // From now on the table shows only what arrives after this snapshot.
    motor_actual_position = QVector<int>(12, -1);
    motor_temperature = QVector<int>(12, -1);
    motor_current = QVector<int>(12, -1);
    clear_motor_error_codes(motor_error);
    for (QVector<int>* quad : {&thumb_sensor_data, &index_sensor_data, &middle_sensor_data, &ring_sensor_data,
                               &little_sensor_data})
        *quad = QVector<int>(4, -1);

    delay_ms(100);
    QTimer::singleShot(500, this, read_data_button_reenable_lambda);
}

void Velk_ui_mainwindow::fill_read_data_table(QVector<int> read_data_vector)
{
    for (const DataTableCell& cell : data_table_cells(read_data_vector))
        ui->tableWidget_Read_data->setItem(cell.row, cell.column,
                                           new QTableWidgetItem(data_table_cell_text(cell.value)));
}
