// Status-log recording: the workbook's header and data rows read back with
// openpyxl, the record and save sequences of the window (frames, timers,
// labels), and the saves that must not lose rows: on close, after a failed
// save, twice in one second, at the sheet's end.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <array>
#include <memory>

#include "firmware/firmware_image.h"
#include "hcanbus_sim.h"
#include "monitor/worker.h"
#include "monitor/worker_file_save.h"
#include "test_support.h"
#include "xlsx_reader.h"

namespace {

// The header row as the workbook layout lists it.
QStringList expected_header()
{
    // The list comes to 1 + 4 * 12 + 5 * 4 = 69 texts. Index 0 is column A, so the text of column
    // c is at index c - 1: "Temperature_motor_1" at index 1 is in column 2, "thumb_online_state"
    // at index 49 in column 50.
    QStringList h{QStringLiteral("Time")};
    for (const QString& q : {QStringLiteral("Temperature_motor_"), QStringLiteral("Torque_motor_"),
                             QStringLiteral("Current_motor_"), QStringLiteral("Error_motor_")})
        for (int m = 1; m <= 12; ++m)
            h << q + QString::number(m);
    for (const QString& f : {QStringLiteral("thumb_"), QStringLiteral("index_"), QStringLiteral("middle_"),
                             QStringLiteral("ring_"), QStringLiteral("little_")})
        h << f + QStringLiteral("online_state") << f + QStringLiteral("normal_force")
          << f + QStringLiteral("tangential_force") << f + QStringLiteral("tangential_force_direction");
    return h;
}

// The names are relative to the current folder, which init() makes a fresh temporary one, so the
// list holds what the running test made. Sorting by name is also sorting by time, as the stamp in
// the name has a fixed width; a name with a suffix such as "_1" comes after the plain one of the
// same second, because '.' sorts before '_'.
QStringList log_files()
{
    return QDir().entryList({QStringLiteral("data_*.xlsx")}, QDir::Files, QDir::Name);
}

// A snapshot in the window's order: positions, temperatures, errors,
// currents, quads thumb..little, torques.
QVector<int> snapshot(int base)
{
    // The vector has 12 + 12 + 12 + 12 + 20 + 12 = 80 values. The groups start at index 0
    // (positions), 12 (temperatures), 24 (errors), 36 (currents), 48 (quads) and 68 (torques).
    // `base` shifts the values, so that rows from two snapshots can be told apart.
    QVector<int> v;
    for (int k = 0; k < 12; ++k) v << base + 900 + k;
    for (int k = 0; k < 12; ++k) v << base + 30 + k;
    // The codes do not depend on `base`. The first one is negative, so a sign lost on the way to
    // the sheet would show.
    for (int k = 0; k < 12; ++k) v << (k == 0 ? -1 : k);
    for (int k = 0; k < 12; ++k) v << base + 500 + k;
    // With base 0 the thumb's quad is 1, 11, 12, 13 and the little finger's is 1, 51, 52, 53. The
    // leading 1 stays the same for each base.
    for (int f = 1; f <= 5; ++f) v << 1 << base + 10 * f + 1 << base + 10 * f + 2 << base + 10 * f + 3;
    for (int k = 0; k < 12; ++k) v << base + 70 + k;
    return v;
}

// The 68 numbers of a data row from snapshot(base), columns B..BQ.
QVector<qint64> row_numbers(int base)
{
    // Must agree with snapshot(): same numbers, but without the positions, which have no column,
    // and with torques before currents and errors. With base 0, column 2 holds 30, column 14 holds
    // 70, column 26 holds 500, column 38 holds -1 and column 50 holds 1.
    QVector<qint64> r;
    for (int k = 0; k < 12; ++k) r << base + 30 + k;          // temperatures
    for (int k = 0; k < 12; ++k) r << base + 70 + k;          // torques
    for (int k = 0; k < 12; ++k) r << base + 500 + k;         // currents
    for (int k = 0; k < 12; ++k) r << (k == 0 ? -1 : k);      // error codes
    for (int f = 1; f <= 5; ++f) r << 1 << base + 10 * f + 1 << base + 10 * f + 2 << base + 10 * f + 3;
    return r;
}

// A failing QCOMPARE in a helper returns from the helper only. The test is marked as failed, but
// its remaining lines still run.
void check_header(const ReadWorkbook& book)
{
    const QStringList header = expected_header();
    // Checked before the loop, since the loop indexes the list up to 68.
    QCOMPARE(header.size(), 69);
    for (int c = 1; c <= 69; ++c) {
        QCOMPARE(book.at(1, c).type, QChar('s'));
        QCOMPARE(book.at(1, c).value.toString(), header[c - 1]);
    }
    // The row ends at column 69; a cell beyond it would mean a column that the expected list does
    // not know.
    QVERIFY(!book.has(1, 70));
}

// `base` names the snapshot the row should have come from. The time can't be foretold, so only its
// form is checked here.
void check_data_row(const ReadWorkbook& book, int row, int base)
{
    // The time is expected as text with milliseconds, such as "2024-01-31 09:05:07.042", not as a
    // spreadsheet date. The expression is static so that it is built once for all rows.
    static const QRegularExpression time_form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
    QCOMPARE(book.at(row, 1).type, QChar('s'));
    QVERIFY2(time_form.match(book.at(row, 1).value.toString()).hasMatch(),
             qPrintable(book.at(row, 1).value.toString()));
    const QVector<qint64> numbers = row_numbers(base);
    // Column 1 is the time, so column c takes numbers[c - 2]: column 2 the first number, column 69
    // the last, at index 67.
    for (int c = 2; c <= 69; ++c) {
        QCOMPARE(book.at(row, c).type, QChar('n'));
        QCOMPARE(book.at(row, c).value, QVariant(numbers[c - 2]));
    }
    QVERIFY(!book.has(row, 70));
}

// A reading error is only printed here and stays in `book.error`; the caller decides whether it
// fails the test.
ReadWorkbook read(const QString& name)
{
    ReadWorkbook book = read_workbook(QDir::current().filePath(name));
    if (!book.error.isEmpty())
        qWarning("%s", qPrintable(book.error));
    return book;
}

// A wait handler that can act once inside a wait of a given length.
struct WaitHook {
    // Not owned. The destructor still calls the window, so the hook must be gone before the window
    // is; declaring it after the window in the same scope gives that order.
    Velk_ui_mainwindow* window;
    // The length in milliseconds of each wait the window asked for, in order. Tests clear it to
    // look at one sequence alone.
    QList<double> waits;
    // Run at most once, in the first wait of 1000 ms or more after it is set. Shorter waits are
    // recorded but leave it in place.
    std::function<void()> on_long_wait;
    explicit WaitHook(Velk_ui_mainwindow* w) : window(w)
    {
        // The handler does not sleep, so a sequence with long waits runs through quickly. It
        // captures `this`, so the hook must stay at the same address while it is installed.
        window->set_wait_handler([this](double ms) {
            waits << ms;
            if (ms >= 1000 && on_long_wait) {
                // Taken out of the member before it runs, because the action may itself start a
                // sequence with a long wait. That inner wait then finds no action and does not
                // call it again. The explicit nullptr is needed, as a moved-from std::function is
                // not guaranteed to be empty.
                auto action = std::move(on_long_wait);
                on_long_wait = nullptr;
                action();
            }
            // Delivers queued signals and due timers, as an event loop running during a real wait
            // would.
            QCoreApplication::processEvents();
        });
    }
    // The installed lambda points to this hook, so it is replaced by an empty handler before the
    // hook goes.
    ~WaitHook() { window->set_wait_handler({}); }
};

// The reporting switch frames sent since the log was cleared: the 0x22
// frame, then the 0x21 frame, both with `value`.
void check_switch_pair(int value)
{
    // The whole list is compared, so a missing frame, an extra one or the two in reverse order
    // fails.
    QCOMPARE(reporting_switch_frames(),
             (QList<QPair<DWORD, int>>{{DWORD(0x00220181), value}, {DWORD(0x00210181), value}}));
}

} // namespace

// Qt Test calls init() before and cleanup() after each test run, including each row of a `_data`
// function. In between, the simulated adapter is open and the current folder is a temporary one,
// which is where the workbooks land. Some tests drive a Worker_file_save directly on the test's
// thread, so its results are there when the call returns. Others go through the window, whose
// worker runs on `file_save_thread`, and wait for the labels to change.
class TestStatusLog : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;
    // The folder the program was started in, to go back to before a temporary folder is deleted.
    QString start_dir;
    std::unique_ptr<QTemporaryDir> dir;

private slots:
    // Runs once before the tests; if it fails, none of them is run.
    void initTestCase()
    {
        register_meta_types();
        start_dir = QDir::currentPath();
        // Asks for a file that can't exist. The expected error can come only from a reader that
        // got as far as opening the file, so a missing interpreter or module shows here with a
        // clear text and not as a failure in each test.
        QVERIFY2(read_workbook(QStringLiteral("/nonexistent.xlsx")).error.contains(QStringLiteral("No such file")),
                 "python3 with openpyxl is needed to read the workbooks back");
    }

    void init()
    {
        QVERIFY(open_simulated_adapter());
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(dir->path()));
    }

    // Also runs after a failed test. The folder is left before it is deleted, since some systems
    // refuse to remove the current folder of a running process.
    void cleanup()
    {
        QDir::setCurrent(start_dir);
        dir.reset();
        close_simulated_adapter();
    }

    void the_header_row_is_its_69_texts()
    {
        Worker_file_save worker;
        worker.do_work_write_data_to_file();
        worker.do_work_write_data_to_file();  // a refresh leaves the same row
        worker.save_excel_file();
        const QStringList files = log_files();
        QCOMPARE(files.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^data_\\d{8}_\\d{6}\\.xlsx$")).match(files[0]).hasMatch(),
                 qPrintable(files[0]));
        const ReadWorkbook book = read(files[0]);
        QVERIFY(book.error.isEmpty());
        check_header(book);
        // Exactly the header's cells: neither of the two writes added a second header or a data
        // row.
        QCOMPARE(book.cells.size(), 69);
    }

    // Fills the window's stores from slices of one known vector, then follows those values through
    // the worker's thread into the file. The column order in the file differs from the order of
    // the vector, so a mix-up of groups shows.
    void rows_carry_the_store_in_column_order()
    {
        Velk_ui_mainwindow w;
        const QVector<int> s = snapshot(0);
        // The slices follow the offsets of snapshot(): four groups of 12 from index 0, five quads
        // from 48, and the torques at 48 + 5 * 4 = 68.
        w.motor_actual_position = s.mid(0, 12);
        w.motor_temperature = s.mid(12, 12);
        // A motor's errors are a list, while the vector has one place for each motor; a list with
        // one code must give that code.
        for (int k = 0; k < 12; ++k)
            w.motor_error[k] = {s[24 + k]};
        w.motor_current = s.mid(36, 12);
        w.thumb_sensor_data = s.mid(48, 4);
        w.index_sensor_data = s.mid(52, 4);
        w.middle_sensor_data = s.mid(56, 4);
        w.ring_sensor_data = s.mid(60, 4);
        w.little_sensor_data = s.mid(64, 4);
        w.motor_torque = s.mid(68, 12);
        // Checked before any thread is involved, so a wrong order in the window is not taken for
        // one in the worker.
        QCOMPARE(w.make_log_data_vector(), s);

        // The writes and the save reach the worker through its event queue, so nothing is written
        // until the thread runs.
        w.file_save_thread->start();
        const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        w.log_data_get();
        // Two rows with no snapshot between them repeat the values.
        QMetaObject::invokeMethod(w.file_save_worker, "write_slot", Qt::QueuedConnection);
        QMetaObject::invokeMethod(w.file_save_worker, "write_slot", Qt::QueuedConnection);
        // Asked for after both writes, so that the two rows are in the sheet when it is saved.
        emit w.save_excle_file();
        QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(&w, "label_save_state")->text(), QStringLiteral("日志文件保存成功"),
                                  10000);
        const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        // The label shows the number of the last row in the sheet, header included: two data rows
        // give 3.
        QTRY_COMPARE(child<QLabel>(&w, "label_row_num")->text(), QStringLiteral("记录行数：3"));
        const ReadWorkbook book = read(log_files().value(0));
        QVERIFY(book.error.isEmpty());
        check_header(book);
        QCOMPARE(book.rows(), (QList<int>{1, 2, 3}));
        check_data_row(book, 2, 0);
        check_data_row(book, 3, 0);
        const QString t = book.at(2, 1).value.toString();
        // Both bounds have the same fixed-width form as the cell, from year down to milliseconds,
        // so comparing them as text compares them as times.
        QVERIFY(before <= t && t <= after);
    }

    // Calls the window's slots directly, without a worker. The results are given in one language
    // and read in the other, in both directions, which works only if the window keeps the result
    // and not just the label's text.
    void labels_of_the_save_and_the_row()
    {
        Velk_ui_mainwindow w;
        w.get_save_false();
        QCOMPARE(child<QLabel>(&w, "label_save_state")->text(), QStringLiteral("日志文件保存失败"));
        w.get_save_successful();
        QCOMPARE(child<QLabel>(&w, "label_save_state")->text(), QStringLiteral("日志文件保存成功"));
        w.get_row_num(1497);
        QCOMPARE(child<QLabel>(&w, "label_row_num")->text(), QStringLiteral("记录行数：1497"));
        // A language switch shows the same results in the new language.
        w.apply_english_language();
        QCOMPARE(child<QLabel>(&w, "label_save_state")->text(), QStringLiteral("The log file was saved successfully"));
        QCOMPARE(child<QLabel>(&w, "label_row_num")->text(), QStringLiteral("Number of rows recorded: 1497"));
        w.get_save_false();
        w.get_row_num(2);
        QCOMPARE(child<QLabel>(&w, "label_save_state")->text(), QStringLiteral("Log file save failed"));
        QCOMPARE(child<QLabel>(&w, "label_row_num")->text(), QStringLiteral("Number of rows recorded: 2"));
        w.apply_chinese_language();
        QCOMPARE(child<QLabel>(&w, "label_save_state")->text(), QStringLiteral("日志文件保存失败"));
        QCOMPARE(child<QLabel>(&w, "label_row_num")->text(), QStringLiteral("记录行数：2"));
    }

    void record_starts_reporting_and_the_timers_data()
    {
        QTest::addColumn<bool>("single_motor");
        QTest::newRow("joint mode") << false;
        QTest::newRow("single-motor mode") << true;
    }

    // With the hook in place the whole record sequence runs inside the mouse click, so frames,
    // signals and timers can be checked as soon as the click returns.
    void record_starts_reporting_and_the_timers()
    {
        QFETCH(bool, single_motor);
        Velk_ui_mainwindow w;
        if (single_motor)
            child<QCheckBox>(&w, "checkBox_single_motor_model")->setChecked(true);
        WaitHook hook(&w);
        QSignalSpy started(&w, &Velk_ui_mainwindow::startFingerSignal);
        QSignalSpy stopped(&w, &Velk_ui_mainwindow::stopFingerSignal);
        QSignalSpy polls(w.timer_worker_start, &QTimer::timeout);
        // This flag and the next start with the opposite of what is expected, so the test also
        // fails if the long wait never comes.
        bool save_timer_ran_before_the_wait = false;
        bool row_timers_ran_before_the_wait = true;
        // Looks at the timers in the middle of the sequence: the periodic save is running by then,
        // the snapshot and row timers are not.
        hook.on_long_wait = [&] {
            save_timer_ran_before_the_wait = w.timer_log_save->isActive();
            row_timers_ran_before_the_wait = w.timer_log_data->isActive() || w.timer_log_write->isActive();
        };
        auto* record = child<QPushButton>(&w, "pushButton_log_start_record");
        // A click on a disabled button does nothing, and this test makes no connection, so the
        // button is enabled by hand.
        record->setEnabled(true);
        hcanbus_sim::clear_sent_frames();
        QTest::mouseClick(record, Qt::LeftButton);

        check_switch_pair(20);
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(started.count(), 1);
        // The signal carries the goal, a frame id and a length. In joint mode the goal has one
        // value for each of the 12 motors; in single-motor mode it must be empty.
        const QVector<int> goal = started[0][0].value<QVector<int>>();
        if (single_motor)
            QVERIFY(goal.isEmpty());
        else
            QCOMPARE(goal, (QVector<int>{2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 0}));
        QCOMPARE(started[0][1].value<DWORD>(), DWORD(0x00130181));
        QCOMPARE(started[0][2].value<DWORD>(), DWORD(12));
        QVERIFY(save_timer_ran_before_the_wait);
        QVERIFY(!row_timers_ran_before_the_wait);
        QVERIFY(hook.waits.contains(1000.0));
        // A poll pass, so that what the hand reports reaches the store.
        QCOMPARE(polls.count(), 1);
        QVERIFY(!record->isEnabled());
        QVERIFY(w.timer_log_data->isActive());
        QVERIFY(w.timer_log_write->isActive());
        QVERIFY(w.timer_log_save->isActive());
        // Snapshots come twice as often as rows, so a row normally finds a fresh one. The periodic
        // save comes every 300000 ms, which is five minutes.
        QCOMPARE(w.timer_log_data->interval(), 100);
        QCOMPARE(w.timer_log_write->interval(), 200);
        QCOMPARE(w.timer_log_save->interval(), 300000);
        emit w.stopFingerSignal();
    }

    // Starts a recording first, so that the save has running timers to stop, then checks the order
    // of the steps and that a second click does not repeat them.
    void save_stops_everything_then_saves()
    {
        Velk_ui_mainwindow w;
        WaitHook hook(&w);
        auto* record = child<QPushButton>(&w, "pushButton_log_start_record");
        auto* save = child<QPushButton>(&w, "pushButton_save_log_file");
        record->setEnabled(true);
        save->setEnabled(true);
        QTest::mouseClick(record, Qt::LeftButton);

        QStringList order;
        // The window is declared first and so outlives both. Once the listener is gone its
        // connections are cut, and a signal from the window's destructor can't reach the lambdas
        // and the dead `order`.
        QObject listener;  // goes before `order` does
        connect(&w, &Velk_ui_mainwindow::stopWork_write_file, &listener, [&] { order << QStringLiteral("reset rows"); });
        connect(&w, &Velk_ui_mainwindow::save_excle_file, &listener, [&] { order << QStringLiteral("save"); });
        QSignalSpy stopped(&w, &Velk_ui_mainwindow::stopFingerSignal);
        QSignalSpy started(&w, &Velk_ui_mainwindow::startFingerSignal);
        bool timers_stopped_before_the_wait = false;
        // A second click inside the sequence's own wait does nothing.
        hook.on_long_wait = [&] {
            // Sampled inside the save's wait: the three timers must have stopped, and the record
            // button must be usable again, before the file is saved.
            timers_stopped_before_the_wait = !w.timer_log_data->isActive() && !w.timer_log_write->isActive() &&
                                             !w.timer_log_save->isActive() && record->isEnabled();
            // If this click were acted on, there would be a second pair of frames and a second
            // pair of entries in `order`.
            QTest::mouseClick(save, Qt::LeftButton);
        };
        // Forgets the waits and, on the next line, the frames of the record click, so that the
        // checks below see the save alone.
        hook.waits.clear();
        hcanbus_sim::clear_sent_frames();
        QTest::mouseClick(save, Qt::LeftButton);

        check_switch_pair(0);
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(started.count(), 0);
        QVERIFY(timers_stopped_before_the_wait);
        QCOMPARE(hook.waits.last(), 1000.0);
        QCOMPARE(order, (QStringList{QStringLiteral("reset rows"), QStringLiteral("save")}));
        QVERIFY(save->isEnabled());
    }

    // The save runs to its end nested in the record click, which then goes on after its wait. It
    // must notice that the recording is over; otherwise it would start the row timers with nobody
    // left to stop them.
    void a_save_inside_the_record_wait_ends_the_recording()
    {
        Velk_ui_mainwindow w;
        WaitHook hook(&w);
        auto* record = child<QPushButton>(&w, "pushButton_log_start_record");
        record->setEnabled(true);
        // The slot is called directly, so the state of the save button does not matter. The save's
        // own long wait finds the hook's action already taken.
        hook.on_long_wait = [&] { w.on_pushButton_save_log_file_clicked(); };
        QTest::mouseClick(record, Qt::LeftButton);
        QVERIFY(!w.timer_log_data->isActive());
        QVERIFY(!w.timer_log_write->isActive());
        QVERIFY(!w.timer_log_save->isActive());
        QVERIFY(!w.log_recording);
        QVERIFY(record->isEnabled());
    }

    // A sheet without data rows must not leave a file with only a header behind.
    void closing_with_nothing_recorded_writes_no_file()
    {
        Velk_ui_mainwindow w;
        w.file_save_thread->start();
        w.close();
        // A close goes on to end the process; `no_end` counts that request and keeps the test
        // alive.
        QCOMPARE(no_end.calls > 0, true);
        QVERIFY(log_files().isEmpty());
    }

    void closing_saves_the_recording_data()
    {
        QTest::addColumn<bool>("inside_the_save");
        QTest::newRow("while rows are written") << false;
        // Save, then close: the close comes inside the save's own wait.
        QTest::newRow("inside the save's wait") << true;
    }

    void closing_saves_the_recording()
    {
        QFETCH(bool, inside_the_save);
        // Held by pointer so that the window can be destroyed inside the test and the folder
        // looked at afterwards.
        auto w = std::make_unique<Velk_ui_mainwindow>();
        w->file_save_thread->start();
        auto* record = child<QPushButton>(w.get(), "pushButton_log_start_record");
        auto* save = child<QPushButton>(w.get(), "pushButton_save_log_file");
        record->setEnabled(true);
        save->setEnabled(true);
        QStringList files_at_close;
        {
            WaitHook hook(w.get());
            QTest::mouseClick(record, Qt::LeftButton);
            // The row timer runs in real time here; only the window's own waits are cut short by
            // the hook. Row 4 means that three data rows have been written.
            QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(w.get(), "label_row_num")->text(), QStringLiteral("记录行数：4"),
                                      10000);
            // The list is taken the moment close() returns. The file must exist by then, so the
            // close has to wait for the worker's save and not merely ask for it.
            const auto close = [&] {
                w->close();
                // The process would end here.
                files_at_close = log_files();
            };
            if (inside_the_save) {
                // The rest of the save sequence runs after the close has saved, and must not make
                // a second file.
                hook.on_long_wait = close;
                QTest::mouseClick(save, Qt::LeftButton);
            } else {
                close();
            }
        }
        QCOMPARE(files_at_close.size(), 1);
        const ReadWorkbook book = read(files_at_close[0]);
        QVERIFY(book.error.isEmpty());
        check_header(book);
        const QList<int> rows = book.rows();
        // A lower bound, as the timer may have added rows between the label's change and the
        // close.
        QVERIFY(rows.size() >= 4);
        // The rows must be 1, 2, 3 and so on without a gap, so none was skipped or lost.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i], i + 1);
        // Nothing is saved after the close, neither by the rest of the save
        // nor by the window's end.
        QMetaObject::invokeMethod(w->file_save_worker, [] {}, Qt::BlockingQueuedConnection);
        // The empty blocking call just before returns only after the worker has handled what was
        // queued ahead of it, so a late save would already have left its file. The window's
        // destructor is then the last chance for one.
        w.reset();
        QCOMPARE(log_files(), files_at_close);
    }

    // Two recordings with a failed save between them. The rows of the first must stay in the
    // sheet, and those of the second must go below them and not over them.
    void a_failed_save_keeps_its_rows_for_the_next()
    {
        Worker_file_save worker;
        QSignalSpy failed(&worker, &Worker_file_save::save_false);
        QSignalSpy saved(&worker, &Worker_file_save::save_successful);
        QSignalSpy rows(&worker, &Worker_file_save::row_num);
        worker.get_data_slot(snapshot(0));
        worker.write_slot();
        worker.write_slot();
        // The save button: rows reset, then the save, which cannot be written
        // because the working folder is gone.
        QVERIFY(dir->remove());
        // Normally this starts the row count afresh. Here unsaved rows are in the sheet, so the
        // count must go on: the next row is 4, not 2.
        worker.get_stop_work_write_file(false);
        worker.save_excel_file();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(saved.count(), 0);

        // The next recording, then its save.
        QTemporaryDir second;
        QVERIFY(QDir::setCurrent(second.path()));
        // Another base, so that rows 4 and 5 can be told from rows 2 and 3: their first
        // temperature is 31 instead of 30.
        worker.get_data_slot(snapshot(1));
        worker.write_slot();
        worker.write_slot();
        worker.get_stop_work_write_file(false);
        worker.save_excel_file();
        QCOMPARE(saved.count(), 1);
        QList<int> shown;
        for (const auto& args : rows)
            shown << args[0].toInt();
        // One signal for each written row. A count that had started again would give 2, 3, 2, 3.
        QCOMPARE(shown, (QList<int>{2, 3, 4, 5}));

        const ReadWorkbook book = read(log_files().value(0));
        QVERIFY(book.error.isEmpty());
        QCOMPARE(book.rows(), (QList<int>{1, 2, 3, 4, 5}));
        check_header(book);
        check_data_row(book, 2, 0);
        check_data_row(book, 3, 0);
        check_data_row(book, 4, 1);
        check_data_row(book, 5, 1);
        // `second` is deleted when the test returns, so its folder is left first.
        QDir::setCurrent(start_dir);
    }

    void saves_never_replace_a_file()
    {
        Worker_file_save worker;
        worker.get_data_slot(snapshot(0));
        worker.write_slot();
        worker.write_slot();
        // Files of this second and the next are there already.
        const QDateTime now = QDateTime::currentDateTime();
        // Two seconds are covered because the clock may move on between reading it here and the
        // save. Whichever of the two the save falls in, its plain name is taken.
        QStringList taken;
        for (int s = 0; s <= 1; ++s) {
            const QString name = now.addSecs(s).toString(QStringLiteral("'data_'yyyyMMdd_HHmmss'.xlsx'"));
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier data");
            taken << name;
        }
        // This save takes the two rows with it; the next one finds a sheet with nothing but the
        // header.
        worker.save_excel_file();
        worker.save_excel_file();  // a second save at once
        for (const QString& name : taken) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("earlier data"));
        }
        // What remains after the names made above are taken out are the files of the two saves.
        QStringList made = log_files();
        for (const QString& name : taken)
            made.removeAll(name);
        QCOMPARE(made.size(), 2);
        int with_rows = 0;
        for (const QString& name : made) {
            // The number after the stamp is required, as both plain names were already in use.
            QVERIFY2(QRegularExpression(QStringLiteral("^data_\\d{8}_\\d{6}_\\d+\\.xlsx$")).match(name).hasMatch(),
                     qPrintable(name));
            const ReadWorkbook book = read(name);
            QVERIFY(book.error.isEmpty());
            check_header(book);
            if (book.rows() == QList<int>{1, 2, 3})
                ++with_rows;
            else
                QCOMPARE(book.rows(), QList<int>{1});
        }
        // The rows are in one file and not in both. Which of the two names has them is left open.
        QCOMPARE(with_rows, 1);
    }

    // After a successful save the next rows go into a new sheet that starts at row 2 again, even
    // without a row reset in between.
    void each_saved_file_stands_alone()
    {
        Worker_file_save worker;
        QSignalSpy rows(&worker, &Worker_file_save::row_num);
        worker.get_data_slot(snapshot(0));
        worker.write_slot();
        worker.write_slot();
        worker.save_excel_file();  // the periodic save, no row reset before it
        worker.get_data_slot(snapshot(2));
        worker.write_slot();
        worker.save_excel_file();
        QList<int> shown;
        for (const auto& args : rows)
            shown << args[0].toInt();
        // Rows 2 and 3 belong to the first file; the third write is row 2 of the second.
        QCOMPARE(shown, (QList<int>{2, 3, 2}));
        const QStringList files = log_files();
        QCOMPARE(files.size(), 2);
        QList<QList<int>> row_sets;
        for (const QString& name : files) {
            const ReadWorkbook book = read(name);
            check_header(book);
            row_sets << book.rows();
        }
        // The later file's name sorts after the first (a later second, or "_1").
        QCOMPARE(row_sets, (QList<QList<int>>{{1, 2, 3}, {1, 2}}));
        // Temperatures from 32 on, not from 30: the second file holds its own snapshot and nothing
        // of the first.
        check_data_row(read(files[1]), 2, 2);
    }

    // An xlsx sheet ends at row 1048576 (2 to the power of 20). The tests set the row counter
    // directly, which spares them writing a million rows.
    void the_sheet_end_is_not_crossed()
    {
        Worker_file_save worker;
        QSignalSpy rows(&worker, &Worker_file_save::row_num);
        QSignalSpy saved(&worker, &Worker_file_save::save_successful);
        QSignalSpy failed(&worker, &Worker_file_save::save_false);
        worker.get_data_slot(snapshot(0));
        worker.row = 1048576;
        worker.write_slot();  // the sheet's last row
        // Besides hiding the warning, ignoreMessage fails the test if the warning does not come,
        // so the message is part of what is checked.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sheet is full")));
        worker.write_slot();  // saves the full sheet, then row 2 of a new one
        // No save was asked for; the write made this one itself to get room for its row.
        QCOMPARE(saved.count(), 1);
        QCOMPARE(rows.count(), 2);
        QCOMPARE(rows[0][0].toInt(), 1048576);
        QCOMPARE(rows[1][0].toInt(), 2);
        QCOMPARE(log_files().size(), 1);

        // While saving fails, a row past the end is not written anywhere.
        worker.row = 1048577;
        // Without its folder the save can't succeed, so no new sheet can be begun.
        QVERIFY(dir->remove());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sheet is full")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not write")));
        worker.write_slot();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(rows.count(), 2);
        // The counter stays past the end and no row is reported, so the next write meets the full
        // sheet again and not a row that counts as written.
        QCOMPARE(worker.row, 1048577);
        QDir::setCurrent(start_dir);
    }

    // A snapshot that is not 80 values long must leave the last good one in place. With the base 5
    // snapshot the first temperature would be 35; the row must still show 30.
    void a_short_snapshot_is_ignored()
    {
        Worker_file_save worker;
        worker.get_data_slot(snapshot(0));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("snapshot of 79 values ignored")));
        worker.get_data_slot(snapshot(5).mid(0, 79));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("snapshot of 0 values ignored")));
        worker.get_data_slot({});
        worker.write_slot();
        worker.save_excel_file();
        check_data_row(read(log_files().value(0)), 2, 0);
    }

    // No chart and no data read running: the recording alone must bring the
    // hand's reports in.
    void a_recording_alone_holds_what_the_hand_reports()
    {
        // The values differ between the quantities and from motor to motor: temperatures 41 to 52,
        // torques 7 to 1107. A wrong column or motor then shows; the currents repeat after five
        // motors.
        std::array<int, 12> temperatures, currents, torques;
        for (int k = 0; k < 12; ++k) {
            temperatures[size_t(k)] = 41 + k;
            currents[size_t(k)] = k % 5;
            torques[size_t(k)] = 100 * k + 7;
        }
        hcanbus_sim::set_temperatures(temperatures);
        hcanbus_sim::set_currents(currents);
        hcanbus_sim::set_torques(torques);
        // The motor number counts from 1, so this is k == 2 in the check below, which is column
        // 40.
        hcanbus_sim::set_error_code(3, 2);
        hcanbus_sim::set_fingertip(2, {1, 300, 200, 100});
        Velk_ui_mainwindow w;
        QTest::mouseClick(child<QPushButton>(&w, "pushButton_connect"), Qt::LeftButton);
        // The connect's own poll passes have ended (no reports yet to keep them going).
        QTRY_VERIFY(!w.timer_worker_start->isActive() && !w.timer_worker_poll->isActive());
        // The worker handles `report_idle` after what was queued before it, and the answer is
        // queued back to this thread. Once the flag is set, work left over from the connect can't
        // be what brings the values in.
        bool idle = false;
        QObject listener;
        connect(w.worker, &Worker::pass_idle, &listener, [&] { idle = true; }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(w.worker, "report_idle", Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(idle, 5000);
        // Installed only after the connect, so just the record and save sequences have their waits
        // cut short.
        WaitHook hook(&w);
        QTest::mouseClick(child<QPushButton>(&w, "pushButton_log_start_record"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(&w, "label_row_num")->text(), QStringLiteral("记录行数：5"), 10000);
        QTest::mouseClick(child<QPushButton>(&w, "pushButton_save_log_file"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(&w, "label_save_state")->text(), QStringLiteral("日志文件保存成功"),
                                  10000);
        w.on_pushButton_disconnect_clicked();

        const ReadWorkbook book = read(log_files().value(0));
        QVERIFY(book.error.isEmpty());
        // The first rows may be older than the first reports, so the last row is the one checked.
        const int last = book.max_row();
        QVERIFY(last >= 5);
        const auto number = [&](int column) { return book.at(last, column).value.toLongLong(); };
        for (int k = 0; k < 12; ++k) {
            // The groups of 12 start at columns 2, 14, 26 and 38. The quads follow from 50, four
            // columns each, so the index finger's starts at 54.
            QCOMPARE(number(2 + k), qint64(temperatures[size_t(k)]));
            QCOMPARE(number(14 + k), qint64(torques[size_t(k)]));
            QCOMPARE(number(26 + k), qint64(currents[size_t(k)]));
            QCOMPARE(number(38 + k), qint64(k == 2 ? 2 : 0));
        }
        QCOMPARE(number(54), qint64(1));  // index fingertip: online, normal, tangential, direction
        QCOMPARE(number(55), qint64(300));
        QCOMPARE(number(56), qint64(200));
        QCOMPARE(number(57), qint64(100));
        QCOMPARE(number(50), qint64(1));  // the thumb's sensor is online too
    }

    void a_recording_gets_its_feed_back_when_reporting_comes_back_data()
    {
        QTest::addColumn<bool>("reconnect");
        QTest::newRow("after an update") << false;
        QTest::newRow("after a disconnect and a connect") << true;
    }
    // In real time: an update (or a disconnect and a connect) stops the
    // recording's snapshots, and its rows repeat the last values while
    // nothing reports, though the hand's temperatures have changed. Once the
    // bar chart switches reporting on again, the rows hold what the hand
    // reports.
    void a_recording_gets_its_feed_back_when_reporting_comes_back()
    {
        QFETCH(bool, reconnect);
        // The temperature of the first phase. It changes to 77 while nothing reports, so each row
        // tells whether it holds an old value or a new one.
        hcanbus_sim::set_temperatures(same_for_all_motors(30));
        RecordedBoxes boxes;
        // Message boxes are answered by the recorder; otherwise the click that opens one would
        // wait for a user.
        boxes.answer = QMessageBox::Yes;
        boxes.install();
        Velk_ui_mainwindow w;
        const auto click = [&](const char* name) { QTest::mouseClick(child<QPushButton>(&w, name), Qt::LeftButton); };
        click("pushButton_connect");
        click("pushButton_log_start_record");
        QTRY_VERIFY_WITH_TIMEOUT(w.shown_log_row >= 4, 5000);

        if (reconnect) {
            click("pushButton_disconnect");
            click("pushButton_connect");
        } else {
            // One chunk, prepared as choosing an image would.
            const QByteArray image(2048, char(0x5A));
            QFile chunk(QDir::current().filePath(QStringLiteral("_0000.bin")));
            QVERIFY(chunk.open(QIODevice::WriteOnly) && chunk.write(image) == image.size());
            chunk.close();
            // The window holds the checksum as two bytes: 0x1234, for example, is split into 0x12
            // and 0x34.
            const quint16 crc = calculate_file_crc16(chunk.fileName());
            w.split_dir = QDir::currentPath();
            w.split_file_names = QStringList{QStringLiteral("_0000.bin")};
            w.split_file_count = 1;
            w.firmware_crc_hi = crc >> 8;
            w.firmware_crc_lo = crc & 0xFF;
            click("pushButton_start_serial");
            QCOMPARE(boxes.count_with_text(QStringLiteral("升级成功")), 1);
        }
        // Reporting and the snapshots have stopped, but the row timer still runs. That is the
        // state in which rows repeat old values.
        QVERIFY(!hcanbus_sim::hand_state().reporting);
        QVERIFY(!w.timer_log_data->isActive());
        QVERIFY(w.timer_log_write->isActive());

        hcanbus_sim::set_temperatures(same_for_all_motors(77));
        // The first row written after the change to 77. The range of repeated rows ends one row
        // before the last one shown, as a margin before the chart starts.
        const int quiet_from = w.shown_log_row + 1;
        QTRY_VERIFY_WITH_TIMEOUT(w.shown_log_row >= quiet_from + 3, 5000);
        const int quiet_to = w.shown_log_row - 1;
        click("pushButton_start_bar");
        const int started_at = w.shown_log_row;
        // Eight more rows at 200 ms each take about 1.6 seconds, well inside the limit.
        QTRY_VERIFY_WITH_TIMEOUT(w.shown_log_row >= started_at + 8, 5000);
        click("pushButton_save_log_file");
        QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(&w, "label_save_state")->text(), QStringLiteral("日志文件保存成功"),
                                  10000);
        click("pushButton_stop_bar");

        const ReadWorkbook book = read(log_files().value(0));
        QVERIFY(book.error.isEmpty());
        // Columns 2 to 13 are the 12 temperatures of a row.
        const auto temperatures_of = [&](int row) {
            QVector<qint64> t;
            for (int c = 2; c <= 13; ++c)
                t << book.at(row, c).value.toLongLong();
            return t;
        };
        for (int row = quiet_from; row <= quiet_to; ++row)
            QCOMPARE(temperatures_of(row), QVector<qint64>(12, 30));
        // The first reports and snapshot take a row or two.
        const int live_from = started_at + 3;
        // Makes sure that the loop below checks at least five rows and can't pass by having
        // nothing to check.
        QVERIFY(book.max_row() >= live_from + 4);
        for (int row = live_from; row <= book.max_row(); ++row)
            QCOMPARE(temperatures_of(row), QVector<qint64>(12, 77));
    }

    // `startWork` is the signal that asks for the header refresh. The spy counts it from the
    // connect on, and the disconnect must stop its timer.
    void the_header_refresh_runs_while_connected()
    {
        Velk_ui_mainwindow w;
        QSignalSpy refreshes(&w, &Velk_ui_mainwindow::startWork);
        QTest::mouseClick(child<QPushButton>(&w, "pushButton_connect"), Qt::LeftButton);
        QVERIFY(w.timer_read_all_data->isActive());
        QCOMPARE(w.timer_read_all_data->interval(), 5);
        // Once from connect, then once a tick.
        QTRY_VERIFY(refreshes.count() >= 3);
        QTest::mouseClick(child<QPushButton>(&w, "pushButton_disconnect"), Qt::LeftButton);
        QVERIFY(!w.timer_read_all_data->isActive());
    }

    void a_file_begun_without_header_refresh_still_has_it()
    {
        // No connect, so no header refresh: the save writes the header itself.
        Worker_file_save worker;
        worker.get_data_slot(snapshot(0));
        worker.write_slot();
        worker.save_excel_file();
        const ReadWorkbook book = read(log_files().value(0));
        QVERIFY(book.error.isEmpty());
        check_header(book);
        // The header is in row 1 although the data row was written before it; data starts at row 2
        // whether or not a header is there yet.
        QCOMPARE(book.rows(), (QList<int>{1, 2}));
    }
};

// Makes the program's main function with the application object that the widgets need. The moc
// file is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestStatusLog)
#include "test_status_log.moc"
