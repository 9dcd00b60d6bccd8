// Saving and loading the action table as waypoint files.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_save_actionfile_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_read_actionfile_clicked()
{
}
