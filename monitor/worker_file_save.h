// The logging worker: keeps the latest status snapshot, writes one row of it
// into the workbook in memory on every tick and saves the workbook to a new
// dated file, all on its own thread.
#ifndef WORKER_FILE_SAVE_H
#define WORKER_FILE_SAVE_H

#include <QDir>
#include <QObject>
#include <QSemaphore>
#include <QString>
#include <QVector>

#include <memory>

class XlsxWorkbook;

class Worker_file_save : public QObject
{
    Q_OBJECT

public:
    explicit Worker_file_save(QObject* parent = nullptr);
    ~Worker_file_save() override;

    // Workbook layout: the header row, one data row and its sections.
    void write_xlsx_header_row();
    void write_excel_row(int row);
    void write_excel_temperature(int row);
    void write_excel_torque(int row);
    void write_excel_current(int row);
    void write_excel_error(int row);
    void write_excel_sensor(int row);
    // Saves the document under `name`. On success the next document starts
    // empty and its rows at row 2; on failure the document and its rows are
    // kept for the next save, and the rows go on below them.
    bool save_xlsx_as(const QString& name);

    // Buffers: the values of the last snapshot, motor order.
    QVector<int> log_torque;
    QVector<int> log_temperature;
    QVector<int> log_current;
    QVector<int> log_motor_error[12];
    QVector<int>& log_motor_1_error = log_motor_error[0];
    QVector<int>& log_motor_2_error = log_motor_error[1];
    QVector<int>& log_motor_3_error = log_motor_error[2];
    QVector<int>& log_motor_4_error = log_motor_error[3];
    QVector<int>& log_motor_5_error = log_motor_error[4];
    QVector<int>& log_motor_6_error = log_motor_error[5];
    QVector<int>& log_motor_7_error = log_motor_error[6];
    QVector<int>& log_motor_8_error = log_motor_error[7];
    QVector<int>& log_motor_9_error = log_motor_error[8];
    QVector<int>& log_motor_10_error = log_motor_error[9];
    QVector<int>& log_motor_11_error = log_motor_error[10];
    QVector<int>& log_motor_12_error = log_motor_error[11];
    QVector<int> log_thumb_sensor_data;
    QVector<int> log_index_sensor_data;
    QVector<int> log_middle_sensor_data;
    QVector<int> log_ring_sensor_data;
    QVector<int> log_little_sensor_data;
    // The workbook in progress, in memory only.
    std::unique_ptr<XlsxWorkbook> document;
    // Row the next data row goes to (1-based; row 1 is the header).
    int row = 2;
    // Released by save_before_close() once its save is done; the window
    // waits on it, for a bounded time, before the process ends.
    QSemaphore saved_before_close;

signals:
    void row_num(int row);
    void save_successful();
    void save_false();

public slots:
    void get_start_work_write_file(bool write_state);
    void get_stop_work_write_file(bool write_state);
    void save_excel_file();
    void write_slot();
    void do_work_write_data_to_file();
    void get_data_slot(QVector<int> data);
    // The save that closing the window asks for while a recording runs.
    void save_before_close();

private:
    int next_free_row() const;
};

#endif
