// The preset hand poses and the aging test.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_handpose_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_handpose_stop_clicked()
{
}

void Velk_ui_mainwindow::on_checkBox_handpose_circle_clicked()
{
}
