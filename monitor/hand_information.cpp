// The hand's identity and bus settings.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_read_hand_information_clicked()
{
}

void Velk_ui_mainwindow::get_company_information(QVector<int> /*data*/)
{
}

void Velk_ui_mainwindow::get_device_information(QVector<int> /*data*/)
{
}
