/*
 * Fills the adapter's configuration record and returns it by value; the memset leaves any field
 * not assigned afterwards at zero.
 */
#include "link/adapter_config.h"

#include <cstring>

CanFD_Config adapter_init_block()
{
    CanFD_Config config;
    std::memset(&config, 0, sizeof config);
    config.arbitration_bitrate = 1000000;
    config.data_bitrate = 5000000;
    const uint8_t timing[12] = {0x01, 0x00, 0x3F, 0x10, 0x0A, 0x01, 0x0B, 0x04, 0x02, 0x03, 0x00, 0x01};
    std::memcpy(config.timing, timing, sizeof timing);
    return config;
}
