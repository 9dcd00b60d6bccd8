// The parameter-control tab: execute in position and speed mode, the retry
// while the library reports nothing sent, and the test button. Frames are
// read back from the simulated hand.
#include <QLoggingCategory>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <vector>

#include "hcanbus_sim.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

using hcanbus_sim::SentFrame;

namespace {

// `bytes` is chosen by the caller and not derived from the dlc: CAN FD length code 9 stands for 12
// bytes and code 12 for 24, so the two numbers differ above 8.
QByteArray data_of(const CanFD_Msg& frame, int bytes)
{
    return QByteArray(reinterpret_cast<const char*>(frame.data), bytes);
}

QByteArray repeated(const QByteArray& unit, int times)
{
    // Appends the unit `times` times; a count of zero gives an empty array.
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

// Signed and cut down to whole milliseconds: 11.9 ms counts as 11, so a `>= 12` check needs 12
// full milliseconds.
qint64 gap_ms(const SentFrame& a, const SentFrame& b)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(b.time - a.time).count();
}

// Keeps the send order, so one comparison covers the number of frames, their order and their ids.
// It comes before the cases index into `sent`, because a failed QCOMPARE leaves the case before a
// missing frame is read.
QList<DWORD> ids_of(const std::vector<SentFrame>& frames)
{
    QList<DWORD> ids;
    for (const SentFrame& f : frames)
        ids << f.frame.id;
    return ids;
}

const QByteArray position_mode_bytes(12, '\x00');
const QByteArray speed_mode_bytes(12, '\x02');

} // namespace

// The cases fill line edits, pick the mode, call the click slot directly and read the recorded
// frames once it has returned. The slot blocks through its own waits, so no polling is needed
// here.
class TestParameterTab : public WindowTest
{
    Q_OBJECT

    QLineEdit* position_edit(const char* row) { return child<QLineEdit>(w, (QByteArray("lineEdit_") + row + "_position").constData()); }
    // Finds the edit by its object name: "little_root" becomes "lineEdit_little_root_speed". The
    // names must match those in the form.
    QLineEdit* speed_edit(const char* row) { return child<QLineEdit>(w, (QByteArray("lineEdit_") + row + "_speed").constData()); }
    // Index 0 is position mode and index 1 is speed mode throughout these cases.
    void choose_mode(int index) { w->ui->comboBox_thumb_root->setCurrentIndex(index); }

private slots:
    void initTestCase()
    {
        register_meta_types();
        // The transmit results are debug lines of the tool's own category.
        QLoggingCategory::setFilterRules(QStringLiteral("velk.debug=true"));
    }

    void init()
    {
        QVERIFY(open_window(WindowFixture::adapter_open));
    }

    void cleanup()
    {
        // The count is read before the window closes and compared after it, because a failing
        // QCOMPARE returns at once and would otherwise skip the close.
        const int shown = boxes->boxes.size();
        close_window();
        QCOMPARE(shown, 0);
    }

    void position_mode_sends_mode_and_goal_per_filled_row()
    {
        position_edit("middle_root")->setText("500");     // row 3
        position_edit("index_swing")->setText("1500");    // row 7
        position_edit("thumb_rotation")->setText("0");    // row 12: 0 is a goal too
        speed_edit("thumb_root")->setText("100");         // ignored in position mode
        // Starts on the id that speed mode leaves behind, so the 0x00130181 checked below must
        // come from this execute.
        w->all_motor_control_id = 0x00130101;
        choose_mode(0);
        QSignalSpy stops(w, &Velk_ui_mainwindow::stopFingerSignal);

        w->on_pushButton_action_clicked();

        QCOMPARE(stops.count(), 1);
        QCOMPARE(w->all_motor_control_id, DWORD(0x00130181));
        const auto sent = hcanbus_sim::take_sent_frames();
        // One mode frame and one goal frame per filled row, in row order. The goal id carries the
        // row number in its top byte: row 3 gives 0x03130181, row 12 gives 0x0C130181.
        QCOMPARE(ids_of(sent), (QList<DWORD>{0x00100181, 0x03130181, 0x00100181, 0x07130181, 0x00100181,
                                             0x0C130181}));
        // Goals are little-endian: 500 is 0x01F4, sent as f4 01, and 1500 is 0x05DC, sent as dc
        // 05. The remaining bytes are zero.
        const QByteArray goals[3] = {QByteArray::fromHex("f401000000000000"),
                                     QByteArray::fromHex("dc05000000000000"), QByteArray(8, '\0')};
        for (int row = 0; row < 3; ++row) {
            // Pairs lie at 2 * row and 2 * row + 1, so the third filled row uses frames 4 and 5.
            const SentFrame& mode = sent[2 * row];
            const SentFrame& goal = sent[2 * row + 1];
            QCOMPARE(int(mode.frame.dlc), 9);
            QCOMPARE(data_of(mode.frame, 12), position_mode_bytes);
            QCOMPARE(int(goal.frame.dlc), 8);
            QCOMPARE(data_of(goal.frame, 8), goals[row]);
            for (const SentFrame* f : {&mode, &goal}) {
                QCOMPARE(int(f->frame.frame_type), 12);
                QCOMPARE(int(f->frame.extended), 1);
            }
            // 10 ms after the mode frame and 2 ms before the goal; 2 ms after
            // the goal and 10 ms before the next row's mode frame.
            QVERIFY2(gap_ms(mode, goal) >= 12, qPrintable(QString::number(gap_ms(mode, goal))));
            // The first mode frame has no goal frame before it to measure from.
            if (row > 0)
                QVERIFY(gap_ms(sent[2 * row - 1], mode) >= 12);
        }
    }

    // Two filled speed edits give two identical runs. Each run carries the whole speed column, not
    // just the row that caused it.
    void speed_mode_runs_once_per_filled_speed_edit()
    {
        speed_edit("thumb_root")->setText("100");         // row 1
        speed_edit("thumb_rotation")->setText("50");      // row 12
        position_edit("middle_root")->setText("500");     // ignored in speed mode
        choose_mode(1);
        // The frame type follows this field: the frames below must show 4, where the position case
        // finds 12.
        w->canfd_mode = 4;

        w->on_pushButton_action_clicked();

        QCOMPARE(w->all_motor_control_id, DWORD(0x00130101));
        const auto sent = hcanbus_sim::take_sent_frames();
        QCOMPARE(ids_of(sent), (QList<DWORD>{0x00100181, 0x00120181, 0x00120181, 0x00100181, 0x00120181,
                                             0x00120181}));
        // Twelve little-endian 16-bit speeds, 24 bytes: 100 for row 1 (64 00), 2000 for the ten
        // empty rows (d0 07) and 50 for row 12 (32 00).
        const QByteArray speeds = QByteArray::fromHex("6400") + repeated(QByteArray::fromHex("d007"), 10)
                                  + QByteArray::fromHex("3200");
        for (int run = 0; run < 2; ++run) {
            // A run is three frames, the mode frame and two speed sends, so the second run starts
            // at index 3.
            const SentFrame* f = &sent[3 * run];
            QCOMPARE(int(f[0].frame.dlc), 9);
            QCOMPARE(data_of(f[0].frame, 12), speed_mode_bytes);
            for (int i = 1; i <= 2; ++i) {
                QCOMPARE(int(f[i].frame.dlc), 12);
                QCOMPARE(data_of(f[i].frame, 24), speeds);
            }
            for (int i = 0; i <= 2; ++i)
                QCOMPARE(int(f[i].frame.frame_type), 4);
            QVERIFY(gap_ms(f[0], f[1]) >= 10);
            QVERIFY(gap_ms(f[1], f[2]) >= 10);
            // Index 3 * run - 1 is the last speed send of the run before, frame 2 when run is 1.
            if (run > 0)
                QVERIFY(gap_ms(sent[3 * run - 1], f[0]) >= 20);
        }
    }

    void an_empty_column_sends_nothing_but_sets_the_id_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<DWORD>("id");
        QTest::newRow("position") << 0 << DWORD(0x00130181);
        QTest::newRow("speed") << 1 << DWORD(0x00130101);
    }

    void an_empty_column_sends_nothing_but_sets_the_id()
    {
        QFETCH(int, mode);
        QFETCH(DWORD, id);
        // The other mode's column is filled and must not matter.
        position_edit("thumb_root")->setText(mode == 1 ? "10" : "");
        speed_edit("thumb_root")->setText(mode == 0 ? "10" : "");
        // Begins with the other mode's id, so a slot that left the field alone would fail the
        // check.
        w->all_motor_control_id = mode == 0 ? 0x00130101 : 0x00130181;
        choose_mode(mode);
        QSignalSpy stops(w, &Velk_ui_mainwindow::stopFingerSignal);
        w->on_pushButton_action_clicked();
        QCOMPARE(stops.count(), 1);
        QCOMPARE(w->all_motor_control_id, id);
        QVERIFY(hcanbus_sim::sent_frames().empty());
    }

    // The library's nothing-sent answer is retried up to 7 attempts for the
    // mode frames, the goal frame and the second speed send; the first speed
    // send gets one. `failures` transmits in a row fail from the start.
    void failed_transmits_are_tried_seven_times_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QList<DWORD>>("ids");
        // Row 1 is the only row filled, hence 0x01 in the top byte of the goal id.
        const DWORD mode_id = 0x00100181, goal_id = 0x01130181, speed_id = 0x00120181;
        QTest::newRow("position: mode frame on its 7th attempt") << 0 << 6 << QList<DWORD>{mode_id, goal_id};
        QTest::newRow("position: mode frame given up after 7") << 0 << 7 << QList<DWORD>{goal_id};
        // 13 failures are the 7 attempts of the mode frame and the first 6 of the goal frame; one
        // more leaves nothing sent.
        QTest::newRow("position: goal frame on its 7th attempt") << 0 << 13 << QList<DWORD>{goal_id};
        QTest::newRow("position: nothing goes out") << 0 << 14 << QList<DWORD>{};
        QTest::newRow("speed: mode frame on its 7th attempt") << 1 << 6 << QList<DWORD>{mode_id, speed_id, speed_id};
        QTest::newRow("speed: mode frame given up after 7") << 1 << 7 << QList<DWORD>{speed_id, speed_id};
        // 8 failures are 7 for the mode frame and 1 for the first speed send, so the second speed
        // send gets through at once.
        QTest::newRow("speed: first speed send has one attempt") << 1 << 8 << QList<DWORD>{speed_id};
        // 7 + 1 + 6 = 14 failures leave the second send its last attempt; the 15th failure takes
        // that too.
        QTest::newRow("speed: second send on its 7th attempt") << 1 << 14 << QList<DWORD>{speed_id};
        QTest::newRow("speed: nothing goes out") << 1 << 15 << QList<DWORD>{};
    }

    void failed_transmits_are_tried_seven_times()
    {
        QFETCH(int, mode);
        QFETCH(int, failures);
        QFETCH(QList<DWORD>, ids);
        position_edit("thumb_root")->setText("700");
        speed_edit("thumb_root")->setText("300");
        choose_mode(mode);
        // An ignored message is also a required one: QtTest fails the case if the line never
        // appears. These conditions therefore state when a zero result has to be logged.
        if (mode == 0 && failures == 14)
            QTest::ignoreMessage(QtDebugMsg, "position_ret 0");
        if (mode == 1 && failures >= 8)
            QTest::ignoreMessage(QtDebugMsg, "ret 0");
        // Armed last, right before the execute, so the count starts at the first mode frame.
        hcanbus_sim::fail_transmits(failures);
        w->on_pushButton_action_clicked();
        QCOMPARE(ids_of(hcanbus_sim::take_sent_frames()), ids);
    }

    // Switching the mode box while a speed run waits must not start a
    // position run after it.
    void the_mode_is_read_once_per_execute()
    {
        speed_edit("thumb_root")->setText("100");
        position_edit("middle_root")->setText("500");
        choose_mode(1);
        // A zero timer needs a running event loop, so it fires inside the waits of the execute
        // below and not before it.
        QTimer::singleShot(0, w, [this] { choose_mode(0); });
        w->on_pushButton_action_clicked();
        // Confirms that the switch did happen during the run; without it the remaining checks
        // would prove nothing.
        QCOMPARE(w->ui->comboBox_thumb_root->currentIndex(), 0);
        QCOMPARE(w->all_motor_control_id, DWORD(0x00130101));
        const auto sent = hcanbus_sim::take_sent_frames();
        QCOMPARE(ids_of(sent), (QList<DWORD>{0x00100181, 0x00120181, 0x00120181}));
        QCOMPARE(data_of(sent[0].frame, 12), speed_mode_bytes);
    }

    void test_button_sends_the_speed_column_once()
    {
        QSignalSpy stops(w, &Velk_ui_mainwindow::stopFingerSignal);
        w->on_pushButton_test_clicked();
        auto sent = hcanbus_sim::take_sent_frames();
        QCOMPARE(ids_of(sent), QList<DWORD>{0x00130181});
        QCOMPARE(int(sent[0].frame.dlc), 12);
        QCOMPARE(data_of(sent[0].frame, 24), repeated(QByteArray::fromHex("d007"), 12));
        // Unlike execute, the test button does not emit the stop signal.
        QCOMPARE(stops.count(), 0);

        // After a speed-mode execute the same press goes to the report form.
        choose_mode(1);
        // The speed column is still empty, so this execute changes the id to 0x00130101 without
        // sending a frame.
        w->on_pushButton_action_clicked();
        speed_edit("little_root")->setText("5");
        hcanbus_sim::clear_sent_frames();
        w->on_pushButton_test_clicked();
        sent = hcanbus_sim::take_sent_frames();
        QCOMPARE(ids_of(sent), QList<DWORD>{0x00130101});
        // Row 5 holds 5 (05 00), with four empty rows before it and seven after it at 2000 each.
        QCOMPARE(data_of(sent[0].frame, 24), repeated(QByteArray::fromHex("d007"), 4) + QByteArray::fromHex("0500")
                                                 + repeated(QByteArray::fromHex("d007"), 7));

        // One attempt only.
        hcanbus_sim::fail_transmits(1);
        // One failure is armed, so a second attempt would have succeeded and left a frame.
        w->on_pushButton_test_clicked();
        QVERIFY(hcanbus_sim::take_sent_frames().empty());
    }
};

QTEST_MAIN(TestParameterTab)
#include "test_parameter_tab.moc"
