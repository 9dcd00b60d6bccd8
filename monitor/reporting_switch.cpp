// Switching the hand's status reports on (value 20) and off (value 0).
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QTimer>

#include "link/can_frame.h"

namespace {
constexpr qint32 reporting_on = 20;
constexpr qint32 reporting_off = 0;
}

// One switch frame between two short waits; the result is not examined and
// the e-stop flag does not hold it back.
static void send_switch_frame(Velk_ui_mainwindow* w, DWORD id, qint32 value)
{
    // The frame is built with the CAN FD mode in force at this call. Two switches in a row have
    // two waits between their frames, one from each call.
    const CanFD_Msg frame = make_value_frame(id, w->canfd_mode, value);
    w->delay_ms(2);
    transmit_frame(frame);
    w->delay_ms(2);
}

// A pair always begins with its 0x22 frame: from then on the window counts
// reporting as switched the pair's way, also while the pair is still under
// way in its waits.
void Velk_ui_mainwindow::note_reporting_switch(bool on)
{
    reporting_switched_on = on;
    ++reporting_switches;
}

void Velk_ui_mainwindow::send_read_data_order_22_on()
{
    note_reporting_switch(true);
    send_switch_frame(this, status_stream_22_id, reporting_on);
}

void Velk_ui_mainwindow::send_read_data_order_21_on()
{
    send_switch_frame(this, status_stream_21_id, reporting_on);
}

void Velk_ui_mainwindow::send_read_data_order_22_off()
{
    note_reporting_switch(false);
    send_switch_frame(this, status_stream_22_id, reporting_off);
}

void Velk_ui_mainwindow::send_read_data_order_21_off()
{
    send_switch_frame(this, status_stream_21_id, reporting_off);
}

void Velk_ui_mainwindow::on_pushButton_start_bar_clicked()
{
    ui->pushButton_start_bar->setEnabled(false);
    send_read_data_order_22_on();
    send_read_data_order_21_on();
    resume_recording_feed();
    timer_worker_start->start();
    if (!timer_bar->isActive())
        timer_bar->start(100);
}

void Velk_ui_mainwindow::on_pushButton_stop_bar_clicked()
{
    set_enabled_past_update(ui->pushButton_start_bar, true);
    send_read_data_order_22_off();
    send_read_data_order_21_off();
    if (timer_bar->isActive())
        timer_bar->stop();
}

// Turns the streams off without touching the chart timers or the start buttons, unlike the two
// chart stop handlers.
void Velk_ui_mainwindow::on_pushButton_stop_read_data_clicked()
{
    emit stopFingerSignal();
    send_read_data_order_22_off();
    send_read_data_order_21_off();
}
