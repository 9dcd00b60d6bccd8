// The CAN IDs the window sends to and compares with, and the frame-type and
// device-ID choices.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::init_can_ids()
{
    all_joint_position_id = 0x00130181;
    all_motor_control_id = 0x00130181;
    for (int n = 1; n <= 12; ++n) {
        const DWORD node = static_cast<DWORD>(n) << 24;
        motor_control_id[n - 1] = node | 0x00130181;
        motor_mode_id[n - 1] = 0x00100181;
        motor_speed_id[n - 1] = 0x00120181;
        motor_zero_open_id[n - 1] = node | 0x00300181;
        motor_zero_fist_id[n - 1] = node | 0x00310181;
    }
    status_stream_22_id = 0x00220181;
    status_stream_21_id = 0x00210181;
    scram_stop_id = 0x00090181;
    company_info_request_id = 0x00010101;
    device_info_request_id = 0x00020101;
    company_info_reply_id = 0x00010101;
    ota_request_id_1 = 0x01F10181;
    ota_request_id_2 = 0x02F10181;
    ota_request_id_3 = 0x03F10181;
    ota_request_id_4 = 0x04F10181;
    ota_request_id_5 = 0x05F10181;
    ota_reply_id_1 = 0x01F20101;
    ota_reply_id_2 = 0x02F20101;
    ota_reply_id_3 = 0x03F20101;
    ota_reply_id_4 = 0x04F20101;
    ota_reply_id_5 = 0x05F20101;
    firmware_data_id = 0x00F00181;
    canfd_mode = 12;
    can_close_ok = true;

    // The IDs that follow the operator's device-ID choice; all others keep 1.
    id_pointer_list.clear();
    id_pointer_list << &all_motor_control_id;
    for (int i = 0; i < 12; ++i)
        id_pointer_list << &motor_control_id[i] << &motor_mode_id[i] << &motor_speed_id[i]
                        << &motor_zero_open_id[i] << &motor_zero_fist_id[i];
    id_pointer_list << &status_stream_22_id << &status_stream_21_id;
}

void Velk_ui_mainwindow::on_checkBox_canfd_clicked()
{
    if (ui->checkBox_canfdbrs->isChecked())
        ui->checkBox_canfdbrs->setChecked(false);
    canfd_mode = 4;
}

void Velk_ui_mainwindow::on_checkBox_canfdbrs_clicked()
{
    if (ui->checkBox_canfd->isChecked())
        ui->checkBox_canfd->setChecked(false);
    canfd_mode = 12;
}

void Velk_ui_mainwindow::on_pushButton_set_ID_clicked()
{
}
