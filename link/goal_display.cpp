// Showing goals on the joint sliders and their labels.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::update_position_display(QVector<int> /*position*/)
{
}

void Velk_ui_mainwindow::update_motor_slider_display()
{
}
