// Driving the hand from the twelve joint sliders, through the real window and
// the simulated hand: the all-joint goal frame of send_position, joint-mode
// releases with the timed goal sender, single-motor mode with its wait for
// the reported position, and switching between the modes.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "hcanbus_sim.h"
#include "link/joint_coupling.h"
#include "link/last_goal_store.h"
#include "motion/consult_position.h"
#include "test_support.h"
#include "slider_names.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

// Joint vector order, which differs from both the slider order and the motor order. Entries 6 and
// 7 are the index and middle swings at their neutral 1000, and the last entry is the thumb
// rotation, which starts at 0.
const QVector<int> initial_pose{2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 0};
// Both swings are above 1000, so this pose lowers motor B of each pair: 1200 to 600 and 1000 to
// 300.
const QVector<int> example_pose{1500, 1200, 1000, 1700, 1800, 900, 1500, 1700, 1100, 1300, 1400, 500};
const DWORD all_joint_id = 0x00130181;


// A copy of the frames in the order the simulator lists them. The copy does not grow while a test
// goes through it, even if the timed goal sender is still running.
std::vector<CanFD_Msg> sent()
{
    std::vector<CanFD_Msg> out;
    for (const hcanbus_sim::SentFrame& s : hcanbus_sim::sent_frames())
        out.push_back(s.frame);
    return out;
}

// Picks out one CAN ID, so that other traffic, such as the frames of the timed goal sender, does
// not disturb a count.
std::vector<CanFD_Msg> sent_to(DWORD id)
{
    std::vector<CanFD_Msg> out;
    for (const CanFD_Msg& f : sent())
        if (f.id == id)
            out.push_back(f);
    return out;
}

// The first count data bytes, for comparison as one value. count must not exceed the 64 bytes of
// the frame.
QByteArray bytes(const CanFD_Msg& f, int count)
{
    return QByteArray(reinterpret_cast<const char*>(f.data), count);
}

// True if nothing but zeros follows from byte from up to the end of the 64 data bytes.
bool zero_from(const CanFD_Msg& f, int from)
{
    for (int i = from; i < 64; ++i)
        if (f.data[i] != 0)
            return false;
    return true;
}

// The 24 data bytes of twelve slot values.
QByteArray slot_bytes(const QVector<int>& values)
{
    // Low byte first, two bytes a value: 2000 becomes D0 07. The expected payloads are built here
    // rather than by the code under test, so a wrong byte order there cannot cancel out.
    QByteArray out;
    for (int v : values) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    }
    return out;
}

// A snapshot of the twelve last-goal globals. The order has to stay in step with store_of(),
// because the tests compare the two lists entry by entry.
QVector<int> last_goal_store()
{
    return {last_goal_thumb_root,    last_goal_index_root_a, last_goal_index_root_b, last_goal_middle_root_a,
            last_goal_middle_root_b, last_goal_ring_root,    last_goal_little_root,  last_goal_thumb_swing,
            last_goal_thumb_tip,     last_goal_index_tip,    last_goal_middle_tip,   last_goal_thumb_rotation};
}

// What send_position records from a joint vector, in the order above.
QVector<int> store_of(const QVector<int>& p)
{
    // The two swings, p[6] and p[7], are not recorded, and the index and middle roots each appear
    // twice, once for each motor of the pair.
    return {p[0], p[1], p[1], p[2], p[2], p[3], p[4], p[5], p[8], p[9], p[10], p[11]};
}

// Finds the global behind a name from the test data. An unknown name gives null, which the caller
// checks before reading through it. The four index and middle root values are left out because the
// caller compares those directly.
int* store_value(const QString& name)
{
    static const std::map<QString, int*> values{
        {"thumb_root", &last_goal_thumb_root},   {"thumb_rotation", &last_goal_thumb_rotation},
        {"thumb_tip", &last_goal_thumb_tip},     {"thumb_swing", &last_goal_thumb_swing},
        {"index_tip", &last_goal_index_tip},     {"middle_tip", &last_goal_middle_tip},
        {"ring_root", &last_goal_ring_root},     {"little_root", &last_goal_little_root},
    };
    auto it = values.find(name);
    return it == values.end() ? nullptr : it->second;
}

} // namespace

// Each test function gets its own window, made in init() and destroyed in cleanup(). The
// simulator's frame list and the last-goal globals live outside the window, so tests clear or
// compare them explicitly.
class TestJointSliders : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;
    std::unique_ptr<Velk_ui_mainwindow> w;

    // n is the slider number as shown to the user, from 1 to 12, hence the n - 1 into the name
    // table.
    QSlider* slider(int n) { return child<QSlider>(w.get(), slider_names[n - 1]); }
    QLabel* label(int n) { return child<QLabel>(w.get(), label_names[n - 1]); }

    // Stands for a finished drag. setValue() alone moves the handle without sending anything; the
    // release signal is what makes the window act, and setValue() does not emit it, so it is
    // emitted by hand.
    void release(int n, int value)
    {
        slider(n)->setValue(value);
        emit slider(n)->sliderReleased();
    }
    // Like release(), but times the handling of the signal. The clock starts after setValue(), so
    // the time is that of the release alone, including the waits made inside it.
    void release_timed(int n, int value, qint64* ms)
    {
        slider(n)->setValue(value);
        QElapsedTimer t;
        t.start();
        emit slider(n)->sliderReleased();
        *ms = t.elapsed();
    }
    // click() is used rather than setChecked(), because in Qt only a click emits clicked(). It
    // toggles, so a second call leads back to joint mode.
    void click_single_motor_box() { w->ui->checkBox_single_motor_model->click(); }

    // Status reports flowing into motor_actual_position through the polling
    // worker, as after the monitoring buttons.
    void start_position_reports()
    {
        w->worker_thread->start();
        w->send_read_data_order_22_on();
        w->send_read_data_order_21_on();
        w->timer_worker_start->start();
    }

private slots:
    void initTestCase() { register_meta_types(); }
    void init();
    void cleanup();

    void send_position_frames_data();
    void send_position_frames();
    void middle_pair_rule_sends_no_frame();
    void vectors_of_other_length_are_refused();
    void scram_flag_holds_back_goal_frames();

    void joint_release_end_to_end();
    void joint_release_of_each_slider_data();
    void joint_release_of_each_slider();
    void send_both_motor_data_starts_the_timed_sender();

    void single_motor_release_waits_for_the_report_data();
    void single_motor_release_waits_for_the_report();
    void single_motor_release_of_each_slider_data();
    void single_motor_release_of_each_slider();
    void slider_1_takes_the_shown_value_of_slider_2();

    void entering_single_motor_mode();
    void leaving_single_motor_mode_rebuilds_data();
    void leaving_single_motor_mode_rebuilds();

    void sliders_are_enabled_as_a_group();
    void only_a_drag_moves_a_slider_data();
    void only_a_drag_moves_a_slider();
    void a_drag_sends_what_the_slider_shows();
};

// The adapter is opened before the window is built. A new window has its sliders disabled, so they
// are enabled here. The frame list is cleared last, which lets the tests count from zero.
void TestJointSliders::init()
{
    QVERIFY(open_simulated_adapter());
    w = std::make_unique<Velk_ui_mainwindow>();
    w->enable_motor_sliders();
    hcanbus_sim::clear_sent_frames();
}

// The timed goal sender may still be running when a test ends, so it is told to stop while the
// window still exists. The check is for an init() that returned before making the window.
void TestJointSliders::cleanup()
{
    if (w)
        emit w->stopFingerSignal();
    w.reset();
}

// Each payload is the 24 bytes expected on the bus. In the last row index root and swing are both
// 2500: A is cut to 2000, and B, lowered by 1.5 times the root, falls below 0 and becomes 0. The
// thumb rotation of -5 becomes 0 too.
void TestJointSliders::send_position_frames_data()
{
    QTest::addColumn<QVector<int>>("joints");
    QTest::addColumn<int>("frame_type");
    QTest::addColumn<QString>("device_id");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("initial pose")
        << initial_pose << 12 << QString()
        << QByteArray::fromHex("d007d007d007d007d0070000d007d007d007d007d007d007");
    QTest::newRow("worked example")
        << example_pose << 12 << QString()
        << QByteArray::fromHex("b0 04 58 02 e8 03 2c 01 84 03 f4 01 14 05 78 05 a4 06 08 07 4c 04 dc 05");
    // The frame type must follow the check box, while the frame ID is expected to stay 0x00130181
    // with device ID 3 set.
    QTest::newRow("frame type 4, device ID 3")
        << example_pose << 4 << QStringLiteral("3")
        << QByteArray::fromHex("b0045802e8032c018403f40114057805a40608074c04dc05");
    QTest::newRow("root 400, swings 1550 and 450")
        << QVector<int>{0, 400, 400, 0, 0, 0, 1550, 450, 0, 0, 0, 0} << 12 << QString()
        << slot_bytes({400, 179, 179, 400, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("root 351, swing 2000")
        << QVector<int>{1000, 351, 1000, 1000, 1000, 1000, 2000, 1000, 1000, 1000, 1000, 1000} << 12 << QString()
        << slot_bytes({351, 0, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000});
    QTest::newRow("middle root 299, neutral swing")
        << QVector<int>{1000, 0, 299, 1000, 1000, 1000, 2000, 1000, 1000, 1000, 1000, 1000} << 12 << QString()
        << slot_bytes({0, 0, 299, 299, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000});
    // Out of the joint range: no slot carries more than 2000 or less than 0.
    QTest::newRow("out of range, clamped")
        << QVector<int>{2500, 2000, 1000, 1000, 1000, 1000, 2500, 1000, 1000, 1000, 1000, -5} << 12 << QString()
        << slot_bytes({2000, 0, 1000, 1000, 1000, 0, 1000, 1000, 1000, 1000, 1000, 2000});
}

void TestJointSliders::send_position_frames()
{
    QFETCH(QVector<int>, joints);
    QFETCH(int, frame_type);
    QFETCH(QString, device_id);
    QFETCH(QByteArray, payload);
    QCOMPARE(payload.size(), 24);

    // One click on the box changes the frame type from 12 to 4. Rows with 12 leave the window as
    // it starts.
    if (frame_type == 4)
        w->ui->checkBox_canfd->click();
    if (!device_id.isEmpty()) {
        w->ui->lineEdit_set_ID->setText(device_id);
        w->on_pushButton_set_ID_clicked();
    }
    // Compared after the call, to show that the caller's vector is neither clamped nor coupled in
    // place.
    const QVector<int> caller_copy = joints;
    w->send_position(joints);

    const std::vector<CanFD_Msg> frames = sent();
    QCOMPARE(frames.size(), size_t(1));
    const CanFD_Msg& f = frames[0];
    QCOMPARE(f.id, all_joint_id);
    QCOMPARE(int(f.frame_type), frame_type);
    QCOMPARE(int(f.dlc), 12);
    QCOMPARE(int(f.extended), 1);
    QCOMPARE(int(f.remote), 0);
    QCOMPARE(bytes(f, 24).toHex(' '), payload.toHex(' '));
    QVERIFY(zero_from(f, 24));

    // Recorded: the vector in the last-goal store, the pair goals (as sent)
    // in motor_goal_position.
    QCOMPARE(joints, caller_copy);
    // The store takes the joints as given, even 2500 or -5 in the out-of-range row.
    // motor_goal_position differs: it is compared with the clamped values read back from the
    // payload.
    QCOMPARE(last_goal_store(), store_of(joints));
    for (int k = 0; k < 4; ++k)
        QCOMPARE(w->motor_goal_position[k], int(quint8(payload[2 * k])) | (int(quint8(payload[2 * k + 1])) << 8));
}

void TestJointSliders::middle_pair_rule_sends_no_frame()
{
    // Marker values that neither pair would produce from these joints, so the check below can tell
    // kept entries from rewritten ones.
    w->motor_goal_position[2] = 111;
    w->motor_goal_position[3] = 222;
    const QVector<int> joints{1000, 1000, 299, 1000, 1000, 1000, 1500, 1200, 1000, 1000, 1000, 1000};
    w->send_position(joints);

    QVERIFY(sent().empty());
    QCOMPARE(last_goal_store(), store_of(joints));
    // The index pair is still recorded, 1000 and 1000 - 0.5 * 1000 = 500, while the middle pair
    // keeps its markers because its root of 299 with swing 1200 gives no goals.
    QCOMPARE(w->motor_goal_position.mid(0, 4), (QVector<int>{1000, 500, 111, 222}));
}

// Neither entry point may leave a trace of a wrong vector: no frame, no start of the timed goal
// sender and no changed record.
void TestJointSliders::vectors_of_other_length_are_refused()
{
    QSignalSpy started(w->consult, &consult_position::started);
    const QVector<int> store = last_goal_store();
    const QVector<int> goals = w->motor_goal_position;
    const QVector<int> last = w->last_joint_position;

    // Empty, one short and one too many.
    for (const QVector<int>& v : {QVector<int>{}, QVector<int>(11, 500), QVector<int>(13, 500)}) {
        w->send_position(v);
        w->send_both_motor_data(v);
    }
    // Four periods of the 10 ms goal sender. A sender started by mistake would have put frames on
    // the bus by then.
    QTest::qWait(40);

    QVERIFY(sent().empty());
    QCOMPARE(started.count(), 0);
    QCOMPARE(last_goal_store(), store);
    QCOMPARE(w->motor_goal_position, goals);
    QCOMPARE(w->last_joint_position, last);
}

// The flag stops frames, not bookkeeping. Goals are still recorded, labels still change and the
// timed goal sender is still started, so each part of the test checks what is held back and what
// is not.
void TestJointSliders::scram_flag_holds_back_goal_frames()
{
    QSignalSpy started(w->consult, &consult_position::started);
    w->scram_stop_flag = true;

    w->send_position(example_pose);
    QVERIFY(sent().empty());
    QCOMPARE(last_goal_store(), store_of(example_pose));
    QCOMPARE(w->motor_goal_position.mid(0, 4), (QVector<int>{1200, 600, 1000, 300}));

    // The single-motor sender neither sends nor waits.
    {
        // Records the waits the window asks for while it is in scope. An empty list shows that the
        // sender returned before its first wait, not just before its frame.
        RecordedWaits waits(w.get());
        w->send_motor_4_position(1500);
        QCOMPARE(waits.waits, QList<double>());
    }
    QVERIFY(sent().empty());

    // A joint-mode release sends no frame of its own but still shows the
    // vector and restarts the timed goal sender with it.
    release(8, 1234);
    QVERIFY(sent().empty());
    QCOMPARE(label(8)->text(), QString::fromUtf8("无名指根弯曲：1234"));
    QCOMPARE(last_goal_ring_root, 1234);
    QCOMPARE(started.count(), 1);
    // Stops the sender that the joint release started, so that it does not run on into the
    // single-motor part.
    emit w->stopFingerSignal();

    // A single-motor release records its goal without sending.
    click_single_motor_box();
    release(4, 777);
    // The motor number sits in the top byte of the ID, so 0x04130181 addresses motor 4.
    QVERIFY(sent_to(0x04130181).empty());
    QCOMPARE(w->motor_goal_position[3], 777);
    QCOMPARE(label(4)->text(), QString::fromUtf8("4号电机位置：777"));
}

// Follows one release all the way: the immediate frame, the label, the joint record, the repeated
// frames and finally the goals the simulated hand has taken over.
void TestJointSliders::joint_release_end_to_end()
{
    QSignalSpy started(w->consult, &consult_position::started);
    release(4, 1200); // index root

    // The index root drives both index motors; the rest is the initial pose.
    const QVector<int> motors = {1200, 1200, 2000, 2000, 2000, 0, 2000, 2000, 2000, 2000, 2000, 2000};
    const QByteArray payload = slot_bytes(motors);
    // The slot's own frame goes out before it returns.
    std::vector<CanFD_Msg> frames = sent();
    // Checked before the test waits for anything, so this one frame is the window's own and not a
    // repetition by the timed goal sender.
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(frames[0].id, all_joint_id);
    QCOMPARE(bytes(frames[0], 24).toHex(' '), payload.toHex(' '));
    QCOMPARE(label(4)->text(), QString::fromUtf8("食指根弯曲：1200"));
    QCOMPARE(w->last_joint_position[1], 1200);
    QCOMPARE(started.count(), 1);

    // The timed goal sender keeps it in force: the same frame every 10 ms.
    QTRY_VERIFY_WITH_TIMEOUT(sent_to(all_joint_id).size() >= 8, 5000);
    frames = sent_to(all_joint_id);
    for (const CanFD_Msg& f : frames)
        QCOMPARE(bytes(f, 24), payload);

    // The frame must not just be listed as sent: the hand has to have decoded the same twelve
    // goals from it.
    const hcanbus_sim::HandState hand = hcanbus_sim::hand_state();
    for (int k = 0; k < 12; ++k)
        QCOMPARE(hand.goals[size_t(k)], motors[k]);
}

void TestJointSliders::joint_release_of_each_slider_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    // The twelve motor goals of the frame, from the initial pose with the
    // slider's joint at 1234: a swing of 1234 at root 2000 lowers motor B
    // to 2000 - 0.234 * 2000 = 1532.
    QTest::addColumn<QVector<int>>("motors");
    // The initial pose in motor order. Slot 5 is 0 because it carries the thumb rotation, the one
    // joint that starts at 0.
    const QVector<int> m = {2000, 2000, 2000, 2000, 2000, 0, 2000, 2000, 2000, 2000, 2000, 2000};
    // Copies m and replaces the given slots. The first number of each pair is a slot index counted
    // from 0, so motor 1 is slot 0.
    auto with = [&m](std::initializer_list<std::pair<int, int>> changes) {
        QVector<int> v = m;
        for (const auto& c : changes)
            v[c.first] = c.second;
        return v;
    };
    QTest::newRow("1 thumb root") << 1 << QString::fromUtf8("拇指根弯曲：%1") << with({{11, 1234}});
    QTest::newRow("2 thumb rotation") << 2 << QString::fromUtf8("拇指旋转：%1") << with({{5, 1234}});
    QTest::newRow("3 thumb tip") << 3 << QString::fromUtf8("拇指尖弯曲：%1") << with({{10, 1234}});
    // A root moves both slots of its pair because the swing is neutral. Swing sliders 11 and 12
    // change just the B slot.
    QTest::newRow("4 index root") << 4 << QString::fromUtf8("食指根弯曲：%1") << with({{0, 1234}, {1, 1234}});
    QTest::newRow("5 index tip") << 5 << QString::fromUtf8("食指尖弯曲：%1") << with({{6, 1234}});
    QTest::newRow("6 middle root") << 6 << QString::fromUtf8("中指根弯曲：%1") << with({{2, 1234}, {3, 1234}});
    QTest::newRow("7 middle tip") << 7 << QString::fromUtf8("中指尖弯曲：%1") << with({{7, 1234}});
    QTest::newRow("8 ring root") << 8 << QString::fromUtf8("无名指根弯曲：%1") << with({{8, 1234}});
    QTest::newRow("9 little root") << 9 << QString::fromUtf8("小手指根弯曲：%1") << with({{9, 1234}});
    QTest::newRow("10 thumb swing") << 10 << QString::fromUtf8("拇指侧摆：%1") << with({{4, 1234}});
    QTest::newRow("11 index swing") << 11 << QString::fromUtf8("食指侧摆：%1") << with({{1, 1532}});
    QTest::newRow("12 middle swing") << 12 << QString::fromUtf8("中指侧摆：%1") << with({{3, 1532}});
}

void TestJointSliders::joint_release_of_each_slider()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(QVector<int>, motors);
    // Slider numbers and joint indexes run differently: slider 4 is the index root, which is joint
    // 1.
    const int joint = joint_of_slider[n - 1];
    const int value = 1234;
    release(n, value);

    QVector<int> expected = initial_pose;
    expected[joint] = value;
    const std::vector<CanFD_Msg> frames = sent();
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(bytes(frames[0], 24).toHex(' '), slot_bytes(motors).toHex(' '));
    QCOMPARE(label(n)->text(), text.arg(value));
    QCOMPARE(last_goal_store(), store_of(expected));

    // The swings of the coupled fingers leave no joint record of their own.
    QVector<int> last = initial_pose;
    // Joints 6 and 7 are the index and middle swings. Releasing one changes the frame but must
    // leave the whole joint record at the initial pose.
    if (joint != 6 && joint != 7)
        last[joint] = value;
    QCOMPARE(w->last_joint_position, last);
}

// This call sends one frame and starts the timed goal sender, but unlike a slider release it must
// not move the sliders.
void TestJointSliders::send_both_motor_data_starts_the_timed_sender()
{
    QSignalSpy started(w->consult, &consult_position::started);
    w->send_both_motor_data(example_pose);

    QCOMPARE(started.count(), 1);
    QCOMPARE(w->last_joint_position, example_pose);
    const std::vector<CanFD_Msg> frames = sent();
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(bytes(frames[0], 24).toHex(' '),
             QByteArray::fromHex("b0045802e8032c018403f40114057805a40608074c04dc05").toHex(' '));
    // Nothing shown: the sliders stay on the initial pose.
    QCOMPARE(w->get_slider_positions(), initial_pose);
}

// hand_at is where motor 4 stands at the start and early says whether the wait should end before
// its limit. The goal is 1500 and the tolerance includes 4, so 1496 counts as arrived and 1505
// does not. Only the first row lets the hand move.
void TestJointSliders::single_motor_release_waits_for_the_report_data()
{
    QTest::addColumn<int>("hand_at");
    QTest::addColumn<bool>("stuck");
    QTest::addColumn<bool>("early");
    QTest::newRow("moves there") << 1480 << false << true;
    QTest::newRow("stuck at goal + 3") << 1503 << true << true;
    QTest::newRow("stuck at goal - 4") << 1496 << true << true;
    QTest::newRow("stuck at goal + 5") << 1505 << true << false;
    QTest::newRow("stuck far off") << 300 << true << false;
}

// Checks a blocking release from both sides: the length of each wait that the window asks for, and
// the position it had been told about when that wait ended.
void TestJointSliders::single_motor_release_waits_for_the_report()
{
    QFETCH(int, hand_at);
    QFETCH(bool, stuck);
    QFETCH(bool, early);
    const int goal = 1500;

    std::array<int, 12> at{};
    at.fill(1000);
    at[3] = hand_at;
    hcanbus_sim::set_positions(at);
    hcanbus_sim::set_stuck(stuck);
    start_position_reports();
    // The window must know the starting position before the release. Otherwise the wait could be
    // judged against a value from before any report came in.
    QTRY_COMPARE(w->motor_actual_position[3], hand_at);

    click_single_motor_box();
    hcanbus_sim::clear_sent_frames();
    QSignalSpy stopped(w->consult, &consult_position::stopped);
    // Starts the timed goal sender directly, so that the release has something running to stop.
    w->consult->onStart(initial_pose, all_joint_id, 12);

    // Real waits, each one recorded, and the reported position at the end
    // of each 10 ms step of the wait for the motor.
    QList<double> waits;
    QList<int> reported;
    // Takes the place of the window's own waiting. It has to process events while it waits,
    // because the position reports arrive through the event loop; a plain sleep would leave
    // motor_actual_position unchanged and the hand would never seem to arrive.
    w->set_wait_handler([&](double wait_ms) {
        waits << wait_ms;
        QElapsedTimer t;
        t.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while (t.elapsed() < wait_ms);
        reported << w->motor_actual_position[3];
    });
    qint64 ms = 0;
    release_timed(4, goal, &ms);
    // The handler refers to local variables of this test, so it is removed as soon as the measured
    // release is over.
    w->set_wait_handler({});

    // 2 ms before and after the frame, 10 ms steps until the motor is
    // reported within 4 of the goal or 100 ms have passed, 10 ms to settle.
    QVERIFY2(waits.size() >= 4, qPrintable(QString::number(waits.size())));
    QCOMPARE(waits.mid(0, 2), (QList<double>{2, 2}));
    for (double step : waits.mid(2))
        QCOMPARE(step, 10.0);
    // Drops the two waits around the frame and the settling wait at the end, which leaves the
    // steps: with four waits, 4 - 3 = 1 step.
    const QList<int> steps = reported.mid(2, reported.size() - 3);
    const auto arrived = [goal](int at) { return std::abs(at - goal) <= 4; };
    // The wait ends at the first step that finds the motor there, and only there.
    for (int i = 0; i + 1 < steps.size(); ++i)
        QVERIFY2(!arrived(steps[i]), qPrintable(QString::number(steps[i])));
    QCOMPARE(arrived(steps.last()), early);
    // One step, not none: the position is looked at after a step, so even a motor that is already
    // there costs 10 ms.
    if (stuck && early)
        QCOMPARE(steps.size(), 1); // there already: one step
    // The shortest time without arrival: 2 + 2 + 100 + 10 = 114 ms.
    if (!early)
        QVERIFY2(ms >= 114, qPrintable(QString::number(ms)));

    const std::vector<CanFD_Msg> frames = sent_to(0x04130181);
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(int(frames[0].dlc), 8);
    QCOMPARE(int(frames[0].frame_type), 12);
    // 1500 is 0x05DC, sent low byte first in an eight-byte payload.
    QCOMPARE(bytes(frames[0], 8).toHex(' '), QByteArray::fromHex("dc05000000000000").toHex(' '));
    QVERIFY(zero_from(frames[0], 8));
    QCOMPARE(hcanbus_sim::hand_state().goals[3], goal);

    // The timed goal sender was stopped by the release and stays stopped.
    QCOMPARE(stopped.count(), 1);
    hcanbus_sim::clear_sent_frames();
    // Six periods of the goal sender, enough for it to show up if it had been started again after
    // the release.
    QTest::qWait(60);
    QVERIFY(sent_to(all_joint_id).empty());

    QCOMPARE(w->motor_goal_position[3], goal);
    QCOMPARE(last_goal_middle_root_b, goal);
    QCOMPARE(label(4)->text(), QString::fromUtf8("4号电机位置：1500"));
}

// The values differ from row to row, so a goal written to a neighbouring motor would not pass
// unnoticed. store is empty for motors 1 to 4, whose records are kept in pairs and checked
// separately.
void TestJointSliders::single_motor_release_of_each_slider_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("store");
    QTest::newRow("1 index A") << 1 << 101 << QString();
    QTest::newRow("2 index B") << 2 << 202 << QString();
    QTest::newRow("3 middle A") << 3 << 303 << QString();
    QTest::newRow("4 middle B, 2000") << 4 << 2000 << QString();
    QTest::newRow("5 thumb swing") << 5 << 505 << QStringLiteral("thumb_swing");
    QTest::newRow("6 thumb rotation") << 6 << 606 << QStringLiteral("thumb_rotation");
    QTest::newRow("7 index tip") << 7 << 707 << QStringLiteral("index_tip");
    QTest::newRow("8 middle tip") << 8 << 808 << QStringLiteral("middle_tip");
    QTest::newRow("9 ring root") << 9 << 909 << QStringLiteral("ring_root");
    QTest::newRow("10 little root") << 10 << 1010 << QStringLiteral("little_root");
    QTest::newRow("11 thumb tip") << 11 << 1111 << QStringLiteral("thumb_tip");
    QTest::newRow("12 thumb root") << 12 << 1212 << QStringLiteral("thumb_root");
}

void TestJointSliders::single_motor_release_of_each_slider()
{
    QFETCH(int, n);
    QFETCH(int, value);
    QFETCH(QString, store);

    click_single_motor_box();
    // What sliders 1 to 4 show after the switch and before the release. The release records the
    // partner motor with its shown value, so this is the expected value for the half of the pair
    // that was not moved.
    const QVector<int> shown = [this] {
        QVector<int> v;
        for (int k = 1; k <= 4; ++k)
            v << slider(k)->value();
        return v;
    }();
    QVector<int> goals = w->motor_goal_position;
    release(n, value);

    // One frame, to motor N alone, carrying the value payload of the goal.
    const std::vector<CanFD_Msg> frames = sent();
    QCOMPARE(frames.size(), size_t(1));
    // The motor number goes into the top byte: motor 12 gives 0x0C130181.
    QCOMPARE(frames[0].id, DWORD(0x00130181u | (DWORD(n) << 24)));
    QCOMPARE(int(frames[0].dlc), 8);
    CanFD_Msg expected{};
    // The goal is widened to 64 bits and then taken apart from the lowest byte up, so byte i holds
    // bits 8 * i to 8 * i + 7.
    const quint64 wide = quint64(qint64(value));
    for (int i = 0; i < 8; ++i)
        expected.data[i] = quint8(wide >> (8 * i));
    // All 64 bytes are compared, so anything left behind the eight payload bytes would fail as
    // well.
    QCOMPARE(bytes(frames[0], 64), bytes(expected, 64));
    if (value == 2000)
        QCOMPARE(bytes(frames[0], 8).toHex(' '), QByteArray("d0 07 00 00 00 00 00 00"));

    goals[n - 1] = value;
    // Slider 1 is the exception: its release also sets the recorded goal of motor 2 to what slider
    // 2 shows, although no frame goes to motor 2.
    if (n == 1)
        goals[1] = shown[1];
    QCOMPARE(w->motor_goal_position, goals);
    QCOMPARE(label(n)->text(), QString::fromUtf8("%1号电机位置：%2").arg(n).arg(value));

    // Within a pair both records are written, the moved motor with the released value and its
    // partner with the shown one. The other motors have a single record each.
    if (n <= 2) {
        QCOMPARE(last_goal_index_root_a, n == 1 ? value : shown[0]);
        QCOMPARE(last_goal_index_root_b, n == 2 ? value : shown[1]);
    } else if (n <= 4) {
        QCOMPARE(last_goal_middle_root_a, n == 3 ? value : shown[2]);
        QCOMPARE(last_goal_middle_root_b, n == 4 ? value : shown[3]);
    } else {
        QVERIFY(store_value(store));
        QCOMPARE(*store_value(store), value);
    }
}

// Here slider 2 shows a value that was never sent, which separates "as shown" from "as last sent".
void TestJointSliders::slider_1_takes_the_shown_value_of_slider_2()
{
    click_single_motor_box();
    slider(2)->setValue(700); // moved without a release: not sent
    release(1, 1800);

    const std::vector<CanFD_Msg> frames = sent();
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(frames[0].id, DWORD(0x01130181));
    QCOMPARE(w->motor_goal_position.mid(0, 2), (QVector<int>{1800, 700}));
    QCOMPARE(last_goal_index_root_a, 1800);
    QCOMPARE(last_goal_index_root_b, 700);

    // Back in joint mode the index finger is rebuilt from its two motors:
    // the lower root, and the swing from A above B.
    click_single_motor_box();
    // Still the one frame from the release: going back to joint mode sends nothing.
    QVERIFY(sent().size() == 1);
    QCOMPARE(slider(4)->value(), 700);
    // The swing comes from the lower goal of the pair: 1000 + (2000 - 700) / 2 = 1650. It lies
    // above 1000 because A, at 1800, is higher than B.
    QCOMPARE(slider(11)->value(), 1650);
    QCOMPARE(label(4)->text(), QString::fromUtf8("食指根弯曲：700"));
    QCOMPARE(label(11)->text(), QString::fromUtf8("食指侧摆：1650"));
}

// The sliders change their meaning with the mode, so values, labels and table headers all have to
// change together. The timed goal sender and the motor selection follow rules of their own.
void TestJointSliders::entering_single_motor_mode()
{
    QTableWidget* table = w->ui->tableWidget_action;
    // Column 14 may have no header item, hence the check for null. It belongs to neither set of
    // names and must come through both switches unchanged.
    const QString last_header = table->horizontalHeaderItem(14) ? table->horizontalHeaderItem(14)->text() : QString();
    // Checked beforehand to show the difference between the two directions: entering keeps the
    // selection, leaving clears it.
    w->ui->checkBox_motor_3->setChecked(true);

    release(12, 1400); // middle swing: the timed goal sender runs
    // Created after the release, so it counts only what happens from the switch onwards.
    QSignalSpy stopped(w->consult, &consult_position::stopped);
    const QVector<int> goals = w->motor_goal_position;
    // Swing 1400 at root 2000 lowers middle B to 2000 - 0.4 * 2000 = 1200. Together with A at 2000
    // this gives slider 4 a value that differs from its joint value.
    QCOMPARE(goals.mid(2, 2), (QVector<int>{2000, 1200}));

    click_single_motor_box();
    for (int n = 1; n <= 12; ++n) {
        // On entry each slider shows the goal of the motor with its own number, so slider 4
        // changes from the index root to middle motor B.
        QCOMPARE(slider(n)->value(), goals[n - 1]);
        QCOMPARE(label(n)->text(), QString::fromUtf8("%1号电机位置：%2").arg(n).arg(goals[n - 1]));
        QCOMPARE(table->horizontalHeaderItem(n - 1)->text(), QString::fromUtf8("%1号电机").arg(n));
    }
    QCOMPARE(table->horizontalHeaderItem(12)->text(), QString::fromUtf8("开始时间"));
    QCOMPARE(table->horizontalHeaderItem(13)->text(), QString::fromUtf8("结束时间"));
    QCOMPARE(table->horizontalHeaderItem(14) ? table->horizontalHeaderItem(14)->text() : QString(), last_header);
    QCOMPARE(w->action_table_h_headers.size(), 14);
    QVERIFY(w->ui->checkBox_motor_3->isChecked());

    // Still running until a slider is released.
    hcanbus_sim::clear_sent_frames();
    // Six periods of the goal sender, so at least one repeated frame should have been sent after
    // the list was cleared.
    QTest::qWait(60);
    QCOMPARE(stopped.count(), 0);
    QVERIFY(!sent_to(all_joint_id).empty());

    // Leaving: joint headers back, the motor selection cleared.
    click_single_motor_box();
    // These headers are in joint vector order, not slider order: the second column is the index
    // root, which belongs to slider 4.
    const char* const joints[14] = {"拇指根弯曲", "食指根弯曲", "中指根弯曲", "无名指根弯曲", "小拇指根弯曲",
                                    "拇指侧摆",   "食指侧摆",   "中指侧摆",   "拇指尖弯曲",   "食指尖弯曲",
                                    "中指尖弯曲", "拇指旋转",   "开始时间",   "结束时间"};
    for (int c = 0; c < 14; ++c)
        QCOMPARE(table->horizontalHeaderItem(c)->text(), QString::fromUtf8(joints[c]));
    QCOMPARE(table->horizontalHeaderItem(14) ? table->horizontalHeaderItem(14)->text() : QString(), last_header);
    for (QAbstractButton* box : w->motor_check_box_group->buttons())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    // A checked button in an exclusive QButtonGroup cannot simply be unchecked, so clearing the
    // selection may involve lifting that setting. It has to be in force again afterwards.
    QVERIFY(w->motor_check_box_group->exclusive());
}

// The shown swing need not be the one that was set, because it is rebuilt from the lower pair goal
// as 1000 plus or minus (2000 - lower) / 2. Root 1000 with swing 1500 gave goals 1000 and 500,
// hence 1750; swing 500 gives 250. Equal goals give 1000, which is also why root 300 loses its
// swing of 1800.
void TestJointSliders::leaving_single_motor_mode_rebuilds_data()
{
    QTest::addColumn<int>("root");
    QTest::addColumn<int>("swing");
    QTest::addColumn<int>("shown_root");
    QTest::addColumn<int>("shown_swing");
    QTest::newRow("root 2000, swing 1500") << 2000 << 1500 << 2000 << 1500;
    QTest::newRow("root 1000, swing 1500") << 1000 << 1500 << 1000 << 1750;
    QTest::newRow("root 1000, swing 500") << 1000 << 500 << 1000 << 250;
    QTest::newRow("equal pair goals") << 1500 << 1000 << 1500 << 1000;
    QTest::newRow("uncoupled root 300") << 300 << 1800 << 300 << 1000;
}

void TestJointSliders::leaving_single_motor_mode_rebuilds()
{
    QFETCH(int, root);
    QFETCH(int, swing);
    QFETCH(int, shown_root);
    QFETCH(int, shown_swing);

    // The root is set without a release. Releasing the swing then sends both, since the vector is
    // read from all the sliders.
    slider(4)->setValue(root);
    release(11, swing); // index swing: the whole vector goes out
    // Stops the repeated frames before the list is cleared, so that any frame found later must
    // come from switching modes.
    emit w->stopFingerSignal();
    hcanbus_sim::clear_sent_frames();

    // Once in and once out again, with no slider touched in between.
    click_single_motor_box();
    click_single_motor_box();

    QVERIFY(sent().empty()); // switching sends nothing
    QCOMPARE(slider(4)->value(), shown_root);
    QCOMPARE(slider(11)->value(), shown_swing);
    QCOMPARE(label(4)->text(), QString::fromUtf8("食指根弯曲：%1").arg(shown_root));
    QCOMPARE(label(11)->text(), QString::fromUtf8("食指侧摆：%1").arg(shown_swing));
    // The middle pair's equal goals rebuild a neutral swing; the joints that
    // drive one motor come back as they were.
    QCOMPARE(slider(12)->value(), 1000);
    // The sliders of the joints with a motor of their own, and slider 6, the middle root, whose
    // pair was not moved. Sliders 4, 11 and 12 are checked above.
    for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10})
        QCOMPARE(slider(n)->value(), initial_pose[joint_of_slider[n - 1]]);
    // Rebuilding must leave the recorded root in agreement with the slider.
    QCOMPARE(last_goal_index_root_a, shown_root);
}

// Uses a window of its own because init() has already enabled the sliders of w, and the state
// straight after construction is part of what is checked.
void TestJointSliders::sliders_are_enabled_as_a_group()
{
    Velk_ui_mainwindow fresh;
    for (int n = 1; n <= 12; ++n)
        QVERIFY(!child<QSlider>(&fresh, slider_names[n - 1])->isEnabled());
    fresh.enable_motor_sliders();
    for (int n = 1; n <= 12; ++n)
        QVERIFY(child<QSlider>(&fresh, slider_names[n - 1])->isEnabled());
    fresh.disable_motor_sliders();
    for (int n = 1; n <= 12; ++n)
        QVERIFY(!child<QSlider>(&fresh, slider_names[n - 1])->isEnabled());
}

// The ways a slider could move without a drag of its handle, on a vertical
// and a horizontal slider held in the middle of its range: none moves it, so
// nothing is shown that was not sent.
void TestJointSliders::only_a_drag_moves_a_slider_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("way");
    // Slider 4 is the vertical one and slider 10 the horizontal one. Keys and groove clicks act
    // along different axes, so both are tried with each way.
    for (int n : {4, 10}) {
        for (const char* way : {"wheel", "key up", "key right", "page down", "end", "click on the groove"})
            QTest::addRow("slider %d, %s", n, way) << n << QString::fromLatin1(way);
    }
}

void TestJointSliders::only_a_drag_moves_a_slider()
{
    QFETCH(int, n);
    QFETCH(QString, way);
    w->show();
    // Focus, geometry and mouse positions are only dependable once the window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QSlider* s = slider(n);
    // The middle of the range leaves room to move in both directions. At an end, an unwanted step
    // towards that end would go unseen.
    s->setValue(1000);
    s->setFocus();
    hcanbus_sim::clear_sent_frames();

    if (way == QLatin1String("wheel")) {
        const QPoint centre = s->rect().center();
        // An angle of 120 is one notch of an ordinary mouse wheel, enough to move a plain QSlider.
        QWheelEvent wheel(centre, s->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(s, &wheel);
    } else if (way == QLatin1String("key up")) {
        QTest::keyClick(s, Qt::Key_Up);
    } else if (way == QLatin1String("key right")) {
        QTest::keyClick(s, Qt::Key_Right);
    } else if (way == QLatin1String("page down")) {
        QTest::keyClick(s, Qt::Key_PageDown);
    } else if (way == QLatin1String("end")) {
        QTest::keyClick(s, Qt::Key_End);
    } else {
        // Near one end, far from the handle in the middle.
        const QPoint groove = s->orientation() == Qt::Vertical ? QPoint(s->width() / 2, s->height() - 3)
                                                                 : QPoint(3, s->height() / 2);
        // Three pixels from the end of the slider, well away from the handle, so the click lands
        // on the groove.
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, groove);
    }
    QCoreApplication::processEvents();
    // Both halves matter: the value has not moved, and no goal frame has gone out.
    QCOMPARE(s->value(), 1000);
    QVERIFY(sent_to(all_joint_id).empty());
}

// A drag of the handle moves the slider and its release sends the value the
// slider shows.
void TestJointSliders::a_drag_sends_what_the_slider_shows()
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QSlider* s = slider(4);
    s->setValue(1000);
    hcanbus_sim::clear_sent_frames();
    // With the value in the middle of the range the handle is at the centre of the slider, so the
    // press takes hold of it and not of the groove.
    const QPoint from = s->rect().center();
    // A quarter of the height downwards, which on this vertical slider means a smaller value.
    const QPoint to(from.x(), from.y() + s->height() / 4);
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, from);
    // The event is built by hand so that it states the left button as held during the move, as in
    // a real drag.
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &move);
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, to);

    // The exact value depends on the size of the slider on the screen, so only the direction is
    // checked here. The comparisons below use whatever the slider shows.
    QVERIFY(s->value() < 1000);
    const std::vector<CanFD_Msg> frames = sent_to(all_joint_id);
    // Press and move send nothing; the one frame comes from the release.
    QCOMPARE(frames.size(), size_t(1));
    // The index swing is neutral, so motor 1 takes the root unchanged and its slot can be compared
    // directly with the slider.
    QCOMPARE(int(frames[0].data[0] | (frames[0].data[1] << 8)), s->value()); // index root into motor 1
    QCOMPARE(w->get_slider_positions()[1], s->value());
}

// The window and its sliders are widgets, so this test needs a full QApplication.
QTEST_MAIN(TestJointSliders)
#include "test_joint_sliders.moc"
