// The monitoring views' logic without widgets: the data table's cells, the
// status vectors, the line chart's points and time window, the quantity
// boxes' presets and labels, the hover search and the error label text.
#include <QtTest/QtTest>

#include <QMap>
#include <QPair>

#include "monitor/chart_tooltip.h"
#include "monitor/data_table_cells.h"
#include "monitor/line_chart_boxes.h"
#include "monitor/line_chart_plan.h"
#include "monitor/motor_error_text.h"
#include "monitor/status_vectors.h"

namespace {
// Decodes the Chinese expected texts as UTF-8 whatever the system's local encoding is.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Element i holds 1000 + i, so a cell's value names the element it came from.
QVector<int> numbered(int size = 68)
{
    // 68 is the length of a full snapshot, so the values run from 1000 to 1067. A smaller size
    // stands for a snapshot whose later elements are absent.
    QVector<int> v(size);
    for (int i = 0; i < size; ++i)
        v[i] = 1000 + i;
    return v;
}

using CellMap = QMap<QPair<int, int>, int>;

// Turns the list of cells into a lookup by (row, column). Two writes to one cell collapse into one
// entry, the later value winning with a warning in the log, so the map's size is the number of
// distinct cells.
CellMap as_map(const QVector<DataTableCell>& cells)
{
    CellMap map;
    for (const DataTableCell& c : cells) {
        const auto key = qMakePair(c.row, c.column);
        if (map.contains(key))
            qWarning("cell (%d,%d) written twice", c.row, c.column);
        map[key] = c.value;
    }
    return map;
}

// Boxes are given by their numbers 1 to 12 and stored at 0 to 11. Whatever is not listed stays as
// a new LineSelection has it.
LineSelection select(std::initializer_list<int> boxes, std::initializer_list<LineQuantity> quantities)
{
    LineSelection s;
    for (int b : boxes)
        s.joint_boxes[b - 1] = true;
    for (LineQuantity q : quantities)
        s.quantity(q) = true;
    return s;
}

// Keyed by series number, so the size is the number of distinct series that got a point. The
// horizontal position is dropped and is not checked through this map.
QMap<int, double> as_map(const QVector<PlannedPoint>& points)
{
    QMap<int, double> map;
    for (const PlannedPoint& p : points)
        map.insert(p.series, p.y);
    return map;
}

// Builds a horizontal line with points at x = 0, 1, 2 and so on. The default 15 points end at x =
// 14, which the hover cases rely on for distances beyond the end; 0 gives a line without points.
HoverLine flat_line(const QString& name, double y, int points = 15)
{
    HoverLine line{name, {}};
    for (int i = 0; i < points; ++i)
        line.points.append(QPointF(i, y));
    return line;
}
}

// The cases pass values to free functions and check what comes back. They share no state, so they
// can run in any order or alone.
class TestMonitorLogic : public QObject
{
    Q_OBJECT

private slots:
    // ---- data table ----

    void every_snapshot_element_lands_in_its_cell()
    {
        // The expected cells below show two patterns. Each fingertip column takes four
        // neighbouring elements moved by one: column 0 has 49, 50, 51 in rows 4 to 6 and 48 in row
        // 7. Each group of twelve motor values fills two rows of six, so elements 36 to 41 are row
        // 8 and 42 to 47 are row 9.
        const CellMap cells = as_map(data_table_cells(numbered()));
        // (row, column) -> element, for the cells that show one element.
        const QList<QPair<QPair<int, int>, int>> singles = {
            {{0, 0}, 11}, {{1, 0}, 4},  {{2, 0}, 10}, {{3, 0}, 5}, {{2, 1}, 6}, {{2, 2}, 7}, {{0, 3}, 8},
            {{0, 4}, 9},  {{4, 0}, 49}, {{5, 0}, 50}, {{6, 0}, 51}, {{7, 0}, 48}, {{4, 4}, 65}, {{5, 4}, 66},
            {{6, 4}, 67}, {{7, 4}, 64}, {{4, 2}, 57}, {{7, 3}, 60}, {{8, 0}, 36}, {{8, 5}, 41}, {{9, 0}, 42},
            {{9, 5}, 47}, {{10, 0}, 12}, {{10, 5}, 17}, {{11, 0}, 18}, {{11, 5}, 23}, {{12, 0}, 24},
            {{12, 5}, 29}, {{13, 0}, 30}, {{13, 5}, 35}};
        // The fallback -99 lies outside 1000 to 1067, so a missing cell cannot pass for a right
        // one.
        for (const auto& s : singles)
            QCOMPARE(cells.value(s.first, -99), 1000 + s.second);
        // 8 single motors, 4 pair cells, 20 fingertip cells, 36 motor-row cells.
        QCOMPARE(cells.size(), 8 + 4 + 20 + 36);
        // The supplementary column is filled in rows 8..13 only.
        for (int row = 0; row < 8; ++row)
            QVERIFY(!cells.contains(qMakePair(row, 5)));
        for (int row = 8; row < 14; ++row)
            QVERIFY(cells.contains(qMakePair(row, 5)));
    }

    // QtTest finds this by the _data ending and runs pair_cells once per row. The root is the
    // larger of the two values. In the rows where the first is not larger, the swing is half of
    // it: 1200/2000 gives 600. In the rows with 2000 first and a smaller second, it is 2000 minus
    // half the second: 2000/600 gives 1700. For -1/-1 integer division turns the half into 0.
    void pair_cells_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("root");
        QTest::addColumn<int>("swing");
        QTest::newRow("2000/1000") << 2000 << 1000 << 2000 << 1500;
        QTest::newRow("1000/2000") << 1000 << 2000 << 2000 << 500;
        QTest::newRow("1200/1200") << 1200 << 1200 << 1200 << 600;
        QTest::newRow("no value yet") << -1 << -1 << -1 << 0;
        QTest::newRow("2000/600") << 2000 << 600 << 2000 << 1700;
        QTest::newRow("1200/2000") << 1200 << 2000 << 2000 << 600;
    }

    void pair_cells()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, root);
        QFETCH(int, swing);
        // The pairs sit side by side: finger 1 uses elements 0 and 1, finger 2 uses 2 and 3, and
        // each is shown in the column of its own number. Running both with the same values shows
        // that the two follow one rule.
        for (int finger = 1; finger <= 2; ++finger) {
            QVector<int> v = numbered();
            v[2 * (finger - 1)] = first;
            v[2 * (finger - 1) + 1] = second;
            const CellMap cells = as_map(data_table_cells(v));
            QCOMPARE(cells.value(qMakePair(0, finger)), root);
            QCOMPARE(cells.value(qMakePair(1, finger)), swing);
        }
    }

    void a_short_snapshot_writes_only_what_it_holds()
    {
        // With no elements there are no cells at all, rather than cells holding a filler.
        QCOMPARE(data_table_cells({}).size(), 0);
        const CellMap cells = as_map(data_table_cells(numbered(12)));
        // Twelve elements end at index 11, so the first cell can still be filled from the last of
        // them. The root beside it is the larger of 1000 and 1001. Cells (8, 0) and (4, 0) need
        // elements 36 and 49 and are therefore left out.
        QCOMPARE(cells.value(qMakePair(0, 0)), 1011);
        QCOMPARE(cells.value(qMakePair(0, 1)), 1001);
        QVERIFY(!cells.contains(qMakePair(8, 0)));
        QVERIFY(!cells.contains(qMakePair(4, 0)));
        // One element of a pair is not enough for its root or swing.
        QVERIFY(!as_map(data_table_cells(numbered(3))).contains(qMakePair(0, 2)));
    }

    void cell_text_is_a_plain_decimal()
    {
        // -1 is printed as a number, not as a blank or a dash, and 65535 gets no thousands
        // separator.
        QCOMPARE(data_table_cell_text(-1), QStringLiteral("-1"));
        QCOMPARE(data_table_cell_text(0), QStringLiteral("0"));
        QCOMPARE(data_table_cell_text(65535), QStringLiteral("65535"));
    }

    // ---- status vectors ----

    void status_vectors_keep_their_layout_when_a_store_vector_is_short()
    {
        const QVector<int> twelve = numbered(12);
        const QVector<int> quad = {1, 2, 3, 4};
        // Two values where four or twelve are expected. The places it cannot fill must become -1,
        // so that the groups after it keep their offsets.
        const QVector<int> short_one = {7, 8};
        QVector<int> errors[12];
        for (int i = 0; i < 12; ++i)
            errors[i] = {i};
        // Each error vector holds its own index, and this one is now empty. The errors start at 24
        // in the table vector, so the gap must show as -1 at 27 with 4 still following at 28.
        errors[3].clear();

        const QVector<int> bar = bar_result_values(short_one, twelve);
        QCOMPARE(bar.size(), 24);
        QCOMPARE(bar.mid(0, 3), (QVector<int>{7, 8, -1}));
        // The second group starts at 12 although the first supplied two values, which shows the
        // padding.
        QCOMPARE(bar[12], 1000);

        const QVector<int> table =
            read_data_values(twelve, short_one, errors, twelve, {quad, quad, short_one, quad, quad});
        QCOMPARE(table.size(), 68);
        QCOMPARE(table.mid(12, 3), (QVector<int>{7, 8, -1}));
        QCOMPARE(table.mid(24, 5), (QVector<int>{0, 1, 2, -1, 4}));
        // The five quads start at 48, four places each. The short one is third and covers 56 to
        // 59, and the last element, 67, is still the 4 of the fifth quad.
        QCOMPARE(table.mid(56, 4), (QVector<int>{7, 8, -1, -1}));
        QCOMPARE(table[67], 4);

        const QVector<int> line = line_result_values(twelve, short_one, twelve, twelve, {quad, quad, quad, quad, quad});
        QCOMPARE(line.size(), 68);
        QCOMPARE(line.mid(12, 3), (QVector<int>{7, 8, -1}));
        // In the line vector the third group begins at 24 and the quads at 48, the same offsets
        // that plan_line_points is tested with below.
        QCOMPARE(line[24], 1000);
        QCOMPARE(line[48], 1);
    }

    // ---- line chart points ----

    void each_box_and_quantity_feeds_its_series()
    {
        QVector<int> v = numbered();
        // Pairs where the root and swing are easy to tell apart.
        v[0] = 1000;
        // The first pair, 1000/2000, gives root 2000 and swing 500; the second, 2000/600, gives
        // root 2000 and swing 1700. They reappear below as boxes 2 and 7 and as boxes 3 and 8.
        v[1] = 2000;
        v[2] = 2000;
        v[3] = 600;
        const LineSelection all = select({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                         {LineQuantity::GoalPosition, LineQuantity::RealPosition,
                                          LineQuantity::Current, LineQuantity::Temperature,
                                          LineQuantity::NormalForce, LineQuantity::TangentialForce,
                                          LineQuantity::TangentialDirection});
        const QMap<int, double> points = as_map(plan_line_points(v, all));
        // Twelve boxes with four motor quantities give 48 series, and five fingers with three
        // force quantities give 15. A missing or an extra series changes the sum.
        QCOMPARE(points.size(), 48 + 15);
        // Goal, current and temperature of box N: elements 12, 24, 36 + (N-1).
        for (int box = 0; box < 12; ++box) {
            QCOMPARE(points.value(20 + box), 1012.0 + box);
            // Series and elements are not in the same order: current comes from elements 24 on but
            // goes to series 56 on, while temperature comes from 36 on and goes to 44 on.
            // Exchanging the two would still plot plausible curves, so both are checked for each
            // box.
            QCOMPARE(points.value(56 + box), 1024.0 + box);
            QCOMPARE(points.value(44 + box), 1036.0 + box);
        }
        // Actual position of boxes 1..12 (joint order) from the motor order.
        const double real[12] = {1011, 2000, 2000, 1008, 1009, 1004, 500, 1700, 1010, 1006, 1007, 1005};
        // Apart from the pairs, the values name their elements: box 1 takes element 11, box 4
        // element 8, box 6 element 4 and box 12 element 5.
        for (int box = 0; box < 12; ++box)
            QCOMPARE(points.value(32 + box), real[box]);
        // Fingertips: chart order little..thumb, each normal, tangential, direction.
        const int quad_of_chart_finger[5] = {64, 60, 56, 52, 48}; // little, ring, middle, index, thumb
        for (int f = 0; f < 5; ++f) {
            // The first element of each quad is passed over, so series 4f to 4f+2 take the second
            // to fourth. For the thumb, f = 4, series 16, 17 and 18 come from elements 49, 50 and
            // 51.
            QCOMPARE(points.value(4 * f + 0), 1000.0 + quad_of_chart_finger[f] + 1);
            QCOMPARE(points.value(4 * f + 1), 1000.0 + quad_of_chart_finger[f] + 2);
            QCOMPARE(points.value(4 * f + 2), 1000.0 + quad_of_chart_finger[f] + 3);
            // The fourth series of each finger exists in the numbering but gets no point, even
            // with all seven quantities selected.
            QVERIFY(!points.contains(4 * f + 3)); // proximity never
        }
    }

    void swing_and_root_of_the_pairs_data()
    {
        // The chart must follow the same pair rule as the data table: 1000/2000 swings to 500 and
        // 2000/1000 to 1500 in both. The result is a double here because it is a plotted value.
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<double>("plotted");
        QTest::newRow("index swing 1000/2000") << 7 << 1000 << 2000 << 500.0;
        QTest::newRow("index swing 2000/1000") << 7 << 2000 << 1000 << 1500.0;
        QTest::newRow("middle swing 2000/600") << 8 << 2000 << 600 << 1700.0;
        QTest::newRow("index root 1200/2000") << 2 << 1200 << 2000 << 2000.0;
        QTest::newRow("middle root 900/900") << 3 << 900 << 900 << 900.0;
    }

    void swing_and_root_of_the_pairs()
    {
        QFETCH(int, box);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(double, plotted);
        QVector<int> v = numbered();
        // Boxes 2 and 7 are root and swing of the pair at elements 0 and 1; boxes 3 and 8 are
        // those of the pair at 2 and 3.
        const int pair = (box == 2 || box == 7) ? 0 : 2;
        v[pair] = first;
        v[pair + 1] = second;
        const QVector<PlannedPoint> points = plan_line_points(v, select({box}, {LineQuantity::RealPosition}));
        // One box and one quantity must give exactly one point, so a box cannot plot its partner's
        // value as well. Box 7 lands in series 32 + 7 - 1 = 38.
        QCOMPARE(points.size(), 1);
        QCOMPARE(points[0].series, 32 + box - 1);
        QCOMPARE(points[0].y, plotted);
    }

    void nothing_checked_or_nothing_held_plots_nothing()
    {
        // A point needs both a checked box and a checked quantity; either one alone plots nothing,
        // even with a full snapshot.
        QVERIFY(plan_line_points(numbered(), select({}, {LineQuantity::GoalPosition})).isEmpty());
        QVERIFY(plan_line_points(numbered(), select({1, 2, 3}, {})).isEmpty());
        // Force quantities exist for boxes 1..5 only.
        QVERIFY(plan_line_points(numbered(), select({6, 12}, {LineQuantity::NormalForce})).isEmpty());
        // A short vector: only what it holds.
        const QVector<PlannedPoint> points =
            plan_line_points(numbered(13), select({1, 2}, {LineQuantity::GoalPosition, LineQuantity::Current}));
        // Thirteen elements end at index 12, the goal of box 1. The goal of box 2 would need 13
        // and the currents 24 and 25, so one point is left, in series 20.
        QCOMPARE(points.size(), 1);
        QCOMPARE(points[0].series, 20);
        // Root and swing are calculated from two elements, so an empty vector must be caught
        // before the calculation and not turned into a value.
        QVERIFY(plan_line_points(QVector<int>(), select({2, 7}, {LineQuantity::RealPosition})).isEmpty());
    }

    void time_window_slides_once_the_tick_passes_ten()
    {
        // In both ticks checked, the axis ends one unit past the tick: 1 gives 2 and 11 gives 12.
        // Tick 10 itself does not slide yet. From 11 the window starts at 11 - 10 = 1.
        const TimeWindow first = time_window_for_tick(1.0);
        QVERIFY(!first.slides);
        QCOMPARE(first.max_after, 2.0);
        QVERIFY(!time_window_for_tick(10.0).slides);
        const TimeWindow eleventh = time_window_for_tick(11.0);
        QVERIFY(eleventh.slides);
        QCOMPARE(eleventh.slide_min, 1.0);
        QCOMPARE(eleventh.max_after, 12.0);
        // Fifteen points are kept and the excess is to be removed, so 16 gives 1. With fewer than
        // fifteen the result is 0, not a negative count.
        QCOMPARE(points_to_trim(15), 0);
        QCOMPARE(points_to_trim(16), 1);
        QCOMPARE(points_to_trim(0), 0);
    }

    // ---- quantity boxes ----

    void axis_presets()
    {
        struct Row {
            LineQuantity q;
            double min, max;
            const char* title;
        };
        // One row per quantity. Temperature is the one axis that reaches below zero, and the two
        // position quantities share both range and title.
        const Row rows[] = {{LineQuantity::Temperature, -20, 100, "温度/℃"},
                            {LineQuantity::Current, 0, 100, "电流/A"},
                            {LineQuantity::GoalPosition, 0, 4500, "位置"},
                            {LineQuantity::RealPosition, 0, 4500, "位置"},
                            {LineQuantity::NormalForce, 0, 4500, "法向力/N"},
                            {LineQuantity::TangentialForce, 0, 4500, "切向力/N"},
                            {LineQuantity::TangentialDirection, 0, 4500, "切向力方向"}};
        for (const Row& r : rows) {
            const LineAxisPreset p = line_axis_preset(r.q);
            QCOMPARE(p.min, r.min);
            QCOMPARE(p.max, r.max);
            QCOMPARE(u(p.title), u(r.title));
        }
    }

    void quantity_clicks()
    {
        using Q = LineQuantity;
        // Current after temperature: motor numbers, current preset.
        QuantityBoxClick c = quantity_box_click(Q::Current, select({}, {Q::Temperature, Q::Current}));
        // The selection passed in is the state after the click, so whether the box was checked or
        // unchecked is read from it and not passed separately.
        QVERIFY(c.relabels_first);
        QCOMPARE(c.labelling.labels, JointBoxLabels::MotorNumbers);
        QCOMPARE(c.labelling.six_to_twelve, JointBoxesSixToTwelve::Unchanged);
        QVERIFY(c.applies_preset);
        QCOMPARE(c.preset.max, 100.0);
        // Unchecking current while temperature stays: motor numbers, no preset.
        c = quantity_box_click(Q::Current, select({}, {Q::Temperature}));
        // Temperature and current share the motor numbers, so these stay while either is checked.
        // The preset belongs to the clicked box alone and is left out when that box is unchecked.
        QCOMPARE(c.labelling.labels, JointBoxLabels::MotorNumbers);
        QVERIFY(!c.applies_preset);
        // Neither: joint names.
        QCOMPARE(quantity_box_click(Q::Temperature, select({}, {})).labelling.labels, JointBoxLabels::JointNames);
        // Normal force checked: fingers, 6..12 hidden.
        c = quantity_box_click(Q::NormalForce, select({}, {Q::NormalForce}));
        QCOMPARE(c.labelling.labels, JointBoxLabels::FingerNames);
        // There are five finger names, so boxes 6 to 12 would have no label and are hidden
        // together with the change of names.
        QCOMPARE(c.labelling.six_to_twelve, JointBoxesSixToTwelve::Hidden);
        // Direction unchecked while normal force stays checked: 6..12 shown with joint
        // names, each force label set looks only at its own boxes.
        c = quantity_box_click(Q::TangentialDirection, select({}, {Q::NormalForce}));
        QCOMPARE(c.labelling.labels, JointBoxLabels::JointNames);
        // Direction answers to its own box alone, while normal and tangential force take each
        // other into account, as the next check shows. The same remaining selection thus gives
        // joint names here and finger names there.
        QCOMPARE(c.labelling.six_to_twelve, JointBoxesSixToTwelve::Shown);
        QVERIFY(!c.applies_preset);
        // Tangential unchecked with normal still checked: fingers stay.
        QCOMPARE(quantity_box_click(Q::TangentialForce, select({}, {Q::NormalForce})).labelling.labels,
                 JointBoxLabels::FingerNames);
        // Position boxes: no label set first; when checked, preset then joint names.
        c = quantity_box_click(Q::GoalPosition, select({}, {Q::GoalPosition}));
        QVERIFY(!c.relabels_first);
        QVERIFY(c.applies_preset);
        QVERIFY(c.joint_names_after_preset);
        // Unchecking a position box changes neither labels nor axis, so the chart keeps what the
        // last other click left.
        c = quantity_box_click(Q::RealPosition, select({}, {}));
        QVERIFY(!c.relabels_first);
        QVERIFY(!c.applies_preset);
        QVERIFY(!c.joint_names_after_preset);
    }

    void joint_box_label_sets()
    {
        // Indexes start at 0 here although boxes are numbered from 1: index 9 is box 10 and reads
        // as motor 10.
        QCOMPARE(joint_box_label(JointBoxLabels::JointNames, 0), u("拇指根弯曲"));
        QCOMPARE(joint_box_label(JointBoxLabels::JointNames, 4), u("小手指根弯曲"));
        QCOMPARE(joint_box_label(JointBoxLabels::JointNames, 11), u("拇指旋转"));
        QCOMPARE(joint_box_label(JointBoxLabels::MotorNumbers, 9), u("10号电机"));
        QCOMPARE(joint_box_label(JointBoxLabels::FingerNames, 0), u("大拇指"));
        QCOMPARE(joint_box_label(JointBoxLabels::FingerNames, 4), u("小手指"));
        // Index 5 lies beyond the five finger names and gives an empty text, not a name from
        // another set.
        QCOMPARE(joint_box_label(JointBoxLabels::FingerNames, 5), QString());
    }

    // ---- hover search ----

    void hover_finds_a_line_closer_than_five_units()
    {
        const QVector<HoverLine> lines = {flat_line(QStringLiteral("flat"), 100)};
        // The cursor sits between two points, so the distance is measured to the segment: 4.99 is
        // found and exactly 5 is not. The limit itself is outside.
        QVERIFY(hover_tooltip_text(lines, QPointF(5.5, 104.99)).has_value());
        QVERIFY(!hover_tooltip_text(lines, QPointF(5.5, 105.0)).has_value());
        QVERIFY(!hover_tooltip_text(lines, QPointF(5.5, 106.0)).has_value());
        // Time and value units mix: 4 time units beside the last point finds it.
        QVERIFY(hover_tooltip_text(lines, QPointF(14 + 4.0, 100)).has_value());
        // The last point is at x = 14, so x = 19 is 5 away and just out of reach. The same holds 5
        // units before the first point, at x = 0.
        QVERIFY(!hover_tooltip_text(lines, QPointF(14 + 5.0, 100)).has_value());
        QVERIFY(!hover_tooltip_text(lines, QPointF(-5.0, 100)).has_value());
    }

    void hover_text_names_the_first_line_and_the_cursor_height()
    {
        const QVector<HoverLine> lines = {flat_line(QStringLiteral("far"), 500), flat_line(QStringLiteral("first"), 100),
                                          flat_line(QStringLiteral("second"), 102)};
        // "first" is 1.5 away and "second" 0.5, yet "first" is named, because the first line
        // within reach wins. The number shown is the cursor's height, 101.5, not the line's value
        // of 100.
        QCOMPARE(*hover_tooltip_text(lines, QPointF(3, 101.5)), QStringLiteral("first\nValue: 101.5"));
        // The second is nearer, the first comes first in chart order.
        QCOMPARE(*hover_tooltip_text(lines, QPointF(3, 103)), QStringLiteral("first\nValue: 103"));
        // General format, six significant digits.
        const QVector<HoverLine> high = {flat_line(QStringLiteral("high"), 1234567)};
        // The cursor is 0.4 below the line, within reach. Six significant digits turn 1234566.6
        // into 1.23457e+06, so large values lose their last digits in the text.
        QCOMPARE(*hover_tooltip_text(high, QPointF(1, 1234566.6)), QStringLiteral("high\nValue: 1.23457e+06"));
        const QVector<HoverLine> low = {flat_line(u("接近感应"), 0)};
        QCOMPARE(*hover_tooltip_text(low, QPointF(1, 1.0 / 3)), u("接近感应\nValue: 0.333333"));
    }

    void hover_never_finds_a_line_without_a_segment()
    {
        QVERIFY(!hover_tooltip_text({}, QPointF(0, 0)).has_value());
        // The cursor is exactly where the single point of the second line lies, so distance cannot
        // be the reason for finding nothing: two points are needed to make a segment.
        QVERIFY(!hover_tooltip_text({flat_line(QStringLiteral("empty"), 0, 0)}, QPointF(0, 0)).has_value());
        QVERIFY(!hover_tooltip_text({flat_line(QStringLiteral("one"), 0, 1)}, QPointF(0, 0)).has_value());
        // Two equal points are a segment of length zero: a point.
        const HoverLine twice{QStringLiteral("twice"), {QPointF(2, 2), QPointF(2, 2)}};
        // Dividing by the length would fail for such a segment, so it has to be measured as a
        // point: 6.9 - 2 = 4.9 is found as index 0, while 7 - 2 = 5 is out of reach and gives -1.
        QCOMPARE(nearest_hover_line({twice}, QPointF(2, 6.9)), 0);
        QCOMPARE(nearest_hover_line({twice}, QPointF(2, 7.0)), -1);
    }

    void segment_distance()
    {
        const QPointF p(0, 0), q(10, 0);
        // The three checks on this segment cover the perpendicular foot inside it, giving 3, and
        // the cursor beyond each end, where the distance runs to the end point: offsets of 3 and 4
        // give 5.
        QCOMPARE(distance_to_segment(p, q, QPointF(5, 3)), 3.0);
        QCOMPARE(distance_to_segment(p, q, QPointF(13, 4)), 5.0);
        QCOMPARE(distance_to_segment(p, q, QPointF(-3, -4)), 5.0);
        // A vertical segment has no width, so a method that divides by the difference in x would
        // fail here. The cursor is 1 beside and 10 beyond the upper end.
        QCOMPARE(distance_to_segment(QPointF(0, 0), QPointF(0, 10), QPointF(1, 20)), std::hypot(1.0, 10.0));
    }

    // ---- error label ----

    void error_label_texts()
    {
        // The arguments are motor, error code and state. The codes 0 and -1 both give the plain
        // "motor3:" and drop the state, while -2 in the last check is shown as an error, so the
        // rule is not simply that negative codes are ignored. The words before the number change
        // with the motor and are compared exactly.
        QCOMPARE(motor_error_text(3, 65535, 9), u("中指3号电机错误码: 65535 状态9"));
        QCOMPARE(motor_error_text(3, 0, 9), QStringLiteral("motor3:"));
        QCOMPARE(motor_error_text(3, -1, 9), QStringLiteral("motor3:"));
        QCOMPARE(motor_error_text(2, 1, 1), u("食指2号电机电机错误码: 1 状态1"));
        QCOMPARE(motor_error_text(7, 2, 5), u("食指尖7号电机错误码: 2 状态5"));
        QCOMPARE(motor_error_text(12, -2, 0), u("大拇指根12号电机错误码: -2 状态0"));
    }
};

// Creates a QCoreApplication without any graphical part, so these cases run without a display.
// Code tested here must therefore not construct widgets.
QTEST_GUILESS_MAIN(TestMonitorLogic)
#include "test_monitor_logic.moc"
