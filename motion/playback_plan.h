// The rules table playback follows: how long a row is held, which values may
// be played, what the time columns show and when cycles are done.
#ifndef PLAYBACK_PLAN_H
#define PLAYBACK_PLAN_H

#include <QString>
#include <QTime>
#include <QVector>

// A row's hold time from its delay cell: 1000 ms for an empty cell, else the
// text as a decimal integer, 0 for a text that is no number. Zero or less
// means no wait.
constexpr int default_row_delay_ms = 1000;
int row_delay_ms(bool has_item, const QString& text);

// Index of the first value outside min..max (inclusive), or -1 when all fit.
int first_out_of_range(const QVector<int>& values, int min, int max);

// The start-time cell: "hh:mm:ss.zzz".
QString start_time_text(const QTime& start);

// The end-time cell: "hh:mm:ss.zzz" of the end, one blank, then the row's
// duration in seconds with six significant digits (1.003, 0.015, 2).
QString end_time_text(const QTime& end, qint64 elapsed_ms);

// The number of passes a cycle run is to make, from the count edit: its text
// as a decimal integer, 0 when empty or no number.
int cycle_count_of(const QString& text);

// A cycle run is done once it has made at least the number of passes asked
// for; the count is read again after every pass, so lowering it below the
// passes already made ends the run instead of letting it go on.
inline bool cycles_done(int passes, int count)
{
    return passes >= count;
}

#endif
