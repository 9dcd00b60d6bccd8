// A 100 KB firmware image sent to the simulated hand with the real waits.
//
// Throughput: the chunk phase (first data-transfer request to the
// transfer-finished request) beside the protocol's own pacing of it: per
// chunk 6 ms after its request, 10 ms before the first piece, 10 ms after
// each of the 32 pieces, 5 ms before the acknowledgement's receive and
// 20 ms after it. Target: pacing / measured >= 0.9.
//
// Responsiveness: a 10 ms timer in the GUI thread runs through the whole
// update; the lateness of its ticks (gap - 10 ms) shows how long events
// wait. Printed: p50, p99 and the worst, beside the 10 ms tick.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/file_dialogs.h"
#include "app/message_boxes.h"
#include "app/meta_types.h"
#include "hcanbus_sim.h"
#include "link/adapter_config.h"
#include "ui_velk_ui_mainwindow.h"
#include "velk_ui_mainwindow.h"

namespace {

constexpr int image_bytes = 100 * 1024;
constexpr double per_chunk_pacing_ms = 6 + 10 + 32 * 10 + 5 + 20;

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[at];
}

} // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    register_meta_types();
    Velk_ui_mainwindow::set_self_end_handler([] {});

    hcanbus_sim::reset();
    const CanFD_Config config = adapter_init_block();
    if (CAN_ScanDevice() <= 0 || CAN_OpenDevice(0) != 0 || CANFD_Init(0, &config) != 0) {
        std::fprintf(stderr, "simulated adapter did not open\n");
        return 1;
    }

    QTemporaryDir dir;
    const QString image_path = dir.filePath(QStringLiteral("image.bin"));
    {
        QFile f(image_path);
        QByteArray bytes(image_bytes, 0);
        for (int i = 0; i < image_bytes; ++i)
            bytes[i] = char((i * 31) & 0xFF);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }
    FileDialogs::set_handler([&](const FileDialogRequest&) { return image_path; });
    MessageBoxes::set_handler([](const MessageBoxRequest&) { return QMessageBox::Yes; });

    auto* w = new Velk_ui_mainwindow;
    w->ui->pushButton_select_file->click();
    const int chunks = w->split_file_count;
    w->worker_thread->start();
    w->ui->pushButton_start_serial->setEnabled(true);

    std::vector<double> lateness_ms;
    QElapsedTimer tick_clock;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (tick_clock.isValid())
            lateness_ms.push_back(std::max(0.0, double(tick_clock.nsecsElapsed()) / 1e6 - 10.0));
        tick_clock.start();
    });
    tick.start(10);

    hcanbus_sim::clear_sent_frames();
    w->ui->pushButton_start_serial->click();
    tick.stop();

    const auto sent = hcanbus_sim::sent_frames();
    hcanbus_sim::Clock::time_point first{}, last{};
    bool have_first = false;
    for (const auto& f : sent) {
        if (f.frame.id == 0x02F10181 && !have_first) {
            first = f.time;
            have_first = true;
        }
        if (f.frame.id == 0x03F10181)
            last = f.time;
    }
    const auto boot = hcanbus_sim::bootloader_state();
    const double measured_ms = std::chrono::duration<double, std::milli>(last - first).count();
    const double pacing_ms = chunks * per_chunk_pacing_ms;

    std::printf("firmware update, %d bytes in %d chunks, image accepted: %s\n", image_bytes, chunks,
                boot.image_accepted ? "yes" : "no");
    std::printf("  chunk phase: measured %.0f ms, protocol pacing %.0f ms\n", measured_ms, pacing_ms);
    std::printf("  throughput: %.1f KB/s measured, %.1f KB/s paced; ratio %.3f (target >= 0.9)\n",
                chunks * 2.0 / (measured_ms / 1000.0), chunks * 2.0 / (pacing_ms / 1000.0),
                measured_ms > 0 ? pacing_ms / measured_ms : 0.0);
    std::printf("  GUI tick lateness over %zu ticks of 10 ms: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                lateness_ms.size(), percentile(lateness_ms, 0.5), percentile(lateness_ms, 0.99),
                percentile(lateness_ms, 1.0));

    delete w;
    CAN_CloseDevice(0);
    QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/bin_splitfile")).removeRecursively();
    return boot.image_accepted ? 0 : 1;
}
