// Pacing of the millisecond sender.
//
// BM_MsSenderPacing/<interval>: the window is connected to the simulated
// hand, which streams its status reports; the sender plays a ten-row table
// for fifty passes (500 rows), and every row also restarts the timed goal
// sender, which resends it every 10 ms with its fingertip requests. Measures
// the time between two rows the sender hands on, as a ratio to the set
// interval: mean and p99. Beside it, a plain QTimer of the same interval
// running in the same event loop at the same time.
// Target: mean within 2 % of the interval, p99 <= 1.5 intervals.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "app/message_boxes.h"
#include "hcanbus_sim.h"
#include "ui_velk_ui_mainwindow.h"
#include "velk_ui_mainwindow.h"
#include "gui_bench_main.h"

namespace {

constexpr int rows = 10;
constexpr int passes = 50;

struct Ratios {
    double mean = 0;
    double p99 = 0;
};

Ratios ratios_of(const std::vector<qint64>& times_ns, int interval_ms)
{
    std::vector<double> gaps;
    for (size_t i = 1; i < times_ns.size(); ++i)
        gaps.push_back(double(times_ns[i] - times_ns[i - 1]) / 1e6 / interval_ms);
    if (gaps.empty())
        return {};
    Ratios r;
    r.mean = std::accumulate(gaps.begin(), gaps.end(), 0.0) / gaps.size();
    std::sort(gaps.begin(), gaps.end());
    r.p99 = gaps[std::min(gaps.size() - 1, size_t(0.99 * gaps.size()))];
    return r;
}

void BM_MsSenderPacing(benchmark::State& state)
{
    const int interval = int(state.range(0));
    MessageBoxes::set_handler([](const MessageBoxRequest&) { return QMessageBox::Ok; });
    for (auto _ : state) {
        hcanbus_sim::reset();
        Velk_ui_mainwindow w;
        w.ui->pushButton_connect->click();
        w.send_read_data_order_22_on();
        w.send_read_data_order_21_on();

        QTableWidget* t = w.ui->tableWidget_action;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 12; ++c)
                t->setItem(r, c, new QTableWidgetItem(QString::number(500 + 100 * r)));

        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> sender_ns, plain_ns;
        QObject::connect(&w, &Velk_ui_mainwindow::startFingerSignal, &w,
                         [&](QVector<int>, DWORD, DWORD) { sender_ns.push_back(clock.nsecsElapsed()); });
        QTimer plain;
        QObject::connect(&plain, &QTimer::timeout, [&] { plain_ns.push_back(clock.nsecsElapsed()); });

        w.ui->lineEdit_ms_interval->setText(QString::number(interval));
        w.ui->lineEdit_ms_num->setText(QString::number(passes));
        w.ui->pushButton_timer_ms_start->click();
        plain.start(interval);
        while (w.timer_ms_sender->isActive())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        plain.stop();

        const Ratios sender = ratios_of(sender_ns, interval);
        const Ratios reference = ratios_of(plain_ns, interval);
        state.counters["rows_sent"] = double(sender_ns.size());
        state.counters["mean_ratio"] = sender.mean;
        state.counters["p99_ratio"] = sender.p99;
        state.counters["plain_timer_mean_ratio"] = reference.mean;
        state.counters["plain_timer_p99_ratio"] = reference.p99;
        state.counters["target_mean_dev"] = 0.02;
        state.counters["target_p99_ratio"] = 1.5;
        w.ui->pushButton_disconnect->click();
    }
    MessageBoxes::set_handler({});
}

} // namespace

BENCHMARK(BM_MsSenderPacing)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return run_gui_benchmarks(argc, argv);
}
