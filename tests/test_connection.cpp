// Connect, disconnect and the presence check, through the real window against
// the simulated hand: what goes on the bus, the label, the boxes, the timers,
// the threads and the controls each path leaves enabled.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <array>
#include <vector>

#include "hcanbus_sim.h"
#include "link/can_frame.h"
#include "link/last_goal_store.h"
#include "slider_names.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

// Each test drives a freshly set up main window by clicking its connect and disconnect buttons,
// with a simulated CAN adapter and hand behind it. Faults are set up through the simulator or the
// adapter library, and the outcome is read back from the sent frames, the window's widgets, timers
// and threads, and a record of message boxes. Sent frames pile up in one shared log, so a test
// that counts them clears the log just before the click it studies. Two tests hook the window's
// waits to click the opposite button in the middle of a connect or disconnect.
constexpr DWORD goal_frame_id = 0x00130181;

// Initial pose in motor order: 2000 everywhere but the thumb rotation (motor 6).
const QByteArray initial_pose_bytes =
    QByteArray::fromHex("d007d007d007d007d0070000d007d007d007d007d007d007");

// The three groups differ in when they are enabled. This one comes on with any connect attempt,
// even a refused one or one without an adapter, and goes off with a disconnect.
const char* const group_a[] = {"pushButton_run_action", "pushButton_scram_stop",     "pushButton_handpose",
                               "pushButton_start_serial", "pushButton_upgrade", "pushButton_timer_ms_start"};
// Enabled by a connect attempt and left enabled by a disconnect.
const char* const group_b[] = {"pushButton_save_log_file", "pushButton_log_start_record"};
// Enabled only when the adapter was opened and initialised. A disconnect turns these off only if
// the close succeeds; after a refused close or with the adapter gone they stay enabled.
const char* const group_c[] = {"pushButton_recorver_initpos", "pushButton_error_reset", "pushButton_start_line",
                               "pushButton_start_bar",        "pushButton_action",      "pushButton_read_data"};

// Returns copies in the order the frames were sent, so a caller may clear the log afterwards. The
// log itself is left as it is.
std::vector<CanFD_Msg> sent_with_id(DWORD id)
{
    std::vector<CanFD_Msg> out;
    for (const auto& s : hcanbus_sim::sent_frames())
        if (s.frame.id == id)
            out.push_back(s.frame);
    return out;
}

// Copies the first n payload bytes, so the result does not depend on the frame living on. n is a
// byte count, not the length code: a goal frame with dlc 12 carries 24 bytes. It must not exceed
// the frame's data array.
QByteArray data_of(const CanFD_Msg& f, int n)
{
    return QByteArray(reinterpret_cast<const char*>(f.data), n);
}

} // namespace

// Qt Test runs init and cleanup around each test and each data row, so no row sees the window of
// the one before. A test must do its own connect first if it needs a running link.
class TestConnection : public QObject
{
    Q_OBJECT

    Velk_ui_mainwindow* w = nullptr;
    // Members are built in declaration order and destroyed in reverse, so this object exists
    // before the fixture and outlives it.
    NoSelfEnd no_end;
    WindowFixture fixture;
    // Taken from the fixture in init, like w, and null again once cleanup has run.
    RecordedBoxes* boxes = nullptr;

    QString label() const { return w->ui->label_connect_state->text(); }

    // Taking the array by reference lets the compiler deduce N, so a name can be added to a group
    // without touching a count. Returning the offending names rather than a bool makes a failed
    // comparison with an empty list print which buttons were wrong.
    template <size_t N>
    QStringList enabled_state(const char* const (&names)[N], bool want)
    {
        // The names whose enabled state is not `want`; empty when all match.
        QStringList wrong;
        for (const char* name : names)
            if (child<QWidget>(w, name)->isEnabled() != want)
                wrong << QString::fromLatin1(name);
        return wrong;
    }

    // Covers every slider found under frame_4 at any depth, without relying on the name table.
    QStringList sliders_not(bool want)
    {
        QStringList wrong;
        for (QSlider* s : w->ui->frame_4->findChildren<QSlider*>())
            if (s->isEnabled() != want)
                wrong << s->objectName();
        return wrong;
    }

    // The order matters: the connect test pairs this list by index with its expected intervals.
    // The two timer_worker timers are left out because the tests check them on their own.
    QList<QTimer*> link_timers()
    {
        return {w->timer_read_all_data, w->timer_motor_error,  w->timer_restart_error_poll,
                w->timer_device_state,  w->timer_goal_degree};
    }

    int boxes_with(const char* text) const { return boxes->count_with_text(QString::fromUtf8(text)); }

private slots:
    void initTestCase() { register_meta_types(); }

    void init()
    {
        fixture.set_up(WindowFixture::adapter_closed);
        w = fixture.window();
        boxes = fixture.boxes();
    }

    // Qt Test calls this after a failed check too, so a test that returns early still has its
    // window torn down.
    void cleanup()
    {
        fixture.tear_down();
        w = nullptr;
        boxes = nullptr;
    }

    void connect_with_the_adapter_opens_and_starts_everything_data()
    {
        QTest::addColumn<bool>("single_motor");
        // A slider released (in single-motor mode) before the connect, 0 for none.
        QTest::addColumn<int>("released");
        // What the twelve sliders show afterwards, slider 1 first; in
        // single-motor mode also their labels' values.
        QTest::addColumn<QVector<int>>("shown");
        // Both lists describe the same pose, since the test expects identical frame bytes in
        // either mode. In joint order the 0 stands at slider 2 and the last two sliders rest at
        // 1000; in motor order the 0 stands at slider 6 and the rest are 2000.
        const QVector<int> joints = {2000, 0, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000};
        const QVector<int> motors = {2000, 2000, 2000, 2000, 2000, 0, 2000, 2000, 2000, 2000, 2000, 2000};
        QTest::newRow("joint mode") << false << 0 << joints;
        QTest::newRow("single-motor mode") << true << 0 << motors;
        // Motors 5..12 take their goals from the pose sent, not from what
        // was last released.
        QTest::newRow("single-motor mode, slider 7 released at 500") << true << 7 << motors;
        // Traced: released is 12, so the slider at index 11 is set to 300 and
        // motor_goal_position[11] becomes 300. After the connect that slider must show 2000 again,
        // the value from the pose.
        QTest::newRow("single-motor mode, slider 12 released at 300") << true << 12 << motors;
    }

    void connect_with_the_adapter_opens_and_starts_everything()
    {
        QFETCH(bool, single_motor);
        QFETCH(int, released);
        QFETCH(QVector<int>, shown);
        // The mode has to be set before the release below, because the goal is expected in the
        // per-motor table.
        w->ui->checkBox_single_motor_model->setChecked(single_motor);
        if (released > 0) {
            QSlider* s = child<QSlider>(w, slider_names[released - 1]);
            s->setValue(released == 7 ? 500 : 300);
            // Setting the value in code does not emit sliderReleased, so the signal is raised by
            // hand. The check that follows makes sure the stale goal really is in place before the
            // connect.
            emit s->sliderReleased();
            QCOMPARE(w->motor_goal_position[released - 1], released == 7 ? 500 : 300);
        }
        // 1234 occurs in neither expected list, so a slider the connect failed to move cannot
        // match by chance.
        w->ui->verticalSlider_thumb_rotation_motor_2->setValue(1234);
        w->ui->verticalSlider_middle_root_motor_6->setValue(1234);
        // Set so that the later check shows the connect clearing it, not merely finding it clear.
        w->scram_stop_flag = true;
        hcanbus_sim::clear_sent_frames();
        // The spy must exist before the click, or a poll pass started by the connect could go
        // uncounted.
        QSignalSpy polls(w->timer_worker_start, &QTimer::timeout);

        // click() runs the connected slot before it returns, so the label, frames and timers can
        // be checked straight away.
        w->ui->pushButton_connect->click();

        QCOMPARE(label(), QString::fromUtf8("初始化CAN设备成功"));
        QVERIFY(!w->scram_stop_flag);
        CanFD_Config config;
        QVERIFY(hcanbus_sim::last_init_config(&config));
        QCOMPARE(config.arbitration_bitrate, 1000000u);
        QCOMPARE(config.data_bitrate, 5000000u);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(config.timing), 12),
                 QByteArray::fromHex("01003f100a010b0402030001"));

        const auto goals = sent_with_id(goal_frame_id);
        QCOMPARE(goals.size(), size_t(1));
        // In CAN FD the length code 12 stands for 24 bytes: twelve motors at two bytes each, low
        // byte first, so d0 07 reads 0x07D0 = 2000.
        QCOMPARE(int(goals[0].dlc), 12);
        QCOMPARE(data_of(goals[0], 24), initial_pose_bytes);
        for (int n = 1; n <= 12; ++n) {
            QCOMPARE(child<QSlider>(w, slider_names[n - 1])->value(), shown[n - 1]);
            if (single_motor)
                QCOMPARE(child<QLabel>(w, label_names[n - 1])->text(),
                         QString::fromUtf8("%1号电机位置：%2").arg(n).arg(shown[n - 1]));
        }

        QVERIFY(w->worker_thread->isRunning());
        QVERIFY(w->file_save_thread->isRunning());
        // In the order of link_timers(): index 0, timer_read_all_data, runs every 5 ms, and index
        // 2, timer_restart_error_poll, every 20000 ms.
        const QList<int> intervals = {5, 50, 20000, 1000, 100};
        for (int i = 0; i < intervals.size(); ++i) {
            QVERIFY2(link_timers()[i]->isActive(), qPrintable(QString::number(i)));
            QCOMPARE(link_timers()[i]->interval(), intervals[i]);
        }
        QCOMPARE(w->timer_worker_poll->interval(), 1);
        // The last step: a poll pass started at once.
        QCOMPARE(w->timer_worker_start->interval(), 0);
        // A timer with interval 0 fires only once the event loop runs, and this macro runs it
        // while waiting.
        QTRY_COMPARE(polls.count(), 1);
        QCOMPARE(enabled_state(group_a, true), QStringList());
        QCOMPARE(enabled_state(group_b, true), QStringList());
        QCOMPARE(enabled_state(group_c, true), QStringList());
        QCOMPARE(sliders_not(true), QStringList());
        QCOMPARE(boxes->boxes.size(), 0);
    }

    void a_refused_open_or_init_sends_no_pose_and_runs_the_rest_data()
    {
        QTest::addColumn<bool>("refuse_open");
        QTest::addColumn<QString>("text");
        QTest::newRow("open refused") << true << QString::fromUtf8("打开CAN设备失败");
        QTest::newRow("init refused") << false << QString::fromUtf8("初始化CAN设备失败");
    }

    void a_refused_open_or_init_sends_no_pose_and_runs_the_rest()
    {
        QFETCH(bool, refuse_open);
        QFETCH(QString, text);
        // A goal of its own on the ring root, which the initial pose would replace.
        w->ui->verticalSlider_ring_root_motor_8->setValue(1234);
        // The release and the stop signal together leave 1234 as the recorded goal. Checking that
        // first gives the later "unchanged" check its meaning.
        emit w->ui->verticalSlider_ring_root_motor_8->sliderReleased();
        emit w->stopFingerSignal();
        QCOMPARE(last_goal_ring_root, 1234);
        if (refuse_open)
            hcanbus_sim::fail_opens(1);
        else
            hcanbus_sim::fail_inits(1);
        // The slider release above may have put frames on the bus; without this the test for an
        // empty log would see them.
        hcanbus_sim::clear_sent_frames();
        QSignalSpy polls(w->timer_worker_start, &QTimer::timeout);

        w->ui->pushButton_connect->click();

        QCOMPARE(label(), text);
        QCOMPARE(boxes->boxes.size(), 0);
        // No initial pose: nothing on the bus, nothing recorded or shown.
        QVERIFY(hcanbus_sim::sent_frames().empty());
        QCOMPARE(last_goal_ring_root, 1234);
        QCOMPARE(w->ui->verticalSlider_ring_root_motor_8->value(), 1234);
        // This group is what tells a refused connect from a successful one; the checks after it
        // match those of a success.
        QCOMPARE(enabled_state(group_c, false), QStringList());
        // The rest of the connect ran as after a success.
        QCOMPARE(enabled_state(group_a, true), QStringList());
        QCOMPARE(enabled_state(group_b, true), QStringList());
        QCOMPARE(sliders_not(true), QStringList());
        QVERIFY(w->worker_thread->isRunning());
        QVERIFY(w->file_save_thread->isRunning());
        // The five intervals all differ, so printing the interval is enough to tell which timer
        // failed.
        for (QTimer* t : link_timers())
            QVERIFY2(t->isActive(), qPrintable(QString::number(t->interval())));
        QTRY_COMPARE(polls.count(), 1);
    }

    // The disconnect runs to its end inside the connect's own wait. When the connect resumes, it
    // must notice this and start neither the timers nor the controls again.
    void a_disconnect_during_the_connect_wait_keeps_the_link_stopped()
    {
        bool clicked = false;
        // The handler takes the place of the window's waits and receives their length in
        // milliseconds. The 100 ms wait marks the point in the connect where the click is slipped
        // in.
        w->set_wait_handler([&](double ms) {
            if (ms == 100 && !clicked) {
                // Set before the click, because the nested disconnect waits too and comes back
                // through this same handler.
                clicked = true;
                w->ui->pushButton_disconnect->click();
            }
            QCoreApplication::processEvents();
        });
        QSignalSpy polls(w->timer_worker_start, &QTimer::timeout);

        w->ui->pushButton_connect->click();

        // Without this the test could pass on a run where the wait never came and nothing was
        // interrupted.
        QVERIFY(clicked);
        QCOMPARE(label(), QString::fromUtf8("关闭CAN设备成功"));
        QCOMPARE(sliders_not(false), QStringList());
        QCOMPARE(enabled_state(group_c, false), QStringList());
        for (QTimer* t : link_timers())
            QVERIFY2(!t->isActive(), qPrintable(QString::number(t->interval())));
        QVERIFY(!w->timer_worker_poll->isActive());
        QVERIFY(!w->timer_worker_start->isActive());
        // Gives a wrongly started zero-interval timer the chance to fire before the count is
        // taken.
        QCoreApplication::processEvents();
        QCOMPARE(polls.count(), 0);

        // The next connect starts the link as usual.
        w->set_wait_handler({});
        w->ui->pushButton_connect->click();
        for (QTimer* t : link_timers())
            QVERIFY(t->isActive());
        QTRY_COMPARE(polls.count(), 1);
    }

    // The other way round: connect clicked inside the reporting-off frames'
    // waits of a disconnect runs whole, then the disconnect closes the
    // adapter. The link is down, as the adapter is.
    void a_connect_during_the_disconnect_wait_leaves_the_link_down()
    {
        w->ui->pushButton_connect->click();
        bool clicked = false;
        w->set_wait_handler([&](double ms) {
            // The 2 ms waits belong to the reporting-off frames. link_connected is already false
            // by then, which keeps the click from landing in a wait made while the link is still
            // up.
            if (ms == 2 && !clicked && !w->link_connected) {
                clicked = true;
                w->ui->pushButton_connect->click();
            }
            QCoreApplication::processEvents();
        });

        w->ui->pushButton_disconnect->click();

        QVERIFY(clicked);
        QCOMPARE(label(), QString::fromUtf8("关闭CAN设备成功"));
        // The nested connect had brought the link up again, so the disconnect has to take it down
        // a second time after its waits.
        QVERIFY(!w->link_connected);
        QCOMPARE(sliders_not(false), QStringList());
        for (const char* name : {"pushButton_handpose", "pushButton_run_action", "pushButton_timer_ms_start",
                                 "pushButton_start_serial", "pushButton_scram_stop"})
            QVERIFY2(!w->findChild<QPushButton*>(name)->isEnabled(), name);
        for (QTimer* t : link_timers())
            QVERIFY2(!t->isActive(), qPrintable(QString::number(t->interval())));
        // The handler refers to the local clicked, while the window lives on until cleanup, so it
        // is removed before the test returns.
        w->set_wait_handler({});
    }

    void status_reports_reach_the_store_once_reporting_is_on()
    {
        w->ui->pushButton_connect->click();
        std::array<int, 12> temps;
        QVector<int> expected;
        for (int k = 0; k < 12; ++k) {
            // Twelve different values, 41 to 52, so a reading stored under the wrong motor would
            // show.
            temps[size_t(k)] = 41 + k;
            expected << 41 + k;
        }
        hcanbus_sim::set_temperatures(temps);

        w->send_read_data_order_22_on();
        w->send_read_data_order_21_on();
        // Starts a poll pass by hand now that reporting is on, so the test does not depend on when
        // the connect's own pass ran.
        w->timer_worker_start->start();
        QTRY_COMPARE_WITH_TIMEOUT(w->motor_temperature, expected, 3000);
    }

    void connect_without_an_adapter_warns_once_a_second_later()
    {
        hcanbus_sim::unplug();
        QElapsedTimer clock;
        // Started before the click, so the measured time can only be longer than the real delay,
        // never shorter.
        clock.start();
        w->ui->pushButton_connect->click();

        QCOMPARE(label(), QString::fromUtf8("没有搜索到设备"));
        QCOMPARE(enabled_state(group_a, true), QStringList());
        QCOMPARE(enabled_state(group_c, false), QStringList());
        QCOMPARE(sliders_not(true), QStringList());
        QCOMPARE(w->timer_device_state->isActive(), true);
        QCOMPARE(boxes->boxes.size(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(boxes_with("设备不存在"), 1, 3000);
        // The presence check runs every 1000 ms; 900 leaves room for a timer that fires slightly
        // early while still ruling out a warning given at once.
        QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
        const MessageBoxRequest box = boxes->boxes.first();
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.parent, static_cast<QWidget*>(nullptr));
        QCOMPARE(box.title, QStringLiteral("Info"));
        QVERIFY(!w->timer_device_state->isActive());

        // Longer than two periods of the check, so a timer that kept running would have added a
        // second box.
        QTest::qWait(2500);
        QCOMPARE(boxes->boxes.size(), 1);
    }

    // It takes three clicks to recover: the disconnect fails and clears can_close_ok, the next
    // connect only shows the replug message and sets the flag again, and the one after that opens
    // the adapter.
    void a_refused_close_asks_for_a_replug_before_opening_again()
    {
        w->ui->pushButton_connect->click();
        // The adapter's handle goes away behind the tool's back, so the
        // library refuses the close.
        QCOMPARE(CAN_CloseDevice(0), 0);
        w->ui->pushButton_disconnect->click();
        QCOMPARE(label(), QString::fromUtf8("关闭CAN设备失败"));
        QVERIFY(!w->can_close_ok);
        hcanbus_sim::clear_sent_frames();

        w->ui->pushButton_connect->click();
        QCOMPARE(boxes_with("关闭CAN设备失败,请重新插入USB接口"), 1);
        QCOMPARE(boxes->boxes.size(), 1);
        QVERIFY(w->can_close_ok);
        // The label still shows the failed close, as this click made no attempt to open.
        QCOMPARE(label(), QString::fromUtf8("关闭CAN设备失败"));
        QVERIFY(sent_with_id(goal_frame_id).empty());
        // Not opened: the adapter carries nothing.
        const CanFD_Msg probe = make_canfd_frame(0x00200181, 12, 8);
        // A result of zero or less means no frame was sent, which shows from outside the window
        // that the adapter is not open.
        QVERIFY(CANFD_Transmit(0, &probe, 1, 200) <= 0);

        w->ui->pushButton_connect->click();
        QCOMPARE(label(), QString::fromUtf8("初始化CAN设备成功"));
        QCOMPARE(sent_with_id(goal_frame_id).size(), size_t(1));
        QCOMPARE(boxes->boxes.size(), 1);
    }

    void pulling_the_adapter_out_warns_once()
    {
        w->ui->pushButton_connect->click();
        QTest::qWait(1200); // the check has passed at least once with the adapter in
        QCOMPARE(boxes->boxes.size(), 0);

        hcanbus_sim::unplug();
        // The next check comes within 1000 ms of the unplugging; the rest of the timeout is slack
        // for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(boxes_with("设备不存在"), 1, 2500);
        QVERIFY(!w->timer_device_state->isActive());
        // Only the check stops; the rest of the link stays as it was.
        QVERIFY(w->timer_motor_error->isActive());
        QCOMPARE(label(), QString::fromUtf8("初始化CAN设备成功"));

        QTest::qWait(2200);
        QCOMPARE(boxes->boxes.size(), 1);
    }

    // The label column holds the text after the disconnect. In the unplugged row it is still the
    // one from the connect, and the missing adapter is reported by a box instead.
    void disconnect_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("group_c_enabled");
        QTest::addColumn<bool>("close_ok");
        QTest::addColumn<int>("missing_boxes");
        QTest::newRow("closed") << "" << QString::fromUtf8("关闭CAN设备成功") << false << true << 0;
        QTest::newRow("close refused") << "closed behind" << QString::fromUtf8("关闭CAN设备失败") << true << false
                                       << 0;
        QTest::newRow("no adapter") << "unplugged" << QString::fromUtf8("初始化CAN设备成功") << true << true << 1;
    }

    void disconnect()
    {
        QFETCH(QString, fault);
        // This local hides the label() method, which is why the check below goes through
        // this->label().
        QFETCH(QString, label);
        QFETCH(bool, group_c_enabled);
        QFETCH(bool, close_ok);
        QFETCH(int, missing_boxes);
        w->ui->pushButton_connect->click();
        w->send_read_data_order_22_on();
        w->send_read_data_order_21_on();
        // Confirms that the hand is reporting, so that finding it silent after the disconnect
        // proves something.
        QVERIFY(hcanbus_sim::hand_state().reporting);
        // Started by hand so the disconnect has a running log timer to stop; the error value below
        // likewise gives it something to reset.
        w->timer_log_data->start(100);
        w->motor_4_error = QVector<int>{0x21};
        hcanbus_sim::clear_sent_frames();
        if (fault == "closed behind")
            CAN_CloseDevice(0);
        else if (fault == "unplugged")
            hcanbus_sim::unplug();

        w->ui->pushButton_disconnect->click();

        QCOMPARE(this->label(), label);
        QCOMPARE(boxes_with("设备不存在"), missing_boxes);
        QCOMPARE(boxes->boxes.size(), missing_boxes);
        QCOMPARE(w->can_close_ok, close_ok);
        QCOMPARE(enabled_state(group_c, group_c_enabled), QStringList());
        QCOMPARE(enabled_state(group_a, false), QStringList());
        QCOMPARE(enabled_state(group_b, true), QStringList());
        QCOMPARE(sliders_not(false), QStringList());
        QVERIFY(w->ui->pushButton_connect->isEnabled());
        for (QTimer* t : link_timers())
            QVERIFY(!t->isActive());
        QVERIFY(!w->timer_worker_poll->isActive());
        QVERIFY(!w->timer_log_data->isActive());
        QVERIFY(w->scram_stop_flag);
        // value(0) yields 0 for an empty vector, so -1 shows that an entry was written and the
        // list not just emptied.
        for (int k = 0; k < 12; ++k)
            QCOMPARE(w->motor_error[k].value(0), -1);
        // A disconnect stops timers, not threads; a later connect finds them running.
        QVERIFY(w->worker_thread->isRunning());
        QVERIFY(w->file_save_thread->isRunning());

        if (fault.isEmpty()) {
            // Both reporting-off frames made it onto the bus, so they went
            // out while the adapter was still open; afterwards it is closed.
            const auto sent = hcanbus_sim::sent_frames();
            // The log was cleared after the reporting-on frames, so exactly the two off frames
            // remain, 0x22 before 0x21. Length code 8 means 8 bytes, all zero.
            QCOMPARE(sent.size(), size_t(2));
            QCOMPARE(sent[0].frame.id, DWORD(0x00220181));
            QCOMPARE(sent[1].frame.id, DWORD(0x00210181));
            for (const auto& s : sent) {
                QCOMPARE(int(s.frame.dlc), 8);
                QCOMPARE(data_of(s.frame, 8), QByteArray(8, '\0'));
            }
            QVERIFY(!hcanbus_sim::hand_state().reporting);
            const CanFD_Msg probe = make_canfd_frame(0x00200181, 12, 8);
            QVERIFY(CANFD_Transmit(0, &probe, 1, 200) <= 0);
        }
    }

    void connecting_twice_starts_no_thread_twice_and_restarts_no_running_timer()
    {
        // Counted in this thread: the starts are queued here from the threads.
        int worker_starts = 0;
        int logger_starts = 0;
        // Passing this as the context makes the lambdas run in the test's thread, so the plain int
        // counters need no lock.
        connect(w->worker_thread, &QThread::started, this, [&] { ++worker_starts; });
        connect(w->file_save_thread, &QThread::started, this, [&] { ++logger_starts; });
        QSignalSpy polls(w->timer_worker_start, &QTimer::timeout);
        w->ui->pushButton_connect->click();
        QTRY_COMPARE(polls.count(), 1);
        QTRY_COMPARE(worker_starts, 1);
        QTest::qWait(500);
        hcanbus_sim::clear_sent_frames();
        // Mark the running timers with an interval no connect would give:
        // one that connect restarted would come back with its own interval.
        const QList<QTimer*> periodic = {w->timer_read_all_data, w->timer_motor_error, w->timer_restart_error_poll,
                                         w->timer_device_state, w->timer_goal_degree};
        // setInterval changes a running timer without stopping it. At 123457 ms, about two
        // minutes, none of them fires during the rest of the test.
        for (QTimer* t : periodic)
            t->setInterval(123457);

        w->ui->pushButton_connect->click();

        QCOMPARE(label(), QString::fromUtf8("初始化CAN设备成功"));
        QCOMPARE(sent_with_id(goal_frame_id).size(), size_t(1));
        for (QTimer* t : periodic) {
            QVERIFY(t->isActive());
            QCOMPARE(t->interval(), 123457);
        }
        // The poll pass is the exception: each connect starts a new one, so the count goes from 1
        // to 2.
        QTRY_COMPARE(polls.count(), 2);
        // A started signal from another thread arrives through the event loop, so a second start
        // needs this time to be counted.
        QTest::qWait(100);
        QCOMPARE(worker_starts, 1);
        QCOMPARE(logger_starts, 1);
    }
};

// This main creates a QApplication, which widgets need. The moc include follows because the
// Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestConnection)
#include "test_connection.moc"
