// Showing goals on the joint sliders and their labels. Nothing here sends,
// waits or looks at the e-stop flag.
#include "velk_ui_mainwindow.h"
#include "app/debug_log.h"
#include "ui_velk_ui_mainwindow.h"

#include <QDebug>

#include "link/joint_coupling.h"
#include "link/joint_slider_table.h"
#include "link/last_goal_store.h"

void Velk_ui_mainwindow::update_position_display(QVector<int> position)
{
    // A vector that is not a whole joint vector (a waypoint row that failed
    // to read) leaves the display as it is.
    if (position.size() != joint_count)
        return;
    const int* p = position.constData();
    const auto sliders = joint_sliders(ui);

    // The sliders clamp to their range; everything below uses the values as
    // given.
    for (int joint = 0; joint < joint_count; ++joint)
        sliders[size_t(slider_of_joint[joint] - 1)].slider->setValue(p[joint]);

    last_goal_thumb_root = p[joint_thumb_root];
    last_goal_index_root_a = p[joint_index_root];
    last_goal_middle_root_a = p[joint_middle_root];
    last_goal_ring_root = p[joint_ring_root];
    last_goal_little_root = p[joint_little_root];
    last_goal_thumb_swing = p[joint_thumb_swing];
    last_goal_thumb_tip = p[joint_thumb_tip];
    last_goal_index_tip = p[joint_index_tip];
    last_goal_middle_tip = p[joint_middle_tip];
    last_goal_thumb_rotation = p[joint_thumb_rotation];

    // Motors 5..12 follow one joint each; motors 1..4 come from the pair
    // coupling and are not touched here.
    for (int slot = 4; slot < motor_count; ++slot)
        motor_goal_position[slot] = p[slot_joint[slot]];

    if (!ui->checkBox_single_motor_model->isChecked()) {
        const int shown[joint_count] = {
            last_goal_thumb_root,  last_goal_index_root_a, last_goal_middle_root_a, last_goal_ring_root,
            last_goal_little_root, last_goal_thumb_swing,  p[joint_index_swing],     p[joint_middle_swing],
            last_goal_thumb_tip,   last_goal_index_tip,    last_goal_middle_tip,    last_goal_thumb_rotation,
        };
        for (int joint = 0; joint < joint_count; ++joint)
            sliders[size_t(slider_of_joint[joint] - 1)].label->setText(
                tr(joint_label_text[joint]).arg(shown[joint]));
        qCDebug(velkLog) << "thumb_tip_roll_position" << last_goal_thumb_tip;
    } else {
        for (int n = 1; n <= slider_count; ++n)
            sliders[size_t(n - 1)].label->setText(tr(motor_label_text[n - 1]).arg(motor_goal_position[n - 1]));
    }
}

void Velk_ui_mainwindow::update_motor_slider_display()
{
    const auto sliders = joint_sliders(ui);
    for (int n = 1; n <= slider_count; ++n)
        sliders[size_t(n - 1)].slider->setValue(motor_goal_position[n - 1]);
    for (int n = 1; n <= slider_count; ++n)
        sliders[size_t(n - 1)].label->setText(tr(motor_label_text[n - 1]).arg(sliders[size_t(n - 1)].slider->value()));
}
