// Emergency stop, release and the initial pose.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QPushButton>
#include <QThread>

#include "app/message_boxes.h"
#include "link/can_frame.h"
#include "link/joint_coupling.h"
#include "link/last_goal_store.h"

namespace {

constexpr int scram_frame_repeats = 5;
constexpr int scram_frame_gap_ms = 200;
constexpr quint8 scram_stop_value = 1;
constexpr quint8 scram_release_value = 0;

CanFD_Msg scram_frame(DWORD id, DWORD frame_type, quint8 value)
{
    CanFD_Msg frame = make_canfd_frame(id, frame_type, dlc_1_byte);
    put_byte_payload(&frame, &value, 1);
    return frame;
}

} // namespace

void Velk_ui_mainwindow::on_pushButton_scram_stop_clicked()
{
    // Raise the flag before anything goes out, so that every wait and gated
    // sender gives up at once.
    raise_scram_stop_flag();
    on_pushButton_timer_ms_stop_clicked();
    send_scram_stop_order();
    // The flag is set: this serves what queued up during the stop frames once
    // and returns.
    delay_ms(1000);
    if (link_connected)
        give_back_motion_controls();
}

void Velk_ui_mainwindow::give_back_motion_controls()
{
    // During an update the controls it holds come back with its end: a stop
    // inside the update must not leave them off after it.
    set_enabled_past_update(ui->pushButton_handpose, true);
    set_enabled_past_update(ui->pushButton_run_action, true);
    set_motor_sliders_past_update(true);
}

bool Velk_ui_mainwindow::refuse_start_while_runs_unwind()
{
    if (!motion_runs.unwinding())
        return false;
    MessageBoxes::information(nullptr, QStringLiteral("Info"), tr("上一次运行正在停止，请稍后再试"), QMessageBox::Ok);
    return true;
}

void Velk_ui_mainwindow::on_pushButton_recorver_initpos_clicked()
{
    emit stopFingerSignal();
    scram_stop_flag = false;
    // A stop inside the release ends the recover, also when something
    // clicked after it lowered the flag again: no release frame and no goal
    // follow the stop's frames. The display shows the initial pose all the
    // same.
    const bool released = send_scram_release_order();

    command_initial_pose(released);
}

void Velk_ui_mainwindow::command_initial_pose(bool send)
{
    reset_last_goal_store();
    if (send)
        send_position(initial_pose);
    // The line chart's goal line shows the last commanded joint vector.
    last_joint_position = initial_pose;
    // send_position records only the pair motors; the single-motor display
    // reads every motor's goal, so all twelve are taken from the frame's
    // coupled goals before it is refreshed.
    QVector<int> motor_goals;
    if (couple_joint_vector(initial_pose, &motor_goals))
        motor_goal_position = motor_goals;
    if (ui->checkBox_single_motor_model->isChecked())
        update_motor_slider_display();
    else
        update_position_display(initial_pose);
}

void Velk_ui_mainwindow::send_scram_stop_order()
{
    // Nothing may run in between: the stop goes out back to back, with plain
    // sleeps rather than event-serving waits.
    const CanFD_Msg frame = scram_frame(scram_stop_id, canfd_mode, scram_stop_value);
    for (int i = 0; i < scram_frame_repeats; ++i) {
        transmit_frame(frame);
        QThread::msleep(scram_frame_gap_ms);
    }
}

bool Velk_ui_mainwindow::send_scram_release_order()
{
    const CanFD_Msg frame = scram_frame(scram_stop_id, canfd_mode, scram_release_value);
    // A stop pressed during a wait below wins over the release.
    const std::uint64_t stops_before = motion_runs.stops();
    const auto stopped = [&] { return scram_stop_flag || motion_runs.stops() != stops_before; };
    for (int i = 0; i < scram_frame_repeats; ++i) {
        if (stopped())
            return false;
        transmit_frame(frame);
        delay_ms(scram_frame_gap_ms);
    }
    return !stopped();
}
