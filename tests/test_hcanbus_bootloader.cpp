// The simulated hand's bootloader: every step of the update exchange with
// its reply ID and status, the chunks and image it keeps, and the faults the
// tests of the tool inject.
#include <QtTest/QtTest>

#include <vector>

#include "hcanbus_fixture.h"

using namespace hcan_test;

namespace {

// Plays the tool's side of the update: small helpers build the request and data frames, send them
// through the fixture and boil the answer down to one status number. Tests compare that number,
// then read the simulator's own state to see what the hand kept. Step 1 enters update mode, step 2
// announces a chunk that 32 data frames follow, and step 3 closes the image; steps 4 to 7 carry no
// arguments. A step's number sits in the top byte of the ID, so step 2 asks with 0x02F10181 and is
// answered with 0x02F20101. The simulator is shared global state, so it is reset before each test.
constexpr DWORD request_id(int step) { return DWORD(step) << 24 | 0x00F10181; }
constexpr DWORD reply_id(int step) { return DWORD(step) << 24 | 0x00F20101; }
constexpr DWORD data_id = 0x00F00181;

// CRC-16/MODBUS, bit by bit, as the hand's documentation gives it.
unsigned crc16(const std::vector<uint8_t>& bytes)
{
    // The register starts at all ones, shifts right with the reflected polynomial and gets no
    // final inversion, so an empty input gives 0xFFFF.
    unsigned crc = 0xFFFF;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

// The seed shifts the pattern so that chunks differ: chunk 0 begins 0, 7, 14 and chunk 1 begins
// 13, 20, 27. Swapped chunks would therefore not pass for the right image.
std::vector<uint8_t> chunk_bytes(int seed)
{
    std::vector<uint8_t> c(2048);
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = uint8_t((i * 7 + size_t(seed) * 13) & 0xFF);
    return c;
}

// The replies that came in 60 ms, with their IDs.
std::vector<Received> replies() { return collect(milliseconds(60)); }

// Folds the checks on count, ID and status into one number. A status is a byte, so failures are
// negative and can't be mistaken for one: -100 means no reply, -101 a single reply with another
// ID, -102 two replies.
int status_of_single_reply(DWORD id)
{
    const auto got = replies();
    if (got.size() != 1 || got[0].frame.id != id)
        return -100 - int(got.size());
    return got[0].frame.data[3];
}

// The CRC goes high byte first: 0x1234 is sent as 0x12, 0x34. The length must be 3 here, while the
// other steps use 8.
void announce(int index, unsigned crc)
{
    send(frame(request_id(2), 3, {index, int(crc >> 8), int(crc & 0xFF)}));
}

// A piece carries no index, so its place in the chunk follows from the sending order alone. DLC 15
// stands for 64 bytes in CAN FD, and 32 pieces make the 2048 bytes that the chunk must hold.
void send_pieces(const std::vector<uint8_t>& chunk)
{
    for (int piece = 0; piece < 32; ++piece) {
        CanFD_Msg f = frame(data_id, 15);
        std::memcpy(f.data, chunk.data() + 64 * piece, 64);
        send(f);
    }
}

// The CRC is a parameter, not computed here, so that a test can announce a wrong one. One reply is
// expected for the 33 frames together; an extra answer to the announcement would show as -102.
int send_chunk(int index, const std::vector<uint8_t>& chunk, unsigned crc)
{
    announce(index, crc);
    send_pieces(chunk);
    return status_of_single_reply(reply_id(2));
}

// The CRC here covers the joined bytes of the whole image, not the CRCs of its chunks.
int finish(int count, unsigned crc)
{
    send(frame(request_id(3), 8, {count, int(crc >> 8), int(crc & 0xFF)}));
    return status_of_single_reply(reply_id(3));
}

int plain_step(int step)
{
    send(frame(request_id(step), 8));
    return status_of_single_reply(reply_id(step));
}

} // namespace

class TestHcanbusBootloader : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so no injected fault or
    // update mode carries over.
    void init()
    {
        hcanbus_sim::reset();
        QVERIFY(open_adapter());
    }
    void cleanupTestCase() { hcanbus_sim::reset(); }

    void a_whole_update_assembles_the_image()
    {
        const auto c0 = chunk_bytes(0);
        const auto c1 = chunk_bytes(1);
        std::vector<uint8_t> image = c0;
        image.insert(image.end(), c1.begin(), c1.end());

        QCOMPARE(plain_step(1), 0);
        QCOMPARE(send_chunk(0, c0, crc16(c0)), 0);
        QCOMPARE(send_chunk(1, c1, crc16(c1)), 0);
        QCOMPARE(finish(2, crc16(image)), 0);
        // Step 4 is the restart and already ends update mode, so steps 5 to 7 below are answered
        // outside it.
        QCOMPARE(plain_step(4), 0);
        QCOMPARE(plain_step(5), 0);

        const auto s = hcanbus_sim::bootloader_state();
        QVERIFY(s.image_accepted);
        QVERIFY(s.image == image);
        // Two chunks of 32 pieces each. The acks below count chunk replies, so the answers to the
        // other steps don't add to the 2.
        QCOMPARE(s.data_frames, 64);
        QCOMPARE(s.acks_sent, 2);
        QCOMPARE(s.requests[1], 1);
        QCOMPARE(s.requests[2], 2);
        QCOMPARE(plain_step(6), 0);
        QVERIFY(!hcanbus_sim::bootloader_state().update_mode);
        QCOMPARE(plain_step(7), 0);
        QCOMPARE(hcanbus_sim::bootloader_state().restores, 1);
    }

    void wrong_checksums_are_refused()
    {
        const auto c0 = chunk_bytes(0);
        QCOMPARE(plain_step(1), 0);
        // Flipping the lowest bit guarantees a CRC that differs from the right one.
        QCOMPARE(send_chunk(0, c0, crc16(c0) ^ 1), 1);
        QCOMPARE(send_chunk(0, c0, crc16(c0)), 0);
        // Image CRC wrong, then a chunk missing: incomplete; the device check fails.
        QCOMPARE(finish(1, crc16(c0) ^ 1), 2);
        // The CRC fits the one chunk held, but two are claimed, so the count alone is enough for a
        // refusal.
        QCOMPARE(finish(2, crc16(c0)), 2);
        QCOMPARE(plain_step(5), 4);
        // A refused step 3 leaves the chunk in place: the right count and CRC succeed without
        // sending it again.
        QCOMPARE(finish(1, crc16(c0)), 0);
        QCOMPARE(plain_step(5), 0);
    }

    void data_outside_update_mode_is_dropped()
    {
        const auto c0 = chunk_bytes(0);
        announce(0, crc16(c0));
        send_pieces(c0);
        QCOMPARE(int(replies().size()), 0);
        QCOMPARE(hcanbus_sim::bootloader_state().chunks_received, 0);
    }

    void injected_faults()
    {
        const auto c0 = chunk_bytes(0);
        QCOMPARE(plain_step(1), 0);

        hcanbus_sim::bootloader_nak_chunk_once(0);
        QCOMPARE(send_chunk(0, c0, crc16(c0)), 1);
        QCOMPARE(send_chunk(0, c0, crc16(c0)), 0);

        hcanbus_sim::bootloader_drop_ack_once(0);
        // Only the answer is lost, so the tool can't tell this from a lost chunk. Sending the same
        // index again must be accepted.
        QCOMPARE(send_chunk(0, c0, crc16(c0)), -100); // no reply
        QCOMPARE(send_chunk(0, c0, crc16(c0)), 0);

        // Arguments are the step, the status and how many times it is given: two answers of 7,
        // then normal service.
        hcanbus_sim::bootloader_set_step_status(2, 7, 2);
        QCOMPARE(send_chunk(0, c0, crc16(c0)), 7);
        QCOMPARE(send_chunk(0, c0, crc16(c0)), 7);
        QCOMPARE(send_chunk(0, c0, crc16(c0)), 0);

        // A silenced step is lost: the image is not taken and the device
        // check that follows once the hand answers again fails.
        hcanbus_sim::bootloader_silence_from_step(3);
        QCOMPARE(send_chunk(0, c0, crc16(c0)), 0);
        // Sent directly because finish() expects a reply, and none may come here.
        send(frame(request_id(3), 8, {1, int(crc16(c0) >> 8), int(crc16(c0) & 0xFF)}));
        send(frame(request_id(5), 8));
        QCOMPARE(int(replies().size()), 0);
        QVERIFY(!hcanbus_sim::bootloader_state().image_accepted);
        // Zero lifts the silence. The chunk taken before it is still held, which is why step 3
        // succeeds below without a resend.
        hcanbus_sim::bootloader_silence_from_step(0);
        QCOMPARE(plain_step(5), 4);
        QCOMPARE(finish(1, crc16(c0)), 0);
        QCOMPARE(plain_step(5), 0);
    }

    void a_silenced_step_does_nothing()
    {
        const auto c0 = chunk_bytes(0);
        hcanbus_sim::bootloader_silence_from_step(1);
        send(frame(request_id(1), 8));
        QCOMPARE(int(replies().size()), 0);
        QVERIFY(!hcanbus_sim::bootloader_state().update_mode);

        // The silence covers the given step and those above it, so step 1 still works and puts the
        // hand in update mode.
        hcanbus_sim::bootloader_silence_from_step(2);
        QCOMPARE(plain_step(1), 0);
        announce(0, crc16(c0));
        send_pieces(c0);
        QCOMPARE(int(replies().size()), 0);
        QCOMPARE(hcanbus_sim::bootloader_state().chunks_received, 0);
        // Exit is a later step: silenced as well, the hand stays in update mode.
        send(frame(request_id(6), 8));
        QCOMPARE(int(replies().size()), 0);
        QVERIFY(hcanbus_sim::bootloader_state().update_mode);
    }

    void a_refused_chunk_is_not_kept()
    {
        const auto c0 = chunk_bytes(0);
        QCOMPARE(plain_step(1), 0);
        QCOMPARE(send_chunk(0, c0, crc16(c0)), 0);
        QCOMPARE(hcanbus_sim::bootloader_state().chunks_received, 1);
        // Refused on its next attempt: the earlier copy goes too.
        QCOMPARE(send_chunk(0, c0, crc16(c0) ^ 1), 1);
        QCOMPARE(hcanbus_sim::bootloader_state().chunks_received, 0);
        QCOMPARE(finish(1, crc16(c0)), 2);
        // The CRC is right each time; the forced status alone must keep the chunk out, whatever
        // its non-zero value.
        for (int status : {1, 2, 7}) {
            hcanbus_sim::bootloader_set_step_status(2, status, 1);
            QCOMPARE(send_chunk(0, c0, crc16(c0)), status);
            QCOMPARE(hcanbus_sim::bootloader_state().chunks_received, 0);
        }
        hcanbus_sim::bootloader_nak_chunk_once(0);
        QCOMPARE(send_chunk(0, c0, crc16(c0)), 1);
        QCOMPARE(hcanbus_sim::bootloader_state().chunks_received, 0);
        QCOMPARE(finish(1, crc16(c0)), 2);
    }

    void frames_not_of_the_documented_form_are_ignored()
    {
        const auto c0 = chunk_bytes(0);
        CanFD_Msg classic = frame(request_id(1), 8, {}, 0);
        CanFD_Msg remote = frame(request_id(1), 8);
        remote.remote = 1;
        // DLC 14 means 48 bytes, less than the 64 of a full piece.
        CanFD_Msg short_piece = frame(data_id, 14);
        const std::vector<CanFD_Msg> outside = {
            frame(request_id(1), 3),                // too short
            frame(request_id(1), 8, {0, 0, 0, 0, 0, 0, 0, 1}), // a payload that must be zero
            frame(request_id(1), 15),               // too long
            classic,                                // not CAN FD
            remote,
            frame(request_id(8), 8),                // no such step
            frame(request_id(6), 8, {1}),
        };
        for (const CanFD_Msg& f : outside)
            send(f);
        QCOMPARE(int(replies().size()), 0);
        auto s = hcanbus_sim::bootloader_state();
        QVERIFY(!s.update_mode);
        QCOMPARE(int(s.ignored.size()), int(outside.size()));
        // Entry 1 is the frame with a 1 in its last byte, which shows that ignored frames are kept
        // in order with their data.
        QCOMPARE(s.ignored[1].data[7], uint8_t(1));
        QCOMPARE(s.exits, 0);

        // In update mode: a wrong announcement, a step 3 with bytes past the
        // CRC and a short piece are ignored; the chunk then completes as sent.
        QCOMPARE(plain_step(1), 0);
        send(frame(request_id(2), 8, {0, int(crc16(c0) >> 8), int(crc16(c0) & 0xFF)}));
        announce(0, crc16(c0));
        // Neither this nor the classic frame after it may take one of the 32 places, or the chunk
        // sent next would be misaligned and fail its CRC.
        send(short_piece);
        send(frame(data_id, 15, {}, 0));
        QCOMPARE(int(replies().size()), 0);
        send_pieces(c0);
        QCOMPARE(status_of_single_reply(reply_id(2)), 0);
        send(frame(request_id(3), 8, {1, int(crc16(c0) >> 8), int(crc16(c0) & 0xFF), 0, 0, 9}));
        QCOMPARE(int(replies().size()), 0);
        s = hcanbus_sim::bootloader_state();
        // The four are the 8-byte announcement, the short piece, the classic piece and the step 3
        // with a 9 in byte 5.
        QCOMPARE(int(s.ignored.size()), int(outside.size()) + 4);
        QCOMPARE(s.requests[3], 0);
        QVERIFY(!s.image_accepted);
        // The frame type without bit-rate switch is CAN FD too.
        send(frame(request_id(3), 8, {1, int(crc16(c0) >> 8), int(crc16(c0) & 0xFF)}, 4));
        QCOMPARE(status_of_single_reply(reply_id(3)), 0);
    }

    void update_mode_holds_the_motors_until_restart_or_exit()
    {
        const CanFD_Msg goals = slots_frame(0x00130181, {500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500});
        const CanFD_Msg motor_goal = value_frame(0x01130181, 700);
        for (int leave_with : {4, 6, 7}) {
            // init() runs once for the whole function, so each way of leaving needs its own fresh
            // start.
            hcanbus_sim::reset();
            QVERIFY(open_adapter());
            QCOMPARE(plain_step(1), 0);
            QVERIFY(hcanbus_sim::bootloader_state().update_mode);
            send(goals);
            send(motor_goal);
            // The single-motor frame addresses motor 1, index 0; had it been obeyed, 700 would
            // show here.
            QCOMPARE(hcanbus_sim::hand_state().goals[0], 0);
            QCOMPARE(hcanbus_sim::hand_state().goals[1], 0);
            QCOMPARE(int(hcanbus_sim::bootloader_state().ignored.size()), 2);

            QCOMPARE(plain_step(leave_with), 0);
            QVERIFY(!hcanbus_sim::bootloader_state().update_mode);
            send(goals);
            QCOMPARE(hcanbus_sim::hand_state().goals[1], 500);
        }
    }

    void a_slow_step_answers_late_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("restart") << 4;
        QTest::newRow("exit update") << 6;
        QTest::newRow("restore factory") << 7;
    }
    // The step takes effect when asked; only its reply waits.
    void a_slow_step_answers_late()
    {
        QFETCH(int, step);
        QCOMPARE(plain_step(1), 0);
        hcanbus_sim::bootloader_set_reply_delay_ms(step, 300);
        const auto sent = Clock::now();
        send(frame(request_id(step), 8));
        // Checked right after sending, long before the 300 ms are up, so the effect is seen apart
        // from the reply.
        QVERIFY(!hcanbus_sim::bootloader_state().update_mode);
        QCOMPARE(hcanbus_sim::bootloader_state().restores, step == 7 ? 1 : 0);
        const auto got = collect(milliseconds(600));
        QCOMPARE(int(got.size()), 1);
        QCOMPARE(got[0].frame.id, reply_id(step));
        QCOMPARE(int(got[0].frame.data[3]), 0);
        // The 10 ms below the set delay allow for timer granularity.
        QVERIFY(ms_between(sent, got[0].time) >= 290);
        // Other steps answer at once, before the late one.
        send(frame(request_id(step), 8));
        // Picks a different step from the delayed one: 6 when 7 is slow, otherwise 7. The delay is
        // not used up by the first reply, so the slow step comes second again.
        send(frame(request_id(step == 7 ? 6 : 7), 8));
        const auto next = collect(milliseconds(600));
        QCOMPARE(int(next.size()), 2);
        QCOMPARE(next[0].frame.id, reply_id(step == 7 ? 6 : 7));
        QCOMPARE(next[1].frame.id, reply_id(step));
    }
};

// No application object is created, so tests added here can't rely on a Qt event loop.
QTEST_APPLESS_MAIN(TestHcanbusBootloader)
#include "test_hcanbus_bootloader.moc"
