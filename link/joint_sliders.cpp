// The twelve joint sliders and single-motor mode.
//
// In joint mode a released slider sends the whole joint vector the sliders
// show and hands it to the timed goal sender; in single-motor mode slider N
// sends motor N its goal alone and waits for the hand to report it there.
#include "velk_ui_mainwindow.h"
#include "app/debug_log.h"
#include "ui_velk_ui_mainwindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDebug>
#include <QElapsedTimer>

#include <cstdlib>

#include "link/can_frame.h"
#include "link/joint_coupling.h"
#include "link/joint_slider_table.h"
#include "link/last_goal_store.h"
#include "link/slider_drag_only.h"

namespace {

// A reported position this close to the goal counts as arrived.
constexpr int arrival_window = 4;
// The wait for the reported position gives up after this long.
constexpr qint64 arrival_time_limit_ms = 100;
// A double, because delay_ms and run_delay_ms take one. With the limit of 100 ms this gives about
// ten looks at the reported position before the wait gives up.
constexpr double arrival_poll_ms = 10;

// The motor (1..12) that a joint drives alone; 0 for the index and middle
// roots and swings, which drive their finger's pair.
int motor_of_joint(int joint)
{
    // The -1 entries of slots 0..3 match no joint, so the four pair joints fall through to 0.
    // Thumb tip, for example, stands in slot 10 and gives motor 11.
    for (int slot = 0; slot < motor_count; ++slot) {
        if (slot_joint[slot] == joint)
            return slot + 1;
    }
    return 0;
}

// The last-goal value of a joint that drives one motor alone (motors 5..12).
int* last_goal_of_single_joint(int joint)
{
    // Callers write through the returned pointer, so this picks the store entry itself and not its
    // value. The index and middle roots and swings give nullptr; a caller has to sort those out
    // first, as neither call here tests the result.
    switch (joint) {
    case joint_thumb_root: return &last_goal_thumb_root;
    case joint_ring_root: return &last_goal_ring_root;
    case joint_little_root: return &last_goal_little_root;
    case joint_thumb_swing: return &last_goal_thumb_swing;
    case joint_thumb_tip: return &last_goal_thumb_tip;
    case joint_index_tip: return &last_goal_index_tip;
    case joint_middle_tip: return &last_goal_middle_tip;
    case joint_thumb_rotation: return &last_goal_thumb_rotation;
    default: return nullptr;
    }
}

// A finger's swing back from the goals of its pair's motors A and B.
int swing_from_pair(int a, int b)
{
    // A is the lower goal, so the swing lies below neutral. The goal is measured against a fixed
    // 2000, whatever B is: a = 1000 with b = 2000 gives 500, and pair_goals' rule leads back to A
    // = 1000 for a root of 2000 and a swing of 500.
    if (a < b)
        return static_cast<int>(a / 2000.0 * 1000.0);
    // The mirror case, with B lowered and the swing above neutral: a = 2000 with b = 1000 gives
    // 2000 - 500 = 1500.
    if (a > b)
        return static_cast<int>(2000.0 - b / 2000.0 * 1000.0);
    return swing_neutral;
}

} // namespace

// Joint-mode release. The goal is recorded first, then the whole vector is read from the sliders,
// sent, shown and passed to the timed sender. `slider` must be 1..12, since it indexes the tables
// without a check.
void Velk_ui_mainwindow::joint_slider_released(int slider, int value)
{
    // Emitted before any goal changes; the matching start signal below follows once the new vector
    // has been recorded and shown.
    emit stopFingerSignal();

    // Slider numbers are neither joint nor motor numbers: slider 9 shows joint 4, the little root,
    // which motor 10 drives.
    const int joint = joint_of_slider[slider - 1];
    switch (joint) {
    // Both motors first get the plain root. send_position then records the index pair again with
    // the swing worked in, so these two motor goals hold only until that call.
    case joint_index_root:
        last_goal_index_root_a = value;
        last_goal_index_root_b = value;
        motor_goal_position[0] = value;
        motor_goal_position[1] = value;
        last_joint_position[joint] = value;
        break;
    // As for the index root, with one difference: when the middle-pair rule holds,
    // record_pair_goals leaves elements 2 and 3 alone, and the plain root written here stays. A
    // middle root of 200 with a swing of 900 is such a case.
    case joint_middle_root:
        last_goal_middle_root_a = value;
        last_goal_middle_root_b = value;
        motor_goal_position[2] = value;
        motor_goal_position[3] = value;
        last_joint_position[joint] = value;
        break;
    case joint_index_swing:
    case joint_middle_swing:
        // Their goals follow from the pair coupling in send_position.
        break;
    // The eight joints that drive one motor each end up here, so last_goal_of_single_joint gives a
    // real pointer and motor_of_joint a number from 5 to 12. A new joint without an entry in both
    // would break this branch.
    default:
        *last_goal_of_single_joint(joint) = value;
        motor_goal_position[motor_of_joint(joint) - 1] = value;
        last_joint_position[joint] = value;
        break;
    }

    // The frame carries all the joints, so one moved slider still needs the other eleven values.
    // The released slider already shows its new value and is read along with them.
    const QVector<int> position = get_slider_positions();
    send_position(position);
    update_position_display(position);
    // The timed sender gets the same vector under all_motor_control_id, while send_position builds
    // its frame under all_joint_position_id.
    emit startFingerSignal(position, all_motor_control_id, canfd_mode);

    // This has to follow update_position_display, which rewrites every label. It makes a
    // difference for slider 9, the little root, whose release text is not the one the display
    // uses.
    const char* text = slider == slider_of_joint[joint_little_root] ? little_root_release_text
                                                                     : joint_label_text[joint];
    joint_sliders(ui)[size_t(slider - 1)].label->setText(tr(text).arg(value));
}

// Single-motor release: one motor gets its goal and the records follow once the waits are over.
// The timed sender is stopped and, unlike in joint_slider_released, not started again.
void Velk_ui_mainwindow::single_motor_slider_released(int slider, int value)
{
    emit stopFingerSignal();

    // What the pair sliders show now; the send below serves events.
    const auto sliders = joint_sliders(ui);
    const int shown_1 = sliders[0].slider->value();
    const int shown_2 = sliders[1].slider->value();
    const int shown_3 = sliders[2].slider->value();
    const int shown_4 = sliders[3].slider->value();

    // Blocks while the motor moves, yet keeps serving events, so other slots can run before it
    // returns. It reports no result; the goal is recorded below even if the stop flag held the
    // frame back.
    send_motor_position(slider, value);

    motor_goal_position[slider - 1] = value;
    if (slider == 1)
        motor_goal_position[1] = shown_2;

    // Sliders 1 and 2 stand for the index pair and 3 and 4 for the middle pair, so each pair
    // stores what its two sliders showed before the send. The remaining sliders, 5..12, have a
    // joint of their own in slot_joint, which keeps the lookup from giving nullptr: slider 12
    // reads slot 11, the thumb root.
    if (slider == 1 || slider == 2) {
        last_goal_index_root_a = shown_1;
        last_goal_index_root_b = shown_2;
    } else if (slider == 3 || slider == 4) {
        last_goal_middle_root_a = shown_3;
        last_goal_middle_root_b = shown_4;
    } else {
        *last_goal_of_single_joint(slot_joint[slider - 1]) = value;
    }

    sliders[size_t(slider - 1)].label->setText(tr(motor_label_text[slider - 1]).arg(value));
}

// The twelve release handlers have the same shape, and their names fit Qt's pattern for connecting
// slots by object and signal name. Renaming a slider without its handler would break such a
// connection. The number passed on must match the one at the end of the object name.
void Velk_ui_mainwindow::on_verticalSlider_thumb_root_motor_1_sliderReleased()
{
    const int value = ui->verticalSlider_thumb_root_motor_1->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(1, value);
    else
        joint_slider_released(1, value);
}

// The mode decides what the number means: slider 2 is the thumb rotation in joint mode, driven by
// motor 6, but motor 2 of the index pair in single-motor mode.
void Velk_ui_mainwindow::on_verticalSlider_thumb_rotation_motor_2_sliderReleased()
{
    const int value = ui->verticalSlider_thumb_rotation_motor_2->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(2, value);
    else
        joint_slider_released(2, value);
}

void Velk_ui_mainwindow::on_verticalSlider_thumb_tip_motor_3_sliderReleased()
{
    const int value = ui->verticalSlider_thumb_tip_motor_3->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(3, value);
    else
        joint_slider_released(3, value);
}

// In joint mode this slider moves motors 1 and 2 together through the index pair; in single-motor
// mode it moves motor 4, which belongs to the middle pair.
void Velk_ui_mainwindow::on_verticalSlider_index_root_motor_4_sliderReleased()
{
    const int value = ui->verticalSlider_index_root_motor_4->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(4, value);
    else
        joint_slider_released(4, value);
}

void Velk_ui_mainwindow::on_verticalSlider_index_tip_motor_5_sliderReleased()
{
    const int value = ui->verticalSlider_index_tip_motor_5->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(5, value);
    else
        joint_slider_released(5, value);
}

// In joint mode a release at 299 or less sends no goal frame while the middle swing is off 1000,
// by the middle-pair rule.
void Velk_ui_mainwindow::on_verticalSlider_middle_root_motor_6_sliderReleased()
{
    const int value = ui->verticalSlider_middle_root_motor_6->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(6, value);
    else
        joint_slider_released(6, value);
}

void Velk_ui_mainwindow::on_verticalSlider_middle_tip_motor_7_sliderReleased()
{
    const int value = ui->verticalSlider_middle_tip_motor_7->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(7, value);
    else
        joint_slider_released(7, value);
}

void Velk_ui_mainwindow::on_verticalSlider_ring_root_motor_8_sliderReleased()
{
    const int value = ui->verticalSlider_ring_root_motor_8->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(8, value);
    else
        joint_slider_released(8, value);
}

void Velk_ui_mainwindow::on_verticalSlider_little_root_motor_9_sliderReleased()
{
    const int value = ui->verticalSlider_little_root_motor_9->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(9, value);
    else
        joint_slider_released(9, value);
}

void Velk_ui_mainwindow::on_horizontalSlider_thumb_swing_motor_10_sliderReleased()
{
    const int value = ui->horizontalSlider_thumb_swing_motor_10->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(10, value);
    else
        joint_slider_released(10, value);
}

// A swing has no last-goal entry. In joint mode its effect shows in the goals of motors 1 and 2,
// which pair_goals works out from root and swing.
void Velk_ui_mainwindow::on_horizontalSlider_index_swing_motor_11_sliderReleased()
{
    const int value = ui->horizontalSlider_index_swing_motor_11->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(11, value);
    else
        joint_slider_released(11, value);
}

void Velk_ui_mainwindow::on_horizontalSlider_middle_swing_motor_12_sliderReleased()
{
    const int value = ui->horizontalSlider_middle_swing_motor_12->value();
    if (ui->checkBox_single_motor_model->isChecked())
        single_motor_slider_released(12, value);
    else
        joint_slider_released(12, value);
}

// Qt emits clicked when the user toggles the box, not when code calls setChecked, so a mode change
// made from code does not pass through here. The box already has its new state when this runs.
void Velk_ui_mainwindow::on_checkBox_single_motor_model_clicked()
{
    if (ui->checkBox_single_motor_model->isChecked()) {
        // The list is emptied first because << appends; otherwise the old headers would stay in
        // front and be the ones shown. Twelve motor columns are followed by start and end time.
        action_table_h_headers.clear();
        action_table_h_headers << tr("1号电机") << tr("2号电机") << tr("3号电机") << tr("4号电机")
                               << tr("5号电机") << tr("6号电机") << tr("7号电机") << tr("8号电机")
                               << tr("9号电机") << tr("10号电机") << tr("11号电机") << tr("12号电机")
                               << tr("开始时间") << tr("结束时间");
        ui->tableWidget_action->setHorizontalHeaderLabels(action_table_h_headers);
        // setValue does not emit sliderReleased, so moving the sliders to the motor goals does not
        // run the release handlers.
        update_motor_slider_display();
        return;
    }

    // Back to joints: the joint vector rebuilt from the goals recorded while
    // the motors were driven one by one. Nothing is sent.
    QVector<int> position(joint_count);
    // Eight joints come straight from the store. The index and middle roots and swings are still
    // zero at this point and are filled in below, before the vector is used.
    position[joint_thumb_root] = last_goal_thumb_root;
    position[joint_ring_root] = last_goal_ring_root;
    position[joint_little_root] = last_goal_little_root;
    position[joint_thumb_swing] = last_goal_thumb_swing;
    position[joint_thumb_tip] = last_goal_thumb_tip;
    position[joint_index_tip] = last_goal_index_tip;
    position[joint_middle_tip] = last_goal_middle_tip;
    position[joint_thumb_rotation] = last_goal_thumb_rotation;
    qCDebug(velkLog) << "thumb_rotation_roll_position" << last_goal_thumb_rotation;

    action_table_h_headers.clear();
    action_table_h_headers << tr("拇指根弯曲") << tr("食指根弯曲") << tr("中指根弯曲") << tr("无名指根弯曲")
                           << tr("小拇指根弯曲") << tr("拇指侧摆") << tr("食指侧摆") << tr("中指侧摆")
                           << tr("拇指尖弯曲") << tr("食指尖弯曲") << tr("中指尖弯曲") << tr("拇指旋转")
                           << tr("开始时间") << tr("结束时间");
    ui->tableWidget_action->setHorizontalHeaderLabels(action_table_h_headers);

    position[joint_index_root] = qMin(last_goal_index_root_a, last_goal_index_root_b);
    position[joint_middle_root] = qMin(last_goal_middle_root_a, last_goal_middle_root_b);
    // The store keeps no swings, so they are worked out from the goals of each pair's two motors.
    // Equal goals give the neutral 1000.
    position[joint_index_swing] = swing_from_pair(motor_goal_position[0], motor_goal_position[1]);
    position[joint_middle_swing] = swing_from_pair(motor_goal_position[2], motor_goal_position[3]);
    qCDebug(velkLog) << "thumb_tip_roll_position" << last_goal_thumb_tip;

    // Needs the complete vector, and the box already unchecked, because it picks joint or motor
    // label texts by that box. It also writes the vector's goals back to the store and to motors
    // 5..12.
    update_position_display(position);

    // The group is exclusive, and an exclusive group keeps its checked box
    // checked; lift that while clearing the selection.
    motor_check_box_group->setExclusive(false);
    for (QAbstractButton* box : motor_check_box_group->buttons())
        box->setChecked(false);
    motor_check_box_group->setExclusive(true);
}

void Velk_ui_mainwindow::send_both_motor_data(QVector<int> position2)
{
    // Only a whole joint vector is taken on: a short one would be read past
    // its end below.
    if (position2.size() != joint_count)
        return;
    // Here the timed sender gets the vector before send_position records it and sends it at once.
    // No stop signal comes first, and the sliders and labels stay as they are.
    emit startFingerSignal(position2, all_motor_control_id, canfd_mode);
    for (int joint = 0; joint < joint_count; ++joint)
        last_joint_position[joint] = position2[joint];
    send_position(position2);
}

void Velk_ui_mainwindow::get_goal_degree()
{
    // Reads the sliders by joint without looking at the mode box, so the values are joint goals
    // only while the sliders show joints.
    const QVector<int> position = get_slider_positions();
    for (int joint = 0; joint < joint_count; ++joint)
        goal_degree[joint] = position[joint];
}

// Sends one motor its goal and returns once the motor has arrived, the wait has run out or a stop
// has cut things short; the caller is not told which. Events are served during the waits, so this
// can be entered again from a slot before the first call ends.
void Velk_ui_mainwindow::send_motor_position(int motor, int goal)
{
    if (motor < 1 || motor > motor_count)
        return;
    // Built before the first wait, so the frame keeps the frame type in force at the call even if
    // an event changes canfd_mode meanwhile.
    const CanFD_Msg frame = make_value_frame(motor_control_id[motor - 1], canfd_mode, goal);
    if (scram_stop_flag)
        return;
    // Inside a run under way (a playback's own goal, or a release served in
    // its wait) the waits end with the run's stop. A release served inside a
    // stopped run's wait is no part of that run and keeps its waits.
    const bool run_wait = motion_runs.active() > 0 && !motion_runs.current_stopped();
    // run_wait is settled once, so all waits of this call are of the same kind, even if a run
    // begins or ends while events are served.
    const auto wait = [this, run_wait](double ms) { run_wait ? run_delay_ms(ms) : delay_ms(ms); };
    // Has to be read before the wait: a count taken afterwards would already include the stop that
    // the comparison below looks for.
    const std::uint64_t stops_before = motion_runs.stops();
    wait(2);
    // A stop clicked during that wait holds this goal back too, whatever
    // lowered the flag after it.
    if (scram_stop_flag || motion_runs.stops() != stops_before)
        return;
    transmit_frame(frame);
    wait(2);
    wait_motor_position(motor, goal, run_wait);
    wait(10);
}

// Polls until the motor's reported position is near the goal, the run is stopped (with run_wait)
// or the time limit is reached.
void Velk_ui_mainwindow::wait_motor_position(int motor, int goal, bool run_wait)
{
    if (motor < 1 || motor > motor_count)
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        // The pause comes before the comparison, so a report that arrives as an event can update
        // motor_actual_position before it is read. A loop without it would hold up the GUI thread.
        run_wait ? run_delay_ms(arrival_poll_ms) : delay_ms(arrival_poll_ms);
        // A stopped run goes on at once to its next check.
        if (run_wait && motion_run_stopped())
            return;
        // Widened to 64 bits before subtracting, so goals far apart cannot overflow an int. For a
        // goal of 1500, a report of 1496 is off by 4 and counts as arrived; 1495 does not.
        const qint64 off = qint64(goal) - qint64(motor_actual_position[motor - 1]);
        if (std::llabs(off) <= arrival_window)
            return;
        // Looked at once per poll, so the wait can run past the limit by part of a poll. The clock
        // measures real time even when wait_handler replaces the pauses.
        if (elapsed.elapsed() >= arrival_time_limit_ms)
            return;
    }
}

// Fixed-number forms of send_motor_position; they block and serve events just as it does.
void Velk_ui_mainwindow::send_motor_1_position(int goal) { send_motor_position(1, goal); }
void Velk_ui_mainwindow::send_motor_2_position(int goal) { send_motor_position(2, goal); }
void Velk_ui_mainwindow::send_motor_3_position(int goal) { send_motor_position(3, goal); }
void Velk_ui_mainwindow::send_motor_4_position(int goal) { send_motor_position(4, goal); }
void Velk_ui_mainwindow::send_motor_5_position(int goal) { send_motor_position(5, goal); }
void Velk_ui_mainwindow::send_motor_6_position(int goal) { send_motor_position(6, goal); }
void Velk_ui_mainwindow::send_motor_7_position(int goal) { send_motor_position(7, goal); }
void Velk_ui_mainwindow::send_motor_8_position(int goal) { send_motor_position(8, goal); }
void Velk_ui_mainwindow::send_motor_9_position(int goal) { send_motor_position(9, goal); }
void Velk_ui_mainwindow::send_motor_10_position(int goal) { send_motor_position(10, goal); }
void Velk_ui_mainwindow::send_motor_11_position(int goal) { send_motor_position(11, goal); }
void Velk_ui_mainwindow::send_motor_12_position(int goal) { send_motor_position(12, goal); }

// These leave out run_wait, so the declaration decides which kind of wait they get.
void Velk_ui_mainwindow::wait_motor_1_position(int goal) { wait_motor_position(1, goal); }
void Velk_ui_mainwindow::wait_motor_2_position(int goal) { wait_motor_position(2, goal); }
void Velk_ui_mainwindow::wait_motor_3_position(int goal) { wait_motor_position(3, goal); }
void Velk_ui_mainwindow::wait_motor_4_position(int goal) { wait_motor_position(4, goal); }
void Velk_ui_mainwindow::wait_motor_5_position(int goal) { wait_motor_position(5, goal); }
void Velk_ui_mainwindow::wait_motor_6_position(int goal) { wait_motor_position(6, goal); }
void Velk_ui_mainwindow::wait_motor_7_position(int goal) { wait_motor_position(7, goal); }
void Velk_ui_mainwindow::wait_motor_8_position(int goal) { wait_motor_position(8, goal); }
void Velk_ui_mainwindow::wait_motor_9_position(int goal) { wait_motor_position(9, goal); }
void Velk_ui_mainwindow::wait_motor_10_position(int goal) { wait_motor_position(10, goal); }
void Velk_ui_mainwindow::wait_motor_11_position(int goal) { wait_motor_position(11, goal); }
void Velk_ui_mainwindow::wait_motor_12_position(int goal) { wait_motor_position(12, goal); }

void Velk_ui_mainwindow::enable_motor_sliders()
{
    // The table is a temporary array of pointers; the loop keeps it alive, and the calls reach the
    // real widgets.
    for (const JointSlider& s : joint_sliders(ui))
        s.slider->setEnabled(true);
}

void Velk_ui_mainwindow::disable_motor_sliders()
{
    for (const JointSlider& s : joint_sliders(ui))
        s.slider->setEnabled(false);
}

void Velk_ui_mainwindow::set_motor_sliders_past_update(bool enabled)
{
    for (const JointSlider& s : joint_sliders(ui))
        set_enabled_past_update(s.slider, enabled);
}

void Velk_ui_mainwindow::keep_sliders_to_drags()
{
    // One filter object serves all twelve sliders. Each call makes and installs another one, so a
    // single call is enough.
    auto* filter = new SliderDragOnly(this);
    for (const JointSlider& s : joint_sliders(ui))
        s.slider->installEventFilter(filter);
}
