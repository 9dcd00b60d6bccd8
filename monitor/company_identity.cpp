/*
 * Cuts a flat list of record values into display strings. Both ways in end at from_values():
 * from_frame() first widens the data bytes to ints. The text fields are cut from one decoded
 * string, while the numeric fields are read by position through value_at().
 */
#include "monitor/company_identity.h"

#include <QStringList>

namespace {

constexpr int text_length = 30;
constexpr int model_length = 12;
constexpr int serial_start = 16;
constexpr int serial_length = 13;
constexpr int hardware_first = 30;   // four numbers
constexpr int software_first = 34;   // three numbers
constexpr int rc_number = 37;
constexpr int voltage_low = 38;
constexpr int voltage_high = 39;
constexpr int freedom_count = 40;
constexpr int record_length = 48;

// Only the upper end is checked, so i must not be negative.
int value_at(const QVector<int>& values, int i)
{
    return i < values.size() ? values[i] : 0;
}

QString dotted(const QVector<int>& values, int first, int count)
{
    QStringList parts;
    for (int i = first; i < first + count; ++i)
        parts << QString::number(value_at(values, i));
    return parts.join(QLatin1Char('.'));
}

} // namespace

QString CompanyIdentity::identity_text(const QVector<int>& values)
{
    QString text;
    for (int i = 0; i < text_length; ++i) {
        const int v = value_at(values, i);
        if (v == 0)
            break;
        text += (v > 0 && v <= 127) ? QChar(v) : QLatin1Char('?');
    }
    return text;
}

CompanyIdentity CompanyIdentity::from_values(const QVector<int>& values)
{
    CompanyIdentity id;
    const QString text = identity_text(values);
    // Characters 12..15 belong to neither field. A 0 among the first 16 values ends the text early
    // and leaves the serial empty.
    id.model = text.left(model_length);
    id.serial = text.mid(serial_start, serial_length);
    id.hardware = dotted(values, hardware_first, 4);
    id.software = dotted(values, software_first, 3);
    if (value_at(values, rc_number) != 0)
        id.software += QStringLiteral(".RC") + QString::number(value_at(values, rc_number));
    // Low byte first: 0xC0 and 0x5D give 0x5DC0 = 24000 millivolts, shown as "24".
    const auto millivolts =
        static_cast<quint16>((value_at(values, voltage_low) & 0xFF) | (value_at(values, voltage_high) << 8));
    id.voltage = QString::number(millivolts / 1000);
    id.freedom = QString::number(value_at(values, freedom_count));
    return id;
}

CompanyIdentity CompanyIdentity::from_frame(const CanFD_Msg& frame)
{
    // Reads 48 bytes whatever length the frame states, so the caller must pass a complete record.
    QVector<int> values(record_length);
    for (int i = 0; i < record_length; ++i)
        values[i] = frame.data[i];
    return from_values(values);
}
