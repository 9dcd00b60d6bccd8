// The simulated hand as the tool meets it through the adapter: status
// reports while reporting is on, one reply per request laid out as the
// tool's decoders read it, motors moving toward their goals with current,
// torque and temperature following them, the e-stop latch, error reset,
// recorded settings and the device-ID filter.
#include <QtTest/QtTest>

#include <map>

#include "hcanbus_fixture.h"
#include "sim_telemetry.h"

using namespace hcan_test;

namespace {

const DWORD positions_id = 0x00130101;
const DWORD temperatures_id = 0x00210101;
const DWORD currents_id = 0x00220101;
const DWORD torques_id = 0x00110101;

DWORD error_id(int motor) { return (DWORD(motor) << 24) | 0x00200101; }

std::array<int, 12> filled(int v)
{
    std::array<int, 12> a;
    a.fill(v);
    return a;
}

// Motor positions in the position reports, in the order they came.
std::vector<std::array<int, 12>> position_reports(const std::vector<Received>& all)
{
    std::vector<std::array<int, 12>> out;
    for (const auto& r : with_id(all, positions_id)) {
        std::array<int, 12> p;
        for (int k = 0; k < 12; ++k)
            p[size_t(k)] = int(u16(r.frame, 2 * k));
        out.push_back(p);
    }
    return out;
}

// The twelve values of each report with `id`, in the order they came.
std::vector<std::array<int, 12>> twelve_value_reports(const std::vector<Received>& all, DWORD id)
{
    std::vector<std::array<int, 12>> out;
    for (const auto& r : with_id(all, id)) {
        std::array<int, 12> v;
        for (int k = 0; k < 12; ++k)
            v[size_t(k)] = int(u16(r.frame, 2 * k));
        out.push_back(v);
    }
    return out;
}

// Runs a motor's telemetry for `seconds` in steps of 10 ms.
void run(hcanbus::MotorTelemetry& t, double seconds, double speed, double position, bool closes = true)
{
    for (int i = 0; i < int(std::lround(seconds / 0.01)); ++i)
        t.step(0.01, speed, position, closes);
}

} // namespace

class TestHcanbusHand : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        hcanbus_sim::reset();
        QVERIFY(open_adapter());
    }
    void cleanupTestCase() { hcanbus_sim::reset(); }

    void reporting_streams_every_20_ms_until_switched_off()
    {
        hcanbus_sim::set_temperatures({31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42});
        hcanbus_sim::set_error_code(7, 2);
        reporting(true);
        QVERIFY(hcanbus_sim::hand_state().reporting);

        std::vector<DWORD> ids = {positions_id, temperatures_id, currents_id, torques_id};
        for (int m = 1; m <= 12; ++m)
            ids.push_back(error_id(m));
        // Twenty rounds of every report, however long a loaded machine takes.
        std::vector<Received> all;
        const auto twenty_of_each = [&] {
            for (DWORD id : ids)
                if (with_id(all, id).size() < 20)
                    return false;
            return true;
        };
        const auto start = Clock::now();
        while (!twenty_of_each() && ms_between(start, Clock::now()) < 60000) {
            const auto more = collect(milliseconds(100));
            all.insert(all.end(), more.begin(), more.end());
        }
        QVERIFY(twenty_of_each());
        for (DWORD id : ids) {
            const auto got = with_id(all, id);
            // One round per 20 ms: never closer together than that, on average.
            const double mean_gap = double(ms_between(got.front().time, got.back().time)) / double(got.size() - 1);
            QVERIFY2(mean_gap > 12, qPrintable(QString("%1: gap %2 ms").arg(id, 8, 16, QChar('0')).arg(mean_gap)));
        }
        for (const auto& r : all)
            QVERIFY(std::find(ids.begin(), ids.end(), r.frame.id) != ids.end());

        const auto t = with_id(all, temperatures_id).back().frame;
        QCOMPARE(int(t.dlc), 12);
        QCOMPARE(int(t.frame_type), 12);
        QCOMPARE(int(t.extended), 1);
        for (int k = 0; k < 12; ++k)
            QCOMPARE(int(u16(t, 2 * k)), 31 + k);
        const auto e7 = with_id(all, error_id(7)).back().frame;
        QCOMPARE(int(u16(e7, 0)), 2);
        QCOMPARE(int(u16(with_id(all, error_id(6)).back().frame, 0)), 0);

        reporting(false);
        QVERIFY(!hcanbus_sim::hand_state().reporting);
        collect(milliseconds(30)); // whatever was already on its way
        QCOMPARE(int(collect(milliseconds(150)).size()), 0);
    }

    void one_switch_frame_is_enough_and_value_0_stops()
    {
        QCOMPARE(send(value_frame(0x00210181, 20)), 1);
        QVERIFY(hcanbus_sim::hand_state().reporting);
        QCOMPARE(send(value_frame(0x00220181, 0)), 1);
        QVERIFY(!hcanbus_sim::hand_state().reporting);
    }

    void each_request_gets_exactly_one_reply()
    {
        hcanbus_sim::set_fingertip(4, {1, 0x1234, 0x0100, 0x0010});
        hcanbus_sim::set_fingertip(1, {0, 65535, 7, 359});
        for (int finger = 1; finger <= 5; ++finger) {
            QCOMPARE(send(frame((DWORD(finger) << 24) | 0x00050181, 8)), 1);
            const auto got = collect(milliseconds(60));
            QCOMPARE(int(got.size()), 1);
            const CanFD_Msg& r = got[0].frame;
            QCOMPARE(r.id, (DWORD(finger) << 24) | 0x00050101);
            QVERIFY(r.dlc >= 13); // holds bytes 0..24
            const auto quad = hcanbus_sim::hand_state().fingertips[size_t(finger - 1)];
            QCOMPARE(int(r.data[0]), quad[0]);
            QCOMPARE(int(u16(r, 19)), quad[1]);
            QCOMPARE(int(u16(r, 21)), quad[2]);
            QCOMPARE(int(u16(r, 23)), quad[3]);
        }
        // The ring finger's reply byte for byte where the tool reads it.
        QCOMPARE(send(frame(0x04050181, 8)), 1);
        const CanFD_Msg ring = collect(milliseconds(60)).at(0).frame;
        QCOMPARE(int(ring.data[0]), 1);
        QCOMPARE(int(ring.data[19]), 0x34);
        QCOMPARE(int(ring.data[20]), 0x12);
        QCOMPARE(int(ring.data[21]), 0x00);
        QCOMPARE(int(ring.data[22]), 0x01);
        QCOMPARE(int(ring.data[23]), 0x10);
        QCOMPARE(int(ring.data[24]), 0x00);
    }

    void identity_requests_get_their_records()
    {
        std::array<uint8_t, 48> company{};
        for (int i = 0; i < 48; ++i)
            company[size_t(i)] = uint8_t(0x41 + i);
        hcanbus_sim::set_company_record(company);

        QCOMPARE(send(frame(0x00010101, 0)), 1);
        auto got = collect(milliseconds(60));
        QCOMPARE(int(got.size()), 1);
        QCOMPARE(got[0].frame.id, DWORD(0x00010101));
        QCOMPARE(int(got[0].frame.dlc), 14); // 48 bytes
        QCOMPARE(std::memcmp(got[0].frame.data, company.data(), 48), 0);

        QCOMPARE(send(frame(0x00020101, 0)), 1);
        got = collect(milliseconds(60));
        QCOMPARE(int(got.size()), 1);
        QCOMPARE(got[0].frame.id, DWORD(0x00020101));
        QCOMPARE(int(got[0].frame.dlc), 5);
        QCOMPARE(int(got[0].frame.data[0]), 1); // its device ID
    }

    void default_company_record_reads_as_an_identity()
    {
        QCOMPARE(send(frame(0x00010101, 0)), 1);
        const auto got = collect(milliseconds(60));
        QCOMPARE(int(got.size()), 1);
        const uint8_t* d = got[0].frame.data;
        for (int i = 0; i < 29; ++i)
            QVERIFY2(d[i] >= 0x20 && d[i] < 0x7F, qPrintable(QString("byte %1").arg(i)));
        QVERIFY(int(d[38] | (d[39] << 8)) > 999); // a voltage that shows
        QCOMPARE(int(d[40]), 12);
    }

    void goals_move_the_reported_positions()
    {
        reporting(true);
        QCOMPARE(send(slots_frame(0x00130181, filled(2000))), 1);
        const auto reports = position_reports(collect(milliseconds(900)));
        QVERIFY(reports.size() >= 20);
        // Rising steadily from 0 and there by the end (a full stroke is about half a second).
        for (size_t i = 1; i < reports.size(); ++i)
            for (int k = 0; k < 12; ++k)
                QVERIFY(reports[i][size_t(k)] >= reports[i - 1][size_t(k)]);
        QVERIFY(reports.front()[0] < 1000);
        QCOMPARE(reports.back(), filled(2000));

        // A single-motor goal moves that motor alone.
        QCOMPARE(send(value_frame(0x03130181, 1800)), 1);
        const auto start = Clock::now();
        bool reached = false;
        int other = -1;
        while (!reached && ms_between(start, Clock::now()) < 60000) {
            for (const auto& p : position_reports(collect(milliseconds(20))))
                if (std::abs(p[2] - 1800) <= 4) {
                    reached = true;
                    other = p[3];
                }
        }
        QVERIFY(reached);
        QCOMPARE(other, 2000);
        QCOMPARE(hcanbus_sim::hand_state().goals[2], 1800);
    }

    // Through the adapter, in real time: a hand closing from open.
    void current_and_torque_follow_a_closing_hand()
    {
        hcanbus_sim::set_positions(filled(2000));
        QTest::qWait(300);  // long enough at rest for nothing to be left of a move
        reporting(true);
        QCOMPARE(send(slots_frame(0x00130181, filled(100))), 1);
        const auto all = collect(milliseconds(1500));
        const auto currents = twelve_value_reports(all, currents_id);
        const auto torques = twelve_value_reports(all, torques_id);
        QVERIFY(currents.size() >= 20 && torques.size() >= 20);
        QCOMPARE(currents.front()[0], 0);
        QCOMPARE(torques.front()[0], 0);
        int peak = 0;
        for (const auto& c : currents)
            for (int v : c) {
                QVERIFY(v >= 0 && v <= 5);
                peak = std::max(peak, v);
            }
        // Higher while moving than once the fingers hold their grip.
        QVERIFY2(peak >= 3, qPrintable(QString::number(peak)));
        QVERIFY(currents.back()[0] >= 1 && currents.back()[0] < peak);
        // Every motor that bends a finger closes on the object and presses;
        // motors 5 and 6 swing and turn the thumb and press on nothing.
        for (int k = 0; k < 12; ++k) {
            const int torque = torques.back()[size_t(k)];
            if (k == 4 || k == 5)
                QVERIFY2(torque == 0, qPrintable(QString("motor %1: %2").arg(k + 1).arg(torque)));
            else
                QVERIFY2(torque >= 1000 && torque <= 2000, qPrintable(QString("motor %1: %2").arg(k + 1).arg(torque)));
        }
        const auto temperatures = twelve_value_reports(all, temperatures_id);
        QVERIFY(!temperatures.empty());
        for (int v : temperatures.back())
            QVERIFY(v >= 30 && v <= 31);

        // A value a test sets stays exactly that, moving or not.
        hcanbus_sim::set_currents(filled(7));
        hcanbus_sim::set_torques(filled(2100));
        QCOMPARE(send(slots_frame(0x00130181, filled(2000))), 1);
        collect(milliseconds(30));
        const auto fixed = collect(milliseconds(300));
        QVERIFY(!with_id(fixed, currents_id).empty());
        for (const auto& c : twelve_value_reports(fixed, currents_id))
            QCOMPARE(c, filled(7));
        for (const auto& t : twelve_value_reports(fixed, torques_id))
            QCOMPARE(t, filled(2100));
    }

    // The model on its own, through minutes of simulated time.
    void telemetry_model_over_time()
    {
        hcanbus::MotorTelemetry t;
        QCOMPARE(t.temperature(), 30);
        run(t, 60, 0, 2000);
        QCOMPARE(t.torque(), 0);
        QCOMPARE(t.current(), 0);
        QCOMPARE(t.temperature(), 30);

        // Moving through open air: the current rises at once and settles on arrival.
        run(t, 0.1, 1, 1600);
        QCOMPARE(t.current(), 3);
        QVERIFY(t.torque() > 0 && t.torque() <= 120);
        run(t, 1, 0, 1600);
        QCOMPARE(t.current(), 0);
        QCOMPARE(t.torque(), 0);

        // Closed on an object: the torque builds and holds; holding draws a little current.
        run(t, 0.3, 1, 0);
        run(t, 0.1, 0, 0);
        const int building = t.torque();
        run(t, 3, 0, 0);
        QVERIFY(building < t.torque());
        QCOMPARE(t.torque(), 1800);
        run(t, 10, 0, 0);
        QCOMPARE(t.torque(), 1800);
        QCOMPARE(t.current(), 2);
        // Under that load the temperature drifts up over a minute, not at once.
        QVERIFY(t.temperature() <= 34);
        run(t, 60, 0, 0);
        QVERIFY2(t.temperature() >= 36 && t.temperature() <= 38, qPrintable(QString::number(t.temperature())));
        // Opened again: torque and current go, and the motor cools back down.
        run(t, 2, 0, 2000);
        QCOMPARE(t.torque(), 0);
        QCOMPARE(t.current(), 0);
        QVERIFY(t.temperature() >= 35);
        run(t, 90, 0, 2000);
        QCOMPARE(t.temperature(), 30);

        // Within the chart's ranges at the hardest work there is, and a
        // motor that closes no finger has no grip.
        hcanbus::MotorTelemetry worst;
        run(worst, 120, 1, 0);
        QVERIFY(worst.torque() <= 2000 && worst.current() <= 5 && worst.temperature() <= 60);
        hcanbus::MotorTelemetry thumb_rotation;
        run(thumb_rotation, 5, 0, 0, false);
        QCOMPARE(thumb_rotation.torque(), 0);
        QCOMPARE(thumb_rotation.current(), 0);
    }

    void goals_outside_the_stroke_are_held_to_it()
    {
        QCOMPARE(send(value_frame(0x01130181, -300)), 1);
        QCOMPARE(send(value_frame(0x02130181, 5000)), 1);
        const auto s = hcanbus_sim::hand_state();
        QCOMPARE(s.goals[0], 0);
        QCOMPARE(s.goals[1], 2000);
    }

    void estop_latches_until_released()
    {
        QCOMPARE(send(slots_frame(0x00130181, filled(2000))), 1);
        // Stopped on the way: as soon as the motors have left 0.
        QTRY_VERIFY(hcanbus_sim::hand_state().positions[0] > 0);
        QCOMPARE(send(frame(0x00090181, 1, {1})), 1);
        auto s = hcanbus_sim::hand_state();
        QVERIFY(s.estop_latched);
        const auto held = s.positions;
        QVERIFY(held[0] > 0 && held[0] < 2000);
        QCOMPARE(s.goals, held);

        QCOMPARE(send(slots_frame(0x00130181, filled(0))), 1);
        QCOMPARE(send(value_frame(0x05130181, 100)), 1);
        QTest::qWait(100);
        s = hcanbus_sim::hand_state();
        QCOMPARE(s.positions, held);
        QCOMPARE(s.goals, held);

        QCOMPARE(send(frame(0x00090181, 1, {0})), 1);
        QVERIFY(!hcanbus_sim::hand_state().estop_latched);
        QCOMPARE(send(value_frame(0x05130181, 100)), 1);
        QCOMPARE(hcanbus_sim::hand_state().goals[4], 100);
    }

    void error_reset_clears_the_codes()
    {
        hcanbus_sim::set_error_codes({4, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
        QCOMPARE(send(frame(0x00200181, 8)), 1);
        const auto s = hcanbus_sim::hand_state();
        QCOMPARE(s.error_codes, filled(0));
        QCOMPARE(s.error_resets, 1);
        reporting(true);
        const auto errors = with_id(collect(milliseconds(100)), error_id(7));
        QVERIFY(!errors.empty());
        QCOMPARE(int(u16(errors.back().frame, 0)), 0);
    }

    void mode_speed_and_zero_frames_are_recorded()
    {
        CanFD_Msg mode = frame(0x00100181, 9);
        std::memset(mode.data, 2, 12);
        QCOMPARE(send(mode), 1);
        QCOMPARE(send(slots_frame(0x00120181, {100, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 50})), 1);
        QCOMPARE(send(value_frame(0x03300181, -5)), 1);
        QCOMPARE(send(value_frame(0x03300181, -5)), 1);
        QCOMPARE(send(value_frame(0x01310181, 1500)), 1);
        const auto s = hcanbus_sim::hand_state();
        QCOMPARE(s.modes, filled(2));
        QCOMPARE(s.mode_frames, 1);
        QCOMPARE(s.speeds[0], 100);
        QCOMPARE(s.speeds[11], 50);
        QCOMPARE(s.speed_frames, 1);
        QCOMPARE(s.zero_open_frames[2], 2);
        QCOMPARE(s.zero_open_values[2], int64_t(-5));
        QCOMPARE(s.zero_fist_frames[0], 1);
        QCOMPARE(s.zero_fist_values[0], int64_t(1500));
        QCOMPARE(s.zero_fist_frames[2], 0);
        // Settings alone move nothing.
        QCOMPARE(s.goals, filled(0));
    }

    void the_hand_answers_its_own_device_id_only()
    {
        hcanbus_sim::set_device_id(3);
        // Frames for device 1 (the tool's fixed IDs) are not the hand's.
        QCOMPARE(send(frame(0x01050181, 8)), 1);
        QCOMPARE(send(frame(0x00010101, 0)), 1);
        QCOMPARE(send(slots_frame(0x00130181, filled(700))), 1);
        QCOMPARE(send(value_frame(0x00220181, 20)), 1);
        QCOMPARE(send(frame(0x00090181, 1, {1})), 1);
        QCOMPARE(int(collect(milliseconds(100)).size()), 0);
        auto s = hcanbus_sim::hand_state();
        QCOMPARE(s.goals, filled(0));
        QVERIFY(!s.reporting);
        QVERIFY(!s.estop_latched);

        // Its own nibble: taken, and answered under it.
        QCOMPARE(send(slots_frame(0x00130183, filled(700))), 1);
        QCOMPARE(send(frame(0x00020103, 0)), 1);
        const auto got = collect(milliseconds(60));
        QCOMPARE(int(got.size()), 1);
        QCOMPARE(got[0].frame.id, DWORD(0x00020103));
        QCOMPARE(int(got[0].frame.data[0]), 3);
        QCOMPARE(hcanbus_sim::hand_state().goals, filled(700));
        QCOMPARE(send(value_frame(0x00210183, 20)), 1);
        const auto reports = collect(milliseconds(60));
        QVERIFY(!reports.empty());
        for (const auto& r : reports)
            QCOMPARE(int(r.frame.id & 0xFF), 0x03);
    }

    void goal_frames_in_report_form_are_not_commands()
    {
        QCOMPARE(send(slots_frame(0x00130101, filled(900))), 1);
        QCOMPARE(hcanbus_sim::hand_state().goals, filled(0));
        QCOMPARE(int(collect(milliseconds(50)).size()), 0);
    }

    void short_goal_frames_are_ignored()
    {
        QCOMPARE(send(frame(0x00130181, 8, {0xD0, 0x07})), 1); // 8 of the 24 bytes
        QCOMPARE(send(frame(0x04130181, 3, {0x10})), 1);
        QCOMPARE(hcanbus_sim::hand_state().goals, filled(0));
    }

    void silenced_hand_obeys_but_says_nothing()
    {
        hcanbus_sim::set_silenced(true);
        reporting(true);
        QCOMPARE(send(frame(0x02050181, 8)), 1);
        QCOMPARE(send(slots_frame(0x00130181, filled(400))), 1);
        QCOMPARE(int(collect(milliseconds(100)).size()), 0);
        QCOMPARE(hcanbus_sim::hand_state().goals, filled(400));

        hcanbus_sim::set_silenced(false);
        QVERIFY(!collect(milliseconds(100)).empty());
    }

    void stuck_hand_takes_goals_but_does_not_move()
    {
        hcanbus_sim::set_positions(filled(1000));
        hcanbus_sim::set_stuck(true);
        QCOMPARE(send(slots_frame(0x00130181, filled(2000))), 1);
        QTest::qWait(100);
        auto s = hcanbus_sim::hand_state();
        QCOMPARE(s.goals, filled(2000));
        QCOMPARE(s.positions, filled(1000));

        hcanbus_sim::set_stuck(false);
        QTest::qWait(50);
        s = hcanbus_sim::hand_state();
        QVERIFY(s.positions[0] > 1000);
    }

    void update_requests_reach_the_bootloader()
    {
        // Its side of the exchange is tested in test_hcanbus_bootloader.
        QCOMPARE(send(value_frame(0x01F10181, 0)), 1);
        const auto got = collect(milliseconds(60));
        QCOMPARE(int(got.size()), 1);
        QCOMPARE(got[0].frame.id, DWORD(0x01F20101));
    }

    void reset_is_power_on()
    {
        hcanbus_sim::set_device_id(5);
        hcanbus_sim::set_stuck(true);
        QCOMPARE(send(frame(0x00090181, 1, {1})), 1);
        hcanbus_sim::reset();
        const auto s = hcanbus_sim::hand_state();
        QCOMPARE(s.device_id, 1);
        QVERIFY(!s.stuck && !s.silenced && !s.estop_latched && !s.reporting);
        QCOMPARE(s.positions, filled(0));
        QCOMPARE(s.modes, filled(-1));
        QCOMPARE(hcanbus_sim::adapter_stats().transmitted, uint64_t(0));
    }
};

QTEST_GUILESS_MAIN(TestHcanbusHand)
#include "test_hcanbus_hand.moc"
