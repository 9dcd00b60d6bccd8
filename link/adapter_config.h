// The adapter's bus settings: fixed, the same for every connect.
#ifndef ADAPTER_CONFIG_H
#define ADAPTER_CONFIG_H

#include "hcanbus.h"

// 1 Mbit/s arbitration phase, 5 Mbit/s data phase, and the adapter's timing
// bytes for those rates.
CanFD_Config adapter_init_block();

#endif
