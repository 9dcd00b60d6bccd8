// The hand's status streaming into the window's store through the polling
// worker, the reporting switch buttons, and the timed goal sender's fingertip
// requests, all against the simulated hand.
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "hcanbus_sim.h"
#include "monitor/worker.h"
#include "link/can_ids.h"
#include "test_support.h"

namespace {
std::array<int, 12> ramp(int base, int step)
{
    std::array<int, 12> v{};
    for (int i = 0; i < 12; ++i)
        v[i] = base + step * i;
    return v;
}

QVector<int> as_vector(const std::array<int, 12>& a)
{
    return QVector<int>(a.begin(), a.end());
}

QList<hcanbus_sim::SentFrame> frames_with_id(DWORD id)
{
    QList<hcanbus_sim::SentFrame> out;
    for (const auto& f : hcanbus_sim::sent_frames())
        if (f.frame.id == id)
            out << f;
    return out;
}
}

class TestStatusAcquisition : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;

private slots:
    void initTestCase() { register_meta_types(); }

    void init()
    {
        QVERIFY(open_simulated_adapter());
    }

    void cleanup()
    {
        close_simulated_adapter();
    }

    void reports_reach_the_store_and_stop_when_switched_off()
    {
        const auto positions = ramp(100, 50);
        hcanbus_sim::set_positions(positions);
        hcanbus_sim::set_temperatures(ramp(30, 1));
        hcanbus_sim::set_currents(ramp(200, 10));
        hcanbus_sim::set_torques(ramp(5, 2));
        hcanbus_sim::set_error_code(7, 2);

        Velk_ui_mainwindow w;
        w.worker_thread->start();
        auto* start = child<QPushButton>(&w, "pushButton_start_bar");
        auto* stop = child<QPushButton>(&w, "pushButton_stop_bar");
        start->setEnabled(true);
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(!start->isEnabled());
        QVERIFY(w.timer_bar->isActive());

        QTRY_COMPARE_WITH_TIMEOUT(w.motor_actual_position, as_vector(positions), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w.motor_temperature, as_vector(ramp(30, 1)), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w.motor_current, as_vector(ramp(200, 10)), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w.motor_torque, as_vector(ramp(5, 2)), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w.motor_7_error, QVector<int>{2}, 3000);
        QVERIFY(w.motor_7_error_count > 0);
        QCOMPARE(w.motor_1_error, QVector<int>{0});

        QTest::mouseClick(stop, Qt::LeftButton);
        QVERIFY(start->isEnabled());
        QVERIFY(!w.timer_bar->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!hcanbus_sim::hand_state().reporting, 1000);
        // The pass ends at the first empty read: the worker then idles and
        // the store keeps the last values.
        QTest::qWait(400);
        const quint64 received = hcanbus_sim::adapter_stats().received;
        hcanbus_sim::set_positions(ramp(900, 1));
        QTest::qWait(400);
        QCOMPARE(hcanbus_sim::adapter_stats().received, received);
        QCOMPARE(w.motor_actual_position, as_vector(positions));
    }

    void switch_frames_go_out_in_order_with_the_chosen_device_id()
    {
        Velk_ui_mainwindow w;
        w.status_stream_22_id = with_device_id(w.status_stream_22_id, 5);
        w.status_stream_21_id = with_device_id(w.status_stream_21_id, 5);
        w.canfd_mode = 4;
        hcanbus_sim::clear_sent_frames();
        w.send_read_data_order_22_on();
        w.send_read_data_order_21_on();
        w.send_read_data_order_22_off();
        w.send_read_data_order_21_off();
        const auto sent = hcanbus_sim::sent_frames();
        QCOMPARE(int(sent.size()), 4);
        const DWORD ids[] = {0x00220185, 0x00210185, 0x00220185, 0x00210185};
        const int values[] = {20, 20, 0, 0};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(sent[i].frame.id, ids[i]);
            QCOMPARE(int(sent[i].frame.dlc), 8);
            QCOMPARE(int(sent[i].frame.frame_type), 4);
            QCOMPARE(int(sent[i].frame.data[0]), values[i]);
            for (int b = 1; b < 8; ++b)
                QCOMPARE(int(sent[i].frame.data[b]), 0);
        }
        // Each frame sits between two 2 ms waits.
        for (int i = 1; i < 4; ++i)
            QVERIFY(sent[i].time - sent[i - 1].time >= std::chrono::milliseconds(4));
    }

    void the_goal_sender_brings_the_fingertip_quads()
    {
        hcanbus_sim::set_fingertip(1, {1, 11, 12, 13});
        hcanbus_sim::set_fingertip(5, {1, 51, 52, 53});
        Velk_ui_mainwindow w;
        w.worker_thread->start();
        w.send_read_data_order_22_on();
        w.send_read_data_order_21_on();
        w.timer_worker_start->start();
        emit w.startFingerSignal(QVector<int>(), w.all_motor_control_id, w.canfd_mode);
        QTRY_COMPARE_WITH_TIMEOUT(w.thumb_sensor_data, (QVector<int>{1, 11, 12, 13}), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w.little_sensor_data, (QVector<int>{1, 51, 52, 53}), 3000);
        emit w.stopFingerSignal();
        w.send_read_data_order_22_off();
        w.send_read_data_order_21_off();
    }

    void stop_read_data_stops_the_resend_and_reporting()
    {
        Velk_ui_mainwindow w;
        emit w.startFingerSignal(Velk_ui_mainwindow::initial_pose, w.all_motor_control_id, w.canfd_mode);
        QTest::qWait(50);
        QTest::mouseClick(child<QPushButton>(&w, "pushButton_stop_read_data"), Qt::LeftButton);
        hcanbus_sim::clear_sent_frames();
        QTest::qWait(60);
        QVERIFY(frames_with_id(0x00130181).isEmpty());
        QVERIFY(!hcanbus_sim::hand_state().reporting);
    }
};

QTEST_MAIN(TestStatusAcquisition)
#include "test_status_acquisition.moc"
