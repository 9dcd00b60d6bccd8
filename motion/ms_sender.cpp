// The millisecond sender.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_timer_ms_start_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_timer_ms_stop_clicked()
{
}
