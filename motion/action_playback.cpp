// Playing the action table.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_checkBox_order_move_clicked()
{
}

void Velk_ui_mainwindow::on_checkBox_circle_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_run_action_clicked()
{
}
