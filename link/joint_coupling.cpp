/*
 * Turns a joint vector into motor goals and records what was commanded. The private couple() does
 * the conversion for both couple_joint_vector and build_goal_frame, which is why the two refuse
 * the same input. The recorders do not go through couple(): record_last_goals writes plain joint
 * values to the last-goal store, and record_pair_goals works out the pair goals again, so the
 * index pair is still recorded when the middle pair stops the frame.
 */
#include "link/joint_coupling.h"

#include <algorithm>
#include <cstdlib>

#include "link/can_frame.h"
#include "link/last_goal_store.h"

namespace {

// Fills m[0..11] from the twelve joint values p[0..11]; false when the
// middle-pair rule holds (m is then only partly written).
bool couple(const int* p, int* m)
{
    if (middle_pair_rule_holds(p[joint_middle_root], p[joint_middle_swing]))
        return false;
    const PairGoals index = pair_goals(p[joint_index_root], p[joint_index_swing]);
    const PairGoals middle = pair_goals(p[joint_middle_root], p[joint_middle_swing]);
    m[0] = index.a;
    m[1] = index.b;
    m[2] = middle.a;
    m[3] = middle.b;
    // Slots 4 to 11 copy one joint each through slot_joint: slot 4 takes p[5] (thumb swing), slot
    // 11 takes p[0] (thumb root).
    for (int slot = 4; slot < motor_count; ++slot)
        m[slot] = p[slot_joint[slot]];
    return true;
}

// A pair goal as its slot carries it.
int slot_goal(int goal)
{
    return std::clamp(goal, slot_value_min, slot_value_max);
}

} // namespace

int reduce_goal(int root, int swing)
{
    // Root 2000 with swing 1200 gives distance 200, share 0.2 and cut 400, so the goal is 1600.
    // Swing 800 gives the same, because only the distance from neutral counts.
    const double distance = static_cast<double>(std::abs(swing - swing_neutral));
    const double share = distance / 1000.0;
    const double cut = share * static_cast<double>(root);
    return static_cast<int>(static_cast<double>(root) - cut);
}

PairGoals pair_goals(int root, int swing)
{
    // A middle root of 300 to 350 with an off-centre swing passes the middle-pair rule and still
    // ends here, so both its motors get the plain root.
    if (swing == swing_neutral || root <= 350)
        return {root, root};
    if (swing > swing_neutral)
        return {root, reduce_goal(root, swing)};
    return {reduce_goal(root, swing), root};
}

bool middle_pair_rule_holds(int middle_root, int middle_swing)
{
    return middle_swing != swing_neutral && middle_root <= 299;
}

bool couple_joint_vector(const QVector<int>& joints, QVector<int>* motors)
{
    if (joints.size() != joint_count)
        return false;
    int m[motor_count];
    if (!couple(joints.constData(), m))
        return false;
    motors->resize(motor_count);
    for (int k = 0; k < motor_count; ++k)
        (*motors)[k] = m[k];
    return true;
}

bool build_goal_frame(const QVector<int>& joints, DWORD id, DWORD frame_type, CanFD_Msg* out)
{
    if (joints.size() != joint_count)
        return false;
    int m[motor_count];
    if (!couple(joints.constData(), m))
        return false;
    CanFD_Msg frame = make_canfd_frame(id, frame_type, dlc_24_bytes);
    for (int k = 0; k < motor_count; ++k)
        put_slot_value(&frame, k, m[k]);
    *out = frame;
    return true;
}

bool record_last_goals(const QVector<int>& joints)
{
    if (joints.size() != joint_count)
        return false;
    const int* p = joints.constData();
    last_goal_thumb_root = p[joint_thumb_root];
    last_goal_index_root_a = p[joint_index_root];
    last_goal_index_root_b = p[joint_index_root];
    last_goal_middle_root_a = p[joint_middle_root];
    last_goal_middle_root_b = p[joint_middle_root];
    last_goal_ring_root = p[joint_ring_root];
    last_goal_little_root = p[joint_little_root];
    last_goal_thumb_swing = p[joint_thumb_swing];
    last_goal_thumb_tip = p[joint_thumb_tip];
    last_goal_index_tip = p[joint_index_tip];
    last_goal_middle_tip = p[joint_middle_tip];
    last_goal_thumb_rotation = p[joint_thumb_rotation];
    return true;
}

bool record_pair_goals(const QVector<int>& joints, QVector<int>* motor_goals)
{
    if (joints.size() != joint_count || motor_goals->size() < 4)
        return false;
    const int* p = joints.constData();
    const PairGoals index = pair_goals(p[joint_index_root], p[joint_index_swing]);
    (*motor_goals)[0] = slot_goal(index.a);
    (*motor_goals)[1] = slot_goal(index.b);
    // When the rule holds, elements 2 and 3 keep the values the caller left there, while
    // record_last_goals stores the new middle root regardless.
    if (!middle_pair_rule_holds(p[joint_middle_root], p[joint_middle_swing])) {
        const PairGoals middle = pair_goals(p[joint_middle_root], p[joint_middle_swing]);
        (*motor_goals)[2] = slot_goal(middle.a);
        (*motor_goals)[3] = slot_goal(middle.b);
    }
    return true;
}
