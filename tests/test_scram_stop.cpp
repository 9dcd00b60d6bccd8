// The e-stop, the release with the initial pose, and the error reset, through
// the real window connected to the simulated hand.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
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

// Drives the real window by button clicks and checks both sides, the frames recorded on the bus
// and the state of the simulated hand. The window belongs to the fixture; `w` and `boxes` are
// borrowed for one case and cleared in cleanup.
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
            // setValue() does not emit sliderReleased, so the release is emitted by hand.
            emit w->ui->verticalSlider_middle_tip_motor_7->sliderReleased();
            QCOMPARE(w->ui->label_middle_tip_slider->text(), QString::fromUtf8("7号电机位置：500"));
        }
        press_scram_stop();
        // Started after the stop, so a resend is active when the recover button is clicked and has
        // to be ended by it.
        emit w->startFingerSignal(other_pose, goal_frame_id, 12);
        QTest::qWait(50);
        w->ui->checkBox_single_motor_model->setChecked(single_motor);
        // 1234 matches no expected value, so both sliders must be written by the recover.
        w->ui->verticalSlider_thumb_rotation_motor_2->setValue(1234);
        w->ui->verticalSlider_middle_root_motor_6->setValue(1234);
        // Separates the frames of the recover from those of the stop and the resend before it.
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
        // A resend left running during the release would add goal frames here, and one would also
        // lie before the last release frame.
        QCOMPARE(goals.size(), size_t(1));
        QVERIFY(goals[0].time > releases.back().time);
        QCOMPARE(int(goals[0].frame.dlc), 12);
        QCOMPARE(data_of(goals[0].frame, 24), initial_pose_bytes);
        QCOMPARE(w->ui->verticalSlider_thumb_rotation_motor_2->value(), slider_2);
        QCOMPARE(w->ui->verticalSlider_middle_root_motor_6->value(), slider_6);
        if (single_motor) {
            QCOMPARE(w->ui->verticalSlider_middle_tip_motor_7->value(), 2000);
            QCOMPARE(w->ui->label_middle_tip_slider->text(), QString::fromUtf8("7号电机位置：2000"));
        }

        QVERIFY(!hcanbus_sim::hand_state().estop_latched);
        // The hand takes time to move, so the positions are polled: index 0 is motor 1, going to
        // 2000, and index 5 is motor 6, going to 0.
        QTRY_COMPARE_WITH_TIMEOUT(hcanbus_sim::hand_state().positions[0], 2000, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(hcanbus_sim::hand_state().positions[5], 0, 2000);
        // At one frame every 10 ms, a resend still alive would add about twenty goal frames in
        // this time.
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
};

QTEST_MAIN(TestScramStop)
#include "test_scram_stop.moc"
