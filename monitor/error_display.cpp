// The motor error labels.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::timeout_motor_error()
{
}

void Velk_ui_mainwindow::start_timer()
{
}
