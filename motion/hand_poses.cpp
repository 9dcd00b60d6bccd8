// The preset hand poses and the aging test: a single run of the selected
// pose, the cycle through all eighteen with its pass counter, the cycle box
// and the stop button.
//
// Runs happen inside the pose button's click slot and pace themselves with
// run_delay_ms, so the stop button, the e-stop and the other controls stay
// live. A run ends early when it is stopped (the stops end every run under
// way, and its waits with it) or while the e-stop flag is set. A run started
// inside the wait of another gives back at its end only what it took from
// that one; the pose button and what that one holds come back with its end.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include "motion/hand_pose_player.h"
#include "motion/hand_pose_table.h"

namespace {

// Runs pose `pose` through its named routine.
void run_named_hand_pose(Velk_ui_mainwindow* w, HandPoseId pose)
{
    switch (pose) {
    case pose_aging_test: w->hand_pose_aging_test(); break;
    case pose_card_grasp_2mm: w->hand_pose_card_grasp_2mm(); break;
    case pose_grasp_bottle_load: w->hand_pose_grasp_bottle_load(); break;
    case pose_finger_opposition: w->hand_pose_finger_opposition(); break;
    case pose_index_finger: w->hand_pose_index_finger(); break;
    case pose_palm_forward: w->hand_pose_palm_forward(); break;
    case pose_fist: w->hand_pose_fist(); break;
    case pose_ok: w->hand_pose_ok(); break;
    case pose_one_hand_heart: w->hand_pose_one_hand_heart(); break;
    case pose_thumbs_up: w->hand_pose_thumbs_up(); break;
    case pose_ily: w->hand_pose_ily(); break;
    case pose_number_2: w->hand_pose_number_2(); break;
    case pose_number_3: w->hand_pose_number_3(); break;
    case pose_number_4: w->hand_pose_number_4(); break;
    case pose_number_6: w->hand_pose_number_6(); break;
    case pose_number_7: w->hand_pose_number_7(); break;
    case pose_number_8: w->hand_pose_number_8(); break;
    case pose_number_9: w->hand_pose_number_9(); break;
    }
}

// The pass label is the same in both languages.
QString pose_cycle_label(int passes)
{
    return QStringLiteral("已循环次数：%1次").arg(passes);
}

// The pause after each pose of a run.
constexpr int after_pose_wait_ms = 1000;

} // namespace

void Velk_ui_mainwindow::on_pushButton_handpose_clicked()
{
    if (refuse_start_while_runs_unwind())
        return;
    const MotionRuns::Run run(motion_runs);
    // A click after a stop or an e-stop runs again.
    scram_stop_flag = false;
    emit stopFingerSignal();
    if (ui->checkBox_handpose_circle->isChecked())
        run_hand_pose_cycle();
    else
        run_selected_hand_poses();
}

void Velk_ui_mainwindow::run_selected_hand_poses()
{
    // The item text is read anew for each name, so a selection changed during
    // the run to a pose later in this order runs right after.
    for (HandPoseId pose : hand_pose_comparison_order()) {
        if (motion_run_stopped())
            return;
        if (ui->comboBox_handpose->currentText() != tr(hand_pose(pose).name))
            continue;
        // Nothing that sends goals of its own may run in between.
        const bool run_button_was = ui->pushButton_run_action->isEnabled();
        const bool sliders_were = ui->verticalSlider_thumb_root_motor_1->isEnabled();
        ui->pushButton_handpose->setEnabled(false);
        ui->pushButton_run_action->setEnabled(false);
        disable_motor_sliders();
        hand_pose_single_run = true;
        run_named_hand_pose(this, pose);
        run_delay_ms(after_pose_wait_ms);
        hand_pose_single_run = false;
        if (motion_runs.active() != 1) {
            // Inside a playback's wait: the playback's end gives the pose
            // button back; the run button and the sliders are left as the
            // playback had them.
            if (!motion_run_stopped() && motion_controls_may_return()) {
                ui->pushButton_run_action->setEnabled(run_button_was);
                if (sliders_were)
                    enable_motor_sliders();
            }
            continue;
        }
        // Not on a link that went down during the run.
        ui->pushButton_handpose->setEnabled(motion_controls_may_return());
        // A stop leaves the controls to whoever stopped the run: the stop
        // buttons enable them, a disconnect disables them.
        if (!motion_run_stopped() && motion_controls_may_return()) {
            if (!ui->checkBox_handpose_circle->isChecked())
                ui->pushButton_run_action->setEnabled(true);
            enable_motor_sliders();
        }
    }
}

void Velk_ui_mainwindow::run_hand_pose_cycle()
{
    if (pose_cycle_count(ui->lineEdit_circle_num->text()) == 0)
        return;
    const bool run_button_was = ui->pushButton_run_action->isEnabled();
    const bool sliders_were = ui->verticalSlider_thumb_root_motor_1->isEnabled();
    ui->pushButton_handpose->setEnabled(false);
    ui->pushButton_run_action->setEnabled(false);
    disable_motor_sliders();
    for (int pass = 1;; ++pass) {
        for (HandPoseId pose : hand_pose_cycle_order()) {
            if (motion_run_stopped())
                return;
            run_named_hand_pose(this, pose);
            run_delay_ms(after_pose_wait_ms);
        }
        ui->label_handpose_circle_num->setText(pose_cycle_label(pass));
        // The count is read again after every pass.
        if (pose_cycle_complete(pass, pose_cycle_count(ui->lineEdit_circle_num->text()))) {
            if (motion_run_stopped())
                return;
            if (motion_runs.active() == 1) {
                give_back_motion_controls();
            } else if (motion_controls_may_return()) {
                // Inside a playback's wait: the playback's end gives the
                // pose button back. What the cycle took from the playback
                // comes back now; what the playback held stays off.
                if (run_button_was)
                    ui->pushButton_run_action->setEnabled(true);
                if (sliders_were)
                    enable_motor_sliders();
            }
            return;
        }
        if (motion_run_stopped())
            return;
    }
}

void Velk_ui_mainwindow::on_checkBox_handpose_circle_clicked()
{
    const bool cycle = ui->checkBox_handpose_circle->isChecked();
    ui->checkBox_circle->setEnabled(!cycle);
    ui->checkBox_single_motor_model->setEnabled(!cycle);
    ui->checkBox_order_move->setEnabled(!cycle);
    // A single pose run holds the run button until its end, and a link that
    // is down keeps it.
    ui->pushButton_run_action->setEnabled(!cycle && !hand_pose_single_run && motion_controls_may_return());
    if (cycle)
        ui->lineEdit_circle_num->setEnabled(true);
}

void Velk_ui_mainwindow::on_pushButton_handpose_stop_clicked()
{
    emit stopFingerSignal();
    raise_scram_stop_flag();
    on_pushButton_timer_ms_stop_clicked();
    if (!link_connected)
        return;
    // Inside an update, past its lock: they come back with its end.
    set_motor_sliders_past_update(true);
    // The flag is set: this serves pending events once and returns. A
    // disconnect served meanwhile keeps the buttons.
    delay_ms(after_pose_wait_ms);
    if (!link_connected)
        return;
    set_enabled_past_update(ui->pushButton_handpose, true);
    set_enabled_past_update(ui->pushButton_run_action, true);
}

void Velk_ui_mainwindow::run_hand_pose(int pose)
{
    const HandPosePlayer player({
        [this] { emit stopFingerSignal(); },
        [this] { return motion_run_stopped(); },
        [this](int ms) { run_delay_ms(ms); },
        [this](const QVector<int>& vector) {
            send_position(vector);
            update_position_display(vector);
            last_joint_position = vector;
            emit startFingerSignal(vector, all_motor_control_id, canfd_mode);
        },
        [this] { hand_pose_palm_forward(); },
    });
    player.play(hand_pose(HandPoseId(pose)));
}

void Velk_ui_mainwindow::hand_pose_aging_test() { run_hand_pose(pose_aging_test); }
void Velk_ui_mainwindow::hand_pose_card_grasp_2mm() { run_hand_pose(pose_card_grasp_2mm); }
void Velk_ui_mainwindow::hand_pose_grasp_bottle_load() { run_hand_pose(pose_grasp_bottle_load); }
void Velk_ui_mainwindow::hand_pose_finger_opposition() { run_hand_pose(pose_finger_opposition); }
void Velk_ui_mainwindow::hand_pose_index_finger() { run_hand_pose(pose_index_finger); }
void Velk_ui_mainwindow::hand_pose_palm_forward() { run_hand_pose(pose_palm_forward); }
void Velk_ui_mainwindow::hand_pose_fist() { run_hand_pose(pose_fist); }
void Velk_ui_mainwindow::hand_pose_ok() { run_hand_pose(pose_ok); }
void Velk_ui_mainwindow::hand_pose_one_hand_heart() { run_hand_pose(pose_one_hand_heart); }
void Velk_ui_mainwindow::hand_pose_thumbs_up() { run_hand_pose(pose_thumbs_up); }
void Velk_ui_mainwindow::hand_pose_ily() { run_hand_pose(pose_ily); }
void Velk_ui_mainwindow::hand_pose_number_2() { run_hand_pose(pose_number_2); }
void Velk_ui_mainwindow::hand_pose_number_3() { run_hand_pose(pose_number_3); }
void Velk_ui_mainwindow::hand_pose_number_4() { run_hand_pose(pose_number_4); }
void Velk_ui_mainwindow::hand_pose_number_6() { run_hand_pose(pose_number_6); }
void Velk_ui_mainwindow::hand_pose_number_7() { run_hand_pose(pose_number_7); }
void Velk_ui_mainwindow::hand_pose_number_8() { run_hand_pose(pose_number_8); }
void Velk_ui_mainwindow::hand_pose_number_9() { run_hand_pose(pose_number_9); }
