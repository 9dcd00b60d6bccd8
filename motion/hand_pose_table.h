// The eighteen preset hand poses as data: their joint vectors, the steps each
// pose plays, and the two orders in which the pose button goes through them.
//
// A pose is a list of steps. Each step commands one joint vector after an
// optional first wait, optionally after the palm-forward reset, and then
// holds it. Some poses end with a closing reset. HandPosePlayer plays them.
#ifndef HAND_POSE_TABLE_H
#define HAND_POSE_TABLE_H

#include <array>
#include <vector>

// A joint vector in joint order (thumb root, index root, middle root, ring
// root, little root, thumb swing, index swing, middle swing, thumb tip, index
// tip, middle tip, thumb rotation), 0..2000, swings neutral at 1000.
using PoseVector = std::array<int, 12>;

// Index of a pose in comboBox_handpose and in the pose table.
enum HandPoseId : int {
    pose_aging_test = 0,
    pose_card_grasp_2mm = 1,
    pose_grasp_bottle_load = 2,
    pose_finger_opposition = 3,
    pose_index_finger = 4,
    pose_palm_forward = 5,
    pose_fist = 6,
    pose_ok = 7,
    pose_one_hand_heart = 8,
    pose_thumbs_up = 9,
    pose_ily = 10,
    pose_number_2 = 11,
    pose_number_3 = 12,
    pose_number_4 = 13,
    pose_number_6 = 14,
    pose_number_7 = 15,
    pose_number_8 = 16,
    pose_number_9 = 17,
};
constexpr int hand_pose_count = 18;

// Every commanded vector is held this long before anything else happens.
constexpr int pose_hold_ms = 1000;

struct HandPoseStep {
    const PoseVector* vector;
    int first_wait_ms;   // before the vector is commanded; 0 = none
    bool reset_before;   // the palm-forward pose runs first, as a whole
};

struct HandPose {
    HandPoseId id;
    const char* name;               // item text, a translation source
    std::vector<HandPoseStep> steps;
    int second_hold_ms;             // a further wait after each step's hold; 0 = none
    // A reset after the last step: a wait before it, the reset, a wait after.
    bool closing_reset;
    int closing_wait_before_ms;
    int closing_wait_after_ms;
};

// The pose of index `id`.
const HandPose& hand_pose(HandPoseId id);

// The order in which a single run compares the selected item text.
const std::array<HandPoseId, hand_pose_count>& hand_pose_comparison_order();
// The order of one pass of the pose cycle.
const std::array<HandPoseId, hand_pose_count>& hand_pose_cycle_order();

// The reset of the other poses, and the twenty vectors of the aging test.
extern const PoseVector palm_forward_pose;
extern const std::array<PoseVector, 20> aging_test_steps;

#endif
