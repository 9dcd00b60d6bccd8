// Zero calibration of single motors.
//
// Ticking "开始标定" turns the action table into the calibration layout: one
// column per motor and the rows target position, actual position and
// calibration value. A calibration button sends the ticked motor's value as
// its zero-calibration frame, ten times.
#include "link/zero_calibration.h"

#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QCheckBox>
#include <QTableWidget>

#include "app/message_boxes.h"
#include "link/can_frame.h"
#include "link/last_goal_store.h"

namespace {

// Row of the calibration layout that holds the values to send.
constexpr int calibration_value_row = 2;
// Each zero-calibration frame goes out this often.
constexpr int zero_frame_repeats = 10;

// Sends one value to one id ten times over. The waits go through delay_ms, which serves events, so
// other window code can run while this loop is still under way. One call waits at least 10 * (2 +
// 2) + 10 = 50 ms, so a press with all twelve motors ticked takes 600 ms or more.
void send_zero_calibration_frame(Velk_ui_mainwindow* window, int value, DWORD id)
{
    // Built once before the first wait, so all ten repeats are identical even if something served
    // during a wait changes canfd_mode.
    const CanFD_Msg frame = make_value_frame(id, window->canfd_mode, value);
    for (int i = 0; i < zero_frame_repeats; ++i) {
        window->delay_ms(2);
        transmit_frame(frame);
        window->delay_ms(2);
    }
    // A longer gap sets this motor's frames apart from those of the next ticked motor.
    window->delay_ms(10);
}

// Replaces the first three row labels, as far as the list has them.
void replace_first_row_labels(QStringList& labels, const QStringList& first)
{
    // Both bounds matter: a list shorter than `first` is not grown, and labels past the end of
    // `first` keep their text. Three new labels on a list of two replace just those two.
    for (int i = 0; i < first.size() && i < labels.size(); ++i)
        labels[i] = first.at(i);
}

} // namespace

bool is_table_cell_empty(QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    // The null test has to come first, as a cell nobody has filled has no item to ask for its
    // text. A false result therefore also tells the caller that item() may be dereferenced.
    return item == nullptr || item->text().isEmpty();
}

// Calibrates the open-hand zero point: false picks the senders that use the zero_open ids.
void Velk_ui_mainwindow::on_pushButton_zero_make_palm_expand_clicked()
{
    zero_calibrate_ticked_motor(false);
}

// Calibrates the fist zero point: true picks the zero_fist ids. The values come from the same
// table row as for the open hand.
void Velk_ui_mainwindow::on_pushButton_zero_mark_stone_clicked()
{
    zero_calibrate_ticked_motor(true);
}

// Works all or nothing: one ticked motor with an empty or unreadable cell ends the press before
// any frame is sent, also for the ticked motors with good values. An empty cell ends it silently,
// an unreadable one with a warning.
void Velk_ui_mainwindow::zero_calibrate_ticked_motor(bool fist)
{
    // Emitted ahead of the checks, so it goes out even when the press then sends nothing.
    emit stopFingerSignal();

    // Entry n - 1 belongs to motor n. The table columns, palm_senders and motor_zero_fist_id are
    // indexed the same way, so the order must match in all of them.
    const QCheckBox* boxes[12] = {ui->checkBox_motor_1, ui->checkBox_motor_2,  ui->checkBox_motor_3,
                                  ui->checkBox_motor_4, ui->checkBox_motor_5,  ui->checkBox_motor_6,
                                  ui->checkBox_motor_7, ui->checkBox_motor_8,  ui->checkBox_motor_9,
                                  ui->checkBox_motor_10, ui->checkBox_motor_11, ui->checkBox_motor_12};

    // First pass: take every ticked motor's value before anything is sent, so
    // a wait below cannot change what this press calibrates.
    QVector<int> motors;
    // Runs parallel to `motors`: values[i] is for motor motors[i]. With motors 2 and 5 ticked,
    // motors is {2, 5}, and i = 1 leads to palm_senders[4].
    QVector<int> values;
    for (int n = 1; n <= 12; ++n) {
        if (!boxes[n - 1]->isChecked())
            continue;
        // Besides skipping the press, this guarantees that the item read below exists.
        if (is_table_cell_empty(ui->tableWidget_action, calibration_value_row, n - 1))
            return;
        bool ok = false;
        // Only a whole decimal number that fits an int passes: "1.5", "0x10" and "3000000000"
        // leave ok false. So does a text of spaces, which the empty check lets through.
        const int value = ui->tableWidget_action->item(calibration_value_row, n - 1)->text().toInt(&ok, 10);
        if (!ok) {
            // Sending 0 in place of an unreadable value would set a wrong zero point.
            MessageBoxes::warning(this, tr("输入错误"), tr("请输入整数标定值"));
            return;
        }
        motors << n;
        values << value;
    }

    using PalmSender = void (Velk_ui_mainwindow::*)(int);
    // Member function pointers, so that the motor number can select its sender; the entries must
    // stay in motor order.
    static const PalmSender palm_senders[12] = {
        &Velk_ui_mainwindow::send_zero_palm_expand_motor_1,  &Velk_ui_mainwindow::send_zero_palm_expand_motor_2,
        &Velk_ui_mainwindow::send_zero_palm_expand_motor_3,  &Velk_ui_mainwindow::send_zero_palm_expand_motor_4,
        &Velk_ui_mainwindow::send_zero_palm_expand_motor_5,  &Velk_ui_mainwindow::send_zero_palm_expand_motor_6,
        &Velk_ui_mainwindow::send_zero_palm_expand_motor_7,  &Velk_ui_mainwindow::send_zero_palm_expand_motor_8,
        &Velk_ui_mainwindow::send_zero_palm_expand_motor_9,  &Velk_ui_mainwindow::send_zero_palm_expand_motor_10,
        &Velk_ui_mainwindow::send_zero_palm_expand_motor_11, &Velk_ui_mainwindow::send_zero_palm_expand_motor_12,
    };

    // Second pass, in motor order, with the values taken above.
    for (int i = 0; i < motors.size(); ++i) {
        const int n = motors.at(i);
        const PalmSender palm_sender = palm_senders[n - 1];
        // Motor 1 has a fist sender of its own with a fixed id; motors 2 to 12 share one sender
        // and get their id from the array.
        if (!fist)
            (this->*palm_sender)(values.at(i));
        else if (n == 1)
            send_zero_mark_stone_motor_1(values.at(i));
        else
            send_zero_mark_stone_frame(values.at(i), motor_zero_fist_id[n - 1]);
    }
}

// The twelve open-hand senders differ only in their id. Each returns after its ten repeats and
// waits are over, so motors are calibrated one after another.
void Velk_ui_mainwindow::send_zero_palm_expand_motor_1(int value) { send_zero_calibration_frame(this, value, motor_1_zero_open_id); }
void Velk_ui_mainwindow::send_zero_palm_expand_motor_2(int value) { send_zero_calibration_frame(this, value, motor_2_zero_open_id); }
void Velk_ui_mainwindow::send_zero_palm_expand_motor_3(int value) { send_zero_calibration_frame(this, value, motor_3_zero_open_id); }
void Velk_ui_mainwindow::send_zero_palm_expand_motor_4(int value) { send_zero_calibration_frame(this, value, motor_4_zero_open_id); }
void Velk_ui_mainwindow::send_zero_palm_expand_motor_5(int value) { send_zero_calibration_frame(this, value, motor_5_zero_open_id); }
void Velk_ui_mainwindow::send_zero_palm_expand_motor_6(int value) { send_zero_calibration_frame(this, value, motor_6_zero_open_id); }
void Velk_ui_mainwindow::send_zero_palm_expand_motor_7(int value) { send_zero_calibration_frame(this, value, motor_7_zero_open_id); }
void Velk_ui_mainwindow::send_zero_palm_expand_motor_8(int value) { send_zero_calibration_frame(this, value, motor_8_zero_open_id); }
void Velk_ui_mainwindow::send_zero_palm_expand_motor_9(int value) { send_zero_calibration_frame(this, value, motor_9_zero_open_id); }
void Velk_ui_mainwindow::send_zero_palm_expand_motor_10(int value) { send_zero_calibration_frame(this, value, motor_10_zero_open_id); }
void Velk_ui_mainwindow::send_zero_palm_expand_motor_11(int value) { send_zero_calibration_frame(this, value, motor_11_zero_open_id); }
void Velk_ui_mainwindow::send_zero_palm_expand_motor_12(int value) { send_zero_calibration_frame(this, value, motor_12_zero_open_id); }

void Velk_ui_mainwindow::send_zero_mark_stone_motor_1(int value)
{
    send_zero_calibration_frame(this, value, motor_1_zero_fist_id);
}

// The caller chooses the motor through `id`; nothing here checks that it is a fist id.
void Velk_ui_mainwindow::send_zero_mark_stone_frame(int value, DWORD id)
{
    send_zero_calibration_frame(this, value, id);
}

// Switches the table's headers between the calibration and the action layout. The cells themselves
// are not touched, so the numbers in the first three rows stay and merely get another meaning.
void Velk_ui_mainwindow::on_checkBox_start_to_calibrate_clicked()
{
    QTableWidget* table = ui->tableWidget_action;

    if (ui->checkBox_start_to_calibrate->isChecked()) {
        // The list is a member and << appends, so it must be emptied first; otherwise the old
        // fourteen names would stay in front and the new ones would land past them.
        action_table_h_headers.clear();
        action_table_h_headers << tr("1号电机") << tr("2号电机") << tr("3号电机") << tr("4号电机")
                               << tr("5号电机") << tr("6号电机") << tr("7号电机") << tr("8号电机")
                               << tr("9号电机") << tr("10号电机") << tr("11号电机") << tr("12号电机")
                               << tr("开始时间") << tr("结束时间");
        table->setHorizontalHeaderLabels(action_table_h_headers);

        // The calibration buttons are on only in this layout, because they read the third row as
        // calibration values; in the action layout that row is an ordinary action.
        set_enabled_past_update(ui->pushButton_zero_make_palm_expand, true);
        set_enabled_past_update(ui->pushButton_zero_mark_stone, true);

        // The third label must stay on the row that calibration_value_row names (index 2), or
        // users would type values into a row that is not sent.
        replace_first_row_labels(action_table_v_headers, {tr("目标位置"), tr("实际位置"), tr("输入标定值")});
        table->setVerticalHeaderLabels(action_table_v_headers);
        return;
    }

    // Gives the first three rows their plain numbers back; the labels from the fourth row on were
    // never changed.
    replace_first_row_labels(action_table_v_headers, {tr("1"), tr("2"), tr("3")});
    table->setVerticalHeaderLabels(action_table_v_headers);

    set_enabled_past_update(ui->pushButton_zero_make_palm_expand, false);
    set_enabled_past_update(ui->pushButton_zero_mark_stone, false);

    action_table_h_headers.clear();
    action_table_h_headers << tr("拇指根弯曲") << tr("食指根弯曲") << tr("中指根弯曲") << tr("无名指根弯曲")
                           << tr("小拇指根弯曲") << tr("拇指侧摆") << tr("食指侧摆") << tr("中指侧摆")
                           << tr("拇指尖弯曲") << tr("食指尖弯曲") << tr("中指尖弯曲") << tr("拇指旋转")
                           << tr("开始时间") << tr("结束时间");
    table->setHorizontalHeaderLabels(action_table_h_headers);

    // The slider captions are rewritten from the last commanded goals, not from the sliders. The
    // index and middle roots have two copies, one per motor, and the first is shown.
    ui->label_thumb_root_slider->setText(tr("拇指根弯曲：%1").arg(last_goal_thumb_root));
    ui->label_index_root_slider->setText(tr("食指根弯曲：%1").arg(last_goal_index_root_a));
    ui->label_middle_root_slider->setText(tr("中指根弯曲：%1").arg(last_goal_middle_root_a));
    ui->label_ring_root_slider->setText(tr("无名指根弯曲：%1").arg(last_goal_ring_root));
    ui->label_little_root_slider->setText(tr("小指根弯曲：%1").arg(last_goal_little_root));
    ui->label_thumb_rotation_slider->setText(tr("拇指旋转：%1").arg(last_goal_thumb_rotation));
    ui->label_thumb_tip_slider->setText(tr("拇指尖弯曲：%1").arg(last_goal_thumb_tip));
    ui->label_index_tip_slider->setText(tr("食指尖弯曲：%1").arg(last_goal_index_tip));
    ui->label_middle_tip_slider->setText(tr("中指尖弯曲：%1").arg(last_goal_middle_tip));
    ui->label_thumb_swing_slider->setText(tr("拇指侧摆：%1").arg(last_goal_thumb_swing));
    // The index and middle swings have no stored goal, so their captions take the slider's value.
    ui->label_index_swing_slider->setText(
        tr("食指侧摆：%1").arg(ui->horizontalSlider_index_swing_motor_11->value()));
    ui->label_middle_swing_slider->setText(
        tr("中指侧摆：%1").arg(ui->horizontalSlider_middle_swing_motor_12->value()));
}
