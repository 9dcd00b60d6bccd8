// Firmware image preparation and the update protocol's pure parts: the
// checksum, the fill to whole blocks, the chunk files, the frames of each
// step, the reply search, the status texts and the chunk retry rules.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "file_contents.h"
#include "firmware/chunk_retry_policy.h"
#include "firmware/firmware_image.h"
#include "firmware/ota_protocol.h"

namespace {

// Bytes 0, 1, 2, ... 250, 0, 1, ... so that every block differs.
QByteArray pattern(int size)
{
    // 251 does not divide the block size of 2048, so blocks start at different values: block 0
    // with 0, block 1 with 2048 % 251 = 40, block 2 with 80. A swapped or repeated block shows in
    // a comparison.
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char(i % 251);
    return b;
}

// Builds a reply as the hand sends it, with the status in the fourth data byte. The braces zero
// the rest, so ota_reply_bytes gives {0, 0, 0, status}.
CanFD_Msg record(DWORD id, int status)
{
    CanFD_Msg f{};
    f.id = id;
    f.dlc = 8;
    f.extended = 1;
    f.data[3] = quint8(status);
    return f;
}

} // namespace

// Calls the firmware functions directly, without a window or a CAN adapter. The tests follow an
// image on its way to the hand: checksum, fill, chunk files, request and data frames, then the
// search for a reply and the decision what its status means. Files are written to temporary
// folders that go away with each test.
class TestFirmwareImage : public QObject
{
    Q_OBJECT

private slots:
    void crc16_modbus_known_values_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("crc");
        QTest::newRow("check string") << QByteArray("123456789") << 0x4B37;
        // With no bytes to work on, the CRC keeps its start value, 0xFFFF.
        QTest::newRow("empty") << QByteArray() << 0xFFFF;
        QTest::newRow("2048 x 0xFF") << QByteArray(2048, char(0xFF)) << 0x3F00;
        QTest::newRow("2048 x 0x00") << QByteArray(2048, char(0x00)) << 0x9F41;
    }
    void crc16_modbus_known_values()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, crc);
        QCOMPARE(int(crc16_modbus(bytes)), crc);
        // The same bytes go through a file, so the file variant must agree with the one in memory,
        // the empty file included.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.bin"));
        QVERIFY(write_file(path, bytes));
        QCOMPARE(int(calculate_file_crc16(path)), crc);
    }

    void crc_of_a_missing_file_is_one()
    {
        QCOMPARE(int(calculate_file_crc16(QStringLiteral("/nonexistent/x.bin"))), 1);
    }

    void fill_reaches_whole_blocks_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("fill");
        QTest::addColumn<int>("chunks");
        // An empty image makes no block at all, rather than one block of pure fill.
        QTest::newRow("empty") << 0 << 0 << 0;
        QTest::newRow("one byte") << 1 << 2047 << 1;
        QTest::newRow("9 bytes") << 9 << 2039 << 1;
        QTest::newRow("one block") << 2048 << 0 << 1;
        QTest::newRow("two blocks") << 4096 << 0 << 2;
        // 5000 is two blocks of 2048 and a rest of 904; 2048 - 904 = 1144 bytes of fill complete
        // the third.
        QTest::newRow("5000") << 5000 << 1144 << 3;
    }
    void fill_reaches_whole_blocks()
    {
        QFETCH(int, size);
        QFETCH(int, fill);
        QFETCH(int, chunks);
        QCOMPARE(int(firmware_fill_size(size)), fill);
        QCOMPARE(firmware_chunk_count(size), chunks);
        const QByteArray image = pattern(size);
        const QByteArray padded = pad_firmware_image(image);
        QCOMPARE(padded.size(), size + fill);
        QCOMPARE(padded.left(size), image);
        QCOMPARE(padded.mid(size), QByteArray(fill, char(0xFF)));
    }

    void split_writes_one_file_per_block()
    {
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("image.bin"));
        const QByteArray image = pattern(5000);
        QVERIFY(write_file(input, image));
        const QString out = dir.filePath(QStringLiteral("chunks")) + QStringLiteral("/");

        const SplitResult r = split_bin_file(input, out, 2048);
        QVERIFY(r.ok());
        // The result lists bare file names in block order, without the folder.
        QCOMPARE(r.written, (QStringList{"_0000.bin", "_0001.bin", "_0002.bin"}));
        QCOMPARE(file_bytes(out + "_0000.bin"), image.mid(0, 2048));
        QCOMPARE(file_bytes(out + "_0001.bin"), image.mid(2048, 2048));
        const QByteArray last = file_bytes(out + "_0002.bin");
        QCOMPARE(last.size(), 2048);
        // Two whole blocks take 4096 bytes, so the last file begins with the remaining 904 bytes
        // of the image.
        QCOMPARE(last.left(904), image.mid(4096));
        QCOMPARE(last.mid(904), QByteArray(1144, char(0xFF)));
        // The fill exists in the chunk file alone; the chosen image on disk must stay as it was.
        QCOMPARE(file_bytes(input), image);
    }

    void split_removes_old_chunks_but_not_other_files()
    {
        QTemporaryDir dir;
        const QString out = dir.path() + QStringLiteral("/");
        QVERIFY(write_file(out + "_0000.bin", "old"));
        // The 100-byte image below makes chunk 0 only, so this file has to be deleted, not merely
        // overwritten. Left in place, it would pass for a part of the new image.
        QVERIFY(write_file(out + "_0007.bin", "old"));
        QVERIFY(write_file(out + "stray.BIN", "keep"));
        QVERIFY(write_file(out + "notes.txt", "keep"));
        // The image lies in a folder of its own, so that the listing of the chunk folder below
        // holds nothing but chunks and kept files.
        QTemporaryDir source;
        const QString input = source.filePath(QStringLiteral("image.bin"));
        QVERIFY(write_file(input, pattern(100)));

        const SplitResult r = split_bin_file(input, out, 2048);
        QVERIFY(r.ok());
        QCOMPARE(r.written, QStringList{"_0000.bin"});
        QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name),
                 (QStringList{"_0000.bin", "notes.txt", "stray.BIN"}));
        QCOMPARE(file_bytes(out + "_0000.bin").size(), 2048);
    }

    void split_failures_are_reported()
    {
        QTemporaryDir dir;
        SplitResult r = split_bin_file(dir.filePath("missing.bin"), dir.path() + "/out/", 2048);
        QCOMPARE(r.failure, SplitFailure::OpenInput);
        QVERIFY(r.written.isEmpty());

        // A file where the folder should be.
        const QString input = dir.filePath("image.bin");
        QVERIFY(write_file(input, pattern(10)));
        QVERIFY(write_file(dir.filePath("blocked"), "x"));
        // The path needs a folder beneath a regular file, which cannot be created. The input
        // itself is readable, so the failure is CreateFolder and not OpenInput.
        r = split_bin_file(input, dir.filePath("blocked/sub") + "/", 2048);
        QCOMPARE(r.failure, SplitFailure::CreateFolder);
    }

    void chunk_names_and_their_index_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << "_0000.bin" << 0;
        QTest::newRow("twelfth") << "_0011.bin" << 11;
        QTest::newRow("last possible") << "_0254.bin" << 254;
        // The digits are joined wherever they stand: 1 and 2 give 12.
        QTest::newRow("digits elsewhere") << "a1b2.bin" << 12;
        QTest::newRow("no digits") << "stray.bin" << -1;
        // The chunk index travels in a single byte of the request frames, so 256 has no index.
        QTest::newRow("too large for a byte") << "_0256.bin" << -1;
    }
    void chunk_names_and_their_index()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(chunk_index_from_name(name), index);
    }

    void chunk_file_names_have_four_digits_at_least()
    {
        QCOMPARE(firmware_chunk_file_name(0), QStringLiteral("_0000.bin"));
        // Zeros fill the number up to four digits, which keeps the order by name equal to the
        // block order; a longer number is not cut.
        QCOMPARE(firmware_chunk_file_name(42), QStringLiteral("_0042.bin"));
        QCOMPARE(firmware_chunk_file_name(12345), QStringLiteral("_12345.bin"));
    }

    void request_frames_carry_the_protocol_bytes()
    {
        const CanFD_Msg step1 = make_ota_step_request(0x01F10181, 12);
        QCOMPARE(step1.id, DWORD(0x01F10181));
        QCOMPARE(int(step1.dlc), 8);
        QCOMPARE(int(step1.frame_type), 12);
        QCOMPARE(int(step1.extended), 1);
        // The loop covers all 64 bytes, also those past the 8 that the frame announces.
        for (int i = 0; i < 64; ++i)
            QCOMPARE(int(step1.data[i]), 0);

        // The request carries three bytes: the chunk index, then the 16-bit CRC of that chunk.
        const CanFD_Msg step2 = make_data_transfer_request(0x02F10181, 4, 3, 0xABCD);
        QCOMPARE(int(step2.dlc), 3);
        QCOMPARE(int(step2.frame_type), 4);
        QCOMPARE(int(step2.data[0]), 3);
        QCOMPARE(int(step2.data[1]), 0xAB); // high byte first
        QCOMPARE(int(step2.data[2]), 0xCD);

        // Here the CRC comes in as two separate bytes, already split into high and low, unlike the
        // single 16-bit value of step 2.
        const CanFD_Msg step3 = make_transfer_finished_request(0x03F10181, 12, 3, 0x12, 0x34);
        QCOMPARE(int(step3.dlc), 8);
        QCOMPARE(int(step3.data[0]), 3);
        QCOMPARE(int(step3.data[1]), 0x12);
        QCOMPARE(int(step3.data[2]), 0x34);
        for (int i = 3; i < 8; ++i)
            QCOMPARE(int(step3.data[i]), 0);
    }

    void data_frames_cut_a_chunk_into_32_pieces_in_order()
    {
        const QByteArray chunk = pattern(2048);
        QByteArray joined;
        for (int piece = 0; piece < ota_pieces_per_chunk; ++piece) {
            const CanFD_Msg f = make_firmware_data_frame(0x00F00181, 12, chunk, piece);
            QCOMPARE(f.id, DWORD(0x00F00181));
            // In CAN FD a length code of 15 stands for 64 bytes, and 32 pieces of 64 bytes make up
            // the 2048 of a chunk.
            QCOMPARE(int(f.dlc), 15);
            joined.append(reinterpret_cast<const char*>(f.data), 64);
        }
        QCOMPARE(joined, chunk);
    }

    void the_reply_is_found_anywhere_in_a_batch()
    {
        const CanFD_Msg batch[] = {record(0x00130101, 0), record(0x00210101, 0), record(0x02F20101, 1)};
        // The result is a position in the batch. The count limits the search: with 2, the matching
        // frame at position 2 is out of reach and the answer is -1.
        QCOMPARE(find_ota_reply(batch, 3, 0x02F20101), 2);
        QCOMPARE(find_ota_reply(batch, 2, 0x02F20101), -1);
        QCOMPARE(find_ota_reply(batch, 0, 0x00130101), -1);
        QCOMPARE(ota_reply_bytes(batch[2]), (QVector<int>{0, 0, 0, 1}));
        // Silence has the status -1, which the step results and the retry rules below tell apart
        // from the statuses a hand sends.
        QCOMPARE(ota_status(ota_no_reply()), -1);
    }

    void status_texts_of_the_steps()
    {
        QCOMPARE(QString::fromUtf8(ota_step_status_text(0)), QStringLiteral("完成请求正常应答"));
        QCOMPARE(QString::fromUtf8(ota_step_status_text(4)), QStringLiteral("：升级标志位设置失败"));
        QVERIFY(ota_step_status_text(5) == nullptr);
        // A status without a text gives a null pointer, so a caller has to test the result before
        // using it. The device check has such a gap at 14, between 13 and 15.
        QVERIFY(ota_step_status_text(-1) == nullptr);
        QCOMPARE(QString::fromUtf8(ota_check_device_status_text(13)), QStringLiteral("Flash擦除失败"));
        QVERIFY(ota_check_device_status_text(14) == nullptr);
        QCOMPARE(QString::fromUtf8(ota_check_device_status_text(15)), QStringLiteral("超时"));
        QVERIFY(ota_check_device_status_text(16) == nullptr);
    }

    void success_needs_every_step_but_a_restart_time_out()
    {
        QVERIFY(ota_step_succeeded(1, 0));
        QVERIFY(!ota_step_succeeded(1, -1));
        QVERIFY(!ota_step_succeeded(3, 2));
        // In step 4 silence still counts as success, but a status other than 0 that does arrive is
        // a failure.
        QVERIFY(ota_step_succeeded(4, -1));
        QVERIFY(!ota_step_succeeded(4, 1));
    }

    void chunk_retry_rules()
    {
        using O = ChunkRetryPolicy::Outcome;
        // CRC, flash and unknown statuses: the tenth attempt of one chunk fails it.
        for (int status : {1, 2, 7}) {
            ChunkRetryPolicy p;
            p.start_chunk();
            // Nine refusals each allow another attempt; the tenth, after the loop, gives the chunk
            // up.
            for (int i = 1; i < 10; ++i)
                QCOMPARE(p.on_acknowledgement(status), O::Retry);
            QCOMPARE(p.on_acknowledgement(status), O::ChunkFailed);
        }
        // Attempts start again with each chunk; missing acknowledgements do
        // not, and the fourth ends the update.
        ChunkRetryPolicy p;
        p.start_chunk();
        // Trace: this is missing acknowledgement 1, and the refusal after it does not add to that
        // count. The next chunk brings numbers 2 and 3, still retried, and number 4 ends the
        // update although the chunk has had just three attempts.
        QCOMPARE(p.on_acknowledgement(-1), O::Retry);
        QCOMPARE(p.on_acknowledgement(1), O::Retry);
        QCOMPARE(p.on_acknowledgement(0), O::Written);
        p.start_chunk();
        QCOMPARE(p.attempts(), 0);
        QCOMPARE(p.on_acknowledgement(-1), O::Retry);
        QCOMPARE(p.on_acknowledgement(-1), O::Retry);
        QCOMPARE(p.on_acknowledgement(-1), O::TooManyMissingAcks);
    }
};

// No widget and no event loop is used here, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestFirmwareImage)
#include "test_firmware_image.moc"
