/*
 * Estimates root and swing from two motor positions alone.
 */
#include "monitor/finger_pair_estimate.h"

#include <algorithm>

int finger_pair_root(int first, int second)
{
    return std::max(first, second);
}

int finger_pair_swing(int first, int second)
{
    // For example, 2000/1200 gives 2000 - 600 = 1400.
    const double swing = second >= first ? first / 2000.0 * 1000.0 : 2000.0 - second / 2000.0 * 1000.0;
    return static_cast<int>(swing); // truncation toward zero
}
