#include "link/can_ids.h"

bool parse_device_id(const QString& text, int* value)
{
    bool ok = false;
    // QString::toInt in base 16 takes an optional "0x"/"0X" and refuses
    // anything that is not a whole hexadecimal number.
    const int v = text.trimmed().toInt(&ok, 16);
    if (!ok || v < 0 || v > 15)
        return false;
    if (value)
        *value = v;
    return true;
}

DWORD with_device_id(DWORD id, int device_id)
{
    return (id & 0xFFFFFFF0u) | (static_cast<DWORD>(device_id) & 0x0Fu);
}
