// The action table's readers: the number test, the four readers' values and
// notes on small tables, and the boxes the window shows for them.
#include <QtTest>

#include <QTableWidget>

#include <optional>

#include "motion/action_table_readers.h"
#include "motion/playback_plan.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

// Rows of cells; "~" stands for a cell without an item.
class Grid : public ActionCells
{
public:
    // Each row starts as 15 cells without items, so has_item() is false all over a new Grid. The
    // row count is free, which lets tests use tables of two to four rows as well as the window's
    // ten.
    explicit Grid(int rows) : cells(rows, QVector<std::optional<QString>>(15)) {}
    Grid& row(int r, const QStringList& texts)
    {
        for (int c = 0; c < texts.size(); ++c)
            cells[r][c] = texts[c] == QLatin1String("~") ? std::nullopt : std::optional<QString>(texts[c]);
        return *this;
    }
    // The cell gets an item even when the text is empty. That differs from a cell never written,
    // and the readers must tell the two apart.
    Grid& cell(int r, int c, const QString& text)
    {
        cells[r][c] = text;
        return *this;
    }
    // Fills columns 0 to 11 only. Columns 12 to 14 stay without items, so each test that calls
    // such a row complete also checks that those three are not needed.
    Grid& full(int r, const QString& text = QStringLiteral("100"))
    {
        for (int c = 0; c < 12; ++c)
            cells[r][c] = text;
        return *this;
    }
    int row_count() const override { return cells.size(); }
    // The bounds come first, so row -1, or row 5 of a two-row grid, answers false and never
    // indexes the vector.
    bool has_item(int r, int c) const override
    {
        return r >= 0 && r < cells.size() && c >= 0 && c < 15 && cells[r][c].has_value();
    }
    // A missing item and an empty one both read as an empty string; only has_item() separates
    // them.
    QString text(int r, int c) const override { return has_item(r, c) ? *cells[r][c] : QString(); }

    // Public so that a test can reset() a cell back to having no item, which none of the chained
    // setters here does.
    QVector<QVector<std::optional<QString>>> cells;
};

QVector<int> repeat(int value, int n)
{
    return QVector<int>(n, value);
}

} // namespace

class TestActionReaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { register_meta_types(); }

    // Qt Test runs number_test() once for each row added here, pairing the two by the _data
    // suffix. In the refused rows the 0 is a filler that is never compared.
    void number_test_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("blank") << " " << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("trailing letters") << "12a" << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("hex") << "0x10" << false << 0;
        QTest::newRow("negative") << "-5" << true << -5;
        QTest::newRow("plus sign") << "+5" << true << 5;
        QTest::newRow("trailing blank") << "12 " << true << 12;
        // Range is no concern of the number test: 2500 passes here, and limits are checked apart
        // by first_out_of_range().
        QTest::newRow("above range") << "2500" << true << 2500;
    }
    void number_test()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // No row expects -777, so an accepted text whose number was never stored fails the
        // comparison below.
        int got = -777;
        QCOMPARE(read_cell_number(text, &got), ok);
        if (ok)
            QCOMPARE(got, value);
    }

    void all_rows_read_only_complete_top_rows()
    {
        Grid three(10);
        three.full(0, "1").full(1, "2").full(2, "3");
        ReaderResult r = read_goal_rows(three);
        // Three rows of twelve give 36 values, row after row, so the values from index 24 on are
        // the third row's.
        QCOMPARE(r.values.size(), 36);
        QCOMPARE(r.values.mid(24), repeat(3, 12));
        QVERIFY(r.notes.isEmpty());

        // Row 1 empty above two complete rows: two rows to read, row 1 first.
        Grid gap(10);
        gap.full(1).full(2);
        r = read_goal_rows(gap);
        QVERIFY(r.values.isEmpty());
        QCOMPARE(r.notes.size(), 1);
        QCOMPARE(r.notes[0].kind, ReaderNote::empty_cell);
        // Notes count rows from 1, as the table's labels do: index 0 is told as row 1.
        QCOMPARE(r.notes[0].row, 1);

        // Ten complete rows but row 5 lacks five cells.
        Grid holes(10);
        for (int i = 0; i < 10; ++i)
            holes.full(i);
        // Index 4 keeps seven of its twelve cells, so it is neither complete nor bare. The four
        // complete rows above it are not returned on their own; one hole voids the whole result.
        for (int c = 0; c < 5; ++c)
            holes.cells[4][c].reset();
        r = read_goal_rows(holes);
        QVERIFY(r.values.isEmpty());
        QCOMPARE(r.notes[0].row, 5);

        // Nothing in the goal columns: nothing, and nothing to tell.
        Grid empty(10);
        // Column 14 lies outside the goal columns, so its text does not turn row 1 into a row that
        // has to be read.
        empty.cell(0, 14, "500");
        r = read_goal_rows(empty);
        QVERIFY(r.values.isEmpty());
        QVERIFY(r.notes.isEmpty());

        // A blank is not empty: it fails the number test.
        Grid blank(3);
        blank.full(0).cell(0, 7, " ");
        r = read_goal_rows(blank);
        QCOMPARE(r.notes.size(), 1);
        QCOMPARE(r.notes[0].kind, ReaderNote::not_a_number);
    }

    void current_row_reader()
    {
        Grid g(4);
        g.full(1, "1500");
        QCOMPARE(read_goal_row(g, 1).values, repeat(1500, 12));
        // A QTableWidget without a current cell reports row -1. The reader must answer that with
        // an empty-cell note rather than with values.
        const ReaderResult none = read_goal_row(g, -1);
        QVERIFY(none.values.isEmpty());
        QCOMPARE(none.notes[0].kind, ReaderNote::empty_cell);
        // One bad cell is enough to refuse the row, here in column 11, the last that counts.
        g.cell(1, 11, "x");
        QCOMPARE(read_goal_row(g, 1).notes[0].kind, ReaderNote::not_a_number);
        // The delay and time columns do not count.
        Grid d(2);
        d.full(0);
        QVERIFY(!goal_row_has_empty_cell(d, 0));
        // A row beyond the grid counts as one with empty cells, so callers need no range check of
        // their own.
        QVERIFY(goal_row_has_empty_cell(d, 5));
    }

    // Unlike the goal readers, this one returns twelve values even when cells fail, with -1 in
    // each place that gives no number. Its notes therefore come along with usable values instead
    // of replacing them.
    void single_motor_row_reader()
    {
        // The braces set all twelve flags to false; index 0 stands for motor 1 and column 0.
        std::array<bool, 12> motor1{};
        motor1[0] = true;
        Grid g(2);
        g.cell(0, 0, "500");
        ReaderResult r = read_motor_row(g, 0, motor1);
        QVector<int> expected = repeat(-1, 12);
        expected[0] = 500;
        QCOMPARE(r.values, expected);
        QVERIFY(r.notes.isEmpty());

        // An empty item in an unchecked column is still told, once.
        g.cell(0, 2, "");
        r = read_motor_row(g, 0, motor1);
        QCOMPARE(r.values, expected);
        QCOMPARE(r.notes.size(), 1);
        QCOMPARE(r.notes[0].kind, ReaderNote::not_a_number);

        // One note per failing cell.
        g.cell(0, 3, "a").cell(0, 4, "b");
        // The grid keeps its earlier cells, so the three notes are the empty item in column 2 plus
        // "a" and "b".
        QCOMPARE(read_motor_row(g, 0, motor1).notes.size(), 3);

        // The checked motor's cell empty: all -1 and nothing told.
        std::array<bool, 12> motor2{};
        // Column 1 has no item, while columns 2 to 4 still hold the three failing cells. That no
        // note comes back shows that a missing cell for the checked motor outweighs the number
        // test on the other columns.
        motor2[1] = true;
        r = read_motor_row(g, 0, motor2);
        QCOMPARE(r.values, repeat(-1, 12));
        QVERIFY(r.notes.isEmpty());
        QCOMPARE(read_motor_row(g, -1, motor1).values, repeat(-1, 12));
    }

    // The kind travels as an int so that -1 can mean no note. Rows are counted from 1, as in the
    // notes.
    void column_reader_data()
    {
        QTest::addColumn<QStringList>("column"); // rows 1..; "~" no item
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<int>("note");           // -1 none, else ReaderNote::Kind
        QTest::addColumn<int>("row");
        QTest::newRow("run of three") << QStringList{"100", "200", "300", "~", "~"}
                                      << QVector<int>{100, 200, 300} << -1 << 0;
        // Text in row 5 below the missing row 4 makes this a gap. Without it the column would
        // simply end at row 3, as in the case above.
        QTest::newRow("gap") << QStringList{"100", "200", "300", "~", "400"} << QVector<int>{}
                             << int(ReaderNote::row_missing) << 4;
        QTest::newRow("no first row") << QStringList{"~", "200"} << QVector<int>{} << int(ReaderNote::row_missing) << 1;
        QTest::newRow("empty item") << QStringList{"100", "", "300"} << QVector<int>{} << int(ReaderNote::row_empty)
                                    << 2;
        // An empty item below the end holds no data, so row 4 is not a gap and the first three
        // values stand.
        QTest::newRow("empty item after the end") << QStringList{"100", "200", "300", "~", ""}
                                                  << QVector<int>{100, 200, 300} << -1 << 0;
        QTest::newRow("not a number") << QStringList{"100", "x"} << QVector<int>{} << int(ReaderNote::not_a_number)
                                      << 2;
        // The run reaches the table's last row, so no missing cell is there to end it.
        QTest::newRow("all ten") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
                                 << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << -1 << 0;
    }
    void column_reader()
    {
        QFETCH(QStringList, column);
        QFETCH(QVector<int>, values);
        QFETCH(int, note);
        QFETCH(int, row);
        Grid g(10);
        // "~" is skipped, not stored, which leaves the cell without an item; storing an empty text
        // instead would test another case.
        for (int i = 0; i < column.size(); ++i)
            if (column[i] != QLatin1String("~"))
                g.cell(i, 3, column[i]);
        const ReaderResult r = read_goal_column(g, 3);
        QCOMPARE(r.values, values);
        if (note < 0) {
            QVERIFY(r.notes.isEmpty());
        } else {
            QCOMPARE(r.notes.size(), 1);
            QCOMPARE(int(r.notes[0].kind), note);
            QCOMPARE(r.notes[0].row, row);
        }
    }

    void playback_rules()
    {
        // A missing or empty delay means 1000 ms, but text that is no number means 0. A negative
        // number passes unchanged, so callers cannot count on a delay of zero or more.
        QCOMPARE(row_delay_ms(false, QString()), 1000);
        QCOMPARE(row_delay_ms(true, QString()), 1000);
        QCOMPARE(row_delay_ms(true, QStringLiteral("500")), 500);
        QCOMPARE(row_delay_ms(true, QStringLiteral("x")), 0);
        QCOMPARE(row_delay_ms(true, QStringLiteral("-20")), -20);
        // The result is an index, with -1 for none. Both limits are allowed, and in the second
        // list 2001 at index 1 is found before -1 at index 2.
        QCOMPARE(first_out_of_range({0, 2000, 1000}, 0, 2000), -1);
        QCOMPARE(first_out_of_range({0, 2001, -1}, 0, 2000), 1);
        QCOMPARE(start_time_text(QTime(14, 3, 7, 512)), QStringLiteral("14:03:07.512"));
        // A row that ran across midnight shows its own length.
        QCOMPARE(end_time_text(QTime(0, 0, 0, 500), 1003), QStringLiteral("00:00:00.500 1.003"));
        QCOMPARE(end_time_text(QTime(9, 0, 0, 15), 15), QStringLiteral("09:00:00.015 0.015"));
        // The seconds drop trailing zeros, so 2000 ms shows as "2", while the clock part keeps its
        // three digits.
        QCOMPARE(end_time_text(QTime(9, 0, 2, 0), 2000), QStringLiteral("09:00:02.000 2"));
        QCOMPARE(cycle_count_of(QString()), 0);
        QCOMPARE(cycle_count_of(QStringLiteral("3")), 3);
        // A count lowered below the passes made ends the run.
        QVERIFY(cycles_done(2, 2));
        QVERIFY(cycles_done(2, 1));
        QVERIFY(!cycles_done(1, 3));
    }

    // The window shows each note as the box it stands for.
    void window_boxes()
    {
        // The two helpers are declared before the window, so they are destroyed after it and
        // outlast anything it does while closing.
        NoSelfEnd no_end;
        RecordedBoxes boxes;
        boxes.install();
        Velk_ui_mainwindow w;
        QTableWidget* t = w.ui->tableWidget_action;
        // The table takes ownership of each item and deletes the one it replaces, so cells can be
        // overwritten freely.
        auto put = [t](int r, int c, const QString& s) { t->setItem(r, c, new QTableWidgetItem(s)); };

        for (int r = 0; r < 3; ++r)
            put(r, 0, QStringLiteral("100"));
        put(4, 0, QStringLiteral("500"));
        QVERIFY(w.read_action_column(0).isEmpty());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.boxes[0].title, QString::fromUtf8("错误"));
        QCOMPARE(boxes.boxes[0].text, QString::fromUtf8("第 4 行不存在！"));
        QCOMPARE(boxes.boxes[0].parent, static_cast<QWidget*>(&w));

        put(1, 1, QString());
        put(0, 1, QStringLiteral("1"));
        QVERIFY(w.read_action_column(1).isEmpty());
        // last() is needed because the box from the gap above is still in the list.
        QCOMPARE(boxes.boxes.last().title, QString::fromUtf8("无效值"));
        QCOMPARE(boxes.boxes.last().text, QString::fromUtf8("第 2 行数据为空！"));

        boxes.boxes.clear();
        // This takes the current cell away, leaving the window with row -1 to read.
        t->setCurrentCell(-1, -1);
        QVERIFY(w.get_action_table_current_row().isEmpty());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Info"));
        QCOMPARE(boxes.boxes[0].text, QString::fromUtf8("有单元格为空"));
        QCOMPARE(boxes.boxes[0].parent, static_cast<QWidget*>(nullptr));

        boxes.boxes.clear();
        for (int c = 0; c < 12; ++c)
            put(6, c, QStringLiteral("7"));
        // The blank replaces one of the twelve 7s. The cell still has an item with text, so the
        // box asks for a number and does not speak of an empty cell.
        put(6, 5, QStringLiteral(" "));
        t->setCurrentCell(6, 0);
        QVERIFY(w.get_action_table_current_row().isEmpty());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QString::fromUtf8("输入错误"));
        QCOMPARE(boxes.boxes[0].text, QString::fromUtf8("请输入数字！"));

        // Single-motor row: one box per failing cell.
        boxes.boxes.clear();
        // The current row is still index 6. Columns 5 and 8 fail although only motor 1 is checked,
        // hence two boxes and two -1 values beside the 7.
        w.ui->checkBox_motor_1->setChecked(true);
        put(6, 8, QStringLiteral("x"));
        const QVector<int> v = w.read_action_current_row();
        QCOMPARE(v.size(), 12);
        QCOMPARE(v[0], 7);
        QCOMPARE(v[5], -1);
        QCOMPARE(v[8], -1);
        QCOMPARE(boxes.count_with_text(QString::fromUtf8("请输入数字！")), 2);
        QVERIFY(w.row_has_empty_cell(t, 9));
        // The blank and the "x" in row 6 are wrong but not empty; row 9 above was never filled.
        QVERIFY(!w.row_has_empty_cell(t, 6));
    }
};

// The widgets in window_boxes() need the QApplication that this macro creates. The moc include has
// to follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestActionReaders)
#include "test_action_readers.moc"
