#include "monitor/worker_file_save.h"

Worker_file_save::Worker_file_save(QObject* parent)
    : QObject(parent)
{
}

Worker_file_save::~Worker_file_save() = default;

void Worker_file_save::do_work_write_data_to_file() {}
void Worker_file_save::get_data_slot(QVector<int> /*data*/) {}
void Worker_file_save::get_stop_work_write_file(bool /*flag*/) {}
void Worker_file_save::write_slot() {}
void Worker_file_save::save_excel_file() {}
