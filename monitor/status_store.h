// Helpers of the status store kept by the main window.
#ifndef STATUS_STORE_H
#define STATUS_STORE_H

#include <QVector>

// Element 0 of each motor's error vector back to -1, "nothing received since
// the reset". The store keeps at least one element per motor.
void clear_motor_error_codes(QVector<int> (&errors)[12]);

#endif
