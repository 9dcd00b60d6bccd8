// The logging worker: keeps the latest log vector and writes the status-log
// workbook on its own thread.
#ifndef WORKER_FILE_SAVE_H
#define WORKER_FILE_SAVE_H

#include <QObject>
#include <QVector>

class Worker_file_save : public QObject
{
    Q_OBJECT

public:
    explicit Worker_file_save(QObject* parent = nullptr);
    ~Worker_file_save() override;

public slots:
    void do_work_write_data_to_file();
    void get_data_slot(QVector<int> data);
    void get_stop_work_write_file(bool flag);
    void write_slot();
    void save_excel_file();

signals:
    void save_successful();
    void save_false();
    void row_num(int row);
};

#endif
