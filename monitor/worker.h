// The polling worker: lives on worker_thread and is the one place where the
// hand's status frames are received while monitoring runs. A poll pass reads
// batches of frames from the adapter, decodes every frame of each batch by its
// CAN ID and emits one signal per known reply; it ends at the first read that
// brings no frame. The signals are queued to the main window's store slots.
#ifndef WORKER_H
#define WORKER_H

#include <QMutex>
#include <QObject>
#include <QVector>

#include <atomic>

#include "hcanbus.h"

class Worker : public QObject
{
    Q_OBJECT

public:
    // One read fetches up to this many records and waits at most this long.
    static constexpr int receive_capacity = 1000;
    static constexpr int receive_timeout_ms = 200;

    explicit Worker(QObject* parent = nullptr);
    ~Worker() override;

    // Decodes one received record and emits its signal; returns false (and
    // emits nothing) for an ID outside the reply table. Runs inside a pass;
    // callable directly where no thread is wanted.
    bool dispatch_reply(const CanFD_Msg& record);

    // While held, a pass asked for ends at once without reading, and a pass
    // that is reading ends at its next read: whoever reads the adapter itself
    // (the firmware update and its commands) holds them. Callable from any
    // thread.
    void hold_passes(bool held) { passes_held = held; }

public slots:
    // One poll pass, under the worker's own mutex.
    void doWork();
    // Remembers the connection state the window last announced; the pass
    // does not depend on it.
    void get_disconnect_button_state(bool state);
    // Emits pass_idle() once every pass that was running or queued before
    // this call has ended: whoever reads the adapter itself waits for it.
    void report_idle();

signals:
    void send_degree(QVector<int> degree);
    void send_temperature(QVector<int> temperature);
    void send_torque(QVector<int> torque);
    void send_current(QVector<int> current);
    void send_motor_1_error(QVector<int> error, int count);
    void send_motor_2_error(QVector<int> error, int count);
    void send_motor_3_error(QVector<int> error, int count);
    void send_motor_4_error(QVector<int> error, int count);
    void send_motor_5_error(QVector<int> error, int count);
    void send_motor_6_error(QVector<int> error, int count);
    void send_motor_7_error(QVector<int> error, int count);
    void send_motor_8_error(QVector<int> error, int count);
    void send_motor_9_error(QVector<int> error, int count);
    void send_motor_10_error(QVector<int> error, int count);
    void send_motor_11_error(QVector<int> error, int count);
    void send_motor_12_error(QVector<int> error, int count);
    void send_thumb_torch_sensor_data(QVector<int> sensor_data);
    void send_index_torch_sensor_data(QVector<int> sensor_data);
    void send_middle_torch_sensor_data(QVector<int> sensor_data);
    void send_ring_torch_sensor_data(QVector<int> sensor_data);
    void send_little_torch_sensor_data(QVector<int> sensor_data);
    void send_company_information(QVector<int> data);
    void send_device_information(QVector<int> data);
    void pass_idle();

private:
    // The receive loop of a pass.
    void do_work_read_canfd_data();
    bool stop_requested() const;

    // Last decoded value of each kind; -1 until the first reply of its kind.
    QVector<int> torque;
    QVector<int> degree;
    QVector<int> temperature;
    QVector<int> current;
    QVector<int> motor_1_error;
    QVector<int> motor_2_error;
    QVector<int> motor_3_error;
    QVector<int> motor_4_error;
    QVector<int> motor_5_error;
    QVector<int> motor_6_error;
    QVector<int> motor_7_error;
    QVector<int> motor_8_error;
    QVector<int> motor_9_error;
    QVector<int> motor_10_error;
    QVector<int> motor_11_error;
    QVector<int> motor_12_error;
    QVector<int> device_data;
    QVector<int> company_data;
    QVector<int> thumb_sensor_data;
    QVector<int> index_sensor_data;
    QVector<int> middle_sensor_data;
    QVector<int> ring_sensor_data;
    QVector<int> little_sensor_data;
    bool disconnect_button_state = false;
    QMutex mutex;
    // Cleared once the thread has been asked to stop; never set again.
    std::atomic<bool> running{true};
    std::atomic<bool> passes_held{false};
    // Error reports with a non-zero code, per motor; never reset.
    int motor_error_count_worker[12] = {};
};

#endif
