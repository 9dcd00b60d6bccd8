// The e-stop, the release with the initial pose, and the error reset, through
// the real window connected to the simulated hand.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <array>
#include <vector>

#include "hcanbus_sim.h"
#include "link/last_goal_store.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

using hcanbus_sim::Clock;
using hcanbus_sim::SentFrame;

namespace {

// Stop and release share this id; the first data byte tells them apart, 1 for stop and 0 for
// release.
constexpr DWORD scram_id = 0x00090181;
constexpr DWORD goal_frame_id = 0x00130181;
constexpr DWORD error_reset_frame_id = 0x00200181;

// Twelve little-endian 16-bit goals: 2000 (d0 07) for all motors but the sixth, which goes to 0.
const QByteArray initial_pose_bytes =
    QByteArray::fromHex("d007d007d007d007d0070000d007d007d007d007d007d007");

// A joint vector whose frame differs from the initial pose everywhere.
const QVector<int> other_pose = {1500, 1500, 1500, 1500, 1500, 1500, 1000, 1000, 1500, 1500, 1500, 1500};

// A negative `value` accepts any payload; otherwise the first data byte must match. The record is
// read and not emptied, so a case can filter the same frames several times.
std::vector<SentFrame> sent_with_id(DWORD id, int value = -1)
{
    std::vector<SentFrame> out;
    for (const auto& s : hcanbus_sim::sent_frames())
        if (s.frame.id == id && (value < 0 || s.frame.data[0] == value))
            out.push_back(s);
    return out;
}

// Strictly later than `t`, so passing the time of a frame leaves that frame out.
std::vector<SentFrame> sent_after(Clock::time_point t, DWORD id, int value = -1)
{
    std::vector<SentFrame> out;
    for (const auto& s : sent_with_id(id, value))
        if (s.time > t)
            out.push_back(s);
    return out;
}

// Positive when `b` is the later one; parts of a millisecond are dropped.
long long ms_between(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
}

QByteArray data_of(const CanFD_Msg& f, int n)
{
    return QByteArray(reinterpret_cast<const char*>(f.data), n);
}

} // namespace

class TestScramStop : public QObject
{
    Q_OBJECT

    Velk_ui_mainwindow* w = nullptr;
    NoSelfEnd no_end;
    WindowFixture fixture;
    RecordedBoxes* boxes = nullptr;
    // Differs from the initial pose in all twelve places, so reaching that pose takes real
    // movement.
    const std::array<int, 12> rest = {500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600};

    // Five e-stop frames with `value`, each as specified, about 200 ms apart.
    void verify_scram_frames(const std::vector<SentFrame>& frames, int value)
    {
        // A failing check returns from this helper but not from its caller. Callers therefore test
        // currentTestFailed() before they go on to use the frames.
        QCOMPARE(frames.size(), size_t(5));
        for (size_t i = 0; i < frames.size(); ++i) {
            const CanFD_Msg& f = frames[i].frame;
            QCOMPARE(int(f.dlc), 1);
            QCOMPARE(int(f.frame_type), 12);
            QCOMPARE(int(f.extended), 1);
            QCOMPARE(int(f.data[0]), value);
            // All 64 payload bytes are looked at, beyond the single one the dlc announces: a stop
            // has 63 zeros after its 1, a release has 64.
            QCOMPARE(data_of(f, 64).count('\0'), value == 0 ? 64 : 63);
            if (i > 0) {
                const long long gap = ms_between(frames[i - 1].time, frames[i].time);
                // 10 ms below the nominal 200 ms, as slack for timing.
                QVERIFY2(gap >= 190, qPrintable(QString::number(gap)));
            }
        }
    }

    // click() runs the slot directly, so this returns after all five frames and their waits, about
    // one second later.
    void press_scram_stop()
    {
        w->ui->pushButton_scram_stop->click();
    }

private slots:
    void initTestCase() { register_meta_types(); }

    void init()
    {
        fixture.set_up(WindowFixture::adapter_closed);
        w = fixture.window();
        boxes = fixture.boxes();
        // The order matters: connect first, then place the hand, then clear the record, so that
        // frames sent while connecting do not count in a case.
        w->ui->pushButton_connect->click();
        QCOMPARE(w->ui->label_connect_state->text(), QString::fromUtf8("初始化CAN设备成功"));
        hcanbus_sim::set_positions(rest);
        hcanbus_sim::clear_sent_frames();
    }

    void cleanup()
    {
        fixture.tear_down();
        w = nullptr;
        boxes = nullptr;
    }

    void e_stop_holds_the_hand_while_the_timed_sender_goes_on()
    {
        // Starts the timed resend of this pose, which must be running when the stop comes.
        emit w->startFingerSignal(other_pose, goal_frame_id, 12);
        QTest::qWait(30); // the resend runs; the hand starts moving
        // Disabled by hand, so finding these controls enabled later shows that the e-stop did it.
        w->ui->pushButton_handpose->setEnabled(false);
        w->ui->pushButton_run_action->setEnabled(false);
        w->disable_motor_sliders();

        QElapsedTimer clock;
        clock.start();
        press_scram_stop();
        const qint64 took = clock.elapsed();

        // Five frames with a 200 ms sleep after each.
        QVERIFY2(took >= 950, qPrintable(QString::number(took)));
        verify_scram_frames(sent_with_id(scram_id), 1);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w->scram_stop_flag);
        QVERIFY(w->ui->pushButton_handpose->isEnabled());
        QVERIFY(w->ui->pushButton_run_action->isEnabled());
        for (QSlider* s : w->ui->frame_4->findChildren<QSlider*>())
            QVERIFY2(s->isEnabled(), qPrintable(s->objectName()));
        QVERIFY(boxes->boxes.isEmpty());

        // Snapshot taken after the stop; the same positions must still be there once ten more goal
        // frames have arrived.
        const auto stopped = hcanbus_sim::hand_state();
        QVERIFY(stopped.estop_latched);
        // Counting starts at the last stop frame, as the resend also runs between the five stop
        // frames.
        const Clock::time_point last_stop = sent_with_id(scram_id).back().time;
        // The resend still goes out every 10 ms; the hand ignores it.
        QTRY_VERIFY_WITH_TIMEOUT(sent_after(last_stop, goal_frame_id).size() >= 10, 5000);
        QCOMPARE(hcanbus_sim::hand_state().positions, stopped.positions);
    }

    // The slider columns hold what sliders 2 and 6 show afterwards. The frame sent is the same in
    // both modes but the display is not: in single-motor mode the sliders show the motor goals,
    // 2000 and 0, and in joint mode 0 and 2000.
    void recover_releases_and_sends_the_initial_pose_once_data()
    {
        QTest::addColumn<bool>("single_motor");
        QTest::addColumn<int>("slider_2");
        QTest::addColumn<int>("slider_6");
        QTest::addColumn<bool>("release_slider_7");
        QTest::newRow("joint mode") << false << 0 << 2000 << false;
        QTest::newRow("single-motor mode") << true << 2000 << 0 << false;
        // Slider 7 is motor 7 in single-motor mode: its last release must not
        // outlive the pose sent.
        QTest::newRow("single-motor mode, slider 7 released at 500") << true << 2000 << 0 << true;
    }

    void recover_releases_and_sends_the_initial_pose_once()
    {
        QFETCH(bool, single_motor);
        QFETCH(int, slider_2);
        QFETCH(int, slider_6);
        QFETCH(bool, release_slider_7);
        if (release_slider_7) {
            w->ui->checkBox_single_motor_model->setChecked(true);
            w->ui->verticalSlider_middle_tip_motor_7->setValue(500);
            emit w->ui->verticalSlider_middle_tip_motor_7->sliderReleased();
            QCOMPARE(w->ui->label_middle_tip_slider->text(), QString::fromUtf8("7号电机位置：500"));
        }
        press_scram_stop();
        emit w->startFingerSignal(other_pose, goal_frame_id, 12);
        w->last_joint_position = other_pose; // as the last pose step leaves it
        QTest::qWait(50);
        w->ui->checkBox_single_motor_model->setChecked(single_motor);
        w->ui->verticalSlider_thumb_rotation_motor_2->setValue(1234);
        w->ui->verticalSlider_middle_root_motor_6->setValue(1234);
        const Clock::time_point click = Clock::now();

        QElapsedTimer clock;
        clock.start();
        w->ui->pushButton_recorver_initpos->click();
        const qint64 took = clock.elapsed();

        QVERIFY2(took >= 950, qPrintable(QString::number(took)));
        const auto releases = sent_after(click, scram_id, 0);
        verify_scram_frames(releases, 0);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!w->scram_stop_flag);
        // The resend stopped before the release: one goal frame, after it.
        const auto goals = sent_after(click, goal_frame_id);
        QCOMPARE(goals.size(), size_t(1));
        QVERIFY(goals[0].time > releases.back().time);
        QCOMPARE(int(goals[0].frame.dlc), 12);
        QCOMPARE(data_of(goals[0].frame, 24), initial_pose_bytes);
        // The line chart's goal line shows the pose just sent.
        w->timeout_line();
        QCOMPARE(w->goal_degree, Velk_ui_mainwindow::initial_pose);
        QCOMPARE(w->ui->verticalSlider_thumb_rotation_motor_2->value(), slider_2);
        QCOMPARE(w->ui->verticalSlider_middle_root_motor_6->value(), slider_6);
        if (single_motor) {
            QCOMPARE(w->ui->verticalSlider_middle_tip_motor_7->value(), 2000);
            QCOMPARE(w->ui->label_middle_tip_slider->text(), QString::fromUtf8("7号电机位置：2000"));
        }

        QVERIFY(!hcanbus_sim::hand_state().estop_latched);
        QTRY_COMPARE_WITH_TIMEOUT(hcanbus_sim::hand_state().positions[0], 2000, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(hcanbus_sim::hand_state().positions[5], 0, 2000);
        QTest::qWait(200);
        QCOMPARE(sent_after(click, goal_frame_id).size(), size_t(1));
    }

    // A stop pressed while the release is still sending must cut it short: no further release
    // frame, no pose, and the hand stays latched.
    void e_stop_during_the_release_wins()
    {
        press_scram_stop();
        w->ui->verticalSlider_thumb_rotation_motor_2->setValue(1234);
        // Drops the five frames of the first stop, so the value-1 frames counted below belong to
        // the second one.
        hcanbus_sim::clear_sent_frames();
        // Release frames leave about 200 ms apart, so at 300 ms roughly two are out and the click
        // lands in a wait between two of them.
        QTimer::singleShot(300, w, [this] { press_scram_stop(); });

        w->ui->pushButton_recorver_initpos->click();

        const auto stops = sent_with_id(scram_id, 1);
        verify_scram_frames(stops, 1);
        if (QTest::currentTestFailed())
            return;
        const auto releases = sent_with_id(scram_id, 0);
        QVERIFY2(!releases.empty() && releases.size() < 5, qPrintable(QString::number(releases.size())));
        // The last release lies before the first stop frame, so nothing unlatches the hand after
        // the new stop.
        QVERIFY(releases.back().time < stops.front().time);
        QVERIFY(sent_with_id(goal_frame_id).empty());
        QVERIFY(w->scram_stop_flag);
        QVERIFY(hcanbus_sim::hand_state().estop_latched);
        // The display shows the initial pose all the same.
        QCOMPARE(w->ui->verticalSlider_thumb_rotation_motor_2->value(), 0);
    }

    void a_click_on_the_e_stop_ends_a_running_wait()
    {
        // A wait far longer than the case: only the flag can end it. Should
        // it not, the guard ends it after two minutes and the case fails
        // instead of hanging.
        bool guard_fired = false;
        QTimer::singleShot(100, w, [this] { press_scram_stop(); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, w, [&] {
            guard_fired = true;
            w->scram_stop_flag = true;
        });
        guard.start(120000);
        // One hour in milliseconds. The timers above can fire because this wait keeps the event
        // loop running.
        w->delay_ms(3600.0 * 1000.0);

        QVERIFY(!guard_fired);
        // The press runs nested inside the wait, so delay_ms() cannot return before all five stop
        // frames are out.
        QCOMPARE(sent_with_id(scram_id, 1).size(), size_t(5));
    }

    // `interval` is the period the error timer must have after the reset: 50 ms when the display
    // was running, 500 ms when it had been stopped.
    void error_reset_clears_the_flag_and_the_display_data()
    {
        QTest::addColumn<bool>("display_running");
        QTest::addColumn<int>("interval");
        QTest::newRow("connected") << true << 50;
        QTest::newRow("display stopped") << false << 500;
    }

    void error_reset_clears_the_flag_and_the_display()
    {
        QFETCH(bool, display_running);
        QFETCH(int, interval);
        if (!display_running)
            w->timer_motor_error->stop();
        // Puts an error on motor 4 in the hand and in the window's own data, so the reset has
        // something to clear in both places.
        hcanbus_sim::set_error_code(4, 0x21);
        w->motor_4_error = QVector<int>{0x21};
        w->motor_4_error_count = 9;
        w->scram_stop_flag = true;

        w->ui->pushButton_error_reset->click();

        const auto resets = sent_with_id(error_reset_frame_id);
        QCOMPARE(resets.size(), size_t(1));
        QCOMPARE(int(resets[0].frame.dlc), 8);
        QCOMPARE(int(resets[0].frame.frame_type), 12);
        QCOMPARE(data_of(resets[0].frame, 64), QByteArray(64, '\0'));
        const auto hand = hcanbus_sim::hand_state();
        QCOMPARE(hand.error_resets, 1);
        // The codes are indexed from zero, so motor 4 is entry 3.
        QCOMPARE(hand.error_codes[3], 0);

        QVERIFY(!w->scram_stop_flag);
        // In motor order, so that index k is the same motor in the labels, the errors and the
        // counts.
        QLabel* labels[12] = {w->ui->label_motor1, w->ui->label_motor2,  w->ui->label_motor3,  w->ui->label_motor4,
                              w->ui->label_motor5, w->ui->label_motor6,  w->ui->label_motor7,  w->ui->label_motor8,
                              w->ui->label_motor9, w->ui->label_motor10, w->ui->label_motor11, w->ui->label_motor12};
        for (int k = 0; k < 12; ++k) {
            QCOMPARE(labels[k]->text(), QStringLiteral("motor%1:").arg(k + 1));
            // The cleared state is a single -1, not an empty vector.
            QCOMPARE(w->motor_error[k], QVector<int>{-1});
            QCOMPARE(w->motor_error_count[k], 0);
        }
        // Holds for both rows: a display that was stopped is started again by the reset.
        QVERIFY(w->timer_motor_error->isActive());
        QCOMPARE(w->timer_motor_error->interval(), interval);

        // Goal frames are no longer held back.
        hcanbus_sim::clear_sent_frames();
        w->send_position(other_pose);
        QCOMPARE(sent_with_id(goal_frame_id).size(), size_t(1));
    }

    // A run stopped by the e-stop or the pose stop, then a control clicked
    // inside the stop's own wait: nothing brings the run back, whether the
    // click lowers the e-stop flag (recover, error reset) or the millisecond
    // start comes in with nothing to start or with a table to play. The pose
    // and run buttons, given back at the stop's end, are clicked ("after")
    // before the stopped run has returned from its wait: refused.
    void a_click_inside_a_stops_wait_brings_no_run_back_data()
    {
        QTest::addColumn<bool>("pose_cycle");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("click");
        for (bool pose_cycle : {false, true})
            for (const char* stop : {"pushButton_scram_stop", "pushButton_handpose_stop"})
                for (const char* click : {"ms start, empty fields", "ms start, a table", "pushButton_recorver_initpos",
                                          "pushButton_error_reset", "after: pushButton_handpose",
                                          "after: pushButton_run_action"})
                    QTest::addRow("%s, %s, %s", pose_cycle ? "pose cycle" : "playback in cycles", stop, click)
                        << pose_cycle << QString::fromLatin1(stop) << QString::fromLatin1(click);
    }

    void a_click_inside_a_stops_wait_brings_no_run_back()
    {
        QFETCH(bool, pose_cycle);
        QFETCH(QString, stop);
        QFETCH(QString, click);
        QTableWidget* table = w->ui->tableWidget_action;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 12; ++c)
                table->setItem(r, c, new QTableWidgetItem(QString::number(1500 - 200 * r)));
        const bool ms_fields = click == QLatin1String("ms start, a table");
        w->ui->lineEdit_ms_interval->setText(ms_fields ? QStringLiteral("10") : QString());
        w->ui->lineEdit_ms_num->setText(ms_fields ? QStringLiteral("5") : QString());
        if (pose_cycle) {
            w->ui->checkBox_handpose_circle->click();
        } else {
            w->ui->checkBox_order_move->click();
            w->ui->checkBox_circle->click();
        }
        w->ui->lineEdit_circle_num->setText(QStringLiteral("50"));

        int run_waits = 0;
        bool in_stop = false, clicked = false;
        Clock::time_point stopped_at{};
        w->set_wait_handler([&](double) {
            if (stopped_at == Clock::time_point{} && ++run_waits == 3) {
                stopped_at = Clock::now();
                in_stop = true;
                child<QPushButton>(w, qPrintable(stop))->click();
                in_stop = false;
                if (click.startsWith(QLatin1String("after: "))) {
                    QPushButton* button = child<QPushButton>(w, qPrintable(click.mid(7)));
                    clicked = button->isEnabled();
                    button->click();
                }
            } else if (in_stop && !clicked && !click.startsWith(QLatin1String("after: "))) {
                QPushButton* button = click.startsWith(QLatin1String("ms start"))
                                          ? w->ui->pushButton_timer_ms_start
                                          : child<QPushButton>(w, qPrintable(click));
                clicked = button->isEnabled();
                button->click();
            }
            QCoreApplication::processEvents();
        });
        (pose_cycle ? w->ui->pushButton_handpose : w->ui->pushButton_run_action)->click();
        QTest::qWait(100); // a millisecond run would send its rows meanwhile
        w->set_wait_handler({});

        QVERIFY(clicked);
        // After the stop: at most the goal resent when it came and the
        // initial pose of recover; no other goal of the run.
        QSet<QByteArray> goals;
        for (const auto& f : sent_after(stopped_at, goal_frame_id))
            if (data_of(f.frame, 24) != initial_pose_bytes)
                goals << data_of(f.frame, 24);
        QVERIFY2(goals.size() <= 1, qPrintable(QString::number(goals.size())));
        QVERIFY(!w->timer_ms_sender->isActive());
        if (click.startsWith(QLatin1String("ms start")))
            QVERIFY(w->scram_stop_flag); // nothing started: the stop holds
        if (ms_fields || click.startsWith(QLatin1String("after: ")))
            QCOMPARE(boxes->count_with_text(QString::fromUtf8("上一次运行正在停止，请稍后再试")), 1);
        QCOMPARE(w->motion_runs.active(), 0);
    }

    // The same in real time, as an operator clicks: the millisecond start
    // (with nothing to start) right after the e-stop, served inside the
    // e-stop's wait while a playback in cycles holds its row.
    void a_start_clicked_after_the_e_stop_does_not_revive_the_playback()
    {
        QTableWidget* table = w->ui->tableWidget_action;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 12; ++c)
                table->setItem(r, c, new QTableWidgetItem(QString::number(1500 - 200 * r)));
            table->setItem(r, 14, new QTableWidgetItem(QStringLiteral("100")));
        }
        w->ui->checkBox_order_move->click();
        w->ui->checkBox_circle->click();
        w->ui->lineEdit_circle_num->setText(QStringLiteral("50"));
        Clock::time_point stopped_at{};
        Velk_ui_mainwindow* window = w;
        QTimer::singleShot(150, w, [&stopped_at, window] {
            stopped_at = Clock::now();
            window->ui->pushButton_scram_stop->click();
        });
        // Due while the e-stop sends its frames; served in its wait.
        QTimer::singleShot(160, w, [window] { window->ui->pushButton_timer_ms_start->click(); });
        QElapsedTimer clock;
        clock.start();
        w->ui->pushButton_run_action->click();
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));

        QVERIFY(stopped_at != Clock::time_point{});
        QVERIFY(w->scram_stop_flag);
        QSet<QByteArray> goals;
        for (const auto& f : sent_after(stopped_at, goal_frame_id))
            goals << data_of(f.frame, 24);
        QVERIFY2(goals.size() <= 1, qPrintable(QString::number(goals.size())));
    }

    // A run under way, the e-stop, and inside the e-stop's wait a click that
    // lowers the flag again. The stopped run returns as soon as the stop has
    // returned, neither at the end of the wait it was in nor after a wait
    // still to come, and a start is not refused. The runs: a playback holding
    // a row for 8 s; the aging test stopped in its first step's hold, which a
    // second hold follows; a pose cycle stopped in its first pose, which the
    // pause after each pose follows; a single-motor playback stopped in its
    // goal's first wait (the goal stays back: no motor goal follows the stop
    // frames) or as that goal goes out (its arrival wait comes after the
    // stop).
    void a_stopped_run_returns_at_once_when_the_flag_is_lowered_data()
    {
        QTest::addColumn<QString>("run");
        // When the e-stop is clicked after the start; -1: as the first motor
        // goal goes out.
        QTest::addColumn<int>("stop_ms");
        QTest::addColumn<QString>("click");
        const struct {
            const char* run;
            int stop_ms;
        } runs[] = {{"playback", 150},
                    {"aging test", 1300},
                    {"pose cycle", 150},
                    {"single-motor playback, goal's first wait", 0},
                    {"single-motor playback, goal out", -1}};
        for (const auto& r : runs)
            for (const char* click : {"pushButton_recorver_initpos", "pushButton_error_reset", "pushButton_connect"})
                QTest::addRow("%s, %s", r.run, click) << QString::fromLatin1(r.run) << r.stop_ms
                                                       << QString::fromLatin1(click);
    }

    void a_stopped_run_returns_at_once_when_the_flag_is_lowered()
    {
        QFETCH(QString, run);
        QFETCH(int, stop_ms);
        QFETCH(QString, click);
        // The run's remaining waits end with its stop: it returns after a few
        // passes of event serving. Every wait it could wait out is 100 ms or
        // longer.
        const long long returned_within_ms = 50;
        const bool single_motor = run.startsWith(QLatin1String("single-motor"));
        const DWORD motor_3_id = w->motor_control_id[2];
        QTableWidget* table = w->ui->tableWidget_action;
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 12; ++c)
                table->setItem(r, c, new QTableWidgetItem(QString::number(1500 - 200 * r)));
            table->setItem(r, 14, new QTableWidgetItem(QStringLiteral("8000")));
        }
        w->ui->lineEdit_ms_interval->setText(QStringLiteral("10"));
        w->ui->lineEdit_ms_num->setText(QStringLiteral("1"));
        QPushButton* start = w->ui->pushButton_run_action;
        if (run == QLatin1String("aging test")) {
            w->ui->comboBox_handpose->setCurrentIndex(0);
            start = w->ui->pushButton_handpose;
        } else if (run == QLatin1String("pose cycle")) {
            w->ui->checkBox_handpose_circle->click();
            w->ui->lineEdit_circle_num->setText(QStringLiteral("50"));
            start = w->ui->pushButton_handpose;
        } else {
            if (single_motor) {
                w->ui->checkBox_single_motor_model->click();
                w->ui->checkBox_motor_3->setChecked(true);
            }
            w->ui->checkBox_order_move->click();
        }

        Velk_ui_mainwindow* window = w;
        Clock::time_point stop_returned{};
        const auto stop = [window, click, &stop_returned] {
            // Due while the e-stop sends its frames; served in its wait.
            QTimer::singleShot(10, window, [window, click] { child<QPushButton>(window, qPrintable(click))->click(); });
            window->ui->pushButton_scram_stop->click();
            stop_returned = Clock::now();
        };
        QTimer goal_out;
        goal_out.setInterval(0);
        connect(&goal_out, &QTimer::timeout, w, [&] {
            if (sent_with_id(motor_3_id).empty())
                return;
            goal_out.stop();
            stop();
        });
        if (stop_ms < 0)
            goal_out.start();
        else
            QTimer::singleShot(stop_ms, w, stop);
        start->click();
        const Clock::time_point returned = Clock::now();

        QVERIFY(stop_returned != Clock::time_point{});
        const long long late = ms_between(stop_returned, returned);
        QVERIFY2(late < returned_within_ms, qPrintable(QString::number(late)));
        const auto stops = sent_with_id(scram_id, 1);
        verify_scram_frames(stops, 1);
        if (QTest::currentTestFailed())
            return;
        if (single_motor) {
            QCOMPARE(sent_after(stops.front().time, motor_3_id).size(), size_t(0));
            QCOMPARE(sent_with_id(motor_3_id).size(), size_t(stop_ms < 0 ? 1 : 0));
        }
        w->ui->pushButton_timer_ms_start->click();
        QCOMPARE(boxes->count_with_text(QString::fromUtf8("上一次运行正在停止，请稍后再试")), 0);
        QVERIFY(w->timer_ms_sender->isActive());
    }

    // Recover pressed, the e-stop in a gap of its release (the second, or the
    // fifth, after the last release frame), and the error reset, which
    // lowers the flag, served inside the e-stop's wait: the stop ends the
    // recover. No release frame and no goal follow the stop frames.
    void a_stop_ends_a_recover_whatever_lowers_the_flag_after_it_data()
    {
        QTest::addColumn<int>("stop_ms");
        QTest::newRow("e-stop in the second gap") << 250;
        QTest::newRow("e-stop in the fifth gap") << 900;
    }

    void a_stop_ends_a_recover_whatever_lowers_the_flag_after_it()
    {
        QFETCH(int, stop_ms);
        press_scram_stop();
        hcanbus_sim::clear_sent_frames();
        Velk_ui_mainwindow* window = w;
        QTimer::singleShot(stop_ms, w, [window] { window->ui->pushButton_scram_stop->click(); });
        QTimer::singleShot(stop_ms + 10, w, [window] { window->ui->pushButton_error_reset->click(); });

        w->ui->pushButton_recorver_initpos->click();

        const auto stops = sent_with_id(scram_id, 1);
        verify_scram_frames(stops, 1);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(sent_with_id(error_reset_frame_id).size(), size_t(1));
        QCOMPARE(sent_after(stops.front().time, scram_id, 0).size(), size_t(0));
        QCOMPARE(sent_after(stops.front().time, goal_frame_id).size(), size_t(0));
        QVERIFY(hcanbus_sim::hand_state().estop_latched);
        // The display shows the initial pose all the same.
        QCOMPARE(w->ui->verticalSlider_thumb_rotation_motor_2->value(), 0);
    }

    // The millisecond start with nothing to start, after an e-stop with no
    // run under way: the e-stop stays in force.
    void an_empty_millisecond_start_leaves_the_e_stop_in_force()
    {
        press_scram_stop();
        w->ui->lineEdit_ms_interval->clear();
        w->ui->lineEdit_ms_num->clear();
        hcanbus_sim::clear_sent_frames();
        w->ui->pushButton_timer_ms_start->click();
        QVERIFY(w->scram_stop_flag);
        w->send_position(other_pose);
        QVERIFY(sent_with_id(goal_frame_id).empty());
    }
};

QTEST_MAIN(TestScramStop)
#include "test_scram_stop.moc"
