// Emergency stop, release and the initial pose.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_scram_stop_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_recorver_initpos_clicked()
{
}

void Velk_ui_mainwindow::send_scram_stop_order()
{
}

void Velk_ui_mainwindow::send_scram_release_order()
{
}
