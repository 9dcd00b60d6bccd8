// The last goal commanded per joint. The index and middle roots keep one
// copy per motor of their pair; their swings have none.
#ifndef LAST_GOAL_STORE_H
#define LAST_GOAL_STORE_H

extern int last_goal_thumb_root;
extern int last_goal_index_root_a;
extern int last_goal_index_root_b;
extern int last_goal_middle_root_a;
extern int last_goal_middle_root_b;
extern int last_goal_ring_root;
extern int last_goal_little_root;
extern int last_goal_thumb_swing;
extern int last_goal_thumb_tip;
extern int last_goal_index_tip;
extern int last_goal_middle_tip;
extern int last_goal_thumb_rotation;

// Back to the initial pose: 2000 everywhere, thumb rotation 0.
void reset_last_goal_store();

#endif
