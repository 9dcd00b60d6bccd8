// Zero calibration: the calibration layout of the action table, the frames of
// the two buttons as the simulated hand receives them, refused values, and the
// reference rows of the context-menu entry.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

#include <chrono>
#include <vector>

#include "hcanbus_sim.h"
#include "link/last_goal_store.h"
#include "link/zero_calibration.h"
#include "slider_names.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

using hcanbus_sim::SentFrame;

namespace {

// Returns exactly count labels. A header position without an item gives an empty string, so a
// missing label shows up as a mismatch in the comparison.
QStringList header_labels(QTableWidget* table, Qt::Orientation orientation, int count)
{
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        const QTableWidgetItem* item = orientation == Qt::Horizontal ? table->horizontalHeaderItem(i)
                                                                     : table->verticalHeaderItem(i);
        labels << (item ? item->text() : QString());
    }
    return labels;
}

// Both lists hold 14 labels and end with the same two time columns. The tests append the delay
// label as the fifteenth, which is the same in either layout.
const QStringList motor_columns = {"1号电机", "2号电机", "3号电机", "4号电机", "5号电机",  "6号电机", "7号电机",
                                   "8号电机", "9号电机", "10号电机", "11号电机", "12号电机", "开始时间", "结束时间"};
const QStringList joint_columns = {"拇指根弯曲", "食指根弯曲", "中指根弯曲", "无名指根弯曲", "小拇指根弯曲",
                                   "拇指侧摆",   "食指侧摆",   "中指侧摆",   "拇指尖弯曲",   "食指尖弯曲",
                                   "中指尖弯曲", "拇指旋转",   "开始时间",   "结束时间"};

} // namespace

// Each test gets a freshly opened main window with the adapter open, and works it through its real
// widgets: tick the calibration box, fill row 2 of the action table, tick a motor, press a button.
// What the window sent is then read from the simulated adapter, and what it told the operator from
// the recorded message boxes.
class TestZeroCalibration : public WindowTest
{
    Q_OBJECT

    QTableWidget* table() { return w->ui->tableWidget_action; }
    // The box is found by its object name at run time, with n from 1 to 12. Renaming a box in the
    // form breaks this lookup without a compile error.
    QCheckBox* motor_box(int n) { return child<QCheckBox>(w, qPrintable(QStringLiteral("checkBox_motor_%1").arg(n))); }
    // The table takes ownership of the new item and deletes the one it replaces, so a cell can be
    // set repeatedly.
    void set_cell(int row, int column, const QString& text) { table()->setItem(row, column, new QTableWidgetItem(text)); }
    // click() does nothing on a disabled button, and both buttons are disabled until the
    // calibration box is ticked. A test must therefore tick that box first or the press has no
    // effect.
    void press(bool fist)
    {
        if (fist)
            w->ui->pushButton_zero_mark_stone->click();
        else
            w->ui->pushButton_zero_make_palm_expand->click();
    }

private slots:
    void initTestCase() { register_meta_types(); }

    void init()
    {
        QVERIFY(open_window(WindowFixture::adapter_open));
    }

    void cleanup()
    {
        close_window();
    }

    void a_press_sends_the_ticked_motors_value_ten_times_data()
    {
        QTest::addColumn<bool>("fist");
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<DWORD>("id");
        QTest::addColumn<QByteArray>("data");
        // The top byte of the id is the motor number, and the next byte is 0x30 for the open palm
        // and 0x31 for the fist. The data is the value as a little-endian 64-bit integer: -300 is
        // ...FED4, so the bytes are d4 fe and then ff for the sign.
        QTest::newRow("palm open, motor 3, -300") << false << 3 << "-300" << DWORD(0x03300181)
                                                  << QByteArray::fromHex("d4feffffffffffff");
        QTest::newRow("palm open, motor 3, -5") << false << 3 << "-5" << DWORD(0x03300181)
                                                << QByteArray::fromHex("fbffffffffffffff");
        QTest::newRow("fist, motor 1, 1500") << true << 1 << "1500" << DWORD(0x01310181)
                                             << QByteArray::fromHex("dc05000000000000");
        QTest::newRow("fist, motor 12, spaces around") << true << 12 << " 300 " << DWORD(0x0C310181)
                                                       << QByteArray::fromHex("2c01000000000000");
        // The smallest 32-bit value still goes out: 0x80000000 gives 00 00 00 80, and the sign
        // fills the upper four bytes with ff.
        QTest::newRow("palm open, motor 12, no range check") << false << 12 << "-2147483648" << DWORD(0x0C300181)
                                                             << QByteArray::fromHex("00000080ffffffff");
    }

    void a_press_sends_the_ticked_motors_value_ten_times()
    {
        QFETCH(bool, fist);
        QFETCH(int, motor);
        QFETCH(QString, text);
        QFETCH(DWORD, id);
        QFETCH(QByteArray, data);
        w->ui->checkBox_start_to_calibrate->click();
        // Row 2 holds the typed values, and motor n uses column n - 1.
        set_cell(2, motor - 1, text);
        // This is the next motor's column, wrapping at the end: motor 3 fills column 3, and motor
        // 12 fills column 0. If the press read the wrong column, 77 would turn up in the frames.
        set_cell(2, motor % 12, "77");     // another motor's value, not ticked
        motor_box(motor)->setChecked(true);
        // Created after the setup clicks, so only a stop caused by the press itself is counted.
        QSignalSpy stops(w, &Velk_ui_mainwindow::stopFingerSignal);

        press(fist);

        QCOMPARE(stops.count(), 1);
        // One press repeats the same frame ten times, so the loop expects identical id and data
        // throughout.
        const auto sent = hcanbus_sim::take_sent_frames();
        QCOMPARE(int(sent.size()), 10);
        for (size_t i = 0; i < sent.size(); ++i) {
            const CanFD_Msg& f = sent[i].frame;
            QCOMPARE(f.id, id);
            QCOMPARE(int(f.dlc), 8);
            QCOMPARE(int(f.frame_type), 12);
            QCOMPARE(int(f.extended), 1);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(f.data), 8), data);
            // 2 ms after one frame and 2 ms before the next.
            if (i > 0)
                QVERIFY(sent[i].time - sent[i - 1].time >= std::chrono::milliseconds(4));
        }
        QCOMPARE(boxes->boxes.size(), 0);
    }

    // An unreadable value must not set a zero point of 0: nothing goes out
    // and the operator is told.
    void a_value_that_is_not_a_whole_number_is_refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << "abc";
        QTest::newRow("number then letters") << "12a";
        QTest::newRow("decimal fraction") << "1.5";
        QTest::newRow("only spaces") << "   ";
        // This is 2^31, one more than the largest 32-bit signed value.
        QTest::newRow("beyond 32 bits") << "2147483648";
    }

    void a_value_that_is_not_a_whole_number_is_refused()
    {
        QFETCH(QString, text);
        w->ui->checkBox_start_to_calibrate->click();
        // Column 4 belongs to motor 5, the one ticked next.
        set_cell(2, 4, text);
        motor_box(5)->setChecked(true);
        press(false);
        // The refusal must come before the first of the ten frames, not after some have gone out.
        QVERIFY(hcanbus_sim::sent_frames().empty());
        QCOMPARE(boxes->boxes.size(), 1);
        const MessageBoxRequest& box = boxes->boxes.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("输入错误"));
        QVERIFY(!box.text.isEmpty());
        QCOMPARE(box.parent, static_cast<QWidget*>(w));
    }

    // Nothing to calibrate: only the timed resend stops, silently.
    void nothing_to_send_is_silent_data()
    {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("rows");
        // Motor 1 has a value of 100 here, but without its tick it must not be sent.
        QTest::newRow("no motor ticked") << 0 << 10;
        QTest::newRow("empty cell under the ticked motor") << 2 << 10;
        // Motor 1 is ticked and was given a value, but shrinking the table to two rows removes row
        // 2 along with it.
        QTest::newRow("table without a value row") << 1 << 2;
    }

    void nothing_to_send_is_silent()
    {
        QFETCH(int, ticked);
        QFETCH(int, rows);
        w->ui->checkBox_start_to_calibrate->click();
        set_cell(2, 0, "100");
        set_cell(2, 1, "");
        // Done after the cells are filled, because setRowCount deletes the items of the rows it
        // cuts off.
        table()->setRowCount(rows);
        if (ticked > 0)
            motor_box(ticked)->setChecked(true);
        QSignalSpy stops(w, &Velk_ui_mainwindow::stopFingerSignal);
        press(true);
        QCOMPARE(stops.count(), 1);
        QVERIFY(hcanbus_sim::sent_frames().empty());
        QCOMPARE(boxes->boxes.size(), 0);
    }

    void a_changed_device_id_reaches_the_frames()
    {
        // The list points at the window's own ids, so they change in place. Only the lowest four
        // bits are replaced, which turns 0x02300181 into 0x02300185 for motor 2.
        for (DWORD* id : w->id_pointer_list)
            *id = (*id & 0xFFFFFFF0u) | 5u;
        w->ui->checkBox_start_to_calibrate->click();
        set_cell(2, 1, "20");
        motor_box(2)->setChecked(true);
        press(false);
        const auto sent = hcanbus_sim::take_sent_frames();
        QCOMPARE(int(sent.size()), 10);
        QCOMPARE(sent.front().frame.id, DWORD(0x02300185));
    }

    void ticking_and_unticking_switches_the_layout()
    {
        QTableWidget* t = table();
        QCheckBox* calibrate = w->ui->checkBox_start_to_calibrate;
        QPushButton* open_button = w->ui->pushButton_zero_make_palm_expand;
        QPushButton* fist_button = w->ui->pushButton_zero_mark_stone;
        QVERIFY(!open_button->isEnabled() && !fist_button->isEnabled());
        QCOMPARE(header_labels(t, Qt::Horizontal, 15), joint_columns + QStringList{"设置延时时间单位ms"});

        calibrate->click();
        QCOMPARE(header_labels(t, Qt::Horizontal, 15), motor_columns + QStringList{"设置延时时间单位ms"});
        // Only the first three row labels change; the fourth keeps its number.
        QCOMPARE(header_labels(t, Qt::Vertical, 4), (QStringList{"目标位置", "实际位置", "输入标定值", "4"}));
        QVERIFY(open_button->isEnabled() && fist_button->isEnabled());
        QCOMPARE(t->rowCount(), 10);
        QCOMPARE(t->columnCount(), 15);

        set_cell(2, 3, "-42");
        // Leaving the layout rewrites the slider labels as joint name and number. Two numbers are
        // set directly in the last-goal variables and one through its slider; the untouched thumb
        // rotation must show 0.
        last_goal_thumb_root = 1234;
        last_goal_index_root_a = 321;
        w->ui->horizontalSlider_index_swing_motor_11->setValue(900);
        calibrate->click();
        QCOMPARE(header_labels(t, Qt::Horizontal, 15), joint_columns + QStringList{"设置延时时间单位ms"});
        QCOMPARE(header_labels(t, Qt::Vertical, 4), (QStringList{"1", "2", "3", "4"}));
        QVERIFY(!open_button->isEnabled() && !fist_button->isEnabled());
        QCOMPARE(t->item(2, 3)->text(), QStringLiteral("-42"));
        QCOMPARE(w->ui->label_thumb_root_slider->text(), QStringLiteral("拇指根弯曲：1234"));
        QCOMPARE(w->ui->label_index_root_slider->text(), QStringLiteral("食指根弯曲：321"));
        QCOMPARE(w->ui->label_index_swing_slider->text(), QStringLiteral("食指侧摆：900"));
        QCOMPARE(w->ui->label_thumb_rotation_slider->text(), QStringLiteral("拇指旋转：0"));

        // Typed values survive leaving and re-entering the layout.
        calibrate->click();
        QCOMPARE(t->item(2, 3)->text(), QStringLiteral("-42"));
    }

    // A table loaded from a short waypoint file has fewer row labels than the
    // three the layout replaces.
    void a_short_row_label_list_is_relabelled_as_far_as_it_goes()
    {
        table()->setRowCount(2);
        // The window keeps its own list of row labels beside the table's headers. Both are set
        // here to two entries, and both are checked after the switch, since indexing a third label
        // would run past the end.
        w->action_table_v_headers = QStringList{"1", "2"};
        table()->setVerticalHeaderLabels(w->action_table_v_headers);
        w->ui->checkBox_start_to_calibrate->click();
        QCOMPARE(w->action_table_v_headers, (QStringList{"目标位置", "实际位置"}));
        QCOMPARE(header_labels(table(), Qt::Vertical, 2), (QStringList{"目标位置", "实际位置"}));
        w->ui->checkBox_start_to_calibrate->click();
        QCOMPARE(w->action_table_v_headers, (QStringList{"1", "2"}));
    }

    void the_reference_rows_take_slider_numbers_and_reported_positions()
    {
        w->ui->checkBox_start_to_calibrate->click();
        for (int n = 1; n <= 12; ++n)
            child<QSlider>(w, slider_names[n - 1])->setValue(100 * n);
        // The -1 in the last place must reach the table unchanged.
        w->motor_actual_position = {5, 15, 25, 35, 45, 55, 65, 75, 85, 95, 105, -1};
        // A report that arrives during the 500 ms wait is what row 1 shows.
        QTimer::singleShot(50, w, [this] { w->motor_actual_position[0] = 7; });
        // Returns only after its wait, so the rows can be checked straight away. The timer above
        // can fire only because events are still processed during that wait.
        w->slotActionGet_real_value();
        for (int n = 1; n <= 12; ++n)
            QCOMPARE(table()->item(0, n - 1)->text(), QString::number(100 * n));
        QCOMPARE(table()->item(1, 0)->text(), QStringLiteral("7"));
        QCOMPARE(table()->item(1, 10)->text(), QStringLiteral("105"));
        QCOMPARE(table()->item(1, 11)->text(), QStringLiteral("-1"));
        // Neither moving the twelve sliders in this layout nor filling the rows may send anything
        // to the hand.
        QVERIFY(hcanbus_sim::sent_frames().empty());
    }

    void a_cell_is_empty_without_an_item_or_text()
    {
        QTableWidget t(3, 3);
        // A new table has no items, so this cell has none at all; the next case has an item whose
        // text is empty.
        QVERIFY(is_table_cell_empty(&t, 0, 0));
        t.setItem(0, 0, new QTableWidgetItem(QString()));
        QVERIFY(is_table_cell_empty(&t, 0, 0));
        t.setItem(0, 1, new QTableWidgetItem(QStringLiteral(" ")));
        // A space counts as content. That fits the refusal test, where a cell of spaces brings a
        // warning instead of being passed over silently.
        QVERIFY(!is_table_cell_empty(&t, 0, 1));
        // Row 5 lies outside the three rows; the answer is empty, as for a cell without an item.
        QVERIFY(is_table_cell_empty(&t, 5, 0));
    }
};

QTEST_MAIN(TestZeroCalibration)
#include "test_zero_calibration.moc"
