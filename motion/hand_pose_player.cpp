/*
 * Walks through a pose by calling the caller's operations in a fixed order. play handles resets
 * and the checks between steps, and play_step does the rest of one step. A false from play_step
 * ends the pose at once, without its closing reset.
 */
#include "motion/hand_pose_player.h"

#include <utility>

HandPosePlayer::HandPosePlayer(Operations operations) : ops(std::move(operations)) {}

void HandPosePlayer::play(const HandPose& pose) const
{
    // The first step skips this check because play_step makes its own.
    bool first = true;
    for (const HandPoseStep& step : pose.steps) {
        if (!first && ops.stop_requested())
            return;
        first = false;
        if (step.reset_before)
            ops.reset();
        if (!play_step(step, pose.second_hold_ms))
            return;
    }
    if (!pose.closing_reset)
        return;
    if (ops.stop_requested())
        return;
    if (pose.closing_wait_before_ms > 0)
        ops.wait(pose.closing_wait_before_ms);
    ops.reset();
    ops.wait(pose.closing_wait_after_ms);
}

bool HandPosePlayer::play_step(const HandPoseStep& step, int second_hold_ms) const
{
    ops.stop_resending();
    if (ops.stop_requested())
        return false;
    if (step.first_wait_ms > 0) {
        // The resending is stopped, so the hand gets nothing during this wait.
        ops.wait(step.first_wait_ms);
        if (ops.stop_requested())
            return false;
    }
    const PoseVector& v = *step.vector;
    ops.command(QVector<int>(v.begin(), v.end()));
    // The holds are not followed by a check here, so a stop during them takes effect in play.
    ops.wait(pose_hold_ms);
    if (second_hold_ms > 0)
        ops.wait(second_hold_ms);
    return true;
}

int pose_cycle_count(const QString& text)
{
    bool ok = false;
    const int count = text.toInt(&ok, 10);
    // A number too large for int fails the conversion and also gives 0.
    return ok && count > 0 ? count : 0;
}

bool pose_cycle_complete(int passes, int count)
{
    return passes >= count;
}
