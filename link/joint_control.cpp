// The all-joint goal frame from a joint vector, and the joint vector the
// sliders show.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include "link/can_frame.h"
#include "link/joint_coupling.h"
#include "link/joint_slider_table.h"
#include "link/last_goal_store.h"

void Velk_ui_mainwindow::send_position(QVector<int> position)
{
    // Only a whole joint vector is recorded or sent.
    if (position.size() != joint_count)
        return;

    // Recorded whatever becomes of the frame: the joint goals, and the pair
    // goals as their slots carry them (the middle pair only when the
    // middle-pair rule lets the frame go out).
    record_last_goals(position);
    record_pair_goals(position, &motor_goal_position);

    CanFD_Msg frame;
    if (!build_goal_frame(position, all_joint_position_id, canfd_mode, &frame))
        return; // middle-pair rule: no frame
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
