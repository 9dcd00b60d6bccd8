// The snapshot data table.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_read_data_clicked()
{
}

void Velk_ui_mainwindow::timeout_read_all_data()
{
}
