// The line chart's hover search: the first line, in chart order, that passes
// closer than 5.0 value units to the cursor, and the tooltip text naming it.
//
// Distances are plain Euclidean lengths in value coordinates, time units and
// value units mixed without scaling, so a cursor 4 time units beside a point
// finds it while one 6 value units above a flat line does not.
#ifndef CHART_TOOLTIP_H
#define CHART_TOOLTIP_H

#include <QPointF>
#include <QString>
#include <QVector>

#include <optional>

struct HoverLine {
    QString name;
    QVector<QPointF> points; // implicitly shared with the series
};

constexpr double hover_distance_limit = 5.0;

// Distance from `c` to the segment p..q (a point when p == q).
double distance_to_segment(const QPointF& p, const QPointF& q, const QPointF& c);

// Index of the first line with a segment nearer than the limit, or -1. A line
// of fewer than two points has no segment and is never found.
int nearest_hover_line(const QVector<HoverLine>& lines, const QPointF& c);

// "<name>\nValue: <c.y>" for the line found, the value in the general format
// with 6 significant digits; nothing when no line is near.
std::optional<QString> hover_tooltip_text(const QVector<HoverLine>& lines, const QPointF& c);

#endif
