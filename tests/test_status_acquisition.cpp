// The hand's status streaming into the window's store through the polling
// worker, the reporting switch buttons, and the timed goal sender's fingertip
// requests, all against the simulated hand.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "hcanbus_sim.h"
#include "monitor/worker.h"
#include "link/can_ids.h"
#include "test_support.h"

#include <cstring>

namespace {
// Element i is base + step * i, so ramp(100, 50) runs 100, 150, 200 up to 650. With a non-zero
// step no two motors share a value, and a reply decoded with its motors swapped fails the
// comparison.
std::array<int, 12> ramp(int base, int step)
{
    std::array<int, 12> v{};
    for (int i = 0; i < 12; ++i)
        v[i] = base + step * i;
    return v;
}

// The simulator takes std::array while the window's store holds QVector<int>; QCOMPARE needs both
// sides in the same type.
QVector<int> as_vector(const std::array<int, 12>& a)
{
    return QVector<int>(a.begin(), a.end());
}

CanFD_Msg reply(DWORD id)
{
    return hand_frame(id);
}

// The low byte goes first: 1001 is 0x03E9 and is stored as E9 03. Bits above the sixteenth are
// dropped and `at` is not checked, so at + 1 must lie inside the frame's data.
void put_u16(CanFD_Msg* f, int at, int value)
{
    f->data[at] = quint8(value & 0xFF);
    f->data[at + 1] = quint8((value >> 8) & 0xFF);
}

// Twelve values, value k as u16 little-endian at byte 2k.
CanFD_Msg twelve_values(DWORD id, const QVector<int>& values)
{
    // `values` must hold at least twelve entries, since the loop indexes it without looking at its
    // size. Bytes 0 to 23 are written.
    CanFD_Msg f = reply(id);
    for (int k = 0; k < 12; ++k)
        put_u16(&f, 2 * k, values[k]);
    return f;
}

// "ID data" of each frame, the data as hex of its first eight bytes.
QStringList id_and_data(const std::vector<hcanbus_sim::SentFrame>& frames)
{
    // The ID is padded to eight hex digits, so ID 0x00220181 with a first byte of 20 becomes
    // "00220181 1400000000000000". Comparing such strings shows ID, value and order in one
    // readable failure message.
    QStringList out;
    for (const auto& s : frames)
        out << QStringLiteral("%1 %2")
                   .arg(s.frame.id, 8, 16, QLatin1Char('0'))
                   .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(s.frame.data), 8).toHex()));
    return out;
}
}

class TestStatusAcquisition : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;

private slots:
    // Arguments that cross threads in a queued signal need registered meta types, so this has to
    // run before a test starts the worker thread.
    void initTestCase() { register_meta_types(); }

    void init()
    {
        // When a check fails here, Qt Test skips the test function, so no test runs on an adapter
        // that did not open.
        QVERIFY(open_simulated_adapter());
    }

    void cleanup()
    {
        // Qt Test calls this after the test function has returned. The window is a local of that
        // function, so it is already destroyed when the adapter closes.
        close_simulated_adapter();
    }

    void reports_reach_the_store_and_stop_when_switched_off()
    {
        // Each quantity gets its own base and step: positions 100 to 650, temperatures 30 to 41,
        // currents 200 to 310, torques 5 to 27. A reply stored in the wrong member therefore
        // cannot match.
        const auto positions = ramp(100, 50);
        hcanbus_sim::set_positions(positions);
        hcanbus_sim::set_temperatures(ramp(30, 1));
        hcanbus_sim::set_currents(ramp(200, 10));
        hcanbus_sim::set_torques(ramp(5, 2));
        // Motor 7 alone is given a code here; motor 1 is the counter-check below and must still
        // read 0.
        hcanbus_sim::set_error_code(7, 2);

        Velk_ui_mainwindow w;
        // This test does not click connect, so it starts the worker thread and enables the start
        // button itself. A mouse click on a disabled button would have no effect.
        w.worker_thread->start();
        auto* start = child<QPushButton>(&w, "pushButton_start_bar");
        auto* stop = child<QPushButton>(&w, "pushButton_stop_bar");
        start->setEnabled(true);
        QTest::mouseClick(start, Qt::LeftButton);
        // The click is handled in this thread before mouseClick returns, so the button and the
        // timer can be checked at once. The hand's values come through the worker and have to be
        // waited for.
        QVERIFY(!start->isEnabled());
        QVERIFY(w.timer_bar->isActive());

        // The QTRY macros run the event loop while they wait. That is what delivers the worker's
        // queued signals to the window; a plain QCOMPARE here would look before they arrive.
        QTRY_COMPARE_WITH_TIMEOUT(w.motor_actual_position, as_vector(positions), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w.motor_temperature, as_vector(ramp(30, 1)), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w.motor_current, as_vector(ramp(200, 10)), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w.motor_torque, as_vector(ramp(5, 2)), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w.motor_7_error, QVector<int>{2}, 3000);
        // How many error reports arrive in this time is not fixed, so the count is only required
        // to have left zero.
        QVERIFY(w.motor_7_error_count > 0);
        QCOMPARE(w.motor_1_error, QVector<int>{0});

        QTest::mouseClick(stop, Qt::LeftButton);
        QVERIFY(start->isEnabled());
        QVERIFY(!w.timer_bar->isActive());
        // This asks the simulated hand rather than the window, so it passes only once the off
        // frames have taken effect there.
        QTRY_VERIFY_WITH_TIMEOUT(!hcanbus_sim::hand_state().reporting, 1000);
        // The pass ends at the first empty read: the worker then idles and
        // the store keeps the last values.
        QTest::qWait(400);
        // The counter is read after the first wait, so frames that were still on their way when
        // reporting stopped are not held against the worker.
        const quint64 received = hcanbus_sim::adapter_stats().received;
        // New positions make a late update visible: if a report still came through, the store
        // would change from 100, 150 and so on to 900, 901 and so on.
        hcanbus_sim::set_positions(ramp(900, 1));
        QTest::qWait(400);
        QCOMPARE(hcanbus_sim::adapter_stats().received, received);
        QCOMPARE(w.motor_actual_position, as_vector(positions));
    }

    void switch_frames_go_out_in_order_with_the_chosen_device_id()
    {
        Velk_ui_mainwindow w;
        // The device number goes into the low part of the ID: 0x00220181 with device 5 becomes
        // 0x00220185, as the expected list below has it.
        w.status_stream_22_id = with_device_id(w.status_stream_22_id, 5);
        w.status_stream_21_id = with_device_id(w.status_stream_21_id, 5);
        // The mode has to come back as the frame type of each frame. The value 4 differs from the
        // window's usual 12, so a fixed type would be noticed.
        w.canfd_mode = 4;
        hcanbus_sim::clear_sent_frames();
        w.send_read_data_order_22_on();
        w.send_read_data_order_21_on();
        w.send_read_data_order_22_off();
        w.send_read_data_order_21_off();
        const auto sent = hcanbus_sim::sent_frames();
        QCOMPARE(int(sent.size()), 4);
        // On and off use the same two IDs and differ in the first data byte, 20 against 0. The
        // order is 0x22 before 0x21 both times.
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
        // A quad is the online state followed by three forces. The first and the last finger are
        // used, each with its own numbers, so that mixed-up fingers do not pass.
        hcanbus_sim::set_fingertip(1, {1, 11, 12, 13});
        hcanbus_sim::set_fingertip(5, {1, 51, 52, 53});
        Velk_ui_mainwindow w;
        w.worker_thread->start();
        w.send_read_data_order_22_on();
        w.send_read_data_order_21_on();
        w.timer_worker_start->start();
        // The goal is empty, so the fingertip quads have to arrive without any pose being given.
        emit w.startFingerSignal(QVector<int>(), w.all_motor_control_id, w.canfd_mode);
        QTRY_COMPARE_WITH_TIMEOUT(w.thumb_sensor_data, (QVector<int>{1, 11, 12, 13}), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w.little_sensor_data, (QVector<int>{1, 51, 52, 53}), 3000);
        emit w.stopFingerSignal();
        w.send_read_data_order_22_off();
        w.send_read_data_order_21_off();
    }

    void monitoring_buttons_put_their_frames_on_the_bus_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<bool>("start_enabled");
        QTest::addColumn<int>("bar_interval"); // 0: bar timer stopped
        // 0x14 is decimal 20, the on value. Each list holds the whole expected traffic of one
        // click, in sending order.
        const QStringList on = {"00220181 1400000000000000", "00210181 1400000000000000"};
        const QStringList off = {"00220181 0000000000000000", "00210181 0000000000000000"};
        QTest::newRow("start bar") << "pushButton_start_bar" << on << false << 100;
        QTest::newRow("stop bar") << "pushButton_stop_bar" << off << true << 0;
        QTest::newRow("stop read data") << "pushButton_stop_read_data" << off << true << 0;
    }

    void monitoring_buttons_put_their_frames_on_the_bus()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, frames);
        QFETCH(bool, start_enabled);
        QFETCH(int, bar_interval);
        Velk_ui_mainwindow w;
        w.worker_thread->start();
        auto* start = child<QPushButton>(&w, "pushButton_start_bar");
        // The start row needs an enabled button for its click to count, and the stop rows expect
        // the button enabled afterwards.
        start->setEnabled(true);
        // Off only means something once reporting and the resend run.
        const bool switches_off = frames.first().endsWith(QLatin1String("0000000000000000"));
        if (switches_off) {
            // Reporting is switched on and confirmed first; otherwise the later check that it is
            // off would pass even if the click did nothing.
            w.send_read_data_order_22_on();
            w.send_read_data_order_21_on();
            QVERIFY(hcanbus_sim::hand_state().reporting);
        }
        // Stopping the read stops the goal resend too.
        const bool stops_resend = button == QLatin1String("pushButton_stop_read_data");
        if (stops_resend) {
            // Waiting for a 0x00130181 frame proves that the resend is running before the click
            // that has to end it.
            emit w.startFingerSignal(Velk_ui_mainwindow::initial_pose, w.all_motor_control_id, w.canfd_mode);
            QTRY_VERIFY(!sent_frames_with_id(0x00130181).empty());
        }
        // The spy is created after the setup, so it counts polls caused by the click and none from
        // before it.
        QSignalSpy polls(w.timer_worker_start, &QTimer::timeout);
        hcanbus_sim::clear_sent_frames();

        QTest::mouseClick(child<QPushButton>(&w, qPrintable(button)), Qt::LeftButton);

        // Taking the frames also empties the log, so the second take further down sees just what
        // was sent in between.
        QCOMPARE(id_and_data(hcanbus_sim::take_sent_frames()), frames);
        QCOMPARE(hcanbus_sim::hand_state().reporting, !switches_off);
        QCOMPARE(start->isEnabled(), start_enabled);
        QCOMPARE(w.timer_bar->isActive(), bar_interval > 0);
        if (bar_interval > 0) {
            QCOMPARE(w.timer_bar->interval(), bar_interval);
            QTRY_COMPARE(polls.count(), 1);
        }
        if (stops_resend) {
            // The goal resend is over: nothing more goes out on its own.
            QTest::qWait(50);
            QCOMPARE(id_and_data(hcanbus_sim::take_sent_frames()), QStringList());
        }
        emit w.stopFingerSignal();
    }

    // One reply of every kind the hand sends, each with values of its own:
    // every one lands in its own member of the window's store.
    void every_reply_kind_lands_in_its_store_member()
    {
        hcanbus_sim::set_silenced(true); // only the frames below arrive
        Velk_ui_mainwindow w;
        QVector<int> company, device;
        // As context object it makes the lambdas run in this thread, so they can write the two
        // locals without a lock. It is declared after them and so destroyed first, which cuts the
        // connections while the locals still exist.
        QObject in_gui_thread;
        connect(w.worker, &Worker::send_company_information, &in_gui_thread, [&](QVector<int> v) { company = v; });
        connect(w.worker, &Worker::send_device_information, &in_gui_thread, [&](QVector<int> v) { device = v; });

        const QVector<int> positions = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012};
        const QVector<int> temperatures = {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
        const QVector<int> currents = {501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512};
        const QVector<int> torques = {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212};
        QVector<CanFD_Msg> frames = {twelve_values(0x00130101, positions), twelve_values(0x00210101, temperatures),
                                     twelve_values(0x00220101, currents), twelve_values(0x00110101, torques)};
        // Motor N reports error code 0x10 + N.
        for (int n = 1; n <= 12; ++n) {
            // The motor number is the top byte of the ID: motor 7 reports as 0x07200101.
            CanFD_Msg f = reply((DWORD(n) << 24) | 0x00200101);
            put_u16(&f, 0, 0x10 + n);
            frames << f;
        }
        // Finger F: online state F, forces 100F + 1, 100F + 2, 100F + 3 at
        // bytes 19, 21, 23; the bytes between are not read.
        for (int finger = 1; finger <= 5; ++finger) {
            CanFD_Msg f = reply((DWORD(finger) << 24) | 0x00050101);
            // The 0xEE filler covers bytes 1 to 18. A force read from a wrong offset would show
            // it, for example as 0xEEEE.
            std::memset(f.data + 1, 0xEE, 18);
            f.data[0] = quint8(finger);
            put_u16(&f, 19, 100 * finger + 1);
            put_u16(&f, 21, 100 * finger + 2);
            put_u16(&f, 23, 100 * finger + 3);
            frames << f;
        }
        CanFD_Msg identity = reply(0x00010101);
        // Bytes run from 0x41 to 0x70 and each is different, so a shifted or shortened record is
        // seen.
        for (int i = 0; i < 48; ++i)
            identity.data[i] = quint8(0x41 + i);
        frames << identity;
        CanFD_Msg settings = reply(0x00020101);
        const quint8 settings_bytes[5] = {0x01, 0x02, 0x02, 0x03, 0x02};
        std::memcpy(settings.data, settings_bytes, 5);
        frames << settings;
        // Four motor quantities, twelve error reports, five fingertips and two identity records
        // make 23.
        QCOMPARE(frames.size(), 23);

        w.worker_thread->start();
        // All frames are queued before polling starts. A pass ends at the first empty read, so
        // frames added later could miss it.
        for (const CanFD_Msg& f : frames)
            QVERIFY(hcanbus_sim::inject(f));
        w.timer_worker_start->start();

        // The settings record was injected last and queued signals reach this thread in the order
        // they were sent. Once it is here, the other replies have been stored and can be compared
        // without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(device, (QVector<int>{1, 2, 2, 3, 2}), 10000);
        QCOMPARE(w.motor_actual_position, positions);
        QCOMPARE(w.motor_temperature, temperatures);
        QCOMPARE(w.motor_current, currents);
        QCOMPARE(w.motor_torque, torques);
        for (int n = 1; n <= 12; ++n) {
            QCOMPARE(w.motor_error[n - 1], QVector<int>{0x10 + n});
            QCOMPARE(w.motor_error_count[n - 1], 1);
        }
        QCOMPARE(w.thumb_sensor_data, (QVector<int>{1, 101, 102, 103}));
        QCOMPARE(w.index_sensor_data, (QVector<int>{2, 201, 202, 203}));
        QCOMPARE(w.middle_sensor_data, (QVector<int>{3, 301, 302, 303}));
        QCOMPARE(w.ring_sensor_data, (QVector<int>{4, 401, 402, 403}));
        QCOMPARE(w.little_sensor_data, (QVector<int>{5, 501, 502, 503}));
        QCOMPARE(company.size(), 48);
        for (int i = 0; i < 48; ++i)
            QCOMPARE(company[i], 0x41 + i);
    }
};

// The windows under test are widgets and need the application object that this macro creates. The
// moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestStatusAcquisition)
#include "test_status_acquisition.moc"
