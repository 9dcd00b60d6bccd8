// The six library operations, on the adapter with the simulated hand.
#include "hcanbus.h"

#include "simulation.h"

using hcanbus::simulation;

extern "C" {

int CAN_ScanDevice(void) { return simulation().adapter.scan(); }

int CAN_OpenDevice(DWORD device) { return simulation().adapter.open(device); }

int CANFD_Init(DWORD device, const CanFD_Config* config)
{
    return simulation().adapter.init(device, config);
}

int CANFD_Transmit(DWORD device, const CanFD_Msg* frames, int count, int /*timeout_ms*/)
{
    // The simulated bus takes a frame at once, so there is nothing to wait for.
    return simulation().adapter.transmit(device, frames, count);
}

int CANFD_Receive(DWORD device, CanFD_Msg* buffer, int capacity, int timeout_ms)
{
    return simulation().adapter.receive(device, buffer, capacity, timeout_ms);
}

int CAN_CloseDevice(DWORD device) { return simulation().adapter.close(device); }

} // extern "C"
