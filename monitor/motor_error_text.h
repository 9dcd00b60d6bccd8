// The text of a motor's error label: its name alone while it reports no
// fault (code 0, or -1 for no report since the last reset), else the joint,
// the code and the count that came with it.
#ifndef MOTOR_ERROR_TEXT_H
#define MOTOR_ERROR_TEXT_H

#include <QString>

// motor 1..12; translated in the window's context.
QString motor_error_text(int motor, int code, int count);

#endif
