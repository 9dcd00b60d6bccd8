// Our own interface of the USB CAN FD adapter library: the frame record, the
// initialisation block and the six operations the tool calls. The default
// backend behind it is a simulated hand (see hcanbus_sim.h), so the program
// and its tests run on any machine.
#ifndef HCANBUS_H
#define HCANBUS_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(HCANBUS_BUILD)
#    define HCANBUS_API __declspec(dllexport)
#  else
#    define HCANBUS_API __declspec(dllimport)
#  endif
#else
#  define HCANBUS_API __attribute__((visibility("default")))
#endif

typedef uint32_t DWORD;

/* One CAN FD frame, 80 bytes, little-endian. */
typedef struct CanFD_Msg {
    uint32_t id;          /* 29-bit CAN ID */
    uint32_t reserved0;   /* 0 */
    uint8_t frame_type;   /* 12 = CAN FD with bit-rate switch, 4 = CAN FD without */
    uint8_t dlc;          /* CAN FD length code 0..15 */
    uint8_t extended;     /* 1 = 29-bit ID */
    uint8_t remote;       /* 0 */
    uint32_t reserved1;   /* 0 */
    uint8_t data[64];     /* payload, zero past its length */
} CanFD_Msg;

/* Initialisation block, 20 bytes. */
typedef struct CanFD_Config {
    uint32_t arbitration_bitrate; /* bit/s */
    uint32_t data_bitrate;        /* bit/s */
    uint8_t timing[12];
} CanFD_Config;

#ifdef __cplusplus
static_assert(sizeof(CanFD_Msg) == 80, "CanFD_Msg must be 80 bytes");
static_assert(sizeof(CanFD_Config) == 20, "CanFD_Config must be 20 bytes");
extern "C" {
#endif

/* Adapter 0 is the only one. Transmit and receive may run on two threads at
   once: a receive waiting on one thread does not hold up a transmit on the
   other. A bad call (no adapter open, null pointer, count or capacity <= 0,
   another adapter number, a length code CAN FD does not have) sends or
   receives nothing and returns -1. */

/* Number of adapters present; 0 = none. */
HCANBUS_API int CAN_ScanDevice(void);
/* 0 = opened (also when it already was); -1 = no adapter. */
HCANBUS_API int CAN_OpenDevice(DWORD device);
/* 0 = initialised; -1 = not open or no block. */
HCANBUS_API int CANFD_Init(DWORD device, const CanFD_Config* config);
/* Frames sent, in order, up to the first record whose length code CAN FD does
   not have; 0 or less = not sent (0: the bus took nothing, -1: bad call or the
   adapter not open and initialised). The wait is not used: the bus takes a
   frame at once or not at all. */
HCANBUS_API int CANFD_Transmit(DWORD device, const CanFD_Msg* frames, int count, int timeout_ms);
/* Records written into the buffer, oldest first, each zero past its payload;
   0 or less = none (0: nothing within the time-out, -1: bad call, or the
   adapter not open or lost while waiting). Returns as soon as a frame is
   there and waits at most timeout_ms. */
HCANBUS_API int CANFD_Receive(DWORD device, CanFD_Msg* buffer, int capacity, int timeout_ms);
/* 0 = closed; -1 = not open. A receive waiting at the time returns. */
HCANBUS_API int CAN_CloseDevice(DWORD device);

#ifdef __cplusplus
}
#endif

#endif
