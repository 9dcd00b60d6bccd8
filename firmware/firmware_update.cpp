// Firmware image selection and the update exchange.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_select_file_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_start_serial_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_upgrade_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_recorver_fireware_origin_clicked()
{
}
