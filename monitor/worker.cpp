#include "worker.h"

#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <vector>

#include "status_decoder.h"

namespace {

using VectorMember = QVector<int> Worker::*;
using ErrorSignal = void (Worker::*)(QVector<int>, int);
using SensorSignal = void (Worker::*)(QVector<int>);

} // namespace

// Every vector starts at the length its reply decodes to, filled with -1. Decoded bytes and 16-bit
// values are never negative, so -1 can only mean that nothing has arrived yet.
Worker::Worker(QObject* parent)
    : QObject(parent),
      torque(12, -1),
      degree(12, -1),
      temperature(12, -1),
      current(12, -1),
      motor_1_error(1, -1),
      motor_2_error(1, -1),
      motor_3_error(1, -1),
      motor_4_error(1, -1),
      motor_5_error(1, -1),
      motor_6_error(1, -1),
      motor_7_error(1, -1),
      motor_8_error(1, -1),
      motor_9_error(1, -1),
      motor_10_error(1, -1),
      motor_11_error(1, -1),
      motor_12_error(1, -1),
      device_data(5, -1),
      company_data(48, -1),
      thumb_sensor_data(4, -1),
      index_sensor_data(4, -1),
      middle_sensor_data(4, -1),
      ring_sensor_data(4, -1),
      little_sensor_data(4, -1)
{
}

Worker::~Worker() = default;

void Worker::get_disconnect_button_state(bool state)
{
    disconnect_button_state = state;
}

void Worker::report_idle()
{
    // Runs on the worker's thread after the passes queued before it; the
    // mutex also waits out a pass called from elsewhere.
    QMutexLocker lock(&mutex);
    emit pass_idle();
}

bool Worker::stop_requested() const
{
    // Asks the thread that is running the pass, which need not be the one this object lives in
    // when a pass is called from elsewhere.
    return QThread::currentThread()->isInterruptionRequested();
}

void Worker::doWork()
{
    QMutexLocker lock(&mutex);
    // Every pass starts here, whatever asked for it.
    if (passes_held)
        return;
    do_work_read_canfd_data();
    if (stop_requested())
        running = false;
}

void Worker::do_work_read_canfd_data()
{
    std::vector<CanFD_Msg> buffer;
    for (;;) {
        if (!running)
            return;
        if (stop_requested()) {
            running = false;
            return;
        }
        // Whoever holds the passes reads the adapter next: a pass ends at its
        // next read, whether or not the hand goes on reporting.
        if (passes_held)
            return;
        if (buffer.empty())
            buffer.resize(receive_capacity);

        const int n = CANFD_Receive(0, buffer.data(), receive_capacity, receive_timeout_ms);
        if (n <= 0)
            return;

        // Every record of the batch, in order. A stop request drops what is
        // left of the batch: nothing read after it is turned into values.
        const int filled = std::min(n, receive_capacity);
        for (int i = 0; i < filled; ++i) {
            if (stop_requested()) {
                running = false;
                return;
            }
            dispatch_reply(buffer[size_t(i)]);
        }
    }
}

bool Worker::dispatch_reply(const CanFD_Msg& record)
{
    // Subscripted with the report's index, so the order must be motor 1..12: motor 3's reply has
    // index 2 and picks send_motor_3_error. The member table below must keep the same order, or
    // one motor's code would be stored under another.
    static const ErrorSignal motor_error_signals[12] = {
        &Worker::send_motor_1_error,  &Worker::send_motor_2_error,  &Worker::send_motor_3_error,
        &Worker::send_motor_4_error,  &Worker::send_motor_5_error,  &Worker::send_motor_6_error,
        &Worker::send_motor_7_error,  &Worker::send_motor_8_error,  &Worker::send_motor_9_error,
        &Worker::send_motor_10_error, &Worker::send_motor_11_error, &Worker::send_motor_12_error,
    };
    // Thumb to little, as the fingertip rows of the reply table number them 0..4; the sensor
    // member table follows the same order.
    static const SensorSignal sensor_signals[5] = {
        &Worker::send_thumb_torch_sensor_data, &Worker::send_index_torch_sensor_data,
        &Worker::send_middle_torch_sensor_data, &Worker::send_ring_torch_sensor_data,
        &Worker::send_little_torch_sensor_data,
    };
    static const VectorMember motor_error_members[12] = {
        &Worker::motor_1_error,  &Worker::motor_2_error,  &Worker::motor_3_error,
        &Worker::motor_4_error,  &Worker::motor_5_error,  &Worker::motor_6_error,
        &Worker::motor_7_error,  &Worker::motor_8_error,  &Worker::motor_9_error,
        &Worker::motor_10_error, &Worker::motor_11_error, &Worker::motor_12_error,
    };
    static const VectorMember sensor_members[5] = {
        &Worker::thumb_sensor_data, &Worker::index_sensor_data, &Worker::middle_sensor_data,
        &Worker::ring_sensor_data,  &Worker::little_sensor_data,
    };

    // The one decoder of the status replies; what follows only keeps the
    // values and picks the signal.
    const StatusReport report = decode_status_reply(record);
    // Each known kind replaces its member first and then emits it, so the member and the signal
    // carry the same values.
    switch (report.kind) {
    case StatusReplyKind::Degree:
        degree = report.values;
        emit send_degree(degree);
        return true;
    case StatusReplyKind::Temperature:
        temperature = report.values;
        emit send_temperature(temperature);
        return true;
    case StatusReplyKind::Current:
        current = report.values;
        emit send_current(current);
        return true;
    case StatusReplyKind::Torque:
        torque = report.values;
        emit send_torque(torque);
        return true;
    case StatusReplyKind::MotorError: {
        // No range check is needed, because the reply table gives MotorError only indexes 0..11. A
        // further motor there would need longer arrays here.
        QVector<int>& error = this->*motor_error_members[report.index];
        error = report.values;
        // Counts replies with a nonzero code, not changes of code: the same error reported three
        // times adds 3. A code of 0 leaves the total as it is but is still sent on, so the
        // receiver sees the error clear.
        if (error.value(0, -1) != 0)
            ++motor_error_count_worker[report.index];
        // The signal is taken into a local before the call: GCC's bounds
        // checker mis-compiles an indexed pointer-to-member call.
        const ErrorSignal error_signal = motor_error_signals[report.index];
        emit (this->*error_signal)(error, motor_error_count_worker[report.index]);
        return true;
    }
    case StatusReplyKind::FingertipSensor: {
        QVector<int>& quad = this->*sensor_members[report.index];
        quad = report.values;
        const SensorSignal sensor_signal = sensor_signals[report.index];
        emit (this->*sensor_signal)(quad);
        return true;
    }
    case StatusReplyKind::CompanyInformation:
        // A company frame shorter than 48 bytes has already become Unknown, so it cannot overwrite
        // a record received earlier.
        company_data = report.values;
        emit send_company_information(company_data);
        return true;
    case StatusReplyKind::DeviceInformation:
        device_data = report.values;
        emit send_device_information(device_data);
        return true;
    // Nothing is stored or emitted, so the members keep their last values; false tells the caller
    // that the frame was not a usable status reply.
    case StatusReplyKind::Unknown:
        break;
    }
    return false;
}
