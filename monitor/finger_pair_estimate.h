// A coupled finger's root and swing read back from the two motors of its
// pair. The all-joint goal frame lowers the pair's first motor for a swing
// below 1000 and the second for a swing above it; these invert that, exactly
// when the root stands at 2000.
#ifndef FINGER_PAIR_ESTIMATE_H
#define FINGER_PAIR_ESTIMATE_H

// The larger of the two motor positions (on a tie, that common value).
int finger_pair_root(int first, int second);

// second >= first: first / 2000 * 1000; otherwise 2000 - second / 2000 * 1000;
// truncated toward zero. Equal values give half of them (1200/1200 gives 600).
int finger_pair_swing(int first, int second);

#endif
