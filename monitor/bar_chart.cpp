// The bar chart of motor torque and current.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_update_clicked()
{
}

void Velk_ui_mainwindow::timeout_bar()
{
}

void Velk_ui_mainwindow::get_torque_temperature_result(QVector<int> /*data*/)
{
}
