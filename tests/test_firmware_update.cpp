// The upgrade tab through the window: choosing an image (fill, checksum,
// chunk files, refusals) and the whole update exchange against the simulated
// hand's bootloader, with its faults, the stop and restore buttons, and the
// suspension and restart of status polling.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <vector>

#include "file_contents.h"
#include "test_support.h"

namespace {

constexpr DWORD data_id = 0x00F00181;
constexpr DWORD request_id(int step) { return DWORD(step) << 24 | 0x00F10181; }

// CRC-16/MODBUS, bit by bit, as the hand's documentation gives it.
unsigned crc16(const QByteArray& bytes)
{
    unsigned crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

QByteArray pattern(int size, int seed = 0)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) % 253);
    return b;
}

QString chunk_dir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/bin_splitfile"); }

int count_sent(DWORD id)
{
    int n = 0;
    for (const auto& f : hcanbus_sim::sent_frames())
        n += f.frame.id == id ? 1 : 0;
    return n;
}

std::vector<hcanbus_sim::SentFrame> sent_with_id(DWORD id)
{
    std::vector<hcanbus_sim::SentFrame> out;
    for (const auto& f : hcanbus_sim::sent_frames())
        if (f.frame.id == id)
            out.push_back(f);
    return out;
}

// A connected window whose waits are recorded: each wait notes the progress
// label when it changed and runs the test's hook, then serves events once.
struct Rig {
    Velk_ui_mainwindow w;
    RecordedBoxes boxes;
    QTemporaryDir source;
    QStringList progress;
    std::function<void()> on_wait;
    QString chosen;
    int dialogs = 0;

    Rig()
    {
        boxes.answer = QMessageBox::Yes;
        boxes.install();
        FileDialogs::set_handler([this](const FileDialogRequest& r) {
            ++dialogs;
            Q_UNUSED(r);
            return chosen;
        });
        w.set_wait_handler([this](double) {
            note_progress();
            if (on_wait)
                on_wait();
            QCoreApplication::processEvents();
        });
        QTest::mouseClick(button("pushButton_connect"), Qt::LeftButton);
    }
    ~Rig()
    {
        w.set_wait_handler({});
        FileDialogs::set_handler({});
    }

    QPushButton* button(const char* name) { return child<QPushButton>(&w, name); }
    QString log() const { return child<QTextBrowser>(const_cast<Velk_ui_mainwindow*>(&w), "textBrowser")->toPlainText(); }
    QStringList log_lines() const { return log().split(QLatin1Char('\n')); }
    int log_count(const QString& line) const { return log_lines().count(line); }
    QString progress_text() { return child<QLabel>(&w, "label_ota_download_rate_of_progress")->text(); }

    void note_progress()
    {
        const QString t = progress_text();
        if (progress.isEmpty() || progress.last() != t)
            progress << t;
    }

    // Chooses an image file of these bytes through the button.
    QString choose(const QByteArray& bytes, const QString& name = QStringLiteral("image.bin"))
    {
        chosen = source.filePath(name);
        write_file(chosen, bytes);
        QTest::mouseClick(button("pushButton_select_file"), Qt::LeftButton);
        return chosen;
    }

    void start_update()
    {
        QTest::mouseClick(button("pushButton_start_serial"), Qt::LeftButton);
        note_progress();
    }

    int boxes_with(const QString& text) const { return boxes.count_with_text(text); }
};

} // namespace

class TestFirmwareUpdate : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;

private slots:
    void initTestCase() { register_meta_types(); }

    void init()
    {
        QVERIFY(open_simulated_adapter());
        QDir(chunk_dir()).removeRecursively();
        QFile::remove(chunk_dir());
    }

    void cleanup()
    {
        close_simulated_adapter();
        QDir(chunk_dir()).removeRecursively();
        QFile::remove(chunk_dir());
    }

    // ---- choosing the image ----

    void an_image_is_filled_checksummed_and_split()
    {
        Rig rig;
        QDir().mkpath(chunk_dir());
        QVERIFY(write_file(chunk_dir() + "/stray.BIN", "not a chunk"));
        const QByteArray image = pattern(5000);
        const QString path = rig.choose(image);

        QCOMPARE(rig.w.split_file_names, (QStringList{"_0000.bin", "_0001.bin", "_0002.bin"}));
        QCOMPARE(rig.w.split_file_count, 3);
        const QByteArray last = file_bytes(chunk_dir() + "/_0002.bin");
        QCOMPARE(last.size(), 2048);
        QCOMPARE(last.left(904), image.mid(4096));
        QCOMPARE(last.mid(904), QByteArray(1144, char(0xFF)));
        QCOMPARE(file_bytes(chunk_dir() + "/_0000.bin"), image.left(2048));
        // The CRC covers the filled image, high byte and low byte apart.
        const unsigned crc = crc16(image + QByteArray(1144, char(0xFF)));
        QCOMPARE(rig.w.firmware_crc_hi, int(crc >> 8));
        QCOMPARE(rig.w.firmware_crc_lo, int(crc & 0xFF));
        QCOMPARE(file_bytes(path), image);
        QCOMPARE(child<QLineEdit>(&rig.w, "lineEdit_select_file")->text(), path);
        QVERIFY(!rig.w.timer_read_all_data->isActive());
        QCOMPARE(rig.log_lines().mid(rig.log_lines().size() - 3),
                 (QStringList{"_0000.bin", "_0001.bin", "_0002.bin"}));

        // A second, smaller image: no fill, and the first one's chunks are gone.
        rig.choose(pattern(4096, 1), QStringLiteral("second.bin"));
        QCOMPARE(rig.w.split_file_names, (QStringList{"_0000.bin", "_0001.bin"}));
        QVERIFY(!QFile::exists(chunk_dir() + "/_0002.bin"));
        QCOMPARE(file_bytes(chunk_dir() + "/_0001.bin"), pattern(4096, 1).mid(2048));
        QCOMPARE(rig.log_lines().mid(rig.log_lines().size() - 5),
                 (QStringList{"_0000.bin", "_0001.bin", "_0002.bin", "_0000.bin", "_0001.bin"}));
        QCOMPARE(int(rig.boxes.boxes.size()), 0);
    }

    void refused_images_leave_no_chunk_list_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty") << "empty";
        QTest::newRow("over 255 chunks") << "large";
        QTest::newRow("inside the chunk folder") << "inside";
        QTest::newRow("chunk folder cannot be made") << "blocked";
    }
    void refused_images_leave_no_chunk_list()
    {
        QFETCH(QString, kind);
        Rig rig;
        rig.choose(pattern(3000));
        QCOMPARE(rig.w.split_file_count, 2);
        const int lines_before = rig.log_lines().size();

        if (kind == "empty") {
            rig.choose(QByteArray());
        } else if (kind == "large") {
            // One byte more than 255 whole chunks; the file is sparse.
            rig.chosen = rig.source.filePath("large.bin");
            QFile f(rig.chosen);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(255 * 2048 + 1));
            f.close();
            QTest::mouseClick(rig.button("pushButton_select_file"), Qt::LeftButton);
        } else if (kind == "inside") {
            rig.chosen = chunk_dir() + "/_0000.bin";
            QTest::mouseClick(rig.button("pushButton_select_file"), Qt::LeftButton);
            QCOMPARE(file_bytes(rig.chosen), pattern(3000).left(2048));
        } else {
            QDir(chunk_dir()).removeRecursively();
            QVERIFY(write_file(chunk_dir(), "a file where the folder goes"));
            rig.choose(pattern(100));
        }

        QVERIFY(rig.w.split_file_names.isEmpty());
        QCOMPARE(rig.w.split_file_count, 0);
        QCOMPARE(int(rig.boxes.boxes.size()), 1);
        QCOMPARE(rig.boxes.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(rig.log_lines().size(), lines_before + 1);
        QCOMPARE(rig.log_lines().last(), rig.boxes.boxes[0].text);

        // Nothing to send now: the start is refused before a frame goes out.
        hcanbus_sim::clear_sent_frames();
        rig.start_update();
        QCOMPARE(int(rig.boxes.boxes.size()), 2);
        QCOMPARE(int(hcanbus_sim::sent_frames().size()), 0);
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
    }

    // ---- the exchange ----

    void a_whole_update_while_monitoring_ran()
    {
        Rig rig;
        const QByteArray image = pattern(5000);
        rig.choose(image);
        // Monitoring runs: the hand streams and a pass reads it when the update starts.
        QTest::mouseClick(rig.button("pushButton_start_bar"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(hcanbus_sim::adapter_stats().received > 20, 3000);

        bool locked_seen = false;
        int nested_starts = 0;
        rig.on_wait = [&] {
            if (count_sent(data_id) == 40 && nested_starts == 0) {
                ++nested_starts;
                locked_seen = !rig.button("pushButton_start_bar")->isEnabled()
                              && !rig.button("pushButton_read_data")->isEnabled()
                              && !rig.button("pushButton_select_file")->isEnabled()
                              && !rig.button("pushButton_disconnect")->isEnabled()
                              && !child<QSlider>(&rig.w, "verticalSlider_thumb_root_motor_1")->isEnabled();
                const int dialogs = rig.dialogs;
                const int step1 = count_sent(request_id(1));
                rig.w.on_pushButton_start_serial_clicked();
                rig.w.on_pushButton_select_file_clicked();
                QCOMPARE(rig.dialogs, dialogs);
                QCOMPARE(count_sent(request_id(1)), step1);
            }
        };
        rig.start_update();

        const auto boot = hcanbus_sim::bootloader_state();
        QByteArray assembled(reinterpret_cast<const char*>(boot.image.data()), int(boot.image.size()));
        QCOMPARE(assembled, image + QByteArray(1144, char(0xFF)));
        QVERIFY(boot.image_accepted);
        QVERIFY(locked_seen);
        QCOMPARE(count_sent(data_id), 96);

        QCOMPARE(rig.progress, (QStringList{"进度：0%", "进度:10%", "进度:70%", "进度:80%", "进度:90%", "进度:100%"}));
        QCOMPARE(rig.boxes_with("升级成功"), 1);
        QCOMPARE(rig.boxes_with("升级失败"), 0);
        const auto& confirm = rig.boxes.boxes[0];
        QCOMPARE(confirm.title, QStringLiteral("信息展示"));
        QVERIFY(confirm.text.startsWith(QStringLiteral("公司信息: 产品型号:SIMHAND-R12A")));
        QCOMPARE(rig.boxes.boxes.last().title, QStringLiteral("Info"));

        // The log: step 1, then per chunk the request, its index and CRC
        // bytes, 32 packets and the written line; steps 3 and 4; step 5.
        QStringList expected{"请求固件更新，等待返回数据", "完成请求正常应答"};
        const QByteArray padded = image + QByteArray(1144, char(0xFF));
        for (int k = 0; k < 3; ++k) {
            const unsigned crc = crc16(padded.mid(2048 * k, 2048));
            expected << "请求数据传输" << QString("index:%1").arg(k) << QString("crc[1]:%1").arg(crc >> 8)
                     << QString("crc[2]:%1").arg(crc & 0xFF);
            for (int p = 1; p <= 32; ++p)
                expected << QString("成功发送第%1个数据包").arg(p);
            expected << QString("%1.bin写入成功").arg(k);
        }
        expected << "完成请求正常应答" << "完成请求正常应答" << "正常应答";
        const QStringList lines = rig.log_lines();
        QCOMPARE(lines.mid(lines.size() - expected.size()), expected);

        // Reporting was switched off before the identity request.
        const auto sent = hcanbus_sim::sent_frames();
        size_t off = 0, company = 0;
        for (size_t i = 0; i < sent.size(); ++i) {
            if (sent[i].frame.id == 0x00210181 && sent[i].frame.data[0] == 0 && off == 0)
                off = i;
            if (sent[i].frame.id == 0x00010101 && company == 0)
                company = i;
        }
        QVERIFY(off > 0 && company > off);

        // Everything given back; polling runs again.
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
        QVERIFY(rig.button("pushButton_start_bar")->isEnabled());
        QVERIFY(rig.button("pushButton_select_file")->isEnabled());
        QVERIFY(rig.button("pushButton_disconnect")->isEnabled());
        QVERIFY(child<QSlider>(&rig.w, "verticalSlider_thumb_root_motor_1")->isEnabled());
        QCOMPARE(rig.w.timer_read_all_data->interval(), 10);
        QVERIFY(rig.w.timer_read_all_data->isActive());
        QVERIFY(rig.w.timer_goal_degree->isActive());
        hcanbus_sim::set_positions({11, 22, 33, 44, 55, 66, 77, 88, 99, 111, 122, 133});
        rig.w.send_read_data_order_22_on();
        rig.w.send_read_data_order_21_on();
        QTRY_COMPARE_WITH_TIMEOUT(rig.w.motor_actual_position.value(11), 133, 3000);
        rig.w.send_read_data_order_22_off();
        rig.w.send_read_data_order_21_off();

        rig.w.switchToEnglish();
        QCOMPARE(rig.progress_text(), QStringLiteral("Progress: 100%"));
        rig.w.switchToChinese();
        QCOMPARE(rig.progress_text(), QStringLiteral("进度:100%"));
    }

    void a_crc_nak_is_retried_and_the_update_succeeds()
    {
        Rig rig;
        const QByteArray image = pattern(6144, 3);
        rig.choose(image);
        hcanbus_sim::bootloader_nak_chunk_once(1);
        rig.start_update();
        QCOMPARE(rig.log_count("crc校验失败"), 1);
        QCOMPARE(rig.log_count("1.bin写入成功"), 1);
        QCOMPARE(count_sent(request_id(2)), 4);
        const auto boot = hcanbus_sim::bootloader_state();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(boot.image.data()), int(boot.image.size())), image);
        QCOMPARE(rig.boxes_with("升级成功"), 1);
    }

    void a_chunk_refused_ten_times_ends_the_update_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("crc") << 1 << "crc校验失败";
        QTest::newRow("flash") << 2 << "flash写入失败";
        QTest::newRow("unknown status") << 7 << "";
    }
    void a_chunk_refused_ten_times_ends_the_update()
    {
        QFETCH(int, status);
        QFETCH(QString, line);
        Rig rig;
        rig.choose(pattern(4096));
        hcanbus_sim::bootloader_set_step_status(2, status, -1);
        rig.start_update();
        if (!line.isEmpty())
            QCOMPARE(rig.log_count(line), 10);
        QCOMPARE(count_sent(request_id(2)), 10);
        QCOMPARE(rig.log_count("0.bin写入失败"), 1);
        QCOMPARE(count_sent(request_id(3)), 0);
        QCOMPARE(rig.boxes_with("升级失败"), 1);
        QCOMPARE(rig.boxes_with("升级成功"), 0);
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
        QVERIFY(rig.w.timer_read_all_data->isActive());
    }

    void a_failed_step_never_ends_in_success_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("step 1 refused") << 1 << 1 << "：没有OTA请求";
        QTest::newRow("step 3 incomplete") << 3 << 2 << "固件不完整";
        QTest::newRow("step 4 flag") << 4 << 4 << "：升级标志位设置失败";
    }
    void a_failed_step_never_ends_in_success()
    {
        QFETCH(int, step);
        QFETCH(int, status);
        QFETCH(QString, line);
        Rig rig;
        rig.choose(pattern(2048));
        hcanbus_sim::bootloader_set_step_status(step, status, 1);
        hcanbus_sim::bootloader_set_step_status(5, 0, -1); // the device check says all is well
        rig.start_update();
        QCOMPARE(rig.log_count(line), 1);
        QCOMPARE(rig.log_count("正常应答"), 1);
        QCOMPARE(rig.boxes_with("升级成功"), 0);
        QCOMPARE(rig.boxes_with("升级失败"), 1);
        QVERIFY(rig.progress_text() != QStringLiteral("进度:100%"));
    }

    void a_slow_restart_is_tolerated()
    {
        Rig rig;
        rig.choose(pattern(2048));
        hcanbus_sim::bootloader_set_restart_delay_ms(6000);
        rig.start_update();
        QCOMPARE(rig.log_count("等待重启ID超时"), 1);
        QCOMPARE(rig.boxes_with("升级成功"), 1);
    }

    void a_silent_device_check_is_a_failure()
    {
        Rig rig;
        rig.choose(pattern(2048));
        hcanbus_sim::bootloader_silence_from_step(5);
        rig.start_update();
        QCOMPARE(count_sent(request_id(5)), 9);
        QCOMPARE(rig.log_count("等待检查设备ID超时"), 9);
        QCOMPARE(rig.boxes_with("升级成功"), 0);
        QCOMPARE(rig.boxes_with("升级失败"), 1);
        QCOMPARE(rig.progress_text(), QStringLiteral("进度:90%"));
    }

    void four_missing_acknowledgements_end_the_update()
    {
        Rig rig;
        rig.choose(pattern(4096));
        // Spread over two chunks: the count is kept for the whole update.
        hcanbus_sim::bootloader_drop_ack_once(0);
        for (int i = 0; i < 3; ++i)
            hcanbus_sim::bootloader_drop_ack_once(1);
        rig.start_update();
        QCOMPARE(rig.log_count("等待发送数据包ID超时"), 4);
        QCOMPARE(rig.log_count("0.bin写入成功"), 1);
        QCOMPARE(rig.boxes_with("升级失败"), 1);
        QCOMPARE(rig.boxes.boxes.last().title, QStringLiteral("info"));
        QCOMPARE(rig.boxes_with("升级成功"), 0);
        QCOMPARE(count_sent(request_id(3)), 0);
    }

    void stop_during_step_one_on_a_silent_bus()
    {
        Rig rig;
        rig.choose(pattern(2048));
        hcanbus_sim::bootloader_silence_from_step(1);
        bool clicked = false;
        rig.on_wait = [&] {
            if (!clicked && rig.log_count("请求固件更新，等待返回数据") >= 3) {
                clicked = true;
                hcanbus_sim::bootloader_silence_from_step(0);
                QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
            }
        };
        rig.start_update();
        QVERIFY(clicked);
        QCOMPARE(count_sent(request_id(6)), 1);
        QCOMPARE(rig.boxes_with("退出升级成功"), 1);
        QCOMPARE(count_sent(data_id), 0);
        QCOMPARE(rig.boxes_with("升级成功"), 0);
        QVERIFY(rig.w.stop_update_flag);
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
        QVERIFY(rig.w.timer_read_all_data->isActive());
    }

    void stop_during_the_chunks()
    {
        Rig rig;
        rig.choose(pattern(3 * 2048));
        bool clicked = false;
        rig.on_wait = [&] {
            if (!clicked && hcanbus_sim::bootloader_state().acks_sent == 1) {
                clicked = true;
                QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
            }
        };
        rig.start_update();
        QVERIFY(clicked);
        QVERIFY(count_sent(data_id) < 96);
        QCOMPARE(count_sent(request_id(3)), 0);
        QCOMPARE(rig.boxes_with("退出升级成功"), 1);
        QCOMPARE(rig.boxes_with("升级成功"), 0);
    }

    void confirmation_answered_no()
    {
        Rig rig;
        rig.choose(pattern(2048));
        rig.boxes.answer = QMessageBox::No;
        hcanbus_sim::clear_sent_frames();
        rig.start_update();
        for (const auto& f : hcanbus_sim::sent_frames())
            QVERIFY2(f.frame.id == 0x00220181 || f.frame.id == 0x00210181 || f.frame.id == 0x00010101,
                     qPrintable(QString::number(f.frame.id, 16)));
        QVERIFY(count_sent(0x00010101) >= 1);
        QCOMPARE(rig.w.timer_worker_poll->interval(), 1);
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
    }

    void the_identity_read_times_out()
    {
        Rig rig;
        rig.choose(pattern(2048));
        hcanbus_sim::set_silenced(true);
        rig.start_update();
        QCOMPARE(rig.boxes.boxes.size(), 1);
        QCOMPARE(rig.boxes.boxes[0].text, QStringLiteral("超时"));
        QCOMPARE(rig.boxes.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
        QCOMPARE(count_sent(request_id(1)), 0);
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
        QVERIFY(rig.w.timer_read_all_data->isActive());
    }

    void exit_update_and_restore_factory_firmware()
    {
        Rig rig;
        QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
        // Outside an update the polling worker may still be reading (the
        // fingertip replies to the goal resend keep its pass going) and take
        // a reply first; the command then asks again, as it is meant to.
        QVERIFY(count_sent(0x06F10181) >= 1);
        QCOMPARE(rig.boxes_with("退出升级成功"), 1);
        QVERIFY(hcanbus_sim::bootloader_state().exits >= 1);
        QTest::mouseClick(rig.button("pushButton_recorver_fireware_origin"), Qt::LeftButton);
        QVERIFY(count_sent(0x07F10181) >= 1);
        QCOMPARE(rig.boxes_with("恢复固件成功"), 1);
        QVERIFY(hcanbus_sim::bootloader_state().restores >= 1);
        const auto exit_frame = sent_with_id(0x06F10181)[0].frame;
        QCOMPARE(int(exit_frame.dlc), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(int(exit_frame.data[i]), 0);
        QVERIFY(rig.w.stop_update_flag);
    }

    void data_frames_keep_their_pace_under_the_emergency_stop()
    {
        Rig rig;
        rig.choose(pattern(2048));
        rig.w.set_wait_handler({});
        rig.w.scram_stop_flag = true;
        QCOMPARE(rig.w.ota_request_update().value(3), 0);
        hcanbus_sim::clear_sent_frames();
        const QString path = chunk_dir() + "/_0000.bin";
        rig.w.send_request_data_transfer(0, quint16(crc16(file_bytes(path))));
        QCOMPARE(rig.w.send_firmware_chunk(path).value(3), 0);
        const auto pieces = sent_with_id(data_id);
        QCOMPARE(int(pieces.size()), 32);
        for (size_t i = 1; i < pieces.size(); ++i)
            QVERIFY(pieces[i].time - pieces[i - 1].time >= std::chrono::milliseconds(9));
        // With the real waits the log takes its lines in batches, all in order.
        rig.w.flush_update_log();
        const QStringList lines = rig.log_lines();
        const int first = lines.indexOf("请求数据传输");
        QVERIFY(first > 0);
        QCOMPARE(lines.mid(first, 4), (QStringList{"请求数据传输", "index:0", QString("crc[1]:%1").arg(crc16(file_bytes(path)) >> 8),
                                                  QString("crc[2]:%1").arg(crc16(file_bytes(path)) & 0xFF)}));
        for (int p = 1; p <= 32; ++p)
            QCOMPARE(lines.value(first + 3 + p), QString("成功发送第%1个数据包").arg(p));
    }
};

QTEST_MAIN(TestFirmwareUpdate)
#include "test_firmware_update.moc"
