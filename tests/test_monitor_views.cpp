// The monitoring views in the real window: bar chart, data table, motor
// error labels, line chart with its quantity boxes, legend and hover tooltip.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>

#include <QtCharts/QLegendMarker>

#include "monitor/chart_view.h"
#include "monitor/line_chart_legend.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {
using W = Velk_ui_mainwindow;

// Decodes a narrow literal as UTF-8, so the Chinese expectations in the tests compare equal to the
// window's text whatever the local 8-bit encoding is. The bytes passed in must already be UTF-8.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString cell(W& w, int row, int column)
{
    QTableWidgetItem* item = w.ui->tableWidget_Read_data->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// Copies the set into a list by index, so one comparison covers the number of bars, their order
// and their values.
QList<double> bar_values(QBarSet* set)
{
    QList<double> values;
    for (int i = 0; i < set->count(); ++i)
        values << set->at(i);
    return values;
}

// The order is part of the expectation: little, ring, middle, index, thumb, and within a finger
// normal, tangential, direction, proximity. Entry i therefore belongs to finger i / 4 and quantity
// i % 4; entry 19 is finger 4, quantity 3, the thumb's proximity. The colour and label checks use
// this arithmetic, so a reordering here breaks them.
QList<QLineSeries*> chart_order(W& w)
{
    return {w.line_series_little_normal,    w.line_series_little_tangential, w.line_series_little_direction,
            w.line_series_little_proximity, w.line_series_ring_normal,       w.line_series_ring_tangential,
            w.line_series_ring_direction,   w.line_series_ring_proximity,    w.line_series_middle_normal,
            w.line_series_middle_tangential, w.line_series_middle_direction, w.line_series_middle_proximity,
            w.line_series_index_normal,     w.line_series_index_tangential,  w.line_series_index_direction,
            w.line_series_index_proximity,  w.line_series_thumb_normal,      w.line_series_thumb_tangential,
            w.line_series_thumb_direction,  w.line_series_thumb_proximity};
}

QList<QCheckBox*> joint_boxes(W& w)
{
    Ui::Velk_ui_mainwindow* ui = w.ui;
    return {ui->checkBox_thumb_roll_motor_1,       ui->checkBox_index_roll_motor_2,
            ui->checkBox_middle_roll_motor_3,      ui->checkBox_ring_roll_motor_4,
            ui->checkBox_little_roll_motor_5,      ui->checkBox_thumb_swing_motor_6,
            ui->checkBox_index_swing_motor_7,      ui->checkBox_middle_swing_motor_8,
            ui->checkBox_thumb_tip_roll_motor_9,   ui->checkBox_index_tip_roll_motor_10,
            ui->checkBox_middle_tip_roll_motor_11, ui->checkBox_thumb_rotation_motor_12};
}

// Reads the texts in motor order, hidden boxes included, so a snapshot taken before a click can be
// compared with one taken after it.
QStringList box_texts(W& w)
{
    QStringList texts;
    for (QCheckBox* b : joint_boxes(w))
        texts << b->text();
    return texts;
}

QList<QPointF> points(QLineSeries* s)
{
    return s->points();
}

// The two switch frames of a start (20) or a stop (0), in their order.
QList<QPair<DWORD, int>> switch_pair(int value)
{
    // Tests compare whole lists against this pair, so swapped frames, a missing frame and a
    // repeated one all fail.
    return {{DWORD(0x00220181), value}, {DWORD(0x00210181), value}};
}

// Starts the line chart and keeps its timer running without ticks, so the
// test drives each refresh itself.
void start_line_chart_frozen(W& w)
{
    // Enabled by hand because a simulated click on a disabled button has no effect, and the tests
    // using this helper do not go through the connect step.
    w.ui->pushButton_start_line->setEnabled(true);
    QTest::mouseClick(w.ui->pushButton_start_line, Qt::LeftButton);
    QVERIFY(w.timer_line->isActive());
    QCOMPARE(w.timer_line->interval(), 50);
    // Restarting with a new interval, 86,400,000 ms, leaves the timer active while its next
    // timeout lies a day ahead. The number of ticks is then exactly the number of direct
    // timeout_line() calls.
    w.timer_line->start(24 * 3600 * 1000);
}
}

// Each test builds its own window on the stack, writes the window's value store or clicks its
// widgets, and then reads back the chart, table or labels. Because the simulated adapter is
// silenced, stored values change through the test or the window's own handlers, which makes exact
// numbers possible. Timer-driven results are awaited with QTRY macros, while results a handler
// produces directly are compared at once. Some tests call a timeout handler themselves to get an
// exact number of refreshes.
class TestMonitorViews : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;

private slots:
    // Qt Test runs this once, ahead of the first init(), so the registration is in place before a
    // window or a signal spy exists.
    void initTestCase() { register_meta_types(); }
    // Runs before each test function, so the adapter is open by the time the test constructs its
    // window. If the check fails, Qt Test does not run the test body.
    void init()
    {
        QVERIFY(open_simulated_adapter());
        hcanbus_sim::set_silenced(true); // nothing arrives unless a test feeds it
    }
    // Runs after the test function has returned. The window is a local there, so it is already
    // destroyed when the adapter closes.
    void cleanup() { close_simulated_adapter(); }

    // ---- bar chart ----

    void bar_chart_is_built_with_both_series_and_axes()
    {
        W w;
        // One bar per motor exists from construction, drawn as zero before any refresh has taken
        // place.
        QCOMPARE(bar_values(w.bar_set_torque), QList<double>(QVector<double>(12, 0.0).toList()));
        QCOMPARE(bar_values(w.bar_set_current), QList<double>(QVector<double>(12, 0.0).toList()));
        const QList<QAbstractSeries*> series = w.bar_chart->series();
        QCOMPARE(series.size(), 2);
        QCOMPARE(series[0], static_cast<QAbstractSeries*>(w.bar_series_torque));
        QCOMPARE(series[1], static_cast<QAbstractSeries*>(w.bar_series_current));
        QStringList legend;
        for (QLegendMarker* m : w.bar_chart->legend()->markers())
            legend << m->label();
        QCOMPARE(legend, (QStringList{u("Velk电机受力"), u("Velk电机电流")}));
        for (QBarSeries* s : {w.bar_series_torque, w.bar_series_current}) {
            QVERIFY(s->isLabelsVisible());
            QCOMPARE(s->labelsPosition(), QAbstractBarSeries::LabelsInsideEnd);
        }
        QCOMPARE(w.bar_axis_torque->min(), 0.0);
        QCOMPARE(w.bar_axis_torque->max(), 2000.0);
        QCOMPARE(w.bar_axis_torque->tickCount(), 10);
        QCOMPARE(w.bar_axis_torque->alignment(), Qt::AlignLeft);
        QCOMPARE(w.bar_axis_current->min(), 0.0);
        QCOMPARE(w.bar_axis_current->max(), 5.0);
        QCOMPARE(w.bar_axis_current->tickCount(), 10);
        QCOMPARE(w.bar_axis_current->alignment(), Qt::AlignRight);
        // Both series share the category axis but have a value axis of their own. On the 0 to 2000
        // torque scale a current of at most 5 would be too low to see. The list comparison also
        // fixes the order of attachment, category axis first.
        QCOMPARE(w.bar_series_torque->attachedAxes(),
                 (QList<QAbstractAxis*>{w.bar_axis_x, w.bar_axis_torque}));
        QCOMPARE(w.bar_series_current->attachedAxes(),
                 (QList<QAbstractAxis*>{w.bar_axis_x, w.bar_axis_current}));
        QCOMPARE(w.bar_axis_x->count(), 12);
        QCOMPARE(w.bar_chart->title(), u("关节电机受力与关节电机电流柱状图"));

        // Switching the language has to relabel the existing categories, axis titles and legend in
        // place and leave the scales alone, which is why both maxima are compared a second time.
        w.switchToEnglish();
        QCOMPARE(w.bar_axis_x->categories().first(), QStringLiteral("motor1"));
        QCOMPARE(w.bar_axis_torque->titleText(), QStringLiteral("force/N"));
        QCOMPARE(w.bar_axis_current->titleText(), QStringLiteral("current/A"));
        QCOMPARE(w.bar_axis_torque->max(), 2000.0);
        QCOMPARE(w.bar_axis_current->max(), 5.0);
        QCOMPARE(w.bar_chart->legend()->markers().first()->label(), QStringLiteral("The Velk motor'torque"));
    }

    // The bars are a drawn copy of the store. A timer tick copies the store into the bar sets, and
    // the update button zeroes the sets without touching the store. While the timer runs, the next
    // tick therefore brings the old values back.
    void bar_refresh_draws_the_store_and_clear_lasts_one_tick()
    {
        W w;
        QList<double> torque, current;
        for (int k = 0; k < 12; ++k) {
            w.motor_torque[k] = k + 1;
            torque << k + 1;
            w.motor_current[k] = k == 0 ? 12 : 0;
            current << (k == 0 ? 12 : 0);
        }
        w.motor_current[5] = -1; // no value yet: drawn as -1, below both axes
        current[5] = -1;
        // No connect happens in this test, so the button is enabled by hand; otherwise the click
        // would be ignored.
        w.ui->pushButton_start_bar->setEnabled(true);
        QTest::mouseClick(w.ui->pushButton_start_bar, Qt::LeftButton);
        QCOMPARE(w.timer_bar->interval(), 100);
        QTRY_COMPARE(bar_values(w.bar_set_torque), torque);
        QTRY_COMPARE(bar_values(w.bar_set_current), current);

        QTest::mouseClick(w.ui->pushButton_update, Qt::LeftButton);
        // Compared at once, without a QTRY, because the zeros last only until the next 100 ms tick
        // draws the store again.
        QCOMPARE(bar_values(w.bar_set_torque), QList<double>(QVector<double>(12, 0.0).toList()));
        QCOMPARE(bar_values(w.bar_set_current), QList<double>(QVector<double>(12, 0.0).toList()));
        QTRY_COMPARE(bar_values(w.bar_set_torque), torque);
        QTRY_COMPARE(bar_values(w.bar_set_current), current);

        // Stopped, the zeros of a clear stay.
        QTest::mouseClick(w.ui->pushButton_stop_bar, Qt::LeftButton);
        QTest::mouseClick(w.ui->pushButton_update, Qt::LeftButton);
        // Long enough for two 100 ms ticks. Had the timer survived the stop, the torques 1..12
        // would be back by now.
        QTest::qWait(250);
        QCOMPARE(bar_values(w.bar_set_torque), QList<double>(QVector<double>(12, 0.0).toList()));
    }

    // Indexes the store lacks are drawn as -1. With torque {5, 6}, bars 0 and 1 show 5 and 6 and
    // bar 2 shows -1; with an empty current vector even the last bar, index 11, is -1.
    void a_short_store_vector_is_not_read_past_its_end()
    {
        W w;
        w.motor_torque = {5, 6};
        w.motor_current.clear();
        w.timeout_bar();
        QCOMPARE(w.bar_set_torque->at(0), 5.0);
        QCOMPARE(w.bar_set_torque->at(2), -1.0);
        QCOMPARE(w.bar_set_current->at(11), -1.0);
        // The direct update follows another rule than the timer: entries missing from its argument
        // leave their bars as they were. {7} changes torque bar 0 to 7, while bar 1 keeps the 6
        // from the tick before and the current bars keep -1.
        w.update_bar_chart({7});
        QCOMPARE(w.bar_set_torque->at(0), 7.0);
        QCOMPARE(w.bar_set_torque->at(1), 6.0);
        QCOMPARE(w.bar_set_current->at(0), -1.0);
    }

    // ---- data table ----

    void data_table_has_headers_and_geometry_from_the_start()
    {
        W w;
        QTableWidget* t = w.ui->tableWidget_Read_data;
        QCOMPARE(t->rowCount(), 14);
        QCOMPARE(t->columnCount(), 6);
        QCOMPARE(t->horizontalHeaderItem(0)->text(), u("大拇指"));
        QCOMPARE(t->horizontalHeaderItem(5)->text(), u("补充列"));
        QCOMPARE(t->verticalHeaderItem(0)->text(), u("指根角度°"));
        QCOMPARE(t->verticalHeaderItem(13)->text(), u("电机7-12错误码"));
        // The header list and the row count have to agree, one text per row.
        QCOMPARE(w.read_data_table_v_headers.size(), 14);
        for (int c = 0; c < 5; ++c)
            QCOMPARE(t->columnWidth(c), 108);
        QVERIFY(t->verticalHeader()->minimumWidth() >= 300);
        QVERIFY(t->showGrid());
        // The fixed width of 108 is checked for the first five columns; the sixth takes whatever
        // room is left because the last section stretches.
        QVERIFY(t->horizontalHeader()->stretchLastSection());
        QVERIFY(t->verticalHeader()->stretchLastSection());
    }

    // A read shows what the store holds at the click and then marks most of it as having no value.
    // The first read therefore displays the zeros from construction, although the store is at -1
    // as soon as the click returns.
    void first_read_after_connect_shows_construction_values_and_no_error_codes()
    {
        W w;
        RecordedBoxes boxes;
        boxes.install();
        QTest::mouseClick(w.ui->pushButton_connect, Qt::LeftButton);
        // The connect leaves a delayed poll start pending, and a read is ignored while that timer
        // is active. The test has to wait for it before clicking.
        QTRY_VERIFY(!w.timer_worker_start->isActive());
        QVERIFY(w.ui->pushButton_read_data->isEnabled());
        QTest::mouseClick(w.ui->pushButton_read_data, Qt::LeftButton);
        QCOMPARE(cell(w, 0, 0), QStringLiteral("0"));
        QCOMPARE(cell(w, 1, 1), QStringLiteral("0"));
        QCOMPARE(cell(w, 4, 0), QStringLiteral("0"));
        QCOMPARE(cell(w, 8, 5), QStringLiteral("0"));
        // The two last rows hold the error codes, motors 1..6 in row 12 and 7..12 in row 13, one
        // motor per column. Unlike the zeros above, a code that was never reported already shows
        // as -1.
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(cell(w, 12, k), QStringLiteral("-1"));
            QCOMPARE(cell(w, 13, k), QStringLiteral("-1"));
        }
        // The sixth column has no position entry in this row, so no item is created there at all.
        QCOMPARE(cell(w, 0, 5), QStringLiteral("<none>"));
        // The store now holds the no-value mark, except torque and the counts.
        QCOMPARE(w.motor_actual_position, QVector<int>(12, -1));
        QCOMPARE(w.motor_temperature, QVector<int>(12, -1));
        QCOMPARE(w.motor_current, QVector<int>(12, -1));
        QCOMPARE(w.motor_torque, QVector<int>(12, 0));
        QCOMPARE(w.little_sensor_data, QVector<int>(4, -1));
        QCOMPARE(w.motor_12_error, QVector<int>{-1});
        w.on_pushButton_disconnect_clicked();
    }

    void read_data_shows_pairs_and_the_snapshot()
    {
        W w;
        RecordedWaits waits(&w);
        // Entries 0 and 1 form the index finger's pair, 2 and 3 the middle finger's. The expected
        // cells match the larger entry in row 0 and 1000 plus half the difference in row 1: (2000,
        // 1000) gives 2000 and 1500, (1000, 2000) gives 2000 and 500. The thumb's cells are single
        // entries, the last one (12) in row 0 and entry 5 (6) in row 3.
        w.motor_actual_position = {2000, 1000, 1000, 2000, 5, 6, 7, 8, 9, 10, 11, 12};
        w.motor_current[5] = 65535;
        w.motor_9_error = {4};
        w.ring_sensor_data = {1, 4660, 256, 16};
        w.ui->pushButton_read_data->setEnabled(true);
        QTest::mouseClick(w.ui->pushButton_read_data, Qt::LeftButton);
        QCOMPARE(cell(w, 0, 1), QStringLiteral("2000"));
        QCOMPARE(cell(w, 1, 1), QStringLiteral("1500"));
        QCOMPARE(cell(w, 0, 2), QStringLiteral("2000"));
        QCOMPARE(cell(w, 1, 2), QStringLiteral("500"));
        QCOMPARE(cell(w, 0, 0), QStringLiteral("12"));
        QCOMPARE(cell(w, 3, 0), QStringLiteral("6"));
        // The sixth motor's current lands in the extra column. 65535 has to appear as it is and
        // not be taken for the -1 that marks a missing value.
        QCOMPARE(cell(w, 8, 5), QStringLiteral("65535"));
        // Motor 9 is the third of the group 7..12, hence column 2 of row 13.
        QCOMPARE(cell(w, 13, 2), QStringLiteral("4"));
        // The sensor rows do not follow the order of the vector: row 4 shows its second element,
        // 4660, and row 7 its first, 1.
        QCOMPARE(cell(w, 4, 3), QStringLiteral("4660"));
        QCOMPARE(cell(w, 7, 3), QStringLiteral("1"));
        // A second click with nothing arriving in between.
        QTRY_VERIFY(w.ui->pushButton_read_data->isEnabled());
        QTest::mouseClick(w.ui->pushButton_read_data, Qt::LeftButton);
        // The first read left -1 throughout the positions. A pair of -1 shows -1 and 0 and does
        // not go through the halving formula, which would give 1000.
        QCOMPARE(cell(w, 0, 1), QStringLiteral("-1"));
        QCOMPARE(cell(w, 1, 1), QStringLiteral("0"));
        QCOMPARE(cell(w, 1, 2), QStringLiteral("0"));
        QCOMPARE(cell(w, 4, 3), QStringLiteral("-1"));
        QCOMPARE(cell(w, 13, 2), QStringLiteral("-1"));
    }

    void read_data_switches_reporting_on_and_reenables_its_button_later()
    {
        W w;
        QSignalSpy starts(&w, &W::startFingerSignal);
        QSignalSpy stops(&w, &W::stopFingerSignal);
        w.ui->pushButton_read_data->setEnabled(true);
        // Clears what constructing the window may have sent, so the comparison below sees the
        // frames of the click alone.
        hcanbus_sim::clear_sent_frames();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(w.ui->pushButton_read_data, Qt::LeftButton);
        QVERIFY(!w.ui->pushButton_read_data->isEnabled());
        QCOMPARE(stops.count(), 1);
        QCOMPARE(starts.count(), 1);
        // The restarted sender is given the current slider positions, so the goal it sends agrees
        // with what the window shows.
        QCOMPARE(starts[0][0].value<QVector<int>>(), w.get_slider_positions());
        QCOMPARE(reporting_switch_frames(), switch_pair(20));
        QVERIFY(hcanbus_sim::hand_state().reporting);
        QTRY_VERIFY_WITH_TIMEOUT(w.ui->pushButton_read_data->isEnabled(), 5000);
        // A lower bound for the pause before the button returns; the QTRY above sets the upper one
        // at 5000 ms.
        QVERIFY(clock.elapsed() >= 600);
        // The click started the sender again, so it is stopped here before the window goes out of
        // scope.
        emit w.stopFingerSignal();
    }

    void read_data_in_single_motor_mode_does_not_restart_the_sender()
    {
        W w;
        emit w.startFingerSignal(W::initial_pose, w.all_motor_control_id, w.canfd_mode);
        // Proves that the sender is running before the click. Without this, the absence of goal
        // frames at the end would show nothing.
        QTRY_VERIFY(!sent_frames_with_id(0x00130181).empty());
        w.ui->checkBox_single_motor_model->setChecked(true);
        w.ui->pushButton_read_data->setEnabled(true);
        QSignalSpy starts(&w, &W::startFingerSignal);
        QSignalSpy stops(&w, &W::stopFingerSignal);
        QTest::mouseClick(w.ui->pushButton_read_data, Qt::LeftButton);
        QCOMPARE(stops.count(), 1);
        QCOMPARE(starts.count(), 0);
        // The sender stays stopped: no goal frame follows the click.
        hcanbus_sim::clear_sent_frames();
        // Gives a sender that was still running 100 ms to put out another goal frame. The frames
        // from before were discarded, so whatever is found afterwards is new.
        QTest::qWait(100);
        QVERIFY(sent_frames_with_id(0x00130181).empty());
        // The rest of the click is as in joint mode.
        QCOMPARE(cell(w, 0, 0), QStringLiteral("0"));
        QCOMPARE(w.motor_actual_position, QVector<int>(12, -1));
    }

    // The handler has to return before its first effect. That no frame went out, the cell has no
    // item and the positions are still 0 instead of -1 shows that it neither switched reporting,
    // nor filled the table, nor marked the store.
    void read_data_does_nothing_while_a_poll_start_is_pending()
    {
        W w;
        w.ui->pushButton_read_data->setEnabled(true);
        hcanbus_sim::clear_sent_frames();
        // The timer cannot fire before the handler is called, since no events are processed in
        // between, so the start is still pending at that moment.
        w.timer_worker_start->start();
        QSignalSpy stops(&w, &W::stopFingerSignal);
        w.on_pushButton_read_data_clicked();
        QVERIFY(hcanbus_sim::sent_frames().empty());
        QCOMPARE(stops.count(), 0);
        QCOMPARE(cell(w, 0, 0), QStringLiteral("<none>"));
        QVERIFY(w.ui->pushButton_read_data->isEnabled());
        QCOMPARE(w.motor_actual_position, QVector<int>(12, 0));
    }

    // ---- error labels ----

    void error_labels_show_code_and_count()
    {
        W w;
        // The cases side by side: a non-zero code is shown with its count, 65535 included; 0 gives
        // the bare name even though a count of 3 is stored; -1 and an untouched motor give the
        // bare name too.
        w.motor_3_error = {65535};
        w.motor_3_error_count = 9;
        w.motor_4_error = {0};
        w.motor_4_error_count = 3;
        w.motor_5_error = {-1};
        w.motor_7_error = {2};
        w.motor_7_error_count = 5;
        w.timeout_motor_error();
        QCOMPARE(w.ui->label_motor3->text(), u("中指3号电机错误码: 65535 状态9"));
        QCOMPARE(w.ui->label_motor4->text(), QStringLiteral("motor4:"));
        QCOMPARE(w.ui->label_motor5->text(), QStringLiteral("motor5:"));
        QCOMPARE(w.ui->label_motor7->text(), u("食指尖7号电机错误码: 2 状态5"));
        QCOMPARE(w.ui->label_motor12->text(), QStringLiteral("motor12:"));

        w.switchToEnglish();
        // The label text is composed during the refresh, so the new language is checked after
        // another one.
        w.timeout_motor_error();
        QCOMPARE(w.ui->label_motor7->text(), QStringLiteral("Index fingertip No. 7 motor error code:2 state5"));
        QCOMPARE(w.ui->label_motor3->text(), QStringLiteral("Middle finger No. 3 motor error code:65535 state9"));
        w.switchToChinese();

        // Error reset: the names alone and the counts 0, until the next report.
        RecordedWaits waits(&w);
        w.on_pushButton_error_reset_clicked();
        QCOMPARE(w.ui->label_motor3->text(), QStringLiteral("motor3:"));
        QCOMPARE(w.motor_3_error_count, 0);
        // This refresh shows that the reset cleared the stored code and not just the label;
        // otherwise 65535 would return here.
        w.timeout_motor_error();
        QCOMPARE(w.ui->label_motor3->text(), QStringLiteral("motor3:"));
        // Stands in for an arriving report: it stores code 1 and count 10, which the next refresh
        // displays.
        w.get_motor_3_error({1}, 10);
        w.timeout_motor_error();
        QCOMPARE(w.ui->label_motor3->text(), u("中指3号电机错误码: 1 状态10"));
    }

    // The display timer can be started from two places with different intervals, 500 ms by an
    // error reset and 50 ms by start_timer(). Whichever finds it stopped sets the pace, and
    // start_timer() does not change a timer that is already running.
    void error_display_timers()
    {
        W w;
        RecordedWaits waits(&w);
        QVERIFY(!w.timer_motor_error->isActive());
        // A reset while stopped brings the display back at 500 ms ...
        w.on_pushButton_error_reset_clicked();
        QCOMPARE(w.timer_motor_error->interval(), 500);
        // ... which the restart timer leaves alone while it runs.
        w.start_timer();
        QCOMPARE(w.timer_motor_error->interval(), 500);
        w.timer_motor_error->stop();
        w.start_timer();
        QVERIFY(w.timer_motor_error->isActive());
        QCOMPARE(w.timer_motor_error->interval(), 50);
        // The labels follow the store on their own.
        w.motor_6_error = {3};
        w.motor_6_error_count = 2;
        QTRY_COMPARE(w.ui->label_motor6->text(), u("大拇指旋转6号电机错误码: 3 状态2"));
    }

    // ---- line chart ----

    void line_chart_holds_68_series_in_order()
    {
        W w;
        QList<QLineSeries*> expected = chart_order(w);
        for (QLineSeries** family : {w.line_series_target, w.line_series_real, w.line_series_temperature,
                                     w.line_series_current})
            for (int i = 0; i < 12; ++i)
                expected << family[i];
        const QList<QAbstractSeries*> in_chart = w.line_chart->series();
        QCOMPARE(in_chart.size(), 68);
        for (int i = 0; i < 68; ++i) {
            QCOMPARE(in_chart[i], static_cast<QAbstractSeries*>(expected[i]));
            QLineSeries* s = expected[i];
            QVERIFY(s->pointsVisible());
            QCOMPARE(s->pointLabelsFormat(), QStringLiteral("@yPoint"));
            // Within the first 20 series every fourth one, i % 4 == 3, is a proximity line and
            // draws no point labels. The bound i < 20 keeps the motor series out of this rule.
            const bool proximity = i < 20 && i % 4 == 3;
            QCOMPARE(s->pointLabelsVisible(), !proximity);
            QCOMPARE(s->attachedAxes(), (QList<QAbstractAxis*>{w.line_axis_x, w.line_axis_y}));
        }
        // One colour per sensor quantity, repeated for each finger, so the fingers are told apart
        // by name and not by colour.
        const QColor colours[4] = {QColor(235, 51, 36), QColor(117, 249, 77), QColor(0, 35, 245),
                                   QColor(255, 158, 21)};
        for (int i = 0; i < 20; ++i)
            QCOMPARE(expected[i]->color(), colours[i % 4]);
        QCOMPARE(expected[0]->name(), u("小拇指法向压力"));
        QCOMPARE(expected[19]->name(), u("接近感应"));
        QCOMPARE(w.line_series_target_1->name(), u("拇指根目标弯曲位置"));
        QCOMPARE(w.line_series_real_5->name(), u("小指实际弯曲位置"));
        QCOMPARE(w.line_series_current_12->name(), u("12号电机电流"));
        QCOMPARE(w.line_axis_x->min(), 0.0);
        QCOMPARE(w.line_axis_x->max(), 260.0);
        QCOMPARE(w.line_axis_x->tickCount(), 5);
        QCOMPARE(w.line_axis_y->max(), 4500.0);
        QCOMPARE(w.line_axis_y->tickCount(), 10);
        QCOMPARE(w.line_chart_view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(w.line_chart_view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(w.line_chart->title(), QStringLiteral("Chart Title"));
    }

    void legend_shows_every_name_in_full_at_full_hd()
    {
        W w;
        w.resize(1920, 1080);
        w.show();
        // The chart's page has to be the current tab of a shown window, or the legend would not be
        // laid out and its item rectangles would mean nothing.
        w.ui->tabWidget->setCurrentWidget(w.ui->tab_3);
        // Chinese comes first because the window starts in it, and the loop switches one way only.
        for (bool english : {false, true}) {
            if (english)
                w.switchToEnglish();
            // Lets pending layout and paint events run, so the rectangles measured below belong to
            // the texts of this round.
            QCoreApplication::processEvents();
            QStringList names;
            for (QAbstractSeries* s : w.line_chart->series())
                names << s->name();
            QCOMPARE(w.line_chart_legend->entry_texts(), names);
            const QFontMetrics metrics(w.line_chart_legend->font());
            for (int i = 0; i < w.line_chart_legend->count(); ++i) {
                QListWidgetItem* entry = w.line_chart_legend->item(i);
                const QRect rect = w.line_chart_legend->visualItemRect(entry);
                // The entry must be at least 10 pixels wider than its text, so the name is not cut
                // short.
                QVERIFY2(rect.width() >= metrics.horizontalAdvance(entry->text()) + 10, qPrintable(entry->text()));
                // The whole rectangle has to lie inside the viewport, so no entry needs scrolling
                // to be read.
                QVERIFY2(w.line_chart_legend->viewport()->rect().contains(rect), qPrintable(entry->text()));
            }
            // The chart keeps the larger part of the room.
            QVERIFY(w.line_chart_view->height() > w.line_chart_legend->height());
        }
    }

    // Checked quantities can overlap, and the latest click that checks one sets the value axis.
    // Names follow a rule of their own: motor quantities put motor numbers on all twelve boxes,
    // force quantities put finger names on the first five, and position brings the joint names
    // back. The steps depend on the state left by those before them, so they cannot be reordered.
    void quantity_boxes_relabel_the_joint_boxes_and_set_the_value_axis()
    {
        W w;
        Ui::Velk_ui_mainwindow* ui = w.ui;
        // Taken before the first click, as the reference for every later return to joint names.
        const QStringList joints = box_texts(w);
        QStringList motors;
        for (int n = 1; n <= 12; ++n)
            motors << QString::number(n) + u("号电机");

        ui->checkBox_temperature->click();
        QCOMPARE(box_texts(w), motors);
        QCOMPARE(w.line_axis_y->min(), -20.0);
        QCOMPARE(w.line_axis_y->titleText(), u("温度/℃"));
        ui->checkBox_electric_current->click();
        QCOMPARE(w.line_axis_y->min(), 0.0);
        QCOMPARE(w.line_axis_y->max(), 100.0);
        QCOMPARE(w.line_axis_y->titleText(), u("电流/A"));
        ui->checkBox_electric_current->click(); // off; temperature stays
        QCOMPARE(box_texts(w), motors);
        QCOMPARE(w.line_axis_y->max(), 100.0);
        // With the last motor quantity off, the boxes go back to their joint names.
        ui->checkBox_temperature->click();
        QCOMPARE(box_texts(w), joints);

        ui->checkBox_forcesensor_normal_force_value->click();
        QCOMPARE(w.line_axis_y->titleText(), u("法向力/N"));
        QCOMPARE(box_texts(w).mid(0, 5),
                 (QStringList{u("大拇指"), u("食指"), u("中指"), u("无名指"), u("小手指")}));
        for (int i = 5; i < 12; ++i)
            QVERIFY(joint_boxes(w)[i]->isHidden());
        // A motor quantity relabels all twelve; 6..12 stay hidden.
        ui->checkBox_electric_current->click();
        QCOMPARE(box_texts(w), motors);
        QVERIFY(joint_boxes(w)[11]->isHidden());
        ui->checkBox_electric_current->click();
        // Direction on and off: 6..12 shown with joint names, normal force still checked.
        ui->checkBox_forcesensor_tangential_force_direction_value->click();
        QCOMPARE(w.line_axis_y->titleText(), u("切向力方向"));
        ui->checkBox_forcesensor_tangential_force_direction_value->click();
        QCOMPARE(box_texts(w), joints);
        for (int i = 5; i < 12; ++i)
            QVERIFY(!joint_boxes(w)[i]->isHidden());
        // Unchecking restores names and boxes but not the axis, which keeps the title of the
        // quantity checked last.
        QCOMPARE(w.line_axis_y->titleText(), u("切向力方向"));

        // Position: preset, then joint names; unchecking changes nothing.
        ui->checkBox_temperature->click();
        ui->checkBox_goal_position->click();
        QCOMPARE(w.line_axis_y->max(), 4500.0);
        QCOMPARE(w.line_axis_y->titleText(), u("位置"));
        QCOMPARE(box_texts(w), joints);
        // Off and on again: the second click applies the motor names anew, although goal position
        // is still checked.
        ui->checkBox_temperature->click();
        ui->checkBox_temperature->click();
        QCOMPARE(box_texts(w), motors);
        ui->checkBox_goal_position->click();
        QCOMPARE(box_texts(w), motors);
        QCOMPARE(w.line_axis_y->titleText(), u("温度/℃"));
        ui->checkBox_real_position->click();
        QCOMPARE(w.line_axis_y->titleText(), u("位置"));
        QCOMPARE(box_texts(w), joints);
    }

    // A line gets points when both its joint box and its quantity box are checked. Here that means
    // motors 1, 7 and 8 with goal and real position, so the second target line and the first
    // current line stay empty.
    void refresh_plots_at_the_tick_in_a_sliding_window()
    {
        W w;
        RecordedWaits waits(&w);
        w.ui->checkBox_thumb_roll_motor_1->setChecked(true);
        w.ui->checkBox_index_swing_motor_7->setChecked(true);
        w.ui->checkBox_middle_swing_motor_8->setChecked(true);
        w.ui->checkBox_goal_position->setChecked(true);
        w.ui->checkBox_real_position->setChecked(true);
        w.last_joint_position = {1500, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        w.motor_actual_position = {1000, 2000, 2000, 600, 5, 6, 7, 8, 9, 10, 11, 1234};
        start_line_chart_frozen(w);

        w.timeout_line();
        // The tick is advanced before plotting, so the first point lies at x = 1 and not at 0.
        QCOMPARE(w.line_chart_tick, 1.0);
        QCOMPARE(w.line_axis_x->min(), 0.0);
        QCOMPARE(w.line_axis_x->max(), 2.0);
        QCOMPARE(points(w.line_series_target_1), (QList<QPointF>{{1, 1500}}));
        QCOMPARE(points(w.line_series_real_1), (QList<QPointF>{{1, 1234}}));
        QCOMPARE(points(w.line_series_real_7), (QList<QPointF>{{1, 500}}));
        QCOMPARE(points(w.line_series_real_8), (QList<QPointF>{{1, 1700}}));
        QCOMPARE(w.goal_degree, w.last_joint_position);
        QVERIFY(points(w.line_series_target_2).isEmpty());
        QVERIFY(points(w.line_series_current_1).isEmpty());

        for (int i = 0; i < 10; ++i)
            w.timeout_line();
        // The axis runs from tick - 10, but not below 0, to tick + 1. At tick 1 that is 0..2, at
        // tick 11 it is 1..12.
        QCOMPARE(w.line_axis_x->min(), 1.0);
        QCOMPARE(w.line_axis_x->max(), 12.0);
        QCOMPARE(w.line_series_target_1->count(), 11);
        QCOMPARE(w.line_series_target_1->at(10), QPointF(11, 1500));

        // The window keeps the newest 15 points.
        for (int i = 0; i < 9; ++i)
            w.timeout_line();
        QCOMPARE(w.line_series_target_1->count(), 15);
        // At tick 20 the newest 15 points are x = 6..20. More points are kept than the axis shows.
        QCOMPARE(w.line_series_target_1->at(0).x(), 6.0);
        QCOMPARE(w.line_series_target_1->at(14).x(), 20.0);
        emit w.stopFingerSignal();
    }

    void clear_empties_the_series_and_the_tick_goes_on()
    {
        W w;
        RecordedWaits waits(&w);
        w.ui->checkBox_ring_roll_motor_4->setChecked(true);
        w.ui->checkBox_electric_current->setChecked(true);
        start_line_chart_frozen(w);
        for (int i = 0; i < 50; ++i)
            w.timeout_line();
        QCOMPARE(w.line_series_current_4->count(), 15);
        QTest::mouseClick(w.ui->pushButton_clear_line, Qt::LeftButton);
        for (QAbstractSeries* s : w.line_chart->series())
            QCOMPARE(static_cast<QLineSeries*>(s)->count(), 0);
        // Clearing restores the range the axis had at construction, until the next refresh slides
        // it again.
        QCOMPARE(w.line_axis_x->min(), 0.0);
        QCOMPARE(w.line_axis_x->max(), 260.0);
        w.timeout_line();
        // The tick continues from 50 to 51, which gives 51 - 10 = 41 and 51 + 1 = 52. The new
        // point stands alone at x = 51, with the current of 0 from construction.
        QCOMPARE(w.line_axis_x->min(), 41.0);
        QCOMPARE(w.line_axis_x->max(), 52.0);
        QCOMPARE(points(w.line_series_current_4), (QList<QPointF>{{51, 0}}));
        emit w.stopFingerSignal();
    }

    void a_hidden_box_that_stays_checked_keeps_feeding_points()
    {
        W w;
        RecordedWaits waits(&w);
        w.ui->checkBox_thumb_swing_motor_6->setChecked(true);
        w.ui->checkBox_goal_position->setChecked(true);
        w.ui->checkBox_forcesensor_normal_force_value->click(); // hides boxes 6..12
        QVERIFY(w.ui->checkBox_thumb_swing_motor_6->isHidden());
        start_line_chart_frozen(w);
        w.timeout_line();
        // Plotting looks at the checked state and not at visibility, so hiding a box does not stop
        // its line.
        QCOMPARE(w.line_series_target_6->count(), 1);
        emit w.stopFingerSignal();
    }

    void start_and_stop_of_the_line_chart()
    {
        W w;
        RecordedWaits waits(&w);
        QSignalSpy starts(&w, &W::startFingerSignal);
        QSignalSpy polls(w.timer_worker_start, &QTimer::timeout);
        // How many switch frames had gone out when the sender was stopped.
        QList<int> switches_at_stop;
        // Signal and frames are recorded in different places, so their order is captured here: the
        // slot runs during the emission and notes how many switch frames exist by then. 0 means
        // the sender was stopped before the switch, 2 means after both frames.
        connect(&w, &W::stopFingerSignal, &w, [&] { switches_at_stop << reporting_switch_frames().size(); });
        w.ui->pushButton_start_line->setEnabled(true);
        hcanbus_sim::clear_sent_frames();
        QTest::mouseClick(w.ui->pushButton_start_line, Qt::LeftButton);
        // The sender stopped, reporting on (0x22, then 0x21), the sender back, a pass.
        QCOMPARE(switches_at_stop, QList<int>{0});
        QCOMPARE(reporting_switch_frames(), switch_pair(20));
        QCOMPARE(starts.count(), 1);
        // The poll pass follows through a timer and not within the click, hence the wait.
        QTRY_COMPARE(polls.count(), 1);
        QVERIFY(!w.ui->pushButton_start_line->isEnabled());
        QVERIFY(w.timer_line->isActive());

        hcanbus_sim::clear_sent_frames();
        // Emptied so the list holds only the stop caused by the second click.
        switches_at_stop.clear();
        QTest::mouseClick(w.ui->pushButton_stop_line, Qt::LeftButton);
        // Reporting off (0x22, then 0x21), then the sender stopped.
        QCOMPARE(reporting_switch_frames(), switch_pair(0));
        QCOMPARE(switches_at_stop, QList<int>{2});
        QVERIFY(w.ui->pushButton_start_line->isEnabled());
        QVERIFY(!w.timer_line->isActive());
    }

    void single_motor_mode_refuses_to_start_the_line_chart()
    {
        W w;
        RecordedWaits waits(&w);
        RecordedBoxes boxes;
        // Installed before the click, so the message box is recorded as a request and the click
        // can return without an answer from a user.
        boxes.install();
        QSignalSpy starts(&w, &W::startFingerSignal);
        QSignalSpy stops(&w, &W::stopFingerSignal);
        w.ui->checkBox_single_motor_model->setChecked(true);
        w.ui->pushButton_start_line->setEnabled(true);
        QTest::mouseClick(w.ui->pushButton_start_line, Qt::LeftButton);
        QCOMPARE(boxes.boxes.size(), 1);
        const MessageBoxRequest& box = boxes.boxes[0];
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.parent, static_cast<QWidget*>(nullptr));
        QCOMPARE(box.title, QStringLiteral("info"));
        QCOMPARE(box.text, u("暂不支持单电机模式启动,请关闭单电机模式"));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
        QCOMPARE(box.default_button, QMessageBox::NoButton);
        // The refusal comes late in the start sequence: the sender has been stopped and reporting
        // switched on by then. What is left out is the sender's restart and the chart timer, and
        // the button stays enabled for another try.
        QCOMPARE(stops.count(), 1);
        QCOMPARE(starts.count(), 0);
        QVERIFY(hcanbus_sim::hand_state().reporting);
        QVERIFY(!w.timer_line->isActive());
        QVERIFY(w.ui->pushButton_start_line->isEnabled());
    }

    // ---- hover tooltip ----

    void hovering_near_a_line_names_it()
    {
        W w;
        w.resize(1920, 1080);
        w.show();
        w.ui->tabWidget->setCurrentWidget(w.ui->tab_3);
        // Hovering depends on real geometry and mouse delivery, so the window must be exposed
        // before the pointer moves.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Fixed ranges keep the two lines well apart. At 1000 and 3000 on a scale of 4500, the
        // point at 2000 is far from both.
        w.line_axis_x->setRange(0, 10);
        w.line_axis_y->setRange(0, 4500);
        for (int x = 0; x <= 10; ++x) {
            w.line_series_ring_normal->append(x, 3000);
            w.line_series_target_3->append(x, 1000);
        }
        QCoreApplication::processEvents();
        ChartView* view = w.line_chart_view;
        // Converts a data value to a pixel of the view in three steps, from value to chart
        // position, then scene, then view. The result is in viewport coordinates, which is why the
        // mouse events go to the viewport.
        auto view_pos = [&](QPointF value) {
            const QPointF in_chart = w.line_chart->mapToPosition(value);
            return view->mapFromScene(w.line_chart->mapToScene(in_chart));
        };
        QTest::mouseMove(view->viewport(), view_pos(QPointF(5, 1000)));
        QTRY_VERIFY(QToolTip::isVisible());
        // The text is compared up to "Value: " and the number after it is left open.
        QVERIFY2(QToolTip::text().startsWith(u("中指根目标弯曲位置\nValue: ")), qPrintable(QToolTip::text()));
        QTest::mouseMove(view->viewport(), view_pos(QPointF(5, 3000)));
        QTRY_VERIFY(QToolTip::text().startsWith(u("无名指法向压力\nValue: ")));
        // Halfway between the lines there is nothing to name, so the tooltip has to go. The check
        // waits, since hiding need not happen within the mouse event.
        QTest::mouseMove(view->viewport(), view_pos(QPointF(5, 2000)));
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

// Creates the QApplication that widgets need and runs the slots above. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMonitorViews)
#include "test_monitor_views.moc"
