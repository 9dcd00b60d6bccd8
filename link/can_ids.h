// The CAN IDs of the hand protocol and the device-ID choice.
//
// An ID is 29 bits: node in bits 28-24 (0 = whole hand, 1-12 = motor,
// 1-5 = finger for command 0x05, 1-7 = update step for 0xF1/0xF2), command
// code in bits 23-16, 0x01 in bits 15-8, bit 7 set on commands from the tool,
// and the device ID in bits 3-0 (1 unless the operator picks another).
//
// The values below are those every run starts with; the window keeps the ones
// that follow the device-ID choice in members of its own.
#ifndef CAN_IDS_H
#define CAN_IDS_H

#include <QString>

#include "hcanbus.h"

// Node field: motor 1..12, finger 1..5 or update step 1..7 into bits 28-24.
constexpr DWORD can_node(int node) { return static_cast<DWORD>(node & 0x1F) << 24; }

// ---- Commands from the tool ----
constexpr DWORD default_all_joint_position_id = 0x00130181;   // all-joint goal frame of send_position
constexpr DWORD default_all_motor_control_id = 0x00130181;    // timed goal sender, test button
constexpr DWORD speed_mode_all_motor_control_id = 0x00130101; // after a speed-mode execute
constexpr DWORD default_motor_control_id(int motor) { return can_node(motor) | 0x00130181; }
constexpr DWORD default_motor_mode_id = 0x00100181;           // same value for all twelve motors
constexpr DWORD default_motor_speed_id = 0x00120181;          // same value for all twelve motors
constexpr DWORD default_motor_zero_open_id(int motor) { return can_node(motor) | 0x00300181; }
constexpr DWORD default_motor_zero_fist_id(int motor) { return can_node(motor) | 0x00310181; }
constexpr DWORD default_status_stream_22_id = 0x00220181;
constexpr DWORD default_status_stream_21_id = 0x00210181;
constexpr DWORD default_scram_stop_id = 0x00090181;
constexpr DWORD error_reset_id = 0x00200181;                  // fixed
// Fingertip requests, finger 1..5 = thumb, index, middle, ring, little.
constexpr DWORD default_finger_request_id(int finger) { return can_node(finger) | 0x00050181; }
// The two information requests go out in the report form of the ID.
constexpr DWORD default_company_info_request_id = 0x00010101;
constexpr DWORD default_device_info_request_id = 0x00020101;
// Update step requests 1..5 (2 is the data-transfer request).
constexpr DWORD default_ota_request_id(int step) { return can_node(step) | 0x00F10181; }
constexpr DWORD default_firmware_data_id = 0x00F00181;
constexpr DWORD ota_leave_update_id = 0x06F10181;             // fixed
constexpr DWORD ota_restore_factory_id = 0x07F10181;          // fixed

// ---- Reports from the hand (device ID 1, matched exactly) ----
constexpr DWORD position_report_id = 0x00130101;
constexpr DWORD temperature_report_id = 0x00210101;
constexpr DWORD current_report_id = 0x00220101;
constexpr DWORD torque_report_id = 0x00110101;
constexpr DWORD motor_error_report_id(int motor) { return can_node(motor) | 0x00200101; }
constexpr DWORD fingertip_report_id(int finger) { return can_node(finger) | 0x00050101; }
constexpr DWORD default_company_info_reply_id = 0x00010101;
constexpr DWORD device_info_reply_id = 0x00020101;
// Update step replies 1..7; step 2 acknowledges a chunk.
constexpr DWORD default_ota_reply_id(int step) { return can_node(step) | 0x00F20101; }

// Reads the operator's device ID: white space around it is ignored, the rest
// is a hexadecimal integer with an optional "0x" or "0X" in front, and only
// 0..15 is accepted. On success stores the value in *value and returns true;
// otherwise leaves *value alone and returns false. "10" is sixteen, refused.
bool parse_device_id(const QString& text, int* value);

// `id` with its low four bits replaced by `device_id` (0..15).
DWORD with_device_id(DWORD id, int device_id);

#endif
