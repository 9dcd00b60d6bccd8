// Loading a waypoint file of 10,000 rows through the read button.
//
// BM_WaypointLoad: the time of the button's slot (file read, parse, table
// filled), and the GUI stall it causes: the longest gap a 1 ms heartbeat
// timer sees from the click until the window has painted again. Beside it,
// the cost of reading and parsing the same file without the table.
// Target: load and stall under 1 s.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include "app/file_dialogs.h"
#include "app/message_boxes.h"
#include "motion/waypoint_file_format.h"
#include "ui_velk_ui_mainwindow.h"
#include "velk_ui_mainwindow.h"
#include "gui_bench_main.h"

namespace {

constexpr int file_rows = 10000;

QString make_file(const QTemporaryDir& dir)
{
    QVector<QStringList> rows;
    for (int r = 0; r < file_rows; ++r) {
        QStringList fields;
        for (int c = 0; c < 12; ++c)
            fields << QString::number((r * 7 + c * 13) % 2001);
        fields << QStringLiteral("12:00:00.000") << QStringLiteral("12:00:01.000 1.003") << QStringLiteral("500");
        rows << fields;
    }
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(write_waypoint_file(rows));
    return path;
}

void BM_WaypointLoad(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = make_file(dir);
    FileDialogs::set_handler([&path](const FileDialogRequest&) { return path; });
    MessageBoxes::set_handler([](const MessageBoxRequest&) { return QMessageBox::Ok; });

    for (auto _ : state) {
        QElapsedTimer parse_clock;
        parse_clock.start();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QVector<QStringList> parsed = read_waypoint_file(f.readAll());
        const double parse_ms = parse_clock.nsecsElapsed() / 1e6;

        Velk_ui_mainwindow w;
        w.show();
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, longest = 0;
        QTimer heartbeat;
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        heartbeat.start(1);
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 50)
            QCoreApplication::processEvents();
        longest = 0;

        QElapsedTimer load_clock;
        load_clock.start();
        w.ui->pushButton_read_actionfile->click();
        const double load_ms = load_clock.nsecsElapsed() / 1e6;
        settle.restart();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents();
        heartbeat.stop();

        state.counters["rows_loaded"] = w.ui->tableWidget_action->rowCount() - 1;
        state.counters["load_ms"] = load_ms;
        state.counters["gui_stall_ms"] = longest / 1e6;
        state.counters["parse_only_ms"] = parse_ms;
        state.counters["parsed_rows"] = parsed.size();
        state.counters["target_ms"] = 1000;
    }
    FileDialogs::set_handler({});
    MessageBoxes::set_handler({});
}

} // namespace

BENCHMARK(BM_WaypointLoad)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return run_gui_benchmarks(argc, argv);
}
