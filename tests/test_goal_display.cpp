// The goal shown on the twelve joint sliders and their labels, in joint mode
// and in single-motor mode, and what showing a goal records.
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

#include "hcanbus_sim.h"
#include "link/last_goal_store.h"
#include "motion/consult_position.h"
#include "test_support.h"
#include "slider_names.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

// The joint's label text, by joint.
const char* const joint_text[12] = {
    "拇指根弯曲：%1", "食指根弯曲：%1", "中指根弯曲：%1", "无名指根弯曲：%1",
    "小指根弯曲：%1", "拇指侧摆：%1",   "食指侧摆：%1",   "中指侧摆：%1",
    "拇指尖弯曲：%1", "食指尖弯曲：%1", "中指尖弯曲：%1", "拇指旋转：%1",
};

// The counts start at 1 here, so a motor held at index 0 of the goal vector is passed as n = 1.
QString motor_text(int n, int value)
{
    return QString::fromUtf8("%1号电机位置：%2").arg(n).arg(value);
}

// Joints count from 0, in the order of the label table. A value is printed as given, with no
// clamping, so -20 gives a text ending in -20.
QString joint_label(int joint, int value)
{
    return QString::fromUtf8(joint_text[joint]).arg(value);
}

// The twelve last-goal values, thumb root to thumb rotation with the a and b
// copies of the coupled roots.
QVector<int> last_goal_store()
{
    // The values are copied into a new vector on each call, so a snapshot taken before an action
    // stays as it was and can be compared with a second call. The index and middle swings have no
    // entry here, while the thumb swing does.
    return {last_goal_thumb_root,    last_goal_index_root_a, last_goal_index_root_b, last_goal_middle_root_a,
            last_goal_middle_root_b, last_goal_ring_root,    last_goal_little_root,  last_goal_thumb_swing,
            last_goal_thumb_tip,     last_goal_index_tip,    last_goal_middle_tip,   last_goal_thumb_rotation};
}

} // namespace

// Each test function works on a fresh window. The joint display writes slider values, label texts,
// the last-goal values and the window's motor goals, and the tests read all four to see which of
// them a call may touch.
class TestGoalDisplay : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;
    std::unique_ptr<Velk_ui_mainwindow> w;

    // Sliders and labels are numbered 1 to 12 while the name tables start at 0, hence the n - 1 in
    // both lookups.
    QSlider* slider(int n) { return child<QSlider>(w.get(), slider_names[n - 1]); }
    QLabel* label(int n) { return child<QLabel>(w.get(), label_names[n - 1]); }

    // Slider values and label texts, by slider number.
    struct Shown {
        QVector<int> values;
        QStringList texts;
        // Both lists must match, so a label that changes while its slider stays put still counts
        // as a difference.
        bool operator==(const Shown& o) const { return values == o.values && texts == o.texts; }
    };
    Shown shown()
    {
        Shown s;
        for (int n = 1; n <= 12; ++n) {
            s.values << slider(n)->value();
            s.texts << label(n)->text();
        }
        return s;
    }

private slots:
    void initTestCase() { register_meta_types(); }
    void init()
    {
        // The simulator is reset before the window is built, so nothing an earlier test left on
        // the bus meets the new window.
        hcanbus_sim::reset();
        w = std::make_unique<Velk_ui_mainwindow>();
    }
    void cleanup() { w.reset(); }

    void initial_pose_after_construction();
    void joint_values_outside_the_slider_range();
    void motor_goals_above_the_range_show_clamped();
    void single_motor_mode_labels_show_motor_goals();
    void swings_leave_no_record();
    void vector_of_other_length_changes_nothing_data();
    void vector_of_other_length_changes_nothing();
    void displaying_sends_nothing();
};

void TestGoalDisplay::initial_pose_after_construction()
{
    // By joint: the index and middle swings (6 and 7) start at mid-range 1000, the thumb rotation
    // (11) at 0, the others at 2000.
    const QVector<int> pose = {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 0};
    for (int n = 1; n <= 12; ++n) {
        const int joint = joint_of_slider[n - 1];
        QCOMPARE(slider(n)->value(), pose[joint]);
        QCOMPARE(label(n)->text(), joint_label(joint, pose[joint]));
    }
    // The loop takes its expectations from the same tables that name the joints. These three
    // literal texts tie sliders 12, 2 and 10 to their joints without the tables, so a wrong
    // mapping can't confirm itself.
    QCOMPARE(label(12)->text(), QString::fromUtf8("中指侧摆：1000"));
    QCOMPARE(label(2)->text(), QString::fromUtf8("拇指旋转：0"));
    QCOMPARE(label(10)->text(), QString::fromUtf8("拇指侧摆：2000"));

    // Index 5 is motor 6, which follows the thumb rotation and so starts at 0 like that joint.
    QVector<int> goals(12, 2000);
    goals[5] = 0;
    QCOMPARE(w->motor_goal_position, goals);
    QCOMPARE(w->get_slider_positions(), pose);
}

void TestGoalDisplay::joint_values_outside_the_slider_range()
{
    // Thumb tip 2500: the slider stops at 2000, label and record keep 2500.
    QVector<int> pose{100, 200, 300, 400, 500, 600, 700, 800, 2500, 1000, 1100, -20};
    w->update_position_display(pose);

    QCOMPARE(slider(3)->value(), 2000);
    QCOMPARE(label(3)->text(), QString::fromUtf8("拇指尖弯曲：2500"));
    QCOMPARE(last_goal_thumb_tip, 2500);
    QCOMPARE(w->motor_goal_position[10], 2500);
    // The lower end behaves the same way: the rotation's -20 puts the slider at 0 while the label
    // keeps -20.
    QCOMPARE(slider(2)->value(), 0);
    QCOMPARE(label(2)->text(), QString::fromUtf8("拇指旋转：-20"));

    // Every other slider and label is on its joint.
    for (int n : {1, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        const int joint = joint_of_slider[n - 1];
        QCOMPARE(slider(n)->value(), pose[joint]);
        QCOMPARE(label(n)->text(), joint_label(joint, pose[joint]));
    }
    // The b copies of the coupled roots are not the display's to write.
    QCOMPARE(last_goal_index_root_a, 200);
    QCOMPARE(last_goal_index_root_b, 2000);
    QCOMPARE(last_goal_middle_root_a, 300);
    QCOMPARE(last_goal_middle_root_b, 2000);
    // Motors 5..12 follow their joints; the pairs' motors keep their goals.
    QCOMPARE(w->motor_goal_position, (QVector<int>{2000, 2000, 2000, 2000, 600, -20, 1000, 1100, 400, 500, 2500, 100}));
}

// Unlike the joint display, this one clamps the label too: 2600 reads 2000 and -7 reads 0. In
// between, motor n holds n - 1, so a display shifted by one motor would fail.
void TestGoalDisplay::motor_goals_above_the_range_show_clamped()
{
    w->motor_goal_position = {2600, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -7};
    w->update_motor_slider_display();
    QCOMPARE(slider(1)->value(), 2000);
    QCOMPARE(label(1)->text(), motor_text(1, 2000));
    QCOMPARE(slider(12)->value(), 0);
    QCOMPARE(label(12)->text(), motor_text(12, 0));
    for (int n = 2; n <= 11; ++n) {
        QCOMPARE(slider(n)->value(), n - 1);
        QCOMPARE(label(n)->text(), motor_text(n, n - 1));
    }
    // Showing records nothing.
    QCOMPARE(w->motor_goal_position[0], 2600);
}

void TestGoalDisplay::single_motor_mode_labels_show_motor_goals()
{
    // The mode is switched before the pose is shown, since it decides what the labels say.
    w->ui->checkBox_single_motor_model->setChecked(true);
    w->motor_goal_position = {11, 22, 33, 44, 0, 0, 0, 0, 0, 0, 0, 0};
    const QVector<int> pose{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
    w->update_position_display(pose);

    // The sliders take the joints, the labels the motors' goals.
    const QVector<int> goals{11, 22, 33, 44, 600, 1200, 1000, 1100, 400, 500, 900, 100};
    QCOMPARE(w->motor_goal_position, goals);
    for (int n = 1; n <= 12; ++n) {
        QCOMPARE(slider(n)->value(), pose[joint_of_slider[n - 1]]);
        QCOMPARE(label(n)->text(), motor_text(n, goals[n - 1]));
    }

    // The second call moves the sliders from the joints to the motor goals: slider 12 goes from
    // 800 to 100. All the goals lie within 0 to 2000, so no clamping hides a mismatch.
    w->update_motor_slider_display();
    for (int n = 1; n <= 12; ++n)
        QCOMPARE(slider(n)->value(), goals[n - 1]);
}

void TestGoalDisplay::swings_leave_no_record()
{
    // 1234 and 1567 occur nowhere else in the pose or the starting goals, so finding either one in
    // a record could only come from a swing.
    w->update_position_display({100, 200, 300, 400, 500, 600, 1234, 1567, 900, 1000, 1100, 1200});
    QCOMPARE(label(11)->text(), QString::fromUtf8("食指侧摆：1234"));
    QCOMPARE(label(12)->text(), QString::fromUtf8("中指侧摆：1567"));
    for (int v : last_goal_store()) {
        QVERIFY(v != 1234 && v != 1567);
    }
    for (int v : w->motor_goal_position) {
        QVERIFY(v != 1234 && v != 1567);
    }
}

void TestGoalDisplay::vector_of_other_length_changes_nothing_data()
{
    QTest::addColumn<QVector<int>>("position");
    QTest::newRow("empty (failed row read)") << QVector<int>{};
    // One short and one over. The filler 77 differs from every starting value, so even a partial
    // write would show.
    QTest::newRow("eleven") << QVector<int>(11, 77);
    QTest::newRow("thirteen") << QVector<int>(13, 77);
}

void TestGoalDisplay::vector_of_other_length_changes_nothing()
{
    QFETCH(QVector<int>, position);
    const Shown before = shown();
    const QVector<int> store = last_goal_store();
    const QVector<int> goals = w->motor_goal_position;

    w->update_position_display(position);
    QVERIFY(shown() == before);
    QCOMPARE(last_goal_store(), store);
    QCOMPARE(w->motor_goal_position, goals);

    // The same snapshot must hold in single-motor mode: neither ticking the box nor the rejected
    // vector may replace the joint texts with motor texts.
    w->ui->checkBox_single_motor_model->setChecked(true);
    w->update_position_display(position);
    QVERIFY(shown() == before);
}

void TestGoalDisplay::displaying_sends_nothing()
{
    CanFD_Config config{};
    // The adapter is opened and initialised first, so an empty list of sent frames at the end
    // can't be put down to a closed device.
    QVERIFY(CAN_ScanDevice() > 0);
    QCOMPARE(CAN_OpenDevice(0), 0);
    QCOMPARE(CANFD_Init(0, &config), 0);
    w->enable_motor_sliders();
    // Frames sent during the set-up are dropped here, so that only the display calls and slider
    // changes below are counted.
    hcanbus_sim::clear_sent_frames();
    QSignalSpy started(w->consult, &consult_position::started);
    QSignalSpy stopped(w->consult, &consult_position::stopped);

    w->update_position_display({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200});
    w->update_motor_slider_display();
    // A value changed without a handle release, as by keyboard or wheel.
    QTest::keyClick(slider(4), Qt::Key_PageUp);
    slider(5)->setValue(1234);
    // The wait runs the event loop, giving queued calls and short timers 50 ms to send something
    // before the counts are read.
    QTest::qWait(50);

    QVERIFY(hcanbus_sim::sent_frames().empty());
    QCOMPARE(started.count(), 0);
    QCOMPARE(stopped.count(), 0);
}

// The macro supplies main with a widget application. The moc file is included below it because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestGoalDisplay)
#include "test_goal_display.moc"
