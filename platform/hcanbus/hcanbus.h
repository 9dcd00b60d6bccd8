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

/* Number of adapters present; 0 = none. */
HCANBUS_API int CAN_ScanDevice(void);
/* 0 = opened. */
HCANBUS_API int CAN_OpenDevice(DWORD device);
/* 0 = initialised. */
HCANBUS_API int CANFD_Init(DWORD device, const CanFD_Config* config);
/* Frames sent; 0 or less = not sent. */
HCANBUS_API int CANFD_Transmit(DWORD device, const CanFD_Msg* frames, int count, int timeout_ms);
/* Records written into the buffer; 0 or less = none. */
HCANBUS_API int CANFD_Receive(DWORD device, CanFD_Msg* buffer, int capacity, int timeout_ms);
/* 0 = closed. */
HCANBUS_API int CAN_CloseDevice(DWORD device);

#ifdef __cplusplus
}
#endif

#endif
