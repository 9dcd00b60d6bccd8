// Recording the status to workbooks.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_pushButton_log_start_record_clicked()
{
}

void Velk_ui_mainwindow::on_pushButton_save_log_file_clicked()
{
}

void Velk_ui_mainwindow::log_data_get()
{
}

void Velk_ui_mainwindow::get_save_successful()
{
}

void Velk_ui_mainwindow::get_save_false()
{
}

void Velk_ui_mainwindow::get_row_num(int /*row*/)
{
}
