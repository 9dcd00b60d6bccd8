// Switching the hand's status reports on and off.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::send_read_data_order_22_on()
{
}

void Velk_ui_mainwindow::send_read_data_order_21_on()
{
}

void Velk_ui_mainwindow::send_read_data_order_22_off()
{
}

void Velk_ui_mainwindow::send_read_data_order_21_off()
{
}
