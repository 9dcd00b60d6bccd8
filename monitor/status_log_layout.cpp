/*
 * Builds the header row of a status-log workbook and the names of its files. Header texts and cell
 * addresses are parallel lists, made once on first use: entry i of one belongs to entry i of the
 * other. The time functions format the moment the caller passes in, and only free_file_path looks
 * at the disk.
 */
#include "monitor/status_log_layout.h"

#include <QFileInfo>

namespace status_log {

namespace {

QStringList make_header_texts()
{
    // 1 + 4 * 12 + 5 * 4 texts make the 69 of column_count, so thumb_online_state falls in column
    // 50.
    QStringList texts{QStringLiteral("Time")};
    for (const char* quantity : {"Temperature", "Torque", "Current", "Error"})
        for (int motor = 1; motor <= 12; ++motor)
            texts << QStringLiteral("%1_motor_%2").arg(QLatin1String(quantity)).arg(motor);
    for (const char* finger : {"thumb", "index", "middle", "ring", "little"})
        for (const char* value : {"online_state", "normal_force", "tangential_force", "tangential_force_direction"})
            texts << QStringLiteral("%1_%2").arg(QLatin1String(finger), QLatin1String(value));
    return texts;
}

QString column_letters(int column)
{
    QString letters;
    // Column letters have no zero digit, hence the subtraction before both remainder and division.
    // Column 69 gives Q (68 % 26 = 16), then 68 / 26 = 2 gives B: BQ.
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar('A' + (column - 1) % 26));
    return letters;
}

QStringList make_header_cells()
{
    QStringList cells;
    for (int column = 1; column <= column_count; ++column)
        cells << column_letters(column) + QLatin1Char('1');
    return cells;
}

} // namespace

const QStringList& header_texts()
{
    static const QStringList texts = make_header_texts();
    return texts;
}

const QStringList& header_cells()
{
    static const QStringList cells = make_header_cells();
    return cells;
}

QString time_text(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString file_name(const QDateTime& time)
{
    return QStringLiteral("data_") + time.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".xlsx");
}

QString free_file_path(const QDir& folder, const QDateTime& time)
{
    const QString stem = QStringLiteral("data_") + time.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = folder.filePath(stem + QStringLiteral(".xlsx"));
    // The time has whole seconds, so two saves within one second meet here.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = folder.filePath(stem + QStringLiteral("_%1.xlsx").arg(n));
    return path;
}

} // namespace status_log
