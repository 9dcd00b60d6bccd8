// The fixed-layout vectors that the monitoring views take from the status
// store: the bar chart's 24 values, the data table's 68 and the line chart's
// 68. Each block has its fixed length whatever the store vector holds: a
// store vector that is too short is never read past its end, and the missing
// elements read -1, the store's own "no value" mark.
#ifndef STATUS_VECTORS_H
#define STATUS_VECTORS_H

#include <QVector>

// The five fingertip quads, thumb, index, middle, ring, little.
struct FingertipQuads {
    const QVector<int>& thumb;
    const QVector<int>& index;
    const QVector<int>& middle;
    const QVector<int>& ring;
    const QVector<int>& little;
};

// Appends exactly `count` elements of `from`, -1 for each one it lacks.
void append_fixed(QVector<int>& out, const QVector<int>& from, int count);

// 0..11 torque, 12..23 current, motor order.
QVector<int> bar_result_values(const QVector<int>& torque, const QVector<int>& current);

// 0..11 actual position, 12..23 temperature, 24..35 element 0 of the twelve
// error vectors, 36..47 current, 48..67 the quads.
QVector<int> read_data_values(const QVector<int>& position, const QVector<int>& temperature,
                              const QVector<int> (&errors)[12], const QVector<int>& current,
                              const FingertipQuads& quads);

// 0..11 actual position (motor order), 12..23 goal (joint order), 24..35
// current, 36..47 temperature, 48..67 the quads.
QVector<int> line_result_values(const QVector<int>& position, const QVector<int>& goal,
                                const QVector<int>& current, const QVector<int>& temperature,
                                const FingertipQuads& quads);

#endif
