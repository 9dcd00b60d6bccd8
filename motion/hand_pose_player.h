// Plays one hand pose of the pose table through five operations that the
// caller supplies: stop the resending of the last goal, ask whether a stop
// was requested, wait, command a vector, and run the palm-forward reset.
//
// A step: stop resending; end if a stop was requested; the first wait, after
// which a requested stop ends the pose again; command the vector; hold it
// (1000 ms, and the pose's second hold where it has one). Between two steps,
// and before a closing reset, a requested stop ends the pose. A reset before
// a step is not followed by a check of its own: the step's own check serves.
#ifndef HAND_POSE_PLAYER_H
#define HAND_POSE_PLAYER_H

#include <QString>
#include <QVector>

#include <functional>

#include "motion/hand_pose_table.h"

class HandPosePlayer
{
public:
    struct Operations {
        std::function<void()> stop_resending;
        std::function<bool()> stop_requested;
        std::function<void(int ms)> wait;
        // Send, show and remember the vector, then keep it in force.
        std::function<void(const QVector<int>& vector)> command;
        // The palm-forward pose, played as a whole.
        std::function<void()> reset;
    };

    explicit HandPosePlayer(Operations operations);

    // Plays `pose` to its end or until a requested stop ends it.
    void play(const HandPose& pose) const;

private:
    // One step; false when a requested stop ended it before its vector.
    bool play_step(const HandPoseStep& step, int second_hold_ms) const;

    Operations ops;
};

// The number of passes of the pose cycle from the count edit: a base-10
// integer; empty text, text that is not a number and negative numbers count
// as 0.
int pose_cycle_count(const QString& text);

// Whether the cycle ends after `passes` completed passes with the count read
// now. It ends once the passes reach or pass the count, so a count lowered
// during a run, to 0 included, ends it after the current pass.
bool pose_cycle_complete(int passes, int count);

#endif
