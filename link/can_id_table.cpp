// The CAN IDs the window sends to and compares with, and the frame-type and
// device-ID choices.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include "app/message_boxes.h"
#include "link/can_ids.h"

// Gives the window's ID members their starting values and registers which of them
// on_pushButton_set_ID_clicked may rewrite. It has to run before that handler can have any effect.
void Velk_ui_mainwindow::init_can_ids()
{
    all_joint_position_id = default_all_joint_position_id;
    all_motor_control_id = default_all_motor_control_id;
    // Motor numbers start at 1 because can_node puts them into the ID, while the arrays start at
    // 0: motor 3 gets 0x03130181 in motor_control_id[2].
    for (int n = 1; n <= 12; ++n) {
        motor_control_id[n - 1] = default_motor_control_id(n);
        motor_mode_id[n - 1] = default_motor_mode_id;
        motor_speed_id[n - 1] = default_motor_speed_id;
        motor_zero_open_id[n - 1] = default_motor_zero_open_id(n);
        motor_zero_fist_id[n - 1] = default_motor_zero_fist_id(n);
    }
    status_stream_22_id = default_status_stream_22_id;
    status_stream_21_id = default_status_stream_21_id;
    scram_stop_id = default_scram_stop_id;
    company_info_request_id = default_company_info_request_id;
    device_info_request_id = default_device_info_request_id;
    company_info_reply_id = default_company_info_reply_id;
    DWORD* ota_requests[] = {&ota_request_id_1, &ota_request_id_2, &ota_request_id_3, &ota_request_id_4,
                             &ota_request_id_5};
    DWORD* ota_replies[] = {&ota_reply_id_1, &ota_reply_id_2, &ota_reply_id_3, &ota_reply_id_4, &ota_reply_id_5};
    for (int step = 1; step <= 5; ++step) {
        *ota_requests[step - 1] = default_ota_request_id(step);
        *ota_replies[step - 1] = default_ota_reply_id(step);
    }
    firmware_data_id = default_firmware_data_id;
    canfd_mode = 12;
    // Starting as true lets the first open_can_device go straight to opening instead of asking for
    // a re-plug.
    can_close_ok = true;

    // The IDs that follow the operator's device-ID choice; all others keep 1.
    id_pointer_list.clear();
    // The list holds addresses of members, so a change through it is seen wherever the member is
    // used. all_joint_position_id is left out and keeps device ID 1, although both start as
    // 0x00130181.
    id_pointer_list << &all_motor_control_id;
    for (int i = 0; i < 12; ++i)
        id_pointer_list << &motor_control_id[i] << &motor_mode_id[i] << &motor_speed_id[i]
                        << &motor_zero_open_id[i] << &motor_zero_fist_id[i];
    id_pointer_list << &status_stream_22_id << &status_stream_21_id;
}

void Velk_ui_mainwindow::on_checkBox_canfd_clicked()
{
    // setChecked does not emit clicked, so clearing the other box does not run its handler and
    // overwrite the mode.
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
    int device_id = 0;
    if (!parse_device_id(ui->lineEdit_set_ID->text(), &device_id)) {
        MessageBoxes::warning(this, tr("输入错误"), tr("请输入0-15之间的整数（十六进制0-F）"), QMessageBox::Ok);
        return;
    }
    // Only the low four bits are replaced, so choices do not add up: 0x00130181 becomes 0x0013018A
    // for "A", then 0x00130183 for "3".
    for (DWORD* id : id_pointer_list)
        *id = with_device_id(*id, device_id);
}
