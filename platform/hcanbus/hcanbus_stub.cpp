// Placeholder backend: behaves as if no adapter were plugged in.
#include "hcanbus.h"
extern "C" {
int CAN_ScanDevice(void) { return 0; }
int CAN_OpenDevice(DWORD) { return -1; }
int CANFD_Init(DWORD, const CanFD_Config*) { return -1; }
int CANFD_Transmit(DWORD, const CanFD_Msg*, int, int) { return 0; }
int CANFD_Receive(DWORD, CanFD_Msg*, int, int) { return 0; }
int CAN_CloseDevice(DWORD) { return -1; }
}
