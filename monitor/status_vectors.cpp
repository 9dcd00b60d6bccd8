/*
 * Joins the separate status vectors into flat ones whose offsets are fixed. Every block goes
 * through append_fixed, which cuts or pads it to its length, so a short or long source cannot
 * shift the blocks after it.
 */
#include "monitor/status_vectors.h"

void append_fixed(QVector<int>& out, const QVector<int>& from, int count)
{
    const int have = qMin(count, from.size());
    for (int i = 0; i < have; ++i)
        out.append(from[i]);
    for (int i = have; i < count; ++i)
        out.append(-1);
}

namespace {
void append_quads(QVector<int>& out, const FingertipQuads& quads)
{
    // Pointers are listed because an initializer list of the vectors themselves would copy them.
    // With four values each from offset 48, index starts at 52 and little at 64.
    for (const QVector<int>* quad : {&quads.thumb, &quads.index, &quads.middle, &quads.ring, &quads.little})
        append_fixed(out, *quad, 4);
}
}

QVector<int> bar_result_values(const QVector<int>& torque, const QVector<int>& current)
{
    QVector<int> out;
    out.reserve(24);
    append_fixed(out, torque, 12);
    append_fixed(out, current, 12);
    return out;
}

QVector<int> read_data_values(const QVector<int>& position, const QVector<int>& temperature,
                              const QVector<int> (&errors)[12], const QVector<int>& current,
                              const FingertipQuads& quads)
{
    QVector<int> out;
    out.reserve(68);
    append_fixed(out, position, 12);
    append_fixed(out, temperature, 12);
    // Just element 0 of each error vector is taken, so the twelve fill 24..35 whatever their
    // lengths.
    for (const QVector<int>& error : errors)
        append_fixed(out, error, 1);
    append_fixed(out, current, 12);
    append_quads(out, quads);
    return out;
}

QVector<int> line_result_values(const QVector<int>& position, const QVector<int>& goal,
                                const QVector<int>& current, const QVector<int>& temperature,
                                const FingertipQuads& quads)
{
    QVector<int> out;
    // Four blocks of 12 and five quads of 4 make 68.
    out.reserve(68);
    append_fixed(out, position, 12);
    append_fixed(out, goal, 12);
    append_fixed(out, current, 12);
    append_fixed(out, temperature, 12);
    append_quads(out, quads);
    return out;
}
