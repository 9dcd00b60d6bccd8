// The hand poses through the real window and the simulated hand: what each
// pose sends and waits, the single run and the cycle with their controls, and
// the stops. Waits are recorded, not waited, so whole cycles run in test time.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <vector>

#include "documented_hand_poses.h"
#include "hcanbus_sim.h"
#include "motion/consult_position.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

constexpr DWORD pose_frame_id = 0x00130181;
// The timed goal sender's frames after choosing device ID 2; the pose frames
// keep device ID 1, so the two are told apart on the bus.
constexpr DWORD resend_frame_id = 0x00130182;
constexpr DWORD thumb_request_id = 0x01050181;

QStringList W(int ms) { return {QStringLiteral("w%1").arg(ms)}; }
QStringList V(const char* name) { return {QStringLiteral("v") + vector_text(documented_vectors().at(name))}; }
// A pose step: its first wait (0 = none), the vector, the hold.
QStringList step(const char* name, int first_wait)
{
    return (first_wait > 0 ? W(first_wait) : QStringList()) + V(name) + W(1000);
}
QStringList aging_step(const std::string& name, int first_wait) { return step(name.c_str(), first_wait) + W(2000); }
// The palm-forward reset: its one step.
QStringList R() { return step("palm", 100); }

// What each pose waits and commands, by pose index, as the pose table has it.
QStringList documented_sequence(int pose)
{
    switch (pose) {
    case 0: {
        QStringList s = R() + aging_step("aging 1", 100);
        for (int i = 2; i <= 20; ++i)
            s += aging_step("aging " + std::to_string(i), 0);
        return s + W(1000) + R() + W(1000);
    }
    case 1: return step("card 1", 100) + step("card 2", 1000);
    case 2: return step("bottle 1", 100) + step("bottle 2", 1000);
    case 3:
        return R() + step("opposition 1", 100) + R() + step("opposition 2", 1000) + R() +
               step("opposition 3", 1000) + R() + step("opposition 4", 1000) + R() + W(1000);
    case 4: return R() + step("index 1", 100) + step("index 2", 1000);
    case 5: return step("palm", 100);
    case 6: return R() + step("fist", 100);
    case 7: return R() + step("OK", 1000);
    case 8: return R() + step("heart", 1000);
    case 9: return R() + step("thumbs up", 1000);
    case 10: return R() + step("ILY", 1000);
    case 11: return R() + step("two 1", 100) + step("two 2", 1000);
    case 12: return R() + step("three", 100);
    case 13: return R() + step("four", 1000);
    case 14: return R() + step("six", 1000);
    case 15: return R() + step("seven", 1000);
    case 16: return R() + step("eight", 1000);
    case 17: return R() + step("nine 1", 100) + step("nine 2", 1000);
    }
    return {};
}

// One pass of the cycle: every pose in the cycle order, each followed by 1000 ms.
QStringList documented_pass()
{
    const int cycle_order[] = {5, 1, 2, 3, 0, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    QStringList s;
    for (int pose : cycle_order)
        s += documented_sequence(pose) + W(1000);
    return s;
}

QVector<int> slots_of(const CanFD_Msg& f)
{
    QVector<int> v;
    for (int k = 0; k < 12; ++k)
        v << (f.data[2 * k] | (f.data[2 * k + 1] << 8));
    return v;
}

QString state_of_controls(Ui::Velk_ui_mainwindow* ui)
{
    QString s;
    for (QWidget* c : std::initializer_list<QWidget*>{ui->pushButton_handpose, ui->pushButton_run_action,
                                                      ui->checkBox_circle, ui->checkBox_order_move,
                                                      ui->checkBox_single_motor_model, ui->lineEdit_circle_num})
        s += c->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    s += QLatin1Char('|');
    for (QSlider* slider : ui->frame_4->findChildren<QSlider*>())
        s += slider->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s + QLatin1Char('|') + ui->label_handpose_circle_num->text();
}

bool sliders_enabled(Ui::Velk_ui_mainwindow* ui, bool enabled)
{
    const auto sliders = ui->frame_4->findChildren<QSlider*>();
    for (QSlider* s : sliders)
        if (s->isEnabled() != enabled)
            return false;
    return sliders.size() == 12;
}

} // namespace

class TestHandPoses : public WindowTest
{
    Q_OBJECT

    Ui::Velk_ui_mainwindow* ui = nullptr;

    // Waits ("w<ms>") and commanded vectors ("v<values>") in order, and the
    // pass label as each wait began.
    QStringList trace;
    QStringList labels;
    // Called inside wait number n (1-based), before the wait serves events,
    // as an operator's click during that wait would be.
    std::function<void(int n)> during_wait;
    int wait_count = 0;

    void run_pose(int index)
    {
        ui->comboBox_handpose->setCurrentIndex(index);
        ui->pushButton_handpose->click();
    }

    void start_cycle(const QString& count)
    {
        if (!ui->checkBox_handpose_circle->isChecked())
            ui->checkBox_handpose_circle->click();
        ui->lineEdit_circle_num->setText(count);
        ui->pushButton_handpose->click();
    }

    // The pose button, the table's run button and the sliders.
    bool run_controls_enabled() const
    {
        return ui->pushButton_handpose->isEnabled() && ui->pushButton_run_action->isEnabled() &&
               sliders_enabled(ui, true);
    }

    // Runs a pose again, undisturbed, and counts its goal frames.
    int frames_of_a_new_run(int pose)
    {
        during_wait = nullptr;
        hcanbus_sim::clear_sent_frames();
        run_pose(pose);
        return int(sent_frames_with_id(pose_frame_id).size());
    }

    int commanded() const { return trace.filter(QRegularExpression(QStringLiteral("^v"))).size(); }

private slots:
    void initTestCase() { register_meta_types(); }

    void init()
    {
        QVERIFY(open_window(WindowFixture::adapter_closed));
        ui = w->ui;
        ui->pushButton_connect->click();
        ui->lineEdit_set_ID->setText(QStringLiteral("2"));
        ui->pushButton_set_ID->click();
        QCOMPARE(w->all_motor_control_id, resend_frame_id);
        hcanbus_sim::clear_sent_frames();

        trace.clear();
        labels.clear();
        during_wait = nullptr;
        wait_count = 0;
        w->set_wait_handler([this](double ms) {
            trace << QStringLiteral("w%1").arg(ms);
            labels << ui->label_handpose_circle_num->text();
            ++wait_count;
            if (during_wait)
                during_wait(wait_count);
            QCoreApplication::processEvents();
        });
        connect(w, &Velk_ui_mainwindow::startFingerSignal, this, [this](QVector<int> v, DWORD id, DWORD mode) {
            trace << QStringLiteral("v") + vector_text(v);
            QCOMPARE(id, resend_frame_id);
            QCOMPARE(mode, DWORD(12));
        });
    }

    void cleanup()
    {
        w->set_wait_handler({});
        close_window();
    }

    void the_combo_items_are_the_poses()
    {
        QCOMPARE(ui->comboBox_handpose->count(), 18);
        for (int i = 0; i < 18; ++i)
            QCOMPARE(ui->comboBox_handpose->itemText(i), QString::fromUtf8(documented_poses()[size_t(i)].name));
    }

    void each_pose_sends_and_waits_as_documented_data()
    {
        QTest::addColumn<int>("pose");
        QTest::addColumn<int>("frames");
        const int frames[18] = {22, 2, 2, 9, 3, 1, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 3};
        for (int i = 0; i < 18; ++i)
            QTest::newRow(documented_poses()[size_t(i)].name) << i << frames[i];
    }

    void each_pose_sends_and_waits_as_documented()
    {
        QFETCH(int, pose);
        QFETCH(int, frames);
        run_pose(pose);

        // The pose, then the single run's own pause.
        QCOMPARE(trace, documented_sequence(pose) + W(1000));
        QCOMPARE(int(sent_frames_with_id(pose_frame_id).size()), frames);
        QCOMPARE(commanded(), frames);
        const QString last = trace.filter(QRegularExpression(QStringLiteral("^v"))).last();
        QCOMPARE(QStringLiteral("v") + vector_text(w->last_joint_position), last);
        QCOMPARE(QStringLiteral("v") + vector_text(w->get_slider_positions()), last);
        QVERIFY(run_controls_enabled());
    }

    void fist_and_ily_reach_the_hand_coupled()
    {
        run_pose(6); // 拳头
        auto goals = sent_frames_with_id(pose_frame_id);
        QCOMPARE(int(goals.size()), 2);
        // The palm-forward reset first, then the fist.
        QCOMPARE(slots_of(goals[0].frame), (QVector<int>{2000, 2000, 2000, 2000, 2000, 1225, 2000, 2000, 2000, 2000, 2000, 2000}));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(goals[1].frame.data), 24),
                 QByteArray::fromHex("2b022b029e019e014b075604f7006001590227028c028107"));
        QCOMPARE(int(goals[1].frame.dlc), 12);

        hcanbus_sim::clear_sent_frames();
        run_pose(10); // ILY
        goals = sent_frames_with_id(pose_frame_id);
        QCOMPARE(int(goals.size()), 2);
        QCOMPARE(slots_of(goals[1].frame),
                 (QVector<int>{1708, 2000, 247, 247, 2000, 1692, 2000, 247, 205, 2000, 2000, 2000}));
    }

    void single_motor_mode_does_not_change_the_poses()
    {
        ui->checkBox_single_motor_model->click();
        QVERIFY(ui->checkBox_single_motor_model->isChecked());
        hcanbus_sim::clear_sent_frames();
        run_pose(6);
        QCOMPARE(int(sent_frames_with_id(pose_frame_id).size()), 2);
        for (const auto& s : hcanbus_sim::sent_frames())
            QVERIFY2(s.frame.id == pose_frame_id || s.frame.id == resend_frame_id || (s.frame.id & 0x00FF0000u) == 0x00050000u,
                     qPrintable(QString::number(s.frame.id, 16)));
    }

    // While a single pose runs, nothing else that sends goals can start.
    void a_single_run_holds_off_what_competes_with_it()
    {
        QString during;
        during_wait = [&](int n) {
            if (n == 2)
                during = state_of_controls(ui);
        };
        run_pose(6);
        QVERIFY2(during.startsWith(QLatin1String("00")), qPrintable(during));
        QVERIFY2(during.contains(QLatin1String("|000000000000|")), qPrintable(during));
        QVERIFY(run_controls_enabled());
    }

    // A disconnect during a single run: its end gives nothing back, so no
    // click can start the resend on the closed adapter.
    void a_disconnect_during_a_single_run_leaves_the_controls_off()
    {
        during_wait = [&](int n) {
            if (n == 2)
                ui->pushButton_disconnect->click();
        };
        run_pose(6);
        QVERIFY(!ui->pushButton_handpose->isEnabled());
        QVERIFY(!ui->pushButton_run_action->isEnabled());
        QVERIFY(sliders_enabled(ui, false));
    }

    // Either cycle box ticked and unticked during a single pose run: the
    // button of the other sequence stays off until the run's end.
    void the_cycle_box_during_a_single_run_data()
    {
        QTest::addColumn<bool>("table_box");
        QTest::newRow("pose cycle box, run button") << false;
        QTest::newRow("table cycle box, pose button") << true;
    }

    void the_cycle_box_during_a_single_run()
    {
        QFETCH(bool, table_box);
        QCheckBox* box = table_box ? ui->checkBox_circle : ui->checkBox_handpose_circle;
        QPushButton* other = table_box ? ui->pushButton_handpose : ui->pushButton_run_action;
        if (table_box)
            ui->checkBox_order_move->click();
        bool other_during = true;
        during_wait = [&](int n) {
            if (n == 2) {
                QVERIFY(box->isEnabled());
                box->click();
                box->click();
                other_during = other->isEnabled();
            }
        };
        run_pose(6);
        QVERIFY(!other_during);
        QVERIFY(!box->isChecked());
        QVERIFY(run_controls_enabled());
    }

    void a_selection_changed_during_a_run_data()
    {
        QTest::addColumn<int>("new_selection");
        QTest::addColumn<bool>("runs_too");
        // 数字9 comes after 拳头 in the comparison order, 对指 before it.
        QTest::newRow("later name") << 17 << true;
        QTest::newRow("earlier name") << 3 << false;
    }

    void a_selection_changed_during_a_run()
    {
        QFETCH(int, new_selection);
        QFETCH(bool, runs_too);
        during_wait = [&](int n) {
            if (n == 1)
                ui->comboBox_handpose->setCurrentIndex(new_selection);
        };
        run_pose(6);
        QStringList expected = documented_sequence(6) + W(1000);
        if (runs_too)
            expected += documented_sequence(new_selection) + W(1000);
        QCOMPARE(trace, expected);
    }

    void the_cycle_box_switches_the_table_controls()
    {
        ui->lineEdit_circle_num->setEnabled(false);
        ui->lineEdit_circle_num->setText(QStringLiteral("7"));
        ui->checkBox_handpose_circle->click();
        QCOMPARE(state_of_controls(ui).left(6), QStringLiteral("100001"));
        ui->checkBox_handpose_circle->click();
        // Unchecked: the four are back, the count edit keeps its state and text.
        QCOMPARE(state_of_controls(ui).left(6), QStringLiteral("111111"));
        QCOMPARE(ui->lineEdit_circle_num->text(), QStringLiteral("7"));
    }

    void a_cycle_without_a_count_does_nothing_data()
    {
        QTest::addColumn<QString>("count");
        QTest::newRow("empty") << QString();
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("not a number") << QStringLiteral("abc");
    }

    void a_cycle_without_a_count_does_nothing()
    {
        QFETCH(QString, count);
        ui->checkBox_handpose_circle->click();
        emit w->startFingerSignal(QVector<int>(12, 1000), w->all_motor_control_id, w->canfd_mode);
        trace.clear();
        QSignalSpy stopped(w->consult, &consult_position::stopped);
        w->scram_stop_flag = true;
        const QString before = state_of_controls(ui);
        hcanbus_sim::clear_sent_frames();

        start_cycle(count);

        QVERIFY(trace.isEmpty());
        QVERIFY(sent_frames_with_id(pose_frame_id).empty());
        QCOMPARE(state_of_controls(ui), before);
        // Only the flag is cleared and the resending stopped.
        QVERIFY(!w->scram_stop_flag);
        QCOMPARE(stopped.count(), 1);
    }

    void a_cycle_of_two_passes()
    {
        QString during;
        const QStringList pass = documented_pass();
        during_wait = [&](int n) {
            if (n == 10)
                during = state_of_controls(ui);
        };
        start_cycle(QStringLiteral("2"));

        QCOMPARE(trace, pass + pass);
        // Each pass includes the whole aging test.
        QCOMPARE(trace.count(QStringLiteral("w2000")), 2 * 20);
        QCOMPARE(labels.first(), QStringLiteral("已循环次数"));
        QCOMPARE(labels[pass.filter(QRegularExpression(QStringLiteral("^w"))).size()], QStringLiteral("已循环次数：1次"));
        QCOMPARE(ui->label_handpose_circle_num->text(), QStringLiteral("已循环次数：2次"));
        QVERIFY2(during.startsWith(QLatin1String("00")) && during.contains(QLatin1String("|000000000000|")),
                 qPrintable(during));
        QVERIFY(run_controls_enabled());
    }

    // A count lowered during a run below the passes done ends it after the
    // current pass, instead of never matching.
    void a_cycle_ends_when_the_count_is_lowered_data()
    {
        QTest::addColumn<QString>("lowered_to");
        QTest::newRow("below the passes") << QStringLiteral("1");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("emptied") << QString();
    }

    void a_cycle_ends_when_the_count_is_lowered()
    {
        QFETCH(QString, lowered_to);
        const QStringList pass = documented_pass();
        const int waits_per_pass = pass.filter(QRegularExpression(QStringLiteral("^w"))).size();
        during_wait = [&](int n) {
            if (n == waits_per_pass + 5) // inside the second pass
                ui->lineEdit_circle_num->setText(lowered_to);
            if (n == 4 * waits_per_pass) // a cycle that never ends is stopped here
                ui->pushButton_handpose_stop->click();
        };
        start_cycle(QStringLiteral("3"));

        QCOMPARE(trace, pass + pass);
        QCOMPARE(ui->label_handpose_circle_num->text(), QStringLiteral("已循环次数：2次"));
        QVERIFY(run_controls_enabled());
    }

    void a_stop_inside_a_first_wait()
    {
        QSignalSpy started(w->consult, &consult_position::started);
        hcanbus_sim::Clock::time_point stop_time;
        during_wait = [&](int n) {
            if (n == 3) { // the fist step's first wait
                stop_time = hcanbus_sim::Clock::now();
                started.clear();
                ui->pushButton_handpose_stop->click();
            }
        };
        run_pose(6);

        // The step sent nothing and the resending stays stopped.
        QCOMPARE(int(sent_frames_with_id(pose_frame_id).size()), 1);
        QCOMPARE(trace, R() + W(100) + W(1000) + W(1000)); // the stop's own wait, then the run's
        QCOMPARE(started.count(), 0);
        QTest::qWait(60);
        for (const auto& s : hcanbus_sim::sent_frames())
            QVERIFY2(s.time < stop_time, qPrintable(QString::number(s.frame.id, 16)));
        const QString palm = QStringLiteral("v") + vector_text(documented_vectors().at("palm"));
        QCOMPARE(QStringLiteral("v") + vector_text(w->last_joint_position), palm);
        QCOMPARE(QStringLiteral("v") + vector_text(w->get_slider_positions()), palm);
        // The stop enabled the controls and left the flag set.
        QVERIFY(w->scram_stop_flag);
        QVERIFY(run_controls_enabled());

        // The next click runs again, with frames going out.
        QCOMPARE(frames_of_a_new_run(6), 2);
    }

    void a_stop_during_a_hold_ends_the_run_at_once()
    {
        // The aging test, stopped in the 2000 ms hold of step 5 (wait 13).
        int stopped_at = 0;
        during_wait = [&](int n) {
            if (n == 13) {
                stopped_at = trace.size();
                ui->pushButton_handpose_stop->click();
            }
        };
        ui->comboBox_handpose->setCurrentIndex(0);
        ui->pushButton_handpose->click();

        QCOMPARE(trace.at(stopped_at - 1), QStringLiteral("w2000"));
        QCOMPARE(commanded(), 1 + 5);
        // After it only the stop's own wait and the run's closing one, each of
        // which ends after one pass of events while the flag is set.
        QCOMPARE(trace.mid(stopped_at), W(1000) + W(1000));
        QCOMPARE(int(sent_frames_with_id(pose_frame_id).size()), 6);
        QCOMPARE(QStringLiteral("v") + vector_text(w->last_joint_position),
                 QStringLiteral("v") + vector_text(documented_vectors().at("aging 5")));
    }

    void a_stop_ends_a_cycle_and_leaves_the_controls_to_the_stop()
    {
        during_wait = [&](int n) {
            if (n == 30)
                ui->pushButton_handpose_stop->click();
        };
        start_cycle(QStringLiteral("2"));
        QCOMPARE(ui->label_handpose_circle_num->text(), QStringLiteral("已循环次数"));
        QVERIFY(commanded() < 30);
        QVERIFY(run_controls_enabled());
    }

    void an_e_stop_during_a_run()
    {
        during_wait = [&](int n) {
            if (n == 2) // the reset's hold
                ui->pushButton_scram_stop->click();
        };
        run_pose(4); // 食指
        QCOMPARE(commanded(), 1);
        QCOMPARE(int(sent_frames_with_id(pose_frame_id).size()), 1);
        // The e-stop gave the controls back; the next click clears the flag.
        QVERIFY(run_controls_enabled());

        QCOMPARE(frames_of_a_new_run(4), 3);
    }

    // The cycle box unticked during a pose cycle gives the run button back;
    // a playback clicked inside the cycle's wait runs there. Its end gives
    // back nothing while the cycle goes on: the pose button stays off (a pose
    // click would put its goals between the cycle's), and the run button
    // and sliders stay as the cycle has them, until the cycle's own end.
    void a_playback_inside_a_cycle_gives_nothing_back_data()
    {
        QTest::addColumn<bool>("single_motor");
        QTest::addColumn<bool>("cycles");
        QTest::newRow("joint, in order") << false << false;
        QTest::newRow("joint, in cycles") << false << true;
        QTest::newRow("single motor, in order") << true << false;
    }

    void a_playback_inside_a_cycle_gives_nothing_back()
    {
        QFETCH(bool, single_motor);
        QFETCH(bool, cycles);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 12; ++c)
                ui->tableWidget_action->setItem(r, c, new QTableWidgetItem(QString::number(1500 - 300 * r)));
        ui->checkBox_single_motor_model->setChecked(single_motor);
        ui->checkBox_motor_3->setChecked(single_motor);
        ui->checkBox_order_move->setChecked(true);
        ui->checkBox_circle->setChecked(cycles);
        bool played = false, returned = false;
        QStringList given_back;
        during_wait = [&](int n) {
            if (n == 5 && !played) {
                played = true;
                ui->checkBox_handpose_circle->click();
                QVERIFY(ui->pushButton_run_action->isEnabled());
                ui->pushButton_run_action->click();
                returned = true;
                return;
            }
            if (!returned || w->motion_runs.active() != 1)
                return;
            if (ui->pushButton_handpose->isEnabled())
                given_back << QStringLiteral("%1: pose button").arg(n);
            if (cycles && ui->pushButton_run_action->isEnabled())
                given_back << QStringLiteral("%1: run button").arg(n);
            if (!sliders_enabled(ui, false))
                given_back << QStringLiteral("%1: sliders").arg(n);
        };
        start_cycle(QStringLiteral("1"));
        QVERIFY(returned);
        QCOMPARE(given_back.mid(0, 3), QStringList());
        // The cycle ran to its count and gave everything back.
        QCOMPARE(ui->label_handpose_circle_num->text(), QStringLiteral("已循环次数：1次"));
        QVERIFY(run_controls_enabled());
    }

    // The converse: a pose cycle clicked inside the wait of a current-row
    // playback, which holds neither the run button nor the sliders. The
    // cycle's end gives back nothing while the playback goes on: the pose
    // button stays off until the playback's end gives it back, and the run
    // button stays off while the cycle box is ticked. The sliders come back
    // as the cycle found them.
    void a_cycle_inside_a_row_playback_gives_nothing_back_data()
    {
        QTest::addColumn<bool>("single_motor");
        QTest::newRow("joint") << false;
        QTest::newRow("single motor") << true;
    }

    void a_cycle_inside_a_row_playback_gives_nothing_back()
    {
        QFETCH(bool, single_motor);
        for (int c = 0; c < 12; ++c)
            ui->tableWidget_action->setItem(0, c, new QTableWidgetItem(QStringLiteral("1500")));
        ui->tableWidget_action->setCurrentCell(0, 0);
        ui->checkBox_single_motor_model->setChecked(single_motor);
        ui->checkBox_motor_3->setChecked(single_motor);
        bool cycled = false;
        QStringList given_back;
        during_wait = [&](int n) {
            if (w->motion_runs.active() != 1)
                return;
            if (!cycled) {
                cycled = true;
                QVERIFY(ui->pushButton_handpose->isEnabled());
                start_cycle(QStringLiteral("1"));
                QCOMPARE(ui->label_handpose_circle_num->text(), QStringLiteral("已循环次数：1次"));
            }
            if (ui->pushButton_handpose->isEnabled())
                given_back << QStringLiteral("%1: pose button").arg(n);
            if (ui->pushButton_run_action->isEnabled())
                given_back << QStringLiteral("%1: run button").arg(n);
        };
        ui->pushButton_run_action->click();
        QVERIFY(cycled);
        QVERIFY2(given_back.isEmpty(), qPrintable(given_back.mid(0, 4).join(QStringLiteral(", "))));
        QCOMPARE(w->motion_runs.active(), 0);
        QVERIFY(ui->pushButton_handpose->isEnabled());
        QVERIFY(!ui->pushButton_run_action->isEnabled());
        QVERIFY(sliders_enabled(ui, true));
        ui->checkBox_handpose_circle->click();
        QVERIFY(run_controls_enabled());
    }

    // A single pose run clicked inside the wait of a one-row playback, which
    // holds neither the run button nor the sliders: the pose run leaves them
    // as it found them, and the playback's end gives the pose button back.
    void a_pose_inside_a_row_playback_leaves_the_controls_as_it_found_them()
    {
        for (int c = 0; c < 12; ++c)
            ui->tableWidget_action->setItem(0, c, new QTableWidgetItem(QStringLiteral("1500")));
        ui->tableWidget_action->setCurrentCell(0, 0);
        bool posed = false;
        during_wait = [&](int) {
            if (posed || w->motion_runs.active() != 1)
                return;
            posed = true;
            QVERIFY(ui->pushButton_handpose->isEnabled());
            run_pose(6);
            QCOMPARE(w->motion_runs.active(), 1);
            QVERIFY(!ui->pushButton_handpose->isEnabled());
            QVERIFY(ui->pushButton_run_action->isEnabled());
            QVERIFY(sliders_enabled(ui, true));
        };
        ui->pushButton_run_action->click();
        QVERIFY(posed);
        QVERIFY(run_controls_enabled());
    }

    // A disconnect served inside the pose stop's wait: the stop gives back
    // neither button on the closed link.
    void a_disconnect_inside_the_pose_stop_keeps_the_buttons_off()
    {
        during_wait = [&](int n) {
            if (n == 1)
                ui->pushButton_disconnect->click();
        };
        ui->pushButton_handpose_stop->click();
        QVERIFY(!w->link_connected);
        QVERIFY(!ui->pushButton_handpose->isEnabled());
        QVERIFY(!ui->pushButton_run_action->isEnabled());
        QVERIFY(sliders_enabled(ui, false));
    }

    // Disconnect and connect inside a cycle's wait: connect lowers the e-stop
    // flag, but the disconnect ended the cycle, so no goal of it follows;
    // only connect's initial pose goes out.
    void a_disconnect_and_connect_inside_a_cycle_end_it()
    {
        const QByteArray initial_pose_frame =
            QByteArray::fromHex("d007d007d007d007d0070000d007d007d007d007d007d007");
        size_t at_disconnect = 0;
        during_wait = [&](int n) {
            if (n == 5) {
                at_disconnect = hcanbus_sim::sent_frames().size();
                ui->pushButton_disconnect->click();
                ui->pushButton_connect->click();
            }
        };
        start_cycle(QStringLiteral("50"));
        QVERIFY(at_disconnect > 0);
        const auto sent = hcanbus_sim::sent_frames();
        QStringList goals;
        for (size_t i = at_disconnect; i < sent.size(); ++i)
            if ((sent[i].frame.id & 0xFFFF0000u) == 0x00130000u
                && QByteArray(reinterpret_cast<const char*>(sent[i].frame.data), 24) != initial_pose_frame)
                goals << vector_text(slots_of(sent[i].frame));
        QVERIFY2(goals.isEmpty(), qPrintable(goals.join(QLatin1Char(' '))));
        QCOMPARE(w->motion_runs.active(), 0);
    }

    // A slider released in single-motor mode while a stopped cycle has not
    // yet returned from its wait (the pose stop, then the error reset, which
    // lowers the e-stop flag): the release is no run and sends its goal.
    void a_release_while_a_stopped_run_unwinds_sends_its_goal()
    {
        int motor_3_goals = -1;
        during_wait = [&](int n) {
            if (n != 5)
                return;
            ui->pushButton_handpose_stop->click();
            ui->pushButton_error_reset->click();
            QVERIFY(!w->scram_stop_flag);
            QVERIFY(w->motion_runs.unwinding());
            ui->checkBox_single_motor_model->setChecked(true);
            QSlider* slider = ui->verticalSlider_thumb_tip_motor_3;
            QVERIFY(slider->isEnabled());
            const size_t before = sent_frames_with_id(w->motor_control_id[2]).size();
            slider->setValue(700);
            emit slider->sliderReleased();
            motor_3_goals = int(sent_frames_with_id(w->motor_control_id[2]).size() - before);
        };
        start_cycle(QStringLiteral("50"));
        QCOMPARE(motor_3_goals, 1);
    }

    void the_language_switch_during_a_cycle()
    {
        during_wait = [&](int n) {
            if (n == 5)
                w->switchToEnglish();
        };
        start_cycle(QStringLiteral("1"));
        QVERIFY(labels.contains(QStringLiteral("cycles_count")));
        QCOMPARE(ui->label_handpose_circle_num->text(), QStringLiteral("已循环次数：1次"));

        // The comparisons of a later single run still match.
        during_wait = nullptr;
        ui->checkBox_handpose_circle->click();
        trace.clear();
        ui->comboBox_handpose->setCurrentIndex(6);
        QCOMPARE(ui->comboBox_handpose->currentText(), QStringLiteral("fist"));
        ui->pushButton_handpose->click();
        QCOMPARE(trace, documented_sequence(6) + W(1000));
        w->switchToChinese();
    }
};

QTEST_MAIN(TestHandPoses)
#include "test_hand_poses.moc"
