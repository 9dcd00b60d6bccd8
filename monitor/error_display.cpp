// The motor error labels.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QTimer>

#include "monitor/motor_error_text.h"

// Refreshes the twelve labels in one go from the first element of each motor's error vector. An
// empty vector yields -1 through value(0, -1), so a motor without data still gets a text.
void Velk_ui_mainwindow::timeout_motor_error()
{
    show_motor_1_error(motor_1_error.value(0, -1));
    show_motor_2_error(motor_2_error.value(0, -1));
    show_motor_3_error(motor_3_error.value(0, -1));
    show_motor_4_error(motor_4_error.value(0, -1));
    show_motor_5_error(motor_5_error.value(0, -1));
    show_motor_6_error(motor_6_error.value(0, -1));
    show_motor_7_error(motor_7_error.value(0, -1));
    show_motor_8_error(motor_8_error.value(0, -1));
    show_motor_9_error(motor_9_error.value(0, -1));
    show_motor_10_error(motor_10_error.value(0, -1));
    show_motor_11_error(motor_11_error.value(0, -1));
    show_motor_12_error(motor_12_error.value(0, -1));
}

// motor counts from 1 and must lie in 1..12: it is not checked, and motor - 1 indexes both the
// labels and motor_error_count. Motor 12, for example, uses element 11 of each.
void Velk_ui_mainwindow::show_motor_error(int motor, int code)
{
    // The order of this list ties a motor number to its label, so an entry out of place would show
    // one motor's error under another.
    QLabel* const labels[12] = {ui->label_motor1, ui->label_motor2,  ui->label_motor3,  ui->label_motor4,
                                ui->label_motor5, ui->label_motor6,  ui->label_motor7,  ui->label_motor8,
                                ui->label_motor9, ui->label_motor10, ui->label_motor11, ui->label_motor12};
    labels[motor - 1]->setText(motor_error_text(motor, code, motor_error_count[motor - 1]));
}

// These twelve differ only in the motor number they fix; the work is done in show_motor_error().
void Velk_ui_mainwindow::show_motor_1_error(int code) { show_motor_error(1, code); }
void Velk_ui_mainwindow::show_motor_2_error(int code) { show_motor_error(2, code); }
void Velk_ui_mainwindow::show_motor_3_error(int code) { show_motor_error(3, code); }
void Velk_ui_mainwindow::show_motor_4_error(int code) { show_motor_error(4, code); }
void Velk_ui_mainwindow::show_motor_5_error(int code) { show_motor_error(5, code); }
void Velk_ui_mainwindow::show_motor_6_error(int code) { show_motor_error(6, code); }
void Velk_ui_mainwindow::show_motor_7_error(int code) { show_motor_error(7, code); }
void Velk_ui_mainwindow::show_motor_8_error(int code) { show_motor_error(8, code); }
void Velk_ui_mainwindow::show_motor_9_error(int code) { show_motor_error(9, code); }
void Velk_ui_mainwindow::show_motor_10_error(int code) { show_motor_error(10, code); }
void Velk_ui_mainwindow::show_motor_11_error(int code) { show_motor_error(11, code); }
void Velk_ui_mainwindow::show_motor_12_error(int code) { show_motor_error(12, code); }

void Velk_ui_mainwindow::start_timer()
{
    // Starting a running QTimer begins its interval anew, so without this test calls closer
    // together than 50 ms would keep putting the timeout off.
    if (!timer_motor_error->isActive())
        timer_motor_error->start(50);
}
