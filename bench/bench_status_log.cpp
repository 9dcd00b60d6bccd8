// The status log's costs.
//
// 1. Saving one periodic workbook (1,500 rows of 69 cells, the header
//    included) through XlsxWorkbook, against libxlsxwriter writing the same
//    cells directly, in the same run. Target: ours / direct <= 1.5.
// 2. Heap held by one 300 s document of the logging worker (1,500 rows),
//    beside the cells' own payload.
// 3. CPU share of the logging thread while recording: header refresh every
//    5 ms, a snapshot every 100 ms and a row every 200 ms, as the window's
//    timers drive it. Printed as a share of one core.
//
// VELK_LOG_SECONDS sets the length of part 3 (default 20).
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "app/meta_types.h"
#include "monitor/status_log_layout.h"
#include "monitor/worker_file_save.h"
#include "platform/xlsx/xlsx_workbook.h"

namespace {

constexpr int rows = 1500;
constexpr int runs = 15;

// The cells of one workbook as plain data: header texts, then per row a time
// text and 68 numbers.
struct Cells {
    std::vector<std::string> header;
    std::vector<std::string> times;
    std::vector<std::vector<int>> numbers;
};

Cells make_cells()
{
    Cells c;
    for (const QString& h : status_log::header_texts())
        c.header.push_back(h.toStdString());
    const QDateTime start = QDateTime::currentDateTime();
    for (int r = 0; r < rows; ++r) {
        c.times.push_back(status_log::time_text(start.addMSecs(200 * r)).toStdString());
        std::vector<int> n(68);
        for (int k = 0; k < 68; ++k)
            n[size_t(k)] = (k * 37 + r * 11) % 4000 - (k >= 36 && k < 48 ? 1 : 0);
        c.numbers.push_back(n);
    }
    return c;
}

void fill(XlsxWorkbook& book, const Cells& c)
{
    for (int col = 0; col < int(c.header.size()); ++col)
        book.write(1, col + 1, QString::fromStdString(c.header[size_t(col)]));
    for (int r = 0; r < rows; ++r) {
        book.write(r + 2, 1, QString::fromStdString(c.times[size_t(r)]));
        for (int k = 0; k < 68; ++k)
            book.write(r + 2, k + 2, c.numbers[size_t(r)][size_t(k)]);
    }
}

bool save_direct(const Cells& c, const std::string& path)
{
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int col = 0; col < int(c.header.size()); ++col)
        worksheet_write_string(ws, 0, lxw_col_t(col), c.header[size_t(col)].c_str(), nullptr);
    for (int r = 0; r < rows; ++r) {
        worksheet_write_string(ws, lxw_row_t(r + 1), 0, c.times[size_t(r)].c_str(), nullptr);
        for (int k = 0; k < 68; ++k)
            worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(k + 1), c.numbers[size_t(r)][size_t(k)], nullptr);
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double thread_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double cpu_of(QObject* on_thread)
{
    double cpu = 0;
    QMetaObject::invokeMethod(on_thread, [&cpu] { cpu = thread_cpu_seconds(); }, Qt::BlockingQueuedConnection);
    return cpu;
}

QVector<int> snapshot(int tick)
{
    QVector<int> v(80);
    for (int i = 0; i < 80; ++i)
        v[i] = (i * 13 + tick) % 3000;
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    register_meta_types();
    QTemporaryDir dir;

    // 1. Save: ours against direct, interleaved.
    const Cells cells = make_cells();
    XlsxWorkbook book;
    fill(book, cells);
    std::vector<double> ours, direct;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!book.saveAs(dir.filePath(QStringLiteral("ours_%1.xlsx").arg(i))))
            std::fprintf(stderr, "our save failed\n");
        ours.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        if (!save_direct(cells, dir.filePath(QStringLiteral("direct_%1.xlsx").arg(i)).toStdString()))
            std::fprintf(stderr, "direct save failed\n");
        direct.push_back(t.nsecsElapsed() / 1e6);
    }
    const double ours_ms = median(ours), direct_ms = median(direct);
    std::printf("save of %d rows x 69 cells: XlsxWorkbook %.1f ms, libxlsxwriter direct %.1f ms, ratio %.2f "
                "(target <= 1.5)\n",
                rows, ours_ms, direct_ms, ours_ms / direct_ms);

    // 2. Heap held by one 300 s document of the worker.
    {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        auto* worker = new Worker_file_save;
        worker->do_work_write_data_to_file();
        for (int r = 0; r < rows; ++r) {
            worker->get_data_slot(snapshot(r));
            worker->write_slot();
        }
        const size_t after = mallinfo2().uordblks;
        const double held = double(after - before);
        const double payload = double(rows + 1) * 69 * 8;
        std::printf("heap held by one 300 s document (%d rows): %.2f MiB, %.0f bytes per cell; "
                    "the cells' payload at 8 bytes each: %.2f MiB\n",
                    rows, held / 1048576.0, held / (double(rows + 1) * 69), payload / 1048576.0);
        delete worker;
    }

    // 3. CPU share of the logging thread while recording.
    const int seconds = qMax(1, qEnvironmentVariableIntValue("VELK_LOG_SECONDS") > 0
                                    ? qEnvironmentVariableIntValue("VELK_LOG_SECONDS")
                                    : 20);
    QThread thread;
    auto* worker = new Worker_file_save;
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();

    QTimer header_timer, snapshot_timer, row_timer;
    QObject::connect(&header_timer, &QTimer::timeout, worker, &Worker_file_save::do_work_write_data_to_file);
    int tick = 0;
    // The snapshot is made here, in the main thread, as the window makes it.
    QObject::connect(&snapshot_timer, &QTimer::timeout, &snapshot_timer, [&] {
        QMetaObject::invokeMethod(worker, "get_data_slot", Qt::QueuedConnection, Q_ARG(QVector<int>, snapshot(++tick)));
    });
    QObject::connect(&row_timer, &QTimer::timeout, worker, &Worker_file_save::write_slot);

    const double cpu_start = cpu_of(worker);
    QElapsedTimer wall;
    wall.start();
    header_timer.start(5);
    snapshot_timer.start(100);
    row_timer.start(200);
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    header_timer.stop();
    snapshot_timer.stop();
    row_timer.stop();
    const double cpu = cpu_of(worker) - cpu_start;
    const double wall_s = wall.nsecsElapsed() / 1e9;
    std::printf("logging thread while recording for %.1f s (header every 5 ms, snapshot 100 ms, row 200 ms): "
                "%.3f s CPU, %.2f %% of one core; one periodic save adds about %.1f ms per 300 s (%.3f %%)\n",
                wall_s, cpu, 100.0 * cpu / wall_s, ours_ms, 100.0 * ours_ms / 300000.0);

    thread.quit();
    thread.wait();
    return 0;
}
