/*
 * Stateless conversions between the texts of playback cells and edits and the numbers and times
 * they stand for.
 */
#include "motion/playback_plan.h"

int row_delay_ms(bool has_item, const QString& text)
{
    if (!has_item || text.isEmpty())
        return default_row_delay_ms;
    bool ok = false;
    const int ms = text.toInt(&ok, 10);
    // "250" gives 250, but "1.5" gives 0, so no wait, not the default.
    return ok ? ms : 0;
}

int first_out_of_range(const QVector<int>& values, int min, int max)
{
    for (int i = 0; i < values.size(); ++i)
        if (values.at(i) < min || values.at(i) > max)
            return i;
    return -1;
}

QString start_time_text(const QTime& start)
{
    return start.toString(QStringLiteral("hh:mm:ss.zzz"));
}

QString end_time_text(const QTime& end, qint64 elapsed_ms)
{
    // Long rows lose digits: 1234567 ms shows as 1234.57.
    return end.toString(QStringLiteral("hh:mm:ss.zzz")) + QLatin1Char(' ')
           + QString::number(double(elapsed_ms) / 1000.0, 'g', 6);
}

int cycle_count_of(const QString& text)
{
    bool ok = false;
    const int count = text.toInt(&ok, 10);
    return ok ? count : 0;
}
