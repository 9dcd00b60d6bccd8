// Pose and playback runs in progress. Each runs inside the click slot that
// starts it and paces itself with delay_ms, so a run can start inside the
// wait of another and a stop can come in any wait. A run lives from its start
// until the next stop: whatever is clicked afterwards (a start that clears the
// e-stop flag, connect, recover) does not bring it back.
#ifndef MOTION_RUNS_H
#define MOTION_RUNS_H

#include <cstdint>
#include <vector>

class MotionRuns
{
public:
    // A run under way for the life of the object. A run started inside the
    // wait of another returns before that one goes on, so the runs under way
    // form a stack whose top is the run whose code executes.
    class Run
    {
    public:
        explicit Run(MotionRuns& runs) : runs_(runs) { runs_.started_.push_back(runs_.generation_); }
        ~Run() { runs_.started_.pop_back(); }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        MotionRuns& runs_;
    };

    // Ends every run under way; those started afterwards live.
    void stop_all() { ++generation_; }
    // The run whose code executes was stopped (false outside any run).
    bool current_stopped() const { return !started_.empty() && started_.back() != generation_; }
    int active() const { return int(started_.size()); }
    // Counts the stops so far: code that is no run (recover, a slider's
    // goal) sees by a change that a stop came in during its own waits.
    std::uint64_t stops() const { return generation_; }
    // A stopped run has not yet returned from its slot: the oldest run is
    // the first to be stopped.
    bool unwinding() const { return !started_.empty() && started_.front() != generation_; }

private:
    std::vector<std::uint64_t> started_;
    std::uint64_t generation_ = 0;
};

#endif
