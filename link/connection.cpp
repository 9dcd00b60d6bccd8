// Connecting to and disconnecting from the adapter; the presence check.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_connect_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_disconnect_clicked()
{
}

void Velk_ui_mainwindow::open_can_device()
{
}

void Velk_ui_mainwindow::close_device()
{
}

void Velk_ui_mainwindow::timeout_device_state()
{
}
