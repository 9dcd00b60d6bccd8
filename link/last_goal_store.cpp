/*
 * Holds the last joint goals, written when goals are sent or sliders released and read back when
 * single-motor mode is left. The starting values and those in reset_last_goal_store must be kept
 * equal.
 */
#include "link/last_goal_store.h"

int last_goal_thumb_root = 2000;
int last_goal_index_root_a = 2000;
int last_goal_index_root_b = 2000;
int last_goal_middle_root_a = 2000;
int last_goal_middle_root_b = 2000;
int last_goal_ring_root = 2000;
int last_goal_little_root = 2000;
int last_goal_thumb_swing = 2000;
int last_goal_thumb_tip = 2000;
int last_goal_index_tip = 2000;
int last_goal_middle_tip = 2000;
int last_goal_thumb_rotation = 0;

void reset_last_goal_store()
{
    // Only this store is reset; motor_goal_position and last_joint_position keep their values.
    last_goal_thumb_root = 2000;
    last_goal_index_root_a = 2000;
    last_goal_index_root_b = 2000;
    last_goal_middle_root_a = 2000;
    last_goal_middle_root_b = 2000;
    last_goal_ring_root = 2000;
    last_goal_little_root = 2000;
    last_goal_thumb_swing = 2000;
    last_goal_thumb_tip = 2000;
    last_goal_index_tip = 2000;
    last_goal_middle_tip = 2000;
    last_goal_thumb_rotation = 0;
}
