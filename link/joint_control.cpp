// The all-joint goal frame from a joint vector, and the joint vector the
// sliders show.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <algorithm>

#include "link/can_frame.h"
#include "link/joint_coupling.h"
#include "link/joint_slider_table.h"
#include "link/last_goal_store.h"

namespace {
// What the frame carries for a pair goal: the slot range.
int slot_value(int goal)
{
    return std::clamp(goal, slot_value_min, slot_value_max);
}
} // namespace

void Velk_ui_mainwindow::send_position(QVector<int> position)
{
    // Only a whole joint vector is recorded or sent.
    if (position.size() != joint_count)
        return;
    const int* p = position.constData();

    record_last_goals(position);

    // The index pair is recorded whatever becomes of the frame; the middle
    // pair only when the frame goes out.
    const PairGoals index = pair_goals(p[joint_index_root], p[joint_index_swing]);
    motor_goal_position[0] = slot_value(index.a);
    motor_goal_position[1] = slot_value(index.b);

    CanFD_Msg frame;
    if (!build_goal_frame(position, all_joint_position_id, canfd_mode, &frame))
        return; // middle-pair rule: no frame

    const PairGoals middle = pair_goals(p[joint_middle_root], p[joint_middle_swing]);
    motor_goal_position[2] = slot_value(middle.a);
    motor_goal_position[3] = slot_value(middle.b);

    if (!scram_stop_flag)
        transmit_frame(frame);
}

QVector<int> Velk_ui_mainwindow::get_slider_positions()
{
    const auto sliders = joint_sliders(ui);
    QVector<int> position(joint_count);
    for (int joint = 0; joint < joint_count; ++joint)
        position[joint] = sliders[size_t(slider_of_joint[joint] - 1)].slider->value();
    return position;
}
