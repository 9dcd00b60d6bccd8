// Timing fidelity of the hand poses on the simulated hand.
//
// Runs "拳头" (fist) and "对指" (finger opposition) with the real waits and
// measures, on the bus, the time from the click to the first goal frame and
// between consecutive goal frames of the pose, beside the wait the pose table
// gives for that step. The waits keep the event loop running, so whatever
// else the GUI thread does shows up as lateness. Two runs: with only the
// timed goal sender resending (every 10 ms), and with the hand streaming its
// status reports into the bar chart as well.
//
// Target: every interval within 2 % of the table's wait.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gui_bench_main.h"
#include "hcanbus_sim.h"
#include "ui_velk_ui_mainwindow.h"
#include "velk_ui_mainwindow.h"

namespace {

using hcanbus_sim::Clock;

constexpr DWORD goal_frame_id = 0x00130181;
constexpr double target_deviation = 0.02;

struct PoseCase {
    const char* name;
    int index;
    std::vector<int> expected_ms;  // click to first frame, then frame to frame
    std::vector<const char*> steps;
};

// A pose's goal frames: the resend repeats the last frame's payload, so each
// frame whose payload differs from the one before is a new step.
std::vector<Clock::time_point> step_frame_times()
{
    std::vector<Clock::time_point> times;
    const uint8_t* last = nullptr;
    const auto frames = hcanbus_sim::sent_frames();
    for (const auto& s : frames) {
        if (s.frame.id != goal_frame_id)
            continue;
        if (!last || std::memcmp(last, s.frame.data, 24) != 0)
            times.push_back(s.time);
        last = s.frame.data;
    }
    return times;
}

double run_case(Velk_ui_mainwindow& w, const PoseCase& c, const char* load)
{
    // Start from a vector no pose step carries.
    emit w.startFingerSignal(QVector<int>(12, 1000), w.all_motor_control_id, w.canfd_mode);
    QCoreApplication::processEvents();
    w.ui->comboBox_handpose->setCurrentIndex(c.index);
    hcanbus_sim::clear_sent_frames();
    const Clock::time_point click = Clock::now();
    w.ui->pushButton_handpose->click();

    const auto times = step_frame_times();
    double worst = 0;
    std::printf("%s, %s\n", c.name, load);
    std::printf("  %-26s %12s %12s %10s\n", "step", "measured ms", "table ms", "deviation");
    for (size_t i = 0; i < c.expected_ms.size(); ++i) {
        if (i >= times.size()) {
            std::printf("  %-26s %12s %12d\n", c.steps[i], "missing", c.expected_ms[i]);
            worst = 1;
            continue;
        }
        const Clock::time_point from = i == 0 ? click : times[i - 1];
        const double measured = std::chrono::duration<double, std::milli>(times[i] - from).count();
        const double deviation = measured / c.expected_ms[i] - 1.0;
        worst = std::max(worst, std::fabs(deviation));
        std::printf("  %-26s %12.2f %12d %+9.2f%%\n", c.steps[i], measured, c.expected_ms[i], 100 * deviation);
    }
    std::printf("  worst %.2f %% (target within %.0f %%): %s\n\n", 100 * worst, 100 * target_deviation,
                worst <= target_deviation ? "met" : "NOT met");
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
    HeadlessGuiApp app(argc, argv);
    hcanbus_sim::reset();

    const std::vector<PoseCase> cases = {
        {"拳头 (fist)", 6, {100, 1100}, {"click -> palm forward", "palm forward -> fist"}},
        {"对指 (finger opposition)",
         3,
         {100, 1100, 1100, 2000, 1100, 2000, 1100, 2000, 1100},
         {"click -> palm forward", "palm forward -> opposition 1", "opposition 1 -> palm forward",
          "palm forward -> opposition 2", "opposition 2 -> palm forward", "palm forward -> opposition 3",
          "opposition 3 -> palm forward", "palm forward -> opposition 4", "opposition 4 -> palm forward"}},
    };

    double worst = 0;
    {
        Velk_ui_mainwindow w;
        w.show();
        w.ui->pushButton_connect->click();
        for (const PoseCase& c : cases)
            worst = std::max(worst, run_case(w, c, "timed goal sender only"));
        w.ui->pushButton_start_bar->click();
        for (const PoseCase& c : cases)
            worst = std::max(worst, run_case(w, c, "with status streaming and the bar chart"));
        w.ui->pushButton_stop_bar->click();
        w.ui->pushButton_disconnect->click();
    }
    std::printf("overall worst deviation %.2f %% (target within %.0f %%)\n", 100 * worst, 100 * target_deviation);
    return 0;
}
