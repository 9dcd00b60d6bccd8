// What one refresh of the line chart plots, worked out without the chart:
// which series get a point and its value, from the 68-value line vector and
// the check boxes; and where the time axis stands afterwards.
//
// Series are numbered in the chart's order: 0..19 the fingertip series
// (little, ring, middle, index, thumb; each normal, tangential, direction,
// proximity), 20..31 goal, 32..43 actual, 44..55 temperature, 56..67 current.
#ifndef LINE_CHART_PLAN_H
#define LINE_CHART_PLAN_H

#include <QVector>

enum class LineQuantity {
    GoalPosition,
    RealPosition,
    Current,
    Temperature,
    NormalForce,
    TangentialForce,
    TangentialDirection,
};
constexpr int line_quantity_count = 7;

enum class FingertipValue { Normal = 0, Tangential = 1, Direction = 2, Proximity = 3 };

constexpr int line_series_count = 68;
constexpr int line_series_target_first = 20;
constexpr int line_series_real_first = 32;
constexpr int line_series_temperature_first = 44;
constexpr int line_series_current_first = 56;
// Each series keeps at most this many points after a refresh.
constexpr int line_series_point_limit = 15;

// Chart index of a fingertip series; finger 0..4 = thumb..little.
int fingertip_series_index(int finger, FingertipValue value);

struct LineSelection {
    bool joint_boxes[12] = {};                    // box N at N-1
    bool quantity_boxes[line_quantity_count] = {}; // by LineQuantity
    bool& quantity(LineQuantity q) { return quantity_boxes[static_cast<int>(q)]; }
    bool quantity(LineQuantity q) const { return quantity_boxes[static_cast<int>(q)]; }
};

struct PlannedPoint {
    int series; // chart index
    double y;
};

// One point per checked joint box and checked quantity (force quantities for
// boxes 1..5 only). A value the vector does not hold gives no point.
QVector<PlannedPoint> plan_line_points(const QVector<int>& values, const LineSelection& selection);

// The time axis after a refresh that plots at `tick`: its maximum is
// tick + 1, and once the tick has passed 10 its minimum is tick - 10 (the
// window slides); before that the minimum stays where it was.
struct TimeWindow {
    bool slides;
    double slide_min;
    double max_after;
};
TimeWindow time_window_for_tick(double tick);

// How many of its oldest points a series of `count` points loses in one trim.
inline int points_to_trim(int count)
{
    return count > line_series_point_limit ? 1 : 0;
}

#endif
