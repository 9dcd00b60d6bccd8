// The adapter library through its six operations: the open sequence, bad
// calls, waits and wake-ups across threads, the records it hands out and its
// bounded receive buffer.
#include <QtTest/QtTest>

#include <atomic>
#include <iterator>
#include <thread>

#include "hcanbus_fixture.h"

using namespace hcan_test;

// Calls the adapter functions directly and checks each result against what hcanbus_sim recorded:
// the frames sent, the counters and the last accepted configuration. The simulator's state is
// shared by the whole process, so init() resets it before each case and a case has to open and
// initialise the adapter itself before frames can flow. Two cases park a receive on a second
// thread while the test thread sends or takes the adapter away. A function ending in _data
// supplies the rows that its namesake fetches with QFETCH.
class TestHcanbus : public QObject {
    Q_OBJECT

private slots:
    void init() { hcanbus_sim::reset(); }
    void cleanupTestCase() { hcanbus_sim::reset(); }

    void open_sequence_and_close()
    {
        QCOMPARE(CAN_ScanDevice(), 1);
        QCOMPARE(CAN_OpenDevice(0), 0);
        const CanFD_Config block = init_block();
        QCOMPARE(CANFD_Init(0, &block), 0);
        CanFD_Config seen;
        QVERIFY(hcanbus_sim::last_init_config(&seen));
        // Compares the raw bytes, so a change to any field or padding byte of the block on its way
        // through CANFD_Init shows up.
        QCOMPARE(std::memcmp(&seen, &block, sizeof block), 0);

        // Opening again while open (a second connect) is accepted.
        QCOMPARE(CAN_OpenDevice(0), 0);
        QCOMPARE(CANFD_Init(0, &block), 0);
        QCOMPARE(send(frame(0x01050181, 8)), 1);

        QCOMPARE(CAN_CloseDevice(0), 0);
        // A second close has no open handle left and returns -1. The scan below still finds 1,
        // because it counts adapters that are plugged in, open or not.
        QCOMPARE(CAN_CloseDevice(0), -1);
        QVERIFY(send(frame(0x01050181, 8)) <= 0);
        QCOMPARE(CAN_ScanDevice(), 1);
    }

    void bad_calls_send_and_receive_nothing_data()
    {
        QTest::addColumn<int>("which");
        // The number in each row is the case label in the switch of the function below. Rows 0 and
        // 1 share one call and differ only in how the adapter is prepared.
        QTest::newRow("transmit before open") << 0;
        QTest::newRow("transmit after open, before init") << 1;
        QTest::newRow("transmit null record") << 2;
        QTest::newRow("transmit count 0") << 3;
        QTest::newRow("transmit count -1") << 4;
        QTest::newRow("transmit length code 16") << 5;
        QTest::newRow("transmit to adapter 1") << 6;
        QTest::newRow("receive before open") << 7;
        QTest::newRow("receive null buffer") << 8;
        QTest::newRow("receive capacity 0") << 9;
        QTest::newRow("receive capacity -5") << 10;
        QTest::newRow("receive from adapter 1") << 11;
        QTest::newRow("open adapter 1") << 12;
        QTest::newRow("init null block") << 13;
        QTest::newRow("init before open") << 14;
        QTest::newRow("close before open") << 15;
        QTest::newRow("close adapter 1") << 16;
    }

    void bad_calls_send_and_receive_nothing()
    {
        QFETCH(int, which);
        const CanFD_Config block = init_block();
        // True for the rows that need a working adapter, so that the bad argument is the only
        // reason to refuse. Rows 0, 7, 14 and 15 run with it closed, and row 1 gets a bare open
        // without CANFD_Init.
        const bool needs_open = which >= 2 && which != 7 && which != 14 && which != 15;
        if (which == 1)
            QCOMPARE(CAN_OpenDevice(0), 0);
        if (needs_open)
            QVERIFY(open_adapter());
        // A reply waiting in the buffer must not be handed out by a bad receive.
        QCOMPARE(hcanbus_sim::inject(frame(0x00130101, 12)), needs_open);

        CanFD_Msg f = frame(0x01050181, 8);
        CanFD_Msg buffer[4];
        // Starts at 0, which passes the check after the switch, so a new row tests nothing until
        // it has a case label here.
        int r = 0;
        switch (which) {
        case 0:
        case 1: r = CANFD_Transmit(0, &f, 1, 200); break;
        case 2: r = CANFD_Transmit(0, nullptr, 1, 200); break;
        case 3: r = CANFD_Transmit(0, &f, 0, 200); break;
        case 4: r = CANFD_Transmit(0, &f, -1, 200); break;
        case 5: f.dlc = 16; r = CANFD_Transmit(0, &f, 1, 200); break;
        case 6: r = CANFD_Transmit(1, &f, 1, 200); break;
        case 7: r = CANFD_Receive(0, buffer, 4, 10); break;
        case 8: r = CANFD_Receive(0, nullptr, 4, 10); break;
        case 9: r = CANFD_Receive(0, buffer, 0, 10); break;
        case 10: r = CANFD_Receive(0, buffer, -5, 10); break;
        case 11: r = CANFD_Receive(1, buffer, 4, 10); break;
        // Open, init and close report success as 0, while transmit and receive report it as a
        // positive count. Turning success into 1 here lets one check, r <= 0, mean refused for
        // every row.
        case 12: r = CAN_OpenDevice(1) == 0 ? 1 : 0; break;
        case 13: r = CANFD_Init(0, nullptr) == 0 ? 1 : 0; break;
        case 14: r = CANFD_Init(0, &block) == 0 ? 1 : 0; break;
        case 15:
        case 16: r = CAN_CloseDevice(which == 15 ? 0 : 1) == 0 ? 1 : 0; break;
        }
        QVERIFY2(r <= 0, qPrintable(QString("result %1").arg(r)));
        QVERIFY(hcanbus_sim::sent_frames().empty());
        QCOMPARE(hcanbus_sim::adapter_stats().received, uint64_t(0));
    }

    void a_bad_record_ends_a_batch()
    {
        QVERIFY(open_adapter());
        CanFD_Msg batch[3] = {frame(0x01050181, 8), frame(0x02050181, 8), frame(0x03050181, 8)};
        // Length codes end at 15, so the middle record is invalid. The call returns 1, the number
        // sent before it, and the valid third record is not sent either.
        batch[1].dlc = 20;
        QCOMPARE(CANFD_Transmit(0, batch, 3, 200), 1);
        const auto sent = hcanbus_sim::sent_frames();
        QCOMPARE(int(sent.size()), 1);
        QCOMPARE(sent[0].frame.id, DWORD(0x01050181));
    }

    void failing_transmits_send_nothing()
    {
        QVERIFY(open_adapter());
        // Keeps the hand from answering, so the case deals with the transmit side alone.
        hcanbus_sim::set_silenced(true);
        const CanFD_Msg f = frame(0x01050181, 8);
        // A positive count fails that many transmits and then runs out: two sends return 0 and the
        // third goes through. Below, -1 fails them until it is changed and 0 ends it. Two of the
        // nine sends succeed, which is the count checked at the end.
        hcanbus_sim::fail_transmits(2);
        QCOMPARE(send(f), 0);
        QCOMPARE(send(f), 0);
        QCOMPARE(send(f), 1);
        hcanbus_sim::fail_transmits(-1);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(send(f), 0);
        hcanbus_sim::fail_transmits(0);
        QCOMPARE(send(f), 1);
        QCOMPARE(int(hcanbus_sim::sent_frames().size()), 2);
    }

    void refused_opens_and_inits_change_nothing()
    {
        const CanFD_Config c = init_block();
        hcanbus_sim::fail_opens(1);
        QCOMPARE(CAN_OpenDevice(0), -1);
        QCOMPARE(CANFD_Init(0, &c), -1); // still closed
        QCOMPARE(CAN_OpenDevice(0), 0);

        hcanbus_sim::fail_inits(2);
        QCOMPARE(CANFD_Init(0, &c), -1);
        QCOMPARE(CANFD_Init(0, &c), -1);
        CanFD_Config seen;
        // A refused init records no block, so there is still nothing to return.
        QVERIFY(!hcanbus_sim::last_init_config(&seen));
        QVERIFY(send(frame(0x01050181, 8)) <= 0); // open but not initialised
        QCOMPARE(CANFD_Init(0, &c), 0);
        QCOMPARE(send(frame(0x01050181, 8)), 1);

        QCOMPARE(CAN_CloseDevice(0), 0);
        // With -1 the refusal doesn't run out by itself. The three attempts sample that, and the
        // reset afterwards ends it.
        hcanbus_sim::fail_opens(-1);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(CAN_OpenDevice(0), -1);
        hcanbus_sim::reset(); // clears the refusals
        QCOMPARE(CAN_OpenDevice(0), 0);
        QCOMPARE(CANFD_Init(0, &c), 0);
    }

    void tool_frames_never_come_back()
    {
        QVERIFY(open_adapter());
        // With the hand quiet, any frame collected below could only be one of the tool's own
        // coming back.
        hcanbus_sim::set_silenced(true);
        // Every kind of frame the tool sends, the information requests in the
        // same IDs as their replies among them.
        const CanFD_Msg frames[] = {
            slots_frame(0x00130181, {}),       value_frame(0x03130181, 500),
            frame(0x00100181, 9),              slots_frame(0x00120181, {}),
            value_frame(0x03300181, -5),       value_frame(0x00220181, 20),
            frame(0x00090181, 1, {0}),         frame(0x00200181, 8),
            frame(0x01050181, 8),              frame(0x00010101, 0),
            frame(0x00020101, 0),              slots_frame(0x00130101, {}),
            frame(0x01F10181, 8),              frame(0x00F00181, 15),
        };
        for (const auto& f : frames)
            QCOMPARE(send(f), 1);
        QCOMPARE(int(collect(milliseconds(100)).size()), 0);
        QCOMPARE(int(hcanbus_sim::sent_frames().size()), int(std::size(frames)));
    }

    void transmit_while_a_receive_waits()
    {
        QVERIFY(open_adapter());
        // No receive result expected here is -2, so this value means that the call has not
        // returned yet.
        std::atomic<int> got{-2};
        CanFD_Msg reply;
        std::memset(&reply, 0, sizeof reply);
        const auto start = Clock::now();
        Clock::time_point received_at;
        std::thread poller([&] {
            CanFD_Msg buffer[16];
            got = CANFD_Receive(0, buffer, 16, 3000);
            // received_at and reply are plain variables written by this thread. The test thread
            // may read them only after join(), which orders the accesses.
            received_at = Clock::now();
            reply = buffer[0];
        });
        std::this_thread::sleep_for(milliseconds(50)); // let the receive start waiting
        // A transmit held up until the receive gave up would find the read
        // over and empty; the read instead brings the hand's answer.
        QCOMPARE(send(frame(0x02050181, 8)), 1);
        poller.join();
        QCOMPARE(got.load(), 1);
        QCOMPARE(reply.id, DWORD(0x02050101));
        QVERIFY(received_at > start);
    }

    void receive_with_nothing_to_read_times_out()
    {
        QVERIFY(open_adapter());
        CanFD_Msg buffer[8];
        const auto start = Clock::now();
        QCOMPARE(CANFD_Receive(0, buffer, 8, 150), 0);
        const auto elapsed = ms_between(start, Clock::now());
        // Allows 5 ms below the 150 asked for, since both times are cut or rounded to clock steps.
        QVERIFY2(elapsed >= 145, qPrintable(QString("%1 ms").arg(elapsed)));

        QCOMPARE(CANFD_Receive(0, buffer, 8, 0), 0);
        // A negative timeout does not mean waiting for ever. It returns 0 with nothing to read,
        // just as a timeout of 0 does.
        QCOMPARE(CANFD_Receive(0, buffer, 8, -1), 0);
    }

    void losing_the_adapter_wakes_a_waiting_receive_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("close") << 0;
        QTest::newRow("unplug") << 1;
        QTest::newRow("reset") << 2;
    }

    void losing_the_adapter_wakes_a_waiting_receive()
    {
        QFETCH(int, how);
        QVERIFY(open_adapter());
        std::atomic<int> got{-2};
        std::atomic<bool> done{false};
        // Far longer than the case may take: only the loss can end this read.
        std::thread poller([&] {
            CanFD_Msg buffer[4];
            got = CANFD_Receive(0, buffer, 4, 3600 * 1000);
            done = true;
        });
        // A failing QVERIFY or QCOMPARE returns from the function at once, and destroying a
        // std::thread that is still joinable ends the process. This guard is declared after
        // poller, so it is destroyed first: it resets the simulator to wake the read, then joins.
        // After the normal join() below it does nothing.
        struct Join {
            std::thread& t;
            ~Join()
            {
                if (t.joinable()) {
                    hcanbus_sim::reset();
                    t.join();
                }
            }
        } join{poller};
        std::this_thread::sleep_for(milliseconds(50));
        if (how == 0)
            QCOMPARE(CAN_CloseDevice(0), 0);
        else if (how == 1)
            hcanbus_sim::unplug();
        else
            hcanbus_sim::reset();
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 120000);
        poller.join();
        // A lost adapter gives -1, which a caller can tell from the 0 of a timeout.
        QCOMPARE(got.load(), -1);
    }

    void unplugged_adapter_is_gone_until_replugged()
    {
        QVERIFY(open_adapter());
        hcanbus_sim::unplug();
        QCOMPARE(CAN_ScanDevice(), 0);
        QVERIFY(send(frame(0x01050181, 8)) <= 0);
        CanFD_Msg buffer[2];
        QVERIFY(CANFD_Receive(0, buffer, 2, 10) <= 0);
        QVERIFY(CAN_OpenDevice(0) != 0);
        QVERIFY(CAN_CloseDevice(0) != 0);

        hcanbus_sim::replug();
        QCOMPARE(CAN_ScanDevice(), 1);
        // Plugging back in makes the adapter visible to a scan but does not restore the session.
        // It takes a new open and init before a send works.
        QVERIFY(send(frame(0x01050181, 8)) <= 0); // the old handle is lost
        QVERIFY(open_adapter());
        QCOMPARE(send(frame(0x01050181, 8)), 1);
        // The one record is the hand's answer to the request just sent.
        QCOMPARE(CANFD_Receive(0, buffer, 2, 500), 1);
    }

    void received_records_are_zero_past_their_payload()
    {
        QVERIFY(open_adapter());
        CanFD_Msg dirty = frame(0x00020101, 5, {1, 2, 3, 4, 5});
        // Fills bytes 5 to 63, everything past the five payload bytes (5 + 59 = 64), with a value
        // that must not reach the reader.
        std::memset(dirty.data + 5, 0xEE, 59);
        dirty.reserved0 = 0xDEADBEEF;
        dirty.reserved1 = 0xDEADBEEF;
        QVERIFY(hcanbus_sim::inject(dirty));
        QCOMPARE(send(frame(0x03050181, 8)), 1); // and a reply of the hand's own

        CanFD_Msg buffer[4];
        // Gives the caller's buffer a visible pattern, so zeros found later were written by the
        // receive and were not there by chance.
        std::memset(buffer, 0xAA, sizeof buffer);
        QCOMPARE(CANFD_Receive(0, buffer, 4, 500), 2);
        for (int i = 0; i < 2; ++i) {
            const CanFD_Msg& r = buffer[i];
            // Tells the two records apart by length code: the injected frame has 5 payload bytes,
            // the hand's reply is taken as 32. The bytes from there to 63 have to be zero.
            const int length = r.dlc == 5 ? 5 : 32;
            QCOMPARE(r.reserved0, uint32_t(0));
            QCOMPARE(r.reserved1, uint32_t(0));
            for (int b = length; b < 64; ++b)
                QCOMPARE(int(r.data[b]), 0);
        }
        QCOMPARE(int(buffer[0].data[4]), 5);
        QCOMPARE(int(buffer[2].data[0]), 0xAA); // records past the count are left alone
    }

    void unread_frames_are_bounded_and_counted()
    {
        QVERIFY(open_adapter());
        const int total = 5000;
        for (int i = 0; i < total; ++i) {
            CanFD_Msg f = frame(0x00130101, 12);
            // Numbers the frame, low byte first, which is how u16() reads it back: 4999 is 0x1387
            // and is stored as 0x87, 0x13.
            f.data[0] = uint8_t(i & 0xFF);
            f.data[1] = uint8_t(i >> 8);
            QVERIFY(hcanbus_sim::inject(f));
        }
        const auto stats = hcanbus_sim::adapter_stats();
        // Leaves the exact capacity open: at least 1000 frames are kept, yet fewer than the 5000
        // injected, so some must have been dropped. inject() still returned true for each one.
        QVERIFY(stats.pending >= 1000 && stats.pending < uint64_t(total));
        QCOMPARE(stats.pending + stats.rx_dropped, uint64_t(total));

        // The oldest went; the rest come out in order.
        std::vector<CanFD_Msg> buffer(total);
        const int n = CANFD_Receive(0, buffer.data(), total, 100);
        QCOMPARE(uint64_t(n), stats.pending);
        for (int i = 0; i < n; ++i)
            QCOMPARE(int(u16(buffer[size_t(i)], 0)), int(stats.rx_dropped) + i);
    }

    void capacity_limits_one_receive()
    {
        QVERIFY(open_adapter());
        for (int i = 0; i < 5; ++i)
            QVERIFY(hcanbus_sim::inject(frame(0x00110101, 12, {i})));
        CanFD_Msg buffer[3];
        QCOMPARE(CANFD_Receive(0, buffer, 3, 100), 3);
        // Five frames at three per call leave 2 for the second call, which returns them although
        // its buffer has room for more. They are frames 3 and 4, so the first one holds 3.
        QCOMPARE(CANFD_Receive(0, buffer, 3, 100), 2);
        QCOMPARE(int(buffer[0].data[0]), 3);
    }
};

QTEST_GUILESS_MAIN(TestHcanbus)
#include "test_hcanbus.moc"
