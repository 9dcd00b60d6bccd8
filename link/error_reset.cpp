// Clearing the motors' error codes.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_error_reset_clicked()
{
}
