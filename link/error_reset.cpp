// Clearing the motors' error codes.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QLabel>
#include <QTimer>

#include "link/can_frame.h"
#include "link/can_ids.h"
#include "monitor/status_store.h"

// Sends the reset frame with a zero value, then returns the labels, counters and stored codes to
// their starting state. The display is reset whatever transmit_frame answers.
void Velk_ui_mainwindow::on_pushButton_error_reset_clicked()
{
    delay_ms(20);
    transmit_frame(make_value_frame(error_reset_id, canfd_mode, 0));
    delay_ms(20);

    // While this flag is set, delay_ms returns after its first pass; clearing it gives later waits
    // their full length again.
    scram_stop_flag = false;

    QLabel* const labels[12] = {ui->label_motor1, ui->label_motor2,  ui->label_motor3,  ui->label_motor4,
                                ui->label_motor5, ui->label_motor6,  ui->label_motor7,  ui->label_motor8,
                                ui->label_motor9, ui->label_motor10, ui->label_motor11, ui->label_motor12};
    for (int k = 0; k < 12; ++k) {
        labels[k]->setText(QStringLiteral("motor%1:").arg(k + 1));
        motor_error_count[k] = 0;
    }
    clear_motor_error_codes(motor_error);

    // While connected the display keeps its own 50 ms; otherwise it comes
    // back slower.
    if (!timer_motor_error->isActive())
        timer_motor_error->start(500);
}
