// From joints to motors: the slot each joint drives, the finger-pair coupling
// of the index and middle fingers, the middle-pair rule, and the all-joint
// goal frame that send_position and the timed goal sender both send.
//
// Joint vectors are in joint order (thumb root, index root, middle root, ring
// root, little root, thumb swing, index swing, middle swing, thumb tip, index
// tip, middle tip, thumb rotation); motor vectors in motor order (element k is
// motor k + 1, the frame's slot k).
#ifndef JOINT_COUPLING_H
#define JOINT_COUPLING_H

#include <QVector>

#include "hcanbus.h"

constexpr int joint_count = 12;
constexpr int motor_count = 12;

enum JointIndex : int {
    joint_thumb_root = 0,
    joint_index_root = 1,
    joint_middle_root = 2,
    joint_ring_root = 3,
    joint_little_root = 4,
    joint_thumb_swing = 5,
    joint_index_swing = 6,
    joint_middle_swing = 7,
    joint_thumb_tip = 8,
    joint_index_tip = 9,
    joint_middle_tip = 10,
    joint_thumb_rotation = 11,
};

// A swing of this value leaves its pair uncoupled.
constexpr int swing_neutral = 1000;

// The joint that feeds each slot alone; -1 for slots 0..3, which the index
// pair (slots 0, 1) and the middle pair (slots 2, 3) fill.
constexpr int slot_joint[motor_count] = {
    -1, -1, -1, -1,
    joint_thumb_swing, joint_thumb_rotation, joint_index_tip, joint_middle_tip,
    joint_ring_root, joint_little_root, joint_thumb_tip, joint_thumb_root,
};

// Goals of the two motors of a finger pair: A (index: motor 1, middle:
// motor 3) and B (index: motor 2, middle: motor 4).
struct PairGoals {
    int a;
    int b;
};

// root - (|swing - 1000| / 1000.0) * root in double precision, truncated
// toward zero.
int reduce_goal(int root, int swing);

// Pair rule: a neutral swing or a root of 350 or less drives both motors to
// the root; a swing above 1000 lowers B, a swing below 1000 lowers A.
PairGoals pair_goals(int root, int swing);

// Middle-pair rule: an off-centre middle swing with a middle root of 299 or
// less sends no goal frame at all. The index pair has no such rule.
bool middle_pair_rule_holds(int middle_root, int middle_swing);

// The twelve motor goals (motor order) for a joint vector. Refused, with
// *motors left alone, when the vector has other than twelve values or the
// middle-pair rule holds.
bool couple_joint_vector(const QVector<int>& joints, QVector<int>* motors);

// The all-joint goal frame: `id`, the low byte of `frame_type`, length code 12
// (24 bytes), the twelve coupled goals as the 12-slot payload, the rest zero.
// Refused, with *out left alone, exactly when couple_joint_vector refuses.
bool build_goal_frame(const QVector<int>& joints, DWORD id, DWORD frame_type, CanFD_Msg* out);

// What send_position records besides sending.
//
// The joint vector into the last-goal store (both copies of the index and
// middle roots; the swings have none). Refused, with nothing written, for a
// vector of other than twelve values.
bool record_last_goals(const QVector<int>& joints);
// The pair goals into `motor_goals` (motor order), as their slots carry them
// (0..2000): elements 0 and 1 always (index pair), elements 2 and 3 (middle
// pair) unless the middle-pair rule holds. Refused, with nothing written, for a joint vector of other than
// twelve values or a motor vector of fewer than four.
bool record_pair_goals(const QVector<int>& joints, QVector<int>* motor_goals);

#endif
