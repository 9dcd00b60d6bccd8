/*
 * Holds the built-in hand poses: their goal vectors, the waits and resets around each step, and
 * two orders in which to go through them. The helpers turn vectors into HandPose entries,
 * build_table lines these up by id, and hand_pose builds the table on its first call and
 * afterwards only indexes it. The steps point to the vectors instead of copying them, so each
 * vector must live as long as the table.
 */
#include "motion/hand_pose_table.h"

#include <QtGlobal>

namespace {

// Joint order: thumb root, index root, middle root, ring root, little root,
// thumb swing, index swing, middle swing, thumb tip, index tip, middle tip,
// thumb rotation.
constexpr PoseVector card_1 = {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 350};
// Only thumb and index joints change from card_1, for example index root 2000 to 912 and index tip
// 2000 to 504; the other fingers stay where the first step put them.
constexpr PoseVector card_2 = {1451, 912, 2000, 2000, 2000, 1281, 1000, 1000, 655, 504, 2000, 795};
constexpr PoseVector bottle_1 = {2000, 2000, 2000, 2000, 2000, 927, 1000, 1000, 2000, 2000, 2000, 1054};
// The nineteenth aging step has the same twelve values as a copy of its own, so a change here does
// not reach it.
constexpr PoseVector bottle_2 = {1517, 0, 0, 0, 0, 802, 1000, 1000, 461, 0, 0, 1138};
// Each of the four opposition vectors moves the thumb and one more finger away from 2000: the
// index root to 1180 here, then the middle to 899, the ring to 988 and the little to 1086.
constexpr PoseVector opposition_1 = {1733, 1180, 2000, 2000, 2000, 1081, 1000, 1000, 607, 764, 2000, 1049};
constexpr PoseVector opposition_2 = {2000, 2000, 899, 2000, 2000, 663, 1000, 1000, 706, 2000, 854, 851};
constexpr PoseVector opposition_3 = {1748, 2000, 2000, 988, 2000, 721, 1000, 1000, 888, 2000, 2000, 591};
constexpr PoseVector opposition_4 = {2000, 2000, 2000, 2000, 1086, 228, 1000, 1000, 764, 2000, 2000, 496};
constexpr PoseVector index_1 = {2000, 2000, 405, 198, 375, 2000, 1000, 1000, 2000, 2000, 352, 0};
// The index finger stays at 2000 in both steps; this one mainly brings in the thumb, with its root
// going from 2000 to 1366 and its tip to 855.
constexpr PoseVector index_2 = {1366, 2000, 238, 141, 170, 1544, 1000, 1000, 855, 2000, 211, 643};
constexpr PoseVector fist = {1921, 555, 414, 601, 551, 1867, 1000, 1000, 652, 247, 352, 1110};
constexpr PoseVector ok = {2000, 1489, 1965, 2000, 2000, 1445, 1000, 1000, 758, 934, 2000, 890};
constexpr PoseVector heart = {1040, 678, 555, 205, 141, 2000, 1000, 1000, 1551, 1797, 529, 775};
constexpr PoseVector thumbs_up = {2000, 476, 361, 120, 163, 2000, 1000, 1000, 2000, 485, 520, 2000};
// The index swing leaves 1000 in just two of these named vectors: 854 here and 811 in four.
constexpr PoseVector ily = {2000, 2000, 247, 205, 2000, 2000, 854, 1000, 2000, 2000, 247, 1692};
constexpr PoseVector two_1 = {2000, 2000, 2000, 325, 304, 2000, 1000, 1000, 2000, 2000, 2000, 0};
// Only the four thumb values differ from two_1, so the fingers hold still during the second step.
constexpr PoseVector two_2 = {1348, 2000, 2000, 325, 304, 1399, 1000, 1000, 1278, 2000, 2000, 300};
constexpr PoseVector three = {831, 2000, 2000, 2000, 181, 1622, 1000, 1000, 730, 2000, 2000, 461};
constexpr PoseVector four = {678, 2000, 2000, 2000, 2000, 2000, 811, 1000, 767, 2000, 2000, 0};
constexpr PoseVector six = {2000, 502, 520, 622, 2000, 2000, 1000, 1000, 2000, 520, 432, 1419};
constexpr PoseVector seven = {1400, 120, 103, 1364, 1364, 1414, 1000, 1000, 2000, 1683, 1612, 221};
constexpr PoseVector eight = {2000, 2000, 264, 360, 318, 1924, 1000, 1000, 2000, 2000, 344, 775};
constexpr PoseVector nine_1 = {2000, 2000, 520, 254, 290, 2000, 1000, 1000, 2000, 2000, 537, 0};
// Differs from nine_1 in two values: thumb tip 2000 to 1008 and index tip 2000 to 802.
constexpr PoseVector nine_2 = {2000, 2000, 520, 254, 290, 2000, 1000, 1000, 1008, 802, 537, 0};

// The aging test's first step waits briefly; the others follow at once.
constexpr int aging_first_wait_ms = 100;
// Comes on top of the common hold, so with pose_hold_ms at 1000 each aging step is held for 3000
// ms.
constexpr int aging_second_hold_ms = 2000;
constexpr int short_first_wait_ms = 100;
// This wait runs after any reset and before the vector is sent, so it also gives the hand time to
// finish the movement before it.
constexpr int long_first_wait_ms = 1000;

// Stores the address of `v`, so pass only vectors with static storage; a temporary would leave the
// table with a dangling pointer. The pose starts with a reset and has no closing one.
HandPose one_step(HandPoseId id, const char* name, const PoseVector& v, int first_wait_ms)
{
    return {id, name, {{&v, first_wait_ms, true}}, 0, false, 0, 0};
}

// `reset` applies to the first step only, since a reset before the second would undo the position
// it builds on. The card grasp waits 100 ms, sends card_1, holds 1000 ms, waits 1000 ms, sends
// card_2 and holds 1000 ms: 3100 ms of waiting in all.
HandPose two_steps(HandPoseId id, const char* name, bool reset, const PoseVector& v1, const PoseVector& v2)
{
    return {id, name, {{&v1, short_first_wait_ms, reset}, {&v2, long_first_wait_ms, false}}, 0, false, 0, 0};
}

HandPose aging_test()
{
    // The macro only marks the name for translation; the stored text stays untranslated and must
    // be looked up in the same context when shown.
    HandPose pose{pose_aging_test, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "老化测试"), {}, aging_second_hold_ms,
                  true, pose_hold_ms, pose_hold_ms};
    // Only the first step has a reset and a wait. Twenty steps take 100 + 20 * 3000 = 60100 ms,
    // and the closing waits add 2000 ms, not counting the resets themselves.
    for (size_t i = 0; i < aging_test_steps.size(); ++i)
        pose.steps.push_back({&aging_test_steps[i], i == 0 ? aging_first_wait_ms : 0, i == 0});
    return pose;
}

// The closing wait before the reset is 0, which the player skips, so the last hold runs straight
// into the reset; one more hold follows it.
HandPose finger_opposition()
{
    // Every opposition starts from the palm-forward pose, and so does the end.
    return {pose_finger_opposition,
            QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "对指"),
            {{&opposition_1, short_first_wait_ms, true},
             {&opposition_2, long_first_wait_ms, true},
             {&opposition_3, long_first_wait_ms, true},
             {&opposition_4, long_first_wait_ms, true}},
            0,
            true,
            0,
            pose_hold_ms};
}

// Entries must stand in the numeric order of HandPoseId, because hand_pose uses the id as the
// index. An entry in the wrong place would play another pose under the requested id.
std::array<HandPose, hand_pose_count> build_table()
{
    return {{
        aging_test(),
        two_steps(pose_card_grasp_2mm, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "2mm卡片抓取"), false, card_1, card_2),
        two_steps(pose_grasp_bottle_load, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "抓握水瓶及负载"), false, bottle_1,
                  bottle_2),
        finger_opposition(),
        two_steps(pose_index_finger, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指"), true, index_1, index_2),
        // The reset of the other poses is this pose, so it has none itself.
        {pose_palm_forward,
         QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "掌心向前"),
         {{&palm_forward_pose, short_first_wait_ms, false}},
         0,
         false,
         0,
         0},
        one_step(pose_fist, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拳头"), fist, short_first_wait_ms),
        one_step(pose_ok, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "OK"), ok, long_first_wait_ms),
        one_step(pose_one_hand_heart, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "单手比心"), heart, long_first_wait_ms),
        one_step(pose_thumbs_up, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "点赞"), thumbs_up, long_first_wait_ms),
        one_step(pose_ily, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "ILY"), ily, long_first_wait_ms),
        two_steps(pose_number_2, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "数字2"), true, two_1, two_2),
        one_step(pose_number_3, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "数字3"), three, short_first_wait_ms),
        one_step(pose_number_4, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "数字4"), four, long_first_wait_ms),
        one_step(pose_number_6, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "数字6"), six, long_first_wait_ms),
        one_step(pose_number_7, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "数字7"), seven, long_first_wait_ms),
        one_step(pose_number_8, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "数字8"), eight, long_first_wait_ms),
        two_steps(pose_number_9, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "数字9"), true, nine_1, nine_2),
    }};
}

} // namespace

// Equals card_1 except for the thumb rotation, 1225 instead of 350.
const PoseVector palm_forward_pose = {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1225};

// aging_test makes one step per row, in this order, so a changed row count also changes the length
// of the test. Index and middle swing leave 1000 only in the fourteenth and fifteenth rows.
const std::array<PoseVector, 20> aging_test_steps = {{
    {2000, 2000, 2000, 2000, 0, 2000, 1000, 1000, 2000, 2000, 2000, 1527},
    {2000, 2000, 2000, 0, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527},
    {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 0, 1527},
    {2000, 2000, 0, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 0, 1527},
    {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 0, 2000, 1527},
    {2000, 0, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 0, 2000, 1527},
    {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527},
    {2000, 0, 0, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527},
    {2000, 0, 0, 2000, 2000, 2000, 1000, 1000, 2000, 0, 0, 1527},
    {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527},
    {2000, 0, 0, 2000, 2000, 2000, 1000, 1000, 2000, 0, 0, 1527},
    {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527},
    {708, 2000, 2000, 2000, 2000, 1198, 1000, 1000, 360, 2000, 2000, 2000},
    {2000, 2000, 2000, 0, 0, 0, 0, 2000, 2000, 2000, 2000, 2000},
    {2000, 2000, 2000, 0, 0, 2000, 2000, 2000, 2000, 2000, 2000, 2000},
    {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527},
    {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 350},
    {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 2000},
    {1517, 0, 0, 0, 0, 802, 1000, 1000, 461, 0, 0, 1138},
    {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527},
}};

// The id is not range-checked, so it must be one of the table's poses. The table is a
// function-local static: it is built once, even with several threads calling, and the returned
// reference stays valid until the program ends.
const HandPose& hand_pose(HandPoseId id)
{
    static const std::array<HandPose, hand_pose_count> table = build_table();
    return table[size_t(id)];
}

// Names the same eighteen poses as the cycle order but puts palm forward fifth instead of first;
// from the index finger on, both lists agree.
const std::array<HandPoseId, hand_pose_count>& hand_pose_comparison_order()
{
    static constexpr std::array<HandPoseId, hand_pose_count> order = {
        pose_card_grasp_2mm, pose_grasp_bottle_load, pose_finger_opposition, pose_aging_test,
        pose_palm_forward,   pose_index_finger,      pose_fist,              pose_ok,
        pose_one_hand_heart, pose_thumbs_up,         pose_ily,               pose_number_2,
        pose_number_3,       pose_number_4,          pose_number_6,          pose_number_7,
        pose_number_8,       pose_number_9,
    };
    return order;
}

const std::array<HandPoseId, hand_pose_count>& hand_pose_cycle_order()
{
    // Independent of the table order, so it can be rearranged freely as long as each pose appears
    // once. An id left out would make the last entry value 0 without a compile error, and that
    // pose would come up twice.
    static constexpr std::array<HandPoseId, hand_pose_count> order = {
        pose_palm_forward,   pose_card_grasp_2mm, pose_grasp_bottle_load, pose_finger_opposition,
        pose_aging_test,     pose_index_finger,   pose_fist,              pose_ok,
        pose_one_hand_heart, pose_thumbs_up,      pose_ily,               pose_number_2,
        pose_number_3,       pose_number_4,       pose_number_6,          pose_number_7,
        pose_number_8,       pose_number_9,
    };
    return order;
}
