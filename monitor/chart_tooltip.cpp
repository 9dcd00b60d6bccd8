/*
 * Finds the first line near a cursor point and words its tooltip: the text function calls the line
 * search, which measures the cursor against one segment after another. No state is kept between
 * calls.
 */
#include "monitor/chart_tooltip.h"

#include <cmath>

double distance_to_segment(const QPointF& p, const QPointF& q, const QPointF& c)
{
    const double dx = q.x() - p.x();
    const double dy = q.y() - p.y();
    const double length_squared = dx * dx + dy * dy;
    QPointF nearest = p;
    if (length_squared != 0.0) {
        // t is the cursor's projection as a fraction of the segment: for (0,0) to (10,0) and a
        // cursor at (4,3), t = 40 / 100 = 0.4, so the distance is 3.
        const double t = ((c.x() - p.x()) * dx + (c.y() - p.y()) * dy) / length_squared;
        if (t > 1.0)
            nearest = q;
        else if (t > 0.0)
            nearest = QPointF(p.x() + t * dx, p.y() + t * dy);
    }
    return std::hypot(c.x() - nearest.x(), c.y() - nearest.y());
}

int nearest_hover_line(const QVector<HoverLine>& lines, const QPointF& c)
{
    for (int s = 0; s < lines.size(); ++s) {
        const QVector<QPointF>& points = lines[s].points;
        const int segments = points.size() - 1; // signed: an empty line has none
        for (int i = 0; i < segments; ++i) {
            // A distance of exactly 5.0 is no hit.
            if (distance_to_segment(points[i], points[i + 1], c) < hover_distance_limit)
                return s;
        }
    }
    return -1;
}

std::optional<QString> hover_tooltip_text(const QVector<HoverLine>& lines, const QPointF& c)
{
    const int found = nearest_hover_line(lines, c);
    if (found < 0)
        return std::nullopt;
    return lines[found].name + QStringLiteral("\nValue: ") + QString::number(c.y(), 'g', 6);
}
