#include "monitor/line_chart_plan.h"

#include "monitor/finger_pair_estimate.h"

int fingertip_series_index(int finger, FingertipValue value)
{
    // The chart holds the fingers from little to thumb.
    return 4 * (4 - finger) + static_cast<int>(value);
}

namespace {
// Element of the actual position of joint box N (joint order to motor order);
// the index and middle roots and swings come from their pairs instead.
constexpr int real_position_element[12] = {11, -1, -1, 8, 9, 4, -1, -1, 10, 6, 7, 5};

// The actual value of joint box `box` (0-based), or false when the vector
// does not hold what it needs.
bool real_position(const QVector<int>& v, int box, double* y)
{
    const int n = v.size();
    const int pair_first = (box == 1 || box == 6) ? 0 : (box == 2 || box == 7) ? 2 : -1;
    if (pair_first >= 0) {
        if (pair_first + 1 >= n)
            return false;
        const int a = v[pair_first];
        const int b = v[pair_first + 1];
        *y = box <= 2 ? finger_pair_root(a, b) : finger_pair_swing(a, b);
        return true;
    }
    const int element = real_position_element[box];
    if (element >= n)
        return false;
    *y = v[element];
    return true;
}
}

QVector<PlannedPoint> plan_line_points(const QVector<int>& v, const LineSelection& s)
{
    QVector<PlannedPoint> points;
    const int n = v.size();
    auto put = [&](int series, int element) {
        if (element < n)
            points.append({series, static_cast<double>(v[element])});
    };
    for (int box = 0; box < 12; ++box) {
        if (!s.joint_boxes[box])
            continue;
        if (s.quantity(LineQuantity::GoalPosition))
            put(line_series_target_first + box, 12 + box);
        if (s.quantity(LineQuantity::RealPosition)) {
            double y = 0;
            if (real_position(v, box, &y))
                points.append({line_series_real_first + box, y});
        }
        if (s.quantity(LineQuantity::Current))
            put(line_series_current_first + box, 24 + box);
        if (s.quantity(LineQuantity::Temperature))
            put(line_series_temperature_first + box, 36 + box);
        if (box < 5) {
            const int quad = 48 + 4 * box; // thumb, index, middle, ring, little
            if (s.quantity(LineQuantity::NormalForce))
                put(fingertip_series_index(box, FingertipValue::Normal), quad + 1);
            if (s.quantity(LineQuantity::TangentialForce))
                put(fingertip_series_index(box, FingertipValue::Tangential), quad + 2);
            if (s.quantity(LineQuantity::TangentialDirection))
                put(fingertip_series_index(box, FingertipValue::Direction), quad + 3);
        }
    }
    return points;
}

TimeWindow time_window_for_tick(double tick)
{
    return {tick > 10.0, tick - 10.0, tick + 1.0};
}
