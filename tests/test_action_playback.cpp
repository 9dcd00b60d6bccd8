// Playing the action table on the simulated hand, with the window's waits
// recorded so that long sequences run in test time.
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QThread>

#include <memory>
#include <vector>

#include "hcanbus_sim.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

// Drives the window's action table through its real buttons and boxes, then reads back what
// reached the simulated adapter. Each test fills table rows, starts a run and compares the
// recorded goal frames, the waits asked for, the signals to the timed goal sender and the state of
// the controls. A run started by a click plays to its end inside that click, so a test can step
// into a running playback only through the wait handler or a timer that fires during a wait. Joint
// runs send one frame for twelve goals, single-motor runs a frame per motor.
constexpr DWORD goal_frame_id = 0x00130181;

// Turns a UTF-8 literal into a QString, so the Chinese texts compare equal to what the window
// shows.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Copies the first n payload bytes out of the frame. The frame's own length code is not looked at,
// so n has to fit the kind of frame: 24 for joint goals, 8 for a single motor's goal.
QByteArray data_of(const CanFD_Msg& f, int n)
{
    return QByteArray(reinterpret_cast<const char*>(f.data), n);
}

// Gives the payloads sent under one id in sending order, repeats included. Tests that count
// resends use this list directly; tests of the row order fold it first.
QList<QByteArray> payloads_with_id(DWORD id, int bytes)
{
    QList<QByteArray> out;
    for (const auto& s : sent_frames_with_id(id))
        out << data_of(s.frame, bytes);
    return out;
}

// The payloads in order with repeats of the same payload folded into one:
// the timed goal sender resends the row that playback last sent.
QList<QByteArray> distinct_in_order(const QList<QByteArray>& all)
{
    // Only neighbours are folded: 1500, 1500, 1200, 1500 becomes 1500, 1200, 1500, so a later
    // cycle still shows up. Two adjacent rows with equal goals would merge into one, which is why
    // the tests give neighbouring rows different values.
    QList<QByteArray> out;
    for (const QByteArray& p : all)
        if (out.isEmpty() || out.last() != p)
            out << p;
    return out;
}

// The all-joint payload of a row whose twelve goals all equal v (v >= 351:
// the swing joints at v pull the B slots of both pairs, v < 1000 the A slots).
QByteArray uniform_payload(int v)
{
    // Low byte first: 1500 is 0x05DC and becomes DC 05.
    auto le = [](int x) { return QByteArray() + char(x & 0xFF) + char((x >> 8) & 0xFF); };
    // The pull grows with the distance of the swing from its middle, 1000. For v = 1500 the part
    // is 0.5, so the pulled slots get 1500 - 750 = 750; for 1200 it is 0.2 and they get 960; for
    // 900 it is 0.1 and they get 810. At exactly 1000 nothing is pulled and both slots keep v.
    const double swing_part = std::abs(v - 1000) / 1000.0;
    const int pulled = int(v - swing_part * v);
    const int a = v < 1000 ? pulled : v;
    const int b = v > 1000 ? pulled : v;
    // The two pairs come first, each as A then B, followed by eight slots that carry v unchanged:
    // twelve values, 24 bytes.
    QByteArray out = le(a) + le(b) + le(a) + le(b);
    for (int i = 0; i < 8; ++i)
        out += le(v);
    return out;
}

} // namespace

// Every test gets a freshly opened and connected window from init(). `t` is borrowed from that
// window and is valid only until cleanup() closes it.
class TestActionPlayback : public WindowTest
{
    Q_OBJECT

    QTableWidget* t = nullptr;

    // Columns 0 to 11 hold the goals, 12 and 13 receive the start and end times, 14 holds the
    // delay in milliseconds. Without with_delay the delay cell is left untouched, which in a new
    // row means no item at all; that is a different case from a cell with unusable text. The table
    // owns the new items and deletes the ones they replace.
    void fill_row(int r, int value, const QString& delay = QString(), bool with_delay = false)
    {
        for (int c = 0; c < 12; ++c)
            t->setItem(r, c, new QTableWidgetItem(QString::number(value)));
        if (with_delay)
            t->setItem(r, 14, new QTableWidgetItem(delay));
    }
    // Expects both boxes unticked, since a click toggles. The order box has to come first: the
    // cycle box is disabled until then, and a click on a disabled box does nothing. The count goes
    // in last, once its field is enabled.
    void set_order_move(bool cycles, const QString& count = QString())
    {
        w->ui->checkBox_order_move->click();
        if (cycles) {
            w->ui->checkBox_circle->click();
            w->ui->lineEdit_circle_num->setText(count);
        }
    }
    // One slider stands for the whole group.
    bool sliders_enabled() { return w->ui->verticalSlider_thumb_root_motor_1->isEnabled(); }

private slots:
    // Has to run before any spy records a signal that carries a QVector<int>, or the argument
    // could not be stored and read back.
    void initTestCase() { register_meta_types(); }

    void init()
    {
        QVERIFY(open_window(WindowFixture::adapter_closed));
        t = w->ui->tableWidget_action;
        w->ui->pushButton_connect->click();
        QCOMPARE(w->ui->label_connect_state->text(), u("初始化CAN设备成功"));
        // Tests count frames exactly, some down to none at all, so whatever was recorded up to the
        // end of the connect must not be in the list.
        hcanbus_sim::clear_sent_frames();
    }

    void cleanup()
    {
        // Handlers set by the tests capture locals of the test function by reference. Those are
        // gone by now, so a wait made while the window closes must not reach such a handler.
        w->set_wait_handler({});
        close_window();
    }

    void current_row_is_sent_once_and_then_held()
    {
        RecordedWaits waits(w);
        QSignalSpy started(w, &Velk_ui_mainwindow::startFingerSignal);
        fill_row(1, 1500);
        t->setCurrentCell(1, 0);
        w->ui->pushButton_run_action->click();

        // Read before the event loop runs again, so the timed sender has had no chance to add a
        // resend and the count is exactly one.
        const QList<QByteArray> sent = payloads_with_id(goal_frame_id, 24);
        QCOMPARE(sent.size(), 1);
        // Written out by hand rather than with uniform_payload(), so it also checks that helper:
        // DC05 is 1500, EE02 is the pulled 750.
        QCOMPARE(sent[0], QByteArray::fromHex("DC05EE02DC05EE02DC05DC05DC05DC05DC05DC05DC05DC05"));
        // In CAN FD the length code 12 means 24 data bytes, not 12.
        QCOMPARE(int(hcanbus_sim::sent_frames().at(0).frame.dlc), 12);
        // A current-row run waits a fixed 200 ms; the delay column plays no part here, as the row
        // has no delay cell.
        QCOMPARE(waits.waits, QList<double>{200});
        QCOMPARE(w->get_slider_positions(), QVector<int>(12, 1500));
        QCOMPARE(w->last_joint_position, QVector<int>(12, 1500));
        const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
        // The end cell holds the clock time, a space and the seconds taken. A very short duration
        // may be printed with an exponent such as 5e-05, so the pattern allows one.
        const QRegularExpression end(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\d+(\\.\\d+)?(e-\\d+)?$"));
        QVERIFY(clock.match(t->item(1, 12)->text()).hasMatch());
        QVERIFY2(end.match(t->item(1, 13)->text()).hasMatch(), qPrintable(t->item(1, 13)->text()));

        // The timed goal sender takes over the row.
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0][0].value<QVector<int>>(), QVector<int>(12, 1500));
        // One frame came from the run itself, so reaching four needs at least three resends by the
        // timed sender; the next check makes sure they all carry the same row.
        QTRY_VERIFY(payloads_with_id(goal_frame_id, 24).size() >= 4);
        QCOMPARE(distinct_in_order(payloads_with_id(goal_frame_id, 24)).size(), 1);
    }

    void out_of_range_values_send_nothing_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("order");
        QTest::newRow("2500, current row") << 2500 << false;
        QTest::newRow("-5, current row") << -5 << false;
        QTest::newRow("2500, order move") << 2500 << true;
        QTest::newRow("-5, order move") << -5 << true;
    }
    void out_of_range_values_send_nothing()
    {
        QFETCH(int, value);
        QFETCH(bool, order);
        RecordedWaits waits(w);
        QSignalSpy started(w, &Velk_ui_mainwindow::startFingerSignal);
        const QVector<int> shown = w->get_slider_positions();
        fill_row(0, 1500);
        fill_row(1, 1500);
        // Only one cell of row 1 is bad. In the order-move cases row 0 is valid, and still no
        // frame may go out: all rows are checked before the first one is sent.
        t->setItem(1, 4, new QTableWidgetItem(QString::number(value)));
        t->setCurrentCell(1, 0);
        if (order)
            set_order_move(false);
        // The refusal gives the button back even where it was off (a run
        // started another way, by the pose cycle box's untick).
        w->ui->pushButton_run_action->setEnabled(false);
        // The slot is called directly because click() does nothing on a disabled button.
        w->on_pushButton_run_action_clicked();

        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(boxes->boxes[0].title, QStringLiteral("Info"));
        QCOMPARE(boxes->boxes[0].text, u("有单元格数据不在正确范围"));
        QVERIFY(payloads_with_id(goal_frame_id, 24).isEmpty());
        QVERIFY(waits.waits.isEmpty());
        QCOMPARE(w->get_slider_positions(), shown);
        QVERIFY(w->ui->pushButton_run_action->isEnabled());
        // The sender goes on with the positions that were in force.
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0][0].value<QVector<int>>(), shown);
    }

    void order_move_holds_each_row_for_its_delay()
    {
        RecordedWaits waits(w);
        fill_row(0, 1500, QString(), false);
        fill_row(1, 1200, QStringLiteral("500"), true);
        fill_row(2, 900, QStringLiteral("x"), true);
        set_order_move(false);
        w->ui->pushButton_run_action->click();

        // The three ways to get a delay: row 0 has no delay cell and falls back to 1000 ms, row 1
        // asks for 500, and the text "x" in row 2 is no number and counts as 0.
        QCOMPARE(waits.waits, (QList<double>{1000, 500, 0}));
        QCOMPARE(distinct_in_order(payloads_with_id(goal_frame_id, 24)),
                 (QList<QByteArray>{uniform_payload(1500), uniform_payload(1200), uniform_payload(900)}));
        for (int r = 0; r < 3; ++r)
            QVERIFY(t->item(r, 13) != nullptr);
        QVERIFY(w->ui->pushButton_handpose->isEnabled());
        QCOMPARE(w->get_slider_positions(), QVector<int>(12, 900));
    }

    // Rows without a wait in many cycles, with the window's real waits: the
    // e-stop clicked at the start gets through before the next row.
    void rows_without_a_wait_still_let_the_e_stop_through()
    {
        fill_row(0, 1500, QStringLiteral("0"), true);
        fill_row(1, 1200, QStringLiteral("0"), true);
        set_order_move(true, QStringLiteral("2000"));
        // The timer can fire only while the playback processes events, because the click below
        // does not return before the run ends. The flag is shared rather than a plain local, so
        // the callback stays valid even if it ran after this function had returned.
        auto clicked = std::make_shared<bool>(false);
        Velk_ui_mainwindow* window = w;
        QTimer::singleShot(0, w, [clicked, window] {
            *clicked = true;
            window->ui->pushButton_scram_stop->click();
        });
        w->ui->pushButton_run_action->click();

        QVERIFY(*clicked);
        QVERIFY(w->scram_stop_flag);
        // Row 1 went out (and may have been resent); nothing after it.
        QCOMPARE(distinct_in_order(payloads_with_id(goal_frame_id, 24)), QList<QByteArray>{uniform_payload(1500)});
    }

    // Column 13 shows how long the row really took, measured: here the hold
    // lasts 120 ms although the row asks for 300.
    void the_end_time_shows_the_measured_duration()
    {
        // Any positive wait really sleeps 120 ms, whatever was asked for, so the measured time and
        // the requested time can be told apart.
        w->set_wait_handler([](double ms) {
            if (ms > 0)
                QThread::msleep(120);
            QCoreApplication::processEvents();
        });
        fill_row(0, 1500, QStringLiteral("300"), true);
        fill_row(1, 1200, QStringLiteral("0"), true);
        set_order_move(false);
        w->ui->pushButton_run_action->click();

        auto seconds_of = [&](int row) {
            const QStringList parts = t->item(row, 13)->text().split(QLatin1Char(' '));
            // A cell without exactly two parts gives -1, which fails the lower bounds below.
            return parts.size() == 2 ? parts[1].toDouble() : -1.0;
        };
        // The upper bound of 0.25 s leaves room for a slow machine but stays under the 0.3 s the
        // row asks for, so writing the requested delay into the cell would fail.
        QVERIFY2(seconds_of(0) >= 0.12 && seconds_of(0) < 0.25, qPrintable(t->item(0, 13)->text()));
        QVERIFY2(seconds_of(1) >= 0 && seconds_of(1) < 0.05, qPrintable(t->item(1, 13)->text()));
    }

    // The table shortened under a playback (a waypoint file loaded during a
    // row's hold): the rows read at the start play on, and no time is
    // written for rows the table no longer has.
    void a_table_shortened_during_playback()
    {
        int waits = 0;
        // The first wait is row 0's hold; cutting the table to one row there removes rows 1 and 2
        // before they are played.
        w->set_wait_handler([&](double) {
            if (++waits == 1)
                t->setRowCount(1);
            QCoreApplication::processEvents();
        });
        fill_row(0, 1500, QStringLiteral("10"), true);
        fill_row(1, 1200, QStringLiteral("10"), true);
        fill_row(2, 900, QStringLiteral("10"), true);
        set_order_move(false);
        w->ui->pushButton_run_action->click();

        // One wait per row read at the start, although two of the rows no longer exist in the
        // table.
        QCOMPARE(waits, 3);
        QCOMPARE(t->rowCount(), 1);
        QVERIFY(t->item(0, 13) != nullptr);
        QCOMPARE(distinct_in_order(payloads_with_id(goal_frame_id, 24)),
                 (QList<QByteArray>{uniform_payload(1500), uniform_payload(1200), uniform_payload(900)}));
    }

    void ten_rows_three_cycles()
    {
        QStringList label_during;
        // Called once per row, so the label and the locked controls are sampled in every row of
        // every cycle. A failed QVERIFY in here leaves only the lambda; the playback goes on and
        // the test is still marked as failed.
        w->set_wait_handler([&](double) {
            label_during << w->ui->label_table_circle_num->text();
            QVERIFY(!w->ui->pushButton_run_action->isEnabled());
            QVERIFY(!sliders_enabled());
            QCoreApplication::processEvents();
        });
        QList<QByteArray> expected;
        // Goals run from 400 to 1300, above the 351 that uniform_payload() needs. Neighbours
        // differ, also from the last row back to the first, so folding repeats loses no row.
        for (int r = 0; r < 10; ++r)
            fill_row(r, 400 + 100 * r);
        for (int pass = 0; pass < 3; ++pass)
            for (int r = 0; r < 10; ++r)
                expected << uniform_payload(400 + 100 * r);
        set_order_move(true, QStringLiteral("3"));
        w->ui->pushButton_run_action->click();

        // Ten rows times three cycles. Entry 10 is the first wait of the second cycle, where one
        // finished cycle is shown, and entry 20 the first of the third.
        QCOMPARE(label_during.size(), 30);
        QCOMPARE(label_during[10], u("已循环次数：1次"));
        QCOMPARE(label_during[20], u("已循环次数：2次"));
        QCOMPARE(w->ui->label_table_circle_num->text(), u("已循环次数：3次"));
        QCOMPARE(distinct_in_order(payloads_with_id(goal_frame_id, 24)), expected);
        // The counter is back at zero for the next run, while the label keeps showing the final
        // count.
        QCOMPARE(w->action_cycle_count, 0);
        QVERIFY(w->ui->pushButton_run_action->isEnabled());
        QVERIFY(w->ui->pushButton_handpose->isEnabled());
        QVERIFY(sliders_enabled());
    }

    // The count read after a pass below the passes made ends the run.
    void lowering_the_count_ends_the_cycles()
    {
        int calls = 0;
        // With two rows, the third call is the first row of the second cycle. Lowering the count
        // there does not cut the cycle short.
        w->set_wait_handler([&](double) {
            if (++calls == 3)
                w->ui->lineEdit_circle_num->setText(QStringLiteral("1"));
            if (calls > 20)
                w->scram_stop_flag = true; // a run that does not end: stop it and fail below
            QCoreApplication::processEvents();
        });
        fill_row(0, 1500);
        fill_row(1, 1200);
        set_order_move(true, QStringLiteral("3"));
        w->ui->pushButton_run_action->click();
        // The second cycle is completed with call 4, then 2 cycles made against a count of 1 ends
        // the run; the original count of 3 would have given 6 calls.
        QCOMPARE(calls, 4);
        QCOMPARE(w->ui->label_table_circle_num->text(), u("已循环次数：2次"));
        QVERIFY(w->ui->pushButton_run_action->isEnabled());
        QVERIFY(sliders_enabled());
    }

    void estop_during_a_delay_ends_the_playback()
    {
        QList<double> waits;
        bool inside = false;
        // The e-stop is clicked from inside row 0's hold. Handling that click waits as well and so
        // re-enters this handler; the guard keeps it from clicking again.
        w->set_wait_handler([&](double ms) {
            waits << ms;
            if (!inside && waits.size() == 1) {
                inside = true;
                w->ui->pushButton_scram_stop->click(); // its own wait comes back here
                inside = false;
            }
            QCoreApplication::processEvents();
        });
        QSignalSpy started(w, &Velk_ui_mainwindow::startFingerSignal);
        fill_row(0, 1500, QStringLiteral("5000"), true);
        fill_row(1, 1200, QStringLiteral("5000"), true);
        fill_row(2, 900, QStringLiteral("5000"), true);
        set_order_move(false);
        w->ui->pushButton_run_action->click();

        QCOMPARE(waits.first(), 5000.0);
        // The other recorded waits belong to the e-stop. A second 5000 would mean that row 1 had
        // started its hold.
        QCOMPARE(waits.count(5000.0), 1);
        // A row whose hold was cut short gets no end time.
        QCOMPARE(t->item(0, 13), static_cast<QTableWidgetItem*>(nullptr));
        const QList<QByteArray> sent = payloads_with_id(goal_frame_id, 24);
        QVERIFY(!sent.contains(uniform_payload(1200)));
        QVERIFY(!sent.contains(uniform_payload(900)));
        // Only the first row went to the timed goal sender, which is stopped now.
        QCOMPARE(started.size(), 1);
        // Frames sent up to here may include resends of row 0. The pause that follows gives a
        // sender that is still running time to add more, so an unchanged count shows that it has
        // stopped.
        const int after_run = sent.size();
        QTest::qWait(150);
        QCOMPARE(payloads_with_id(goal_frame_id, 24).size(), after_run);
        QVERIFY(w->scram_stop_flag);
    }

    // With the stop flag already set, the click only signals the timed sender to stop: no frame,
    // no start signal and no message box.
    void stopped_before_the_click_plays_nothing()
    {
        RecordedWaits waits(w);
        QSignalSpy stopped(w, &Velk_ui_mainwindow::stopFingerSignal);
        QSignalSpy started(w, &Velk_ui_mainwindow::startFingerSignal);
        w->scram_stop_flag = true;
        fill_row(0, 1500);
        t->setCurrentCell(0, 0);
        w->ui->pushButton_run_action->click();
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(started.size(), 0);
        QVERIFY(hcanbus_sim::sent_frames().empty());
        QVERIFY(boxes->boxes.isEmpty());
    }

    // Motor N reads column N - 1 of the row and sends to an id with N in its top byte, so motor 3
    // takes column 2 and id 0x03130181.
    void single_motor_current_row()
    {
        RecordedWaits waits(w);
        QSignalSpy started(w, &Velk_ui_mainwindow::startFingerSignal);
        w->ui->checkBox_single_motor_model->click();
        w->ui->checkBox_motor_3->setChecked(true);
        t->setItem(0, 2, new QTableWidgetItem(QStringLiteral("500")));
        t->setCurrentCell(0, 2);
        w->ui->pushButton_run_action->click();

        // The goal is 8 bytes, low byte first: 500 is 0x01F4, sent as F4 01 and six zero bytes.
        const QList<QByteArray> sent = payloads_with_id(0x03130181, 8);
        QCOMPARE(sent, QList<QByteArray>{QByteArray::fromHex("F401000000000000")});
        QCOMPARE(w->motor_goal_position[2], 500);
        QCOMPARE(w->ui->verticalSlider_thumb_tip_motor_3->value(), 500);
        // Unlike a joint row, a single motor's goal is not handed to the timed sender.
        QCOMPARE(started.size(), 0);

        // Out of range: the box, nothing sent, the run button enabled.
        hcanbus_sim::clear_sent_frames();
        t->item(0, 2)->setText(QStringLiteral("2100"));
        w->ui->pushButton_run_action->setEnabled(false);
        w->on_pushButton_run_action_clicked();
        QCOMPARE(boxes->count_with_text(u("有单元格数据不在正确范围")), 1);
        QVERIFY(w->ui->pushButton_run_action->isEnabled());
        QVERIFY(payloads_with_id(0x03130181, 8).isEmpty());
        // The refused 2100 leaves the stored goal at the last value that was sent.
        QCOMPARE(w->motor_goal_position[2], 500);
    }

    void single_motor_column_in_order()
    {
        RecordedWaits waits(w);
        w->ui->checkBox_single_motor_model->click();
        w->ui->checkBox_motor_2->setChecked(true);
        const int values[3] = {100, 200, 300};
        for (int r = 0; r < 3; ++r)
            t->setItem(r, 1, new QTableWidgetItem(QString::number(values[r])));
        // Only the middle row has its own delay; rows 0 and 2 use the default of 1000 ms, which
        // gives the count of two below.
        t->setItem(1, 14, new QTableWidgetItem(QStringLiteral("250")));
        set_order_move(false);
        w->ui->pushButton_run_action->click();

        QCOMPARE(payloads_with_id(0x02130181, 8),
                 (QList<QByteArray>{QByteArray::fromHex("6400000000000000"), QByteArray::fromHex("C800000000000000"),
                                    QByteArray::fromHex("2C01000000000000")}));
        // The list is searched rather than compared as a whole, because the short waits before the
        // motor's goal frames are recorded too.
        QVERIFY(waits.waits.contains(250.0));
        QCOMPARE(waits.waits.count(1000.0), 2);
        QCOMPARE(w->motor_goal_position[1], 300);
        QVERIFY(w->ui->pushButton_run_action->isEnabled());
        QVERIFY(sliders_enabled());
        QVERIFY(boxes->boxes.isEmpty());
    }

    // The e-stop clicked in the short wait before a motor's goal frame: the
    // frame stays back.
    void an_e_stop_before_a_motor_goal_holds_it_back()
    {
        fill_row(0, 1500);
        fill_row(1, 1200);
        w->ui->checkBox_single_motor_model->click();
        w->ui->checkBox_motor_3->setChecked(true);
        w->ui->checkBox_order_move->click();
        bool stopped = false;
        size_t sent_before_stop = 0;
        // A wait of exactly 2 ms marks the pause just before a goal frame. The flag is set ahead
        // of the click, so waits made by the e-stop itself do not click it again.
        w->set_wait_handler([&](double ms) {
            if (!stopped && ms == 2.0) {
                stopped = true;
                // Remembers where the record stood before the stop; only frames from this index on
                // are checked.
                sent_before_stop = hcanbus_sim::sent_frames().size();
                w->ui->pushButton_scram_stop->click();
            }
            QCoreApplication::processEvents();
        });
        w->ui->pushButton_run_action->click();
        QVERIFY(stopped);
        const auto sent = hcanbus_sim::sent_frames();
        // Masking off the top byte removes the motor number, so 0x03130181 and 0x00130181 both
        // match. Other frames, such as those of the stop itself, are allowed.
        for (size_t i = sent_before_stop; i < sent.size(); ++i)
            QVERIFY2((sent[i].frame.id & 0x00FFFFFFu) != goal_frame_id, // a joint or a motor goal
                     qPrintable(QString::number(sent[i].frame.id, 16)));
    }

    // A disconnect during a single-motor order move: its end gives the run
    // button and the sliders back only on a live link.
    void single_motor_order_move_after_a_disconnect()
    {
        bool disconnected = false;
        // Disconnects in the first wait, with the run still in progress. The flag is set first so
        // that waits made by the disconnect do not start another one.
        w->set_wait_handler([&](double) {
            if (!disconnected) {
                disconnected = true;
                w->ui->pushButton_disconnect->click();
            }
            QCoreApplication::processEvents();
        });
        w->ui->checkBox_single_motor_model->click();
        w->ui->checkBox_motor_2->setChecked(true);
        for (int r = 0; r < 3; ++r)
            t->setItem(r, 1, new QTableWidgetItem(QString::number(100 * (r + 1))));
        set_order_move(false);
        w->ui->pushButton_run_action->click();

        QVERIFY(disconnected);
        QVERIFY(!w->ui->pushButton_run_action->isEnabled());
        QVERIFY(!sliders_enabled());
    }

    // The cycle box unticked during a playback in cycles: the pose button,
    // which the box held off, stays off while the table plays and comes
    // back at the playback's end.
    void the_cycle_box_unticked_during_a_playback_data()
    {
        QTest::addColumn<bool>("single_motor");
        QTest::newRow("joint goals") << false;
        QTest::newRow("single motor") << true;
    }

    void the_cycle_box_unticked_during_a_playback()
    {
        QFETCH(bool, single_motor);
        fill_row(0, 1500);
        fill_row(1, 1200);
        if (single_motor) {
            w->ui->checkBox_single_motor_model->click();
            w->ui->checkBox_motor_1->setChecked(true);
        }
        set_order_move(true, QStringLiteral("3"));
        QVERIFY(!w->ui->pushButton_handpose->isEnabled());
        int n = 0;
        // Starts as true, so the test fails if the handler never gets to sample the button.
        bool pose_button_during = true;
        w->set_wait_handler([&](double) {
            // The second wait lies inside the run, so the box is unticked while the table is
            // playing.
            if (++n == 2) {
                w->ui->checkBox_circle->click();
                pose_button_during = w->ui->pushButton_handpose->isEnabled();
            }
            QCoreApplication::processEvents();
        });
        w->ui->pushButton_run_action->click();
        QVERIFY(n >= 2);
        QVERIFY(!w->ui->checkBox_circle->isChecked());
        QVERIFY(!pose_button_during);
        QVERIFY(w->ui->pushButton_handpose->isEnabled());
        QVERIFY(w->ui->pushButton_run_action->isEnabled());
    }

    void check_box_dependencies()
    {
        // The boxes form a chain: the order box enables the cycle box, and the cycle box enables
        // the count field and locks the pose controls, so table cycles and pose cycles cannot be
        // started together.
        QVERIFY(!w->ui->checkBox_circle->isEnabled());
        w->ui->checkBox_order_move->click();
        QVERIFY(w->ui->checkBox_circle->isEnabled());
        w->ui->checkBox_circle->click();
        QVERIFY(w->ui->lineEdit_circle_num->isEnabled());
        QVERIFY(!w->ui->pushButton_handpose->isEnabled());
        QVERIFY(!w->ui->checkBox_handpose_circle->isEnabled());
        // Unticking the order box undoes the chain below it: the cycle box is cleared as well as
        // disabled, and the count goes back to 0.
        w->ui->checkBox_order_move->click();
        QVERIFY(!w->ui->checkBox_circle->isEnabled());
        QVERIFY(!w->ui->checkBox_circle->isChecked());
        QVERIFY(!w->ui->lineEdit_circle_num->isEnabled());
        QCOMPARE(w->ui->lineEdit_circle_num->text(), QStringLiteral("0"));
        QVERIFY(!w->ui->pushButton_handpose->isEnabled());
        QVERIFY(!w->ui->checkBox_handpose_circle->isEnabled());
    }
};

QTEST_MAIN(TestActionPlayback)
#include "test_action_playback.moc"
