// The line chart of goals, positions, currents, temperatures and fingertips.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_start_line_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_stop_line_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_clear_line_clicked()
{
}

void Velk_ui_mainwindow::timeout_line()
{
}

void Velk_ui_mainwindow::get_orderpos_realpos_current_sensor_temperature_result(QVector<int> /*data*/)
{
}

void Velk_ui_mainwindow::on_checkBox_goal_position_clicked()
{
}

void Velk_ui_mainwindow::on_checkBox_real_position_clicked()
{
}

void Velk_ui_mainwindow::on_checkBox_electric_current_clicked()
{
}

void Velk_ui_mainwindow::on_checkBox_temperature_clicked()
{
}

void Velk_ui_mainwindow::on_checkBox_forcesensor_normal_force_value_clicked()
{
}

void Velk_ui_mainwindow::on_checkBox_forcesensor_tangential_force_value_clicked()
{
}

void Velk_ui_mainwindow::on_checkBox_forcesensor_tangential_force_direction_value_clicked()
{
}
