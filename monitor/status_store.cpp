// The latest status the hand reported, kept by slots that the polling
// worker's queued signals call in the GUI thread.
#include "velk_ui_mainwindow.h"
#include "monitor/status_store.h"

namespace {
// Copies what arrived into the fixed-size store vector, element by element;
// a short vector fills only what it has and never reads past its end.
void copy_into(QVector<int>& store, const QVector<int>& data)
{
    // An empty vector changes nothing, and a longer one loses its tail. Elements from n on keep
    // their earlier values, so the store's length stays what it was and views can rely on it.
    const int n = qMin(store.size(), data.size());
    for (int i = 0; i < n; ++i)
        store[i] = data[i];
}

// Unlike copy_into, this replaces the whole vector, so the store takes on the length of what
// arrived. The -1 put in for an empty vector is the same mark that clear_motor_error_codes writes.
void store_error(QVector<int>& store, int& store_count, const QVector<int>& error, int count)
{
    // The store keeps at least one element, whatever arrives.
    if (error.isEmpty())
        store = QVector<int>(1, -1);
    else
        store = error;
    // Overwritten, not added to: the worker already sends its running total for the motor, and
    // adding would count earlier errors again.
    store_count = count;
}
}

// The parameter is a reference to an array of exactly 12 vectors, so an array of another length
// does not compile.
void clear_motor_error_codes(QVector<int> (&errors)[12])
{
    // Only element 0 goes back to -1; the error counts are not touched here. The resize comes
    // first because writing error[0] of an empty vector would be out of range.
    for (QVector<int>& error : errors) {
        if (error.isEmpty())
            error.resize(1);
        error[0] = -1;
    }
}

// Each of these four replies is decoded into 12 values, motor 1 first, so element k belongs to
// motor k + 1.
void Velk_ui_mainwindow::get_degree(QVector<int> data) { copy_into(motor_actual_position, data); }
void Velk_ui_mainwindow::get_temperature(QVector<int> data) { copy_into(motor_temperature, data); }
void Velk_ui_mainwindow::get_torque(QVector<int> data) { copy_into(motor_torque, data); }
void Velk_ui_mainwindow::get_current(QVector<int> data) { copy_into(motor_current, data); }

// One slot per motor, matching the one signal per motor that Worker::dispatch_reply picks. Each
// line must name the vector and the count of the same motor, since nothing else ties the two
// together.
void Velk_ui_mainwindow::get_motor_1_error(QVector<int> e, int c) { store_error(motor_1_error, motor_1_error_count, e, c); }
void Velk_ui_mainwindow::get_motor_2_error(QVector<int> e, int c) { store_error(motor_2_error, motor_2_error_count, e, c); }
void Velk_ui_mainwindow::get_motor_3_error(QVector<int> e, int c) { store_error(motor_3_error, motor_3_error_count, e, c); }
void Velk_ui_mainwindow::get_motor_4_error(QVector<int> e, int c) { store_error(motor_4_error, motor_4_error_count, e, c); }
void Velk_ui_mainwindow::get_motor_5_error(QVector<int> e, int c) { store_error(motor_5_error, motor_5_error_count, e, c); }
void Velk_ui_mainwindow::get_motor_6_error(QVector<int> e, int c) { store_error(motor_6_error, motor_6_error_count, e, c); }
void Velk_ui_mainwindow::get_motor_7_error(QVector<int> e, int c) { store_error(motor_7_error, motor_7_error_count, e, c); }
void Velk_ui_mainwindow::get_motor_8_error(QVector<int> e, int c) { store_error(motor_8_error, motor_8_error_count, e, c); }
void Velk_ui_mainwindow::get_motor_9_error(QVector<int> e, int c) { store_error(motor_9_error, motor_9_error_count, e, c); }
void Velk_ui_mainwindow::get_motor_10_error(QVector<int> e, int c) { store_error(motor_10_error, motor_10_error_count, e, c); }
void Velk_ui_mainwindow::get_motor_11_error(QVector<int> e, int c) { store_error(motor_11_error, motor_11_error_count, e, c); }
void Velk_ui_mainwindow::get_motor_12_error(QVector<int> e, int c) { store_error(motor_12_error, motor_12_error_count, e, c); }

// The quads keep the decoder's order: online state, normal force, tangential force, direction.
void Velk_ui_mainwindow::get_thumb_torch_sensor_data(QVector<int> data) { copy_into(thumb_sensor_data, data); }
void Velk_ui_mainwindow::get_index_torch_sensor_data(QVector<int> data) { copy_into(index_sensor_data, data); }
void Velk_ui_mainwindow::get_middle_torch_sensor_data(QVector<int> data) { copy_into(middle_sensor_data, data); }
void Velk_ui_mainwindow::get_ring_torch_sensor_data(QVector<int> data) { copy_into(ring_sensor_data, data); }
void Velk_ui_mainwindow::get_little_torch_sensor_data(QVector<int> data) { copy_into(little_sensor_data, data); }
