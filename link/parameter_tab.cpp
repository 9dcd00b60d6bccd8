// The parameter-control tab: position and speed goals per motor.
//
// Row N of the grid is motor N: slot N-1 of every twelve-slot payload and
// CAN node N of the single-motor IDs, whatever joint words the edit names carry.
#include "velk_ui_mainwindow.h"
#include "app/debug_log.h"
#include "ui_velk_ui_mainwindow.h"

#include <QComboBox>
#include <QDebug>
#include <QLineEdit>

#include "app/strict_range_validator.h"
#include "link/can_frame.h"
#include "link/can_ids.h"

namespace {

// A mode frame, goal frame or repeated speed frame is tried this often while
// the library reports nothing sent.
constexpr int max_transmit_attempts = 7;

// Control-mode bytes of the mode frame, one per motor slot.
constexpr quint8 position_mode_byte = 0;
constexpr quint8 speed_mode_byte = 2;

// Current indexes of the bottom-row mode box.
constexpr int position_mode_index = 0;
// An index other than these two, such as Qt's -1 for no selection, makes the execute button send
// nothing.
constexpr int speed_mode_index = 1;

// Speed of a row whose speed edit is empty.
constexpr int default_speed = 2000;

int transmit_with_retries(const CanFD_Msg& frame)
{
    // One first try and up to six repeats, without a pause between them. A result above 0 ends the
    // loop, and the last result is returned even if every try failed.
    int ret = transmit_frame(frame);
    for (int attempts = 1; ret <= 0 && attempts < max_transmit_attempts; ++attempts)
        ret = transmit_frame(frame);
    return ret;
}

CanFD_Msg make_mode_frame(DWORD mode_id, DWORD frame_type, quint8 mode_byte)
{
    // Every slot gets the same mode byte, although the frame goes out on a single motor's mode ID.
    CanFD_Msg frame = make_canfd_frame(mode_id, frame_type, dlc_12_bytes);
    const QByteArray bytes(slot_count, static_cast<char>(mode_byte));
    put_byte_payload(&frame, bytes);
    return frame;
}

// A decimal integer, 0 when the text is not one.
int edit_value(const QLineEdit* edit)
{
    // An empty edit also reads as 0, so callers that must tell empty from zero test the text
    // first.
    return edit->text().toInt(nullptr, 10);
}

QList<QLineEdit*> position_edits(Ui::Velk_ui_mainwindow* ui)
{
    // The order is the row order: index k belongs to motor k + 1 and must match
    // position_readers[k], because the execute button tests the edit here and sends through the
    // reader there.
    return {ui->lineEdit_thumb_root_position,   ui->lineEdit_index_root_position,
            ui->lineEdit_middle_root_position,  ui->lineEdit_ring_root_position,
            ui->lineEdit_little_root_position,  ui->lineEdit_thumb_swing_position,
            ui->lineEdit_index_swing_position,  ui->lineEdit_middle_swing_position,
            ui->lineEdit_thumb_tip_position,    ui->lineEdit_index_tip_position,
            ui->lineEdit_middle_tip_position,   ui->lineEdit_thumb_rotation_position};
}

QList<QLineEdit*> speed_edits(Ui::Velk_ui_mainwindow* ui)
{
    // Same row order as the positions. Here index k is also the payload slot that
    // read_speed_column fills, so a swap would give a motor another motor's speed.
    return {ui->lineEdit_thumb_root_speed,   ui->lineEdit_index_root_speed,
            ui->lineEdit_middle_root_speed,  ui->lineEdit_ring_root_speed,
            ui->lineEdit_little_root_speed,  ui->lineEdit_thumb_swing_speed,
            ui->lineEdit_index_swing_speed,  ui->lineEdit_middle_swing_speed,
            ui->lineEdit_thumb_tip_speed,    ui->lineEdit_index_tip_speed,
            ui->lineEdit_middle_tip_speed,   ui->lineEdit_thumb_rotation_speed};
}

QList<QLineEdit*> force_edits(Ui::Velk_ui_mainwindow* ui)
{
    // Used only for hiding the force edits and giving them a validator; no frame is built from
    // them here.
    return {ui->lineEdit_thumb_root_force,   ui->lineEdit_index_root_force,
            ui->lineEdit_middle_root_force,  ui->lineEdit_ring_root_force,
            ui->lineEdit_little_root_force,  ui->lineEdit_thumb_swing_force,
            ui->lineEdit_index_swing_force,  ui->lineEdit_middle_swing_force,
            ui->lineEdit_thumb_tip_force,    ui->lineEdit_index_tip_force,
            ui->lineEdit_middle_tip_force,   ui->lineEdit_thumb_rotation_force};
}

void install_validator(const QList<QLineEdit*>& edits, QValidator* validator)
{
    // All edits of a column share one validator. setValidator does not take ownership, so the
    // validator must outlive the edits' use of it. The hint text is fixed and does not follow the
    // validator's range.
    for (QLineEdit* edit : edits) {
        edit->setValidator(validator);
        edit->setPlaceholderText(QStringLiteral("0~2000"));
    }
}

using RowReader = void (Velk_ui_mainwindow::*)();

// Taking these addresses outside the class requires the twelve methods to be accessible and to
// keep the signature void().
const RowReader position_readers[12] = {
    &Velk_ui_mainwindow::send_position_thumb_root,   &Velk_ui_mainwindow::send_position_index_root,
    &Velk_ui_mainwindow::send_position_middle_root,  &Velk_ui_mainwindow::send_position_ring_root,
    &Velk_ui_mainwindow::send_position_little_root,  &Velk_ui_mainwindow::send_position_thumb_swing,
    &Velk_ui_mainwindow::send_position_index_swing,  &Velk_ui_mainwindow::send_position_middle_swing,
    &Velk_ui_mainwindow::send_position_thumb_tip,    &Velk_ui_mainwindow::send_position_index_tip,
    &Velk_ui_mainwindow::send_position_middle_tip,   &Velk_ui_mainwindow::send_position_thumb_rotation,
};

// Entry k must belong to the edit at index k of speed_edits. The entry decides only which motor's
// mode and speed IDs are used, as every reader sends the whole speed column.
const RowReader speed_readers[12] = {
    &Velk_ui_mainwindow::send_speed_motor_1,  &Velk_ui_mainwindow::send_speed_motor_2,
    &Velk_ui_mainwindow::send_speed_motor_3,  &Velk_ui_mainwindow::send_speed_motor_4,
    &Velk_ui_mainwindow::send_speed_motor_5,  &Velk_ui_mainwindow::send_speed_motor_6,
    &Velk_ui_mainwindow::send_speed_motor_7,  &Velk_ui_mainwindow::send_speed_motor_8,
    &Velk_ui_mainwindow::send_speed_motor_9,  &Velk_ui_mainwindow::send_speed_motor_10,
    &Velk_ui_mainwindow::send_speed_motor_11, &Velk_ui_mainwindow::send_speed_motor_12,
};

// The execute ID of a mode, keeping the device ID the operator chose.
DWORD execute_control_id(DWORD base, DWORD current)
{
    // The low four bits come from the current ID and the rest from the base: base 0x120 with
    // current 0x203 gives 0x123.
    return (base & 0xFFFFFFF0u) | (current & 0x0Fu);
}

} // namespace

void Velk_ui_mainwindow::on_pushButton_action_clicked()
{
    emit stopFingerSignal();

    // The mode is taken once: a switch of the box while this run waits must
    // not start the other mode's run after it.
    const int mode = ui->comboBox_thumb_root->currentIndex();

    if (mode == speed_mode_index) {
        // The member stays changed after this run, so the test button and the joint sliders'
        // startFingerSignal use the new ID from then on.
        all_motor_control_id = execute_control_id(speed_mode_all_motor_control_id, all_motor_control_id);
        // Each filled row sends a full mode and speed sequence. With rows 1 and 3 filled, the
        // whole speed column goes out for motor 1's IDs and then again for motor 3's.
        for (int row = 0; row < 12; ++row) {
            const RowReader reader = speed_readers[row];
            if (!speed_edits(ui).at(row)->text().isEmpty())
                (this->*reader)();
        }
    } else if (mode == position_mode_index) {
        all_motor_control_id = execute_control_id(default_all_motor_control_id, all_motor_control_id);
        // Rows go out one after another, each with its own waits, and a row's text is read only
        // when its turn comes. An empty row is skipped, so its motor gets no new goal.
        for (int row = 0; row < 12; ++row) {
            const RowReader reader = position_readers[row];
            if (!position_edits(ui).at(row)->text().isEmpty())
                (this->*reader)();
        }
    }
}

void Velk_ui_mainwindow::on_pushButton_test_clicked()
{
    // Sends the speed column to the current all-motor ID as twelve slots of two bytes, which is
    // the 24-byte length. There is no mode frame before it and no repeat, so its effect depends on
    // the ID the last execute run left.
    CanFD_Msg frame = make_canfd_frame(all_motor_control_id, canfd_mode, dlc_24_bytes);
    put_slot_payload(&frame, read_speed_column());
    transmit_frame(frame);
}

QVector<int> Velk_ui_mainwindow::read_speed_column()
{
    // Empty rows keep the default, so one filled row still gives all twelve slots a speed. Text
    // that is not a number becomes 0, not the default.
    QVector<int> speeds(12, default_speed);
    const QList<QLineEdit*> edits = speed_edits(ui);
    for (int k = 0; k < 12; ++k) {
        if (!edits.at(k)->text().isEmpty())
            speeds[k] = edit_value(edits.at(k));
    }
    return speeds;
}

// Puts the motor into position mode and then sends its goal. The mode frame goes first with a
// pause after it, so that the mode is set before the goal arrives; the goal is sent even if all
// tries of the mode frame failed.
void Velk_ui_mainwindow::send_position_value(int value, DWORD mode_id, DWORD control_id)
{
    const CanFD_Msg mode_frame = make_mode_frame(mode_id, canfd_mode, position_mode_byte);
    delay_ms(10);
    transmit_with_retries(mode_frame);
    delay_ms(10);

    const CanFD_Msg goal_frame = make_value_frame(control_id, canfd_mode, value);
    delay_ms(2);
    // Only this result is logged; a value of 0 or less means all seven tries failed.
    const int ret = transmit_with_retries(goal_frame);
    qCDebug(velkLog) << "position_ret" << ret;
    delay_ms(2);
}

// Sets speed mode and then sends the speeds on the given ID. Only the IDs tell one motor's call
// from another's.
void Velk_ui_mainwindow::send_speed(DWORD mode_id, DWORD speed_id)
{
    const CanFD_Msg mode_frame = make_mode_frame(mode_id, canfd_mode, speed_mode_byte);
    delay_ms(10);
    transmit_with_retries(mode_frame);
    delay_ms(10);

    // The speeds as the edits hold them now, not when execute was pressed.
    CanFD_Msg speed_frame = make_canfd_frame(speed_id, canfd_mode, dlc_24_bytes);
    put_slot_payload(&speed_frame, read_speed_column());
    // The speed frame is sent once here and again below whatever this try returned, so it goes out
    // at least twice when the library accepts it and is tried at most eight times.
    const int ret = transmit_frame(speed_frame);
    qCDebug(velkLog) << "ret" << ret;

    delay_ms(10);
    transmit_with_retries(speed_frame);
    delay_ms(10);
}

void Velk_ui_mainwindow::send_position_thumb_root()
{
    // The value goes to motor 1 as typed, with no joint coupling. In joint mode the thumb root
    // drives motor 12, so the same word on the slider tab means another motor.
    send_position_value(edit_value(ui->lineEdit_thumb_root_position), motor_1_mode_id, motor_1_control_id);
}

void Velk_ui_mainwindow::send_position_index_root()
{
    // Motor 2 is one half of the index pair; setting it here leaves motor 1 where it is.
    send_position_value(edit_value(ui->lineEdit_index_root_position), motor_2_mode_id, motor_2_control_id);
}

void Velk_ui_mainwindow::send_position_middle_root()
{
    // Motor 3 belongs to the middle pair, but the middle-pair rule is not applied on this tab.
    send_position_value(edit_value(ui->lineEdit_middle_root_position), motor_3_mode_id, motor_3_control_id);
}

void Velk_ui_mainwindow::send_position_ring_root()
{
    send_position_value(edit_value(ui->lineEdit_ring_root_position), motor_4_mode_id, motor_4_control_id);
}

void Velk_ui_mainwindow::send_position_little_root()
{
    send_position_value(edit_value(ui->lineEdit_little_root_position), motor_5_mode_id, motor_5_control_id);
}

void Velk_ui_mainwindow::send_position_thumb_swing()
{
    send_position_value(edit_value(ui->lineEdit_thumb_swing_position), motor_6_mode_id, motor_6_control_id);
}

void Velk_ui_mainwindow::send_position_index_swing()
{
    send_position_value(edit_value(ui->lineEdit_index_swing_position), motor_7_mode_id, motor_7_control_id);
}

void Velk_ui_mainwindow::send_position_middle_swing()
{
    // The swing edits carry plain motor goals too: this one drives motor 8, and 1000 has no
    // neutral meaning here.
    send_position_value(edit_value(ui->lineEdit_middle_swing_position), motor_8_mode_id, motor_8_control_id);
}

void Velk_ui_mainwindow::send_position_thumb_tip()
{
    send_position_value(edit_value(ui->lineEdit_thumb_tip_position), motor_9_mode_id, motor_9_control_id);
}

void Velk_ui_mainwindow::send_position_index_tip()
{
    send_position_value(edit_value(ui->lineEdit_index_tip_position), motor_10_mode_id, motor_10_control_id);
}

void Velk_ui_mainwindow::send_position_middle_tip()
{
    send_position_value(edit_value(ui->lineEdit_middle_tip_position), motor_11_mode_id, motor_11_control_id);
}

void Velk_ui_mainwindow::send_position_thumb_rotation()
{
    // Row 12 drives motor 12, which is the thumb root in joint mode, not the rotation.
    send_position_value(edit_value(ui->lineEdit_thumb_rotation_position), motor_12_mode_id,
                        motor_12_control_id);
}

// These twelve differ only in their IDs. The row's own speed is not passed, because send_speed
// reads the whole column itself.
void Velk_ui_mainwindow::send_speed_motor_1() { send_speed(motor_1_mode_id, motor_1_speed_id); }
void Velk_ui_mainwindow::send_speed_motor_2() { send_speed(motor_2_mode_id, motor_2_speed_id); }
void Velk_ui_mainwindow::send_speed_motor_3() { send_speed(motor_3_mode_id, motor_3_speed_id); }
void Velk_ui_mainwindow::send_speed_motor_4() { send_speed(motor_4_mode_id, motor_4_speed_id); }
void Velk_ui_mainwindow::send_speed_motor_5() { send_speed(motor_5_mode_id, motor_5_speed_id); }
void Velk_ui_mainwindow::send_speed_motor_6() { send_speed(motor_6_mode_id, motor_6_speed_id); }
void Velk_ui_mainwindow::send_speed_motor_7() { send_speed(motor_7_mode_id, motor_7_speed_id); }
void Velk_ui_mainwindow::send_speed_motor_8() { send_speed(motor_8_mode_id, motor_8_speed_id); }
void Velk_ui_mainwindow::send_speed_motor_9() { send_speed(motor_9_mode_id, motor_9_speed_id); }
void Velk_ui_mainwindow::send_speed_motor_10() { send_speed(motor_10_mode_id, motor_10_speed_id); }
void Velk_ui_mainwindow::send_speed_motor_11() { send_speed(motor_11_mode_id, motor_11_speed_id); }
void Velk_ui_mainwindow::send_speed_motor_12() { send_speed(motor_12_mode_id, motor_12_speed_id); }

// Hides the other eleven boxes because one mode applies to all rows: the execute button reads
// comboBox_thumb_root alone.
void Velk_ui_mainwindow::hide_joint_mode_combo_boxes()
{
    // The bottom-row comboBox_thumb_root is the mode choice and stays visible.
    for (QComboBox* box : {ui->comboBox_index_root, ui->comboBox_middle_root, ui->comboBox_ring_root,
                           ui->comboBox_little_root, ui->comboBox_thumb_swing, ui->comboBox_index_swing,
                           ui->comboBox_middle_swing, ui->comboBox_thumb_tip_roll, ui->comboBox_index_tip_roll,
                           ui->comboBox_middle_tip_roll, ui->comboBox_thumb_rotation})
        box->hide();
}

void Velk_ui_mainwindow::hide_force_line_edits()
{
    // The edits are only hidden, not removed, so set_force_line_edit_validator can still reach
    // them.
    ui->label_force->hide();
    for (QLineEdit* edit : force_edits(ui))
        edit->hide();
}

void Velk_ui_mainwindow::set_speed_line_edit_validator()
{
    // The validator must exist before this call; Qt takes a null one as no validator, and the
    // edits would then accept any text.
    install_validator(speed_edits(ui), speed_validator);
}

void Velk_ui_mainwindow::set_force_line_edit_validator()
{
    install_validator(force_edits(ui), force_validator);
}

void Velk_ui_mainwindow::set_position_line_edit_validator()
{
    // Guards typed input only: Qt does not apply a validator to text set from code, and edit_value
    // does no range check of its own.
    install_validator(position_edits(ui), position_validator);
}
