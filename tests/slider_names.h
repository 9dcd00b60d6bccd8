// The twelve joint sliders as the tests expect them, independent of the
// window's own tables: object names, label names and the joint slider N
// shows in joint mode (by N - 1).
#ifndef SLIDER_NAMES_H
#define SLIDER_NAMES_H

namespace {
const char* const slider_names[12] = {
    "verticalSlider_thumb_root_motor_1",     "verticalSlider_thumb_rotation_motor_2",
    "verticalSlider_thumb_tip_motor_3",      "verticalSlider_index_root_motor_4",
    "verticalSlider_index_tip_motor_5",      "verticalSlider_middle_root_motor_6",
    "verticalSlider_middle_tip_motor_7",     "verticalSlider_ring_root_motor_8",
    "verticalSlider_little_root_motor_9",    "horizontalSlider_thumb_swing_motor_10",
    "horizontalSlider_index_swing_motor_11", "horizontalSlider_middle_swing_motor_12",
};
const char* const label_names[12] = {
    "label_thumb_root_slider",   "label_thumb_rotation_slider", "label_thumb_tip_slider",
    "label_index_root_slider",   "label_index_tip_slider",      "label_middle_root_slider",
    "label_middle_tip_slider",   "label_ring_root_slider",      "label_little_root_slider",
    "label_thumb_swing_slider",  "label_index_swing_slider",    "label_middle_swing_slider",
};
const int joint_of_slider[12] = {0, 11, 8, 1, 9, 2, 10, 3, 4, 5, 6, 7};
}

#endif
