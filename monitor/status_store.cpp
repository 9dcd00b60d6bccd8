// The latest status the hand reported.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::get_degree(QVector<int> /*data*/)
{
}

void Velk_ui_mainwindow::get_temperature(QVector<int> /*data*/)
{
}

void Velk_ui_mainwindow::get_torque(QVector<int> /*data*/)
{
}

void Velk_ui_mainwindow::get_current(QVector<int> /*data*/)
{
}

void Velk_ui_mainwindow::get_motor_1_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_motor_2_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_motor_3_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_motor_4_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_motor_5_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_motor_6_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_motor_7_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_motor_8_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_motor_9_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_motor_10_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_motor_11_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_motor_12_error(QVector<int> /*error*/, int /*count*/)
{
}

void Velk_ui_mainwindow::get_thumb_torch_sensor_data(QVector<int> /*data*/)
{
}

void Velk_ui_mainwindow::get_index_torch_sensor_data(QVector<int> /*data*/)
{
}

void Velk_ui_mainwindow::get_middle_torch_sensor_data(QVector<int> /*data*/)
{
}

void Velk_ui_mainwindow::get_ring_torch_sensor_data(QVector<int> /*data*/)
{
}

void Velk_ui_mainwindow::get_little_torch_sensor_data(QVector<int> /*data*/)
{
}
