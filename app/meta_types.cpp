/*
 * Registers the types under the exact spelling used in signal signatures, because queued calls
 * look them up by name.
 */
#include "meta_types.h"

#include <QMetaType>
#include <QVector>

#include "hcanbus.h"

void register_meta_types()
{
    qRegisterMetaType<QVector<int>>("QVector<int>");
    qRegisterMetaType<CanFD_Msg*>("CanFD_Msg*");
    qRegisterMetaType<DWORD>("DWORD");
}
