// The upgrade tab through the window: choosing an image (fill, checksum,
// chunk files, refusals) and the whole update exchange against the simulated
// hand's bootloader, with its faults, the stop and restore buttons, and the
// suspension and restart of status polling.
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "file_contents.h"
#include "link/joint_slider_table.h"
#include "motion/consult_position.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

// Every firmware piece goes out under this ID, 32 to a chunk, so the number of such frames tells
// how far an update has come: at 40, the eighth piece of the second chunk has been sent.
constexpr DWORD data_id = 0x00F00181;
// The step number fills the top byte, so step 2 has the ID 0x02F10181. The shift binds tighter
// than the OR, which is why no parentheses are needed.
constexpr DWORD request_id(int step) { return DWORD(step) << 24 | 0x00F10181; }

// CRC-16/MODBUS, bit by bit, as the hand's documentation gives it.
unsigned crc16(const QByteArray& bytes)
{
    // Kept apart from the program's own CRC function, so that the expected values do not come from
    // the code under test.
    unsigned crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

// The values run from 0 to 252 and so never equal the fill byte 0xFF. 7 shares no factor with 253,
// so the sequence repeats after 253 bytes and blocks start differently: with seed 0, block 0
// starts with 0, block 1 with 168 and block 2 with 83. Another seed gives another image of the
// same size.
QByteArray pattern(int size, int seed = 0)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) % 253);
    return b;
}

// The folder lies beside the test program and is shared by all tests, which is why init and
// cleanup both empty it.
QString chunk_dir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/bin_splitfile"); }

// Counts over the whole recorded list, including what the connect sent. A test that needs a fresh
// count calls clear_sent_frames first.
int count_sent(DWORD id)
{
    int n = 0;
    for (const auto& f : hcanbus_sim::sent_frames())
        n += f.frame.id == id ? 1 : 0;
    return n;
}

// Returns copies with their send times, which the tests on order and pace compare.
std::vector<hcanbus_sim::SentFrame> sent_with_id(DWORD id)
{
    std::vector<hcanbus_sim::SentFrame> out;
    for (const auto& f : hcanbus_sim::sent_frames())
        if (f.frame.id == id)
            out.push_back(f);
    return out;
}

constexpr DWORD exit_id = 0x06F10181;

// Looks at bits 16 to 23 alone, so the goal for all motors, 0x00130181, and that for motor 12,
// 0x0C130181, both match.
bool is_goal_frame(DWORD id) { return ((id >> 16) & 0xFF) == 0x13; }
// The mask drops the step number in the top byte. Data frames do not match, since they have 0xF0
// where the steps have 0xF1.
bool is_update_step(DWORD id) { return (id & 0x00FFFFFF) == 0x00F10181; }

// Frames after the last exit request that belong to the update or move the
// motors (the exit request's own resends excepted).
int update_or_goal_frames_after_exit()
{
    const auto sent = hcanbus_sim::sent_frames();
    // Starting at the size means that without an exit request the second loop does not run and the
    // result is 0. A caller therefore has to check separately that an exit request was sent, as
    // verify_stopped does.
    size_t last_exit = sent.size();
    for (size_t i = 0; i < sent.size(); ++i)
        if (sent[i].frame.id == exit_id)
            last_exit = i;
    int n = 0;
    for (size_t i = last_exit + 1; i < sent.size(); ++i) {
        const DWORD id = sent[i].frame.id;
        n += (id == data_id || (is_update_step(id) && id != exit_id) || is_goal_frame(id)) ? 1 : 0;
    }
    return n;
}

int count_goal_frames()
{
    int n = 0;
    for (const auto& f : hcanbus_sim::sent_frames())
        n += is_goal_frame(f.frame.id) ? 1 : 0;
    return n;
}

// Goal frames sent between the first and the last data frame.
int goal_frames_among_data()
{
    const auto sent = hcanbus_sim::sent_frames();
    // With these start values an update that sent no data gives an empty range and the result 0.
    // The callers also expect the success box, which shows that data did go out.
    size_t first = sent.size(), last = 0;
    for (size_t i = 0; i < sent.size(); ++i)
        if (sent[i].frame.id == data_id) {
            first = std::min(first, i);
            last = i;
        }
    int n = 0;
    for (size_t i = first; i < last; ++i)
        n += is_goal_frame(sent[i].frame.id) ? 1 : 0;
    return n;
}

// What an operator can reach in the window, by object name: the enabled
// buttons and check boxes of every tab, sliders and the window's menu
// entries (the parts Qt adds to tab bars, tables and the menu bar left out).
QSet<QString> enabled_controls(Velk_ui_mainwindow* w)
{
    QSet<QString> names;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        const QString name = b->objectName();
        if (b->isEnabled() && !name.isEmpty() && !name.startsWith(QLatin1String("qt_"))
            && !qobject_cast<QTabBar*>(b->parentWidget()))
            names << name;
    }
    for (QSlider* s : w->findChildren<QSlider*>())
        if (s->isEnabled())
            names << s->objectName();
    for (QAction* a : w->findChildren<QAction*>())
        if (a->isEnabled() && !a->objectName().isEmpty())
            names << a->objectName();
    return names;
}

// Clicks a control as the operator does: a button or check box with the
// mouse, a menu entry (of the window's menus, or of the action table's
// context menu by its text) by choosing it. False when it is not enabled.
bool click_control(Velk_ui_mainwindow* w, const QString& name)
{
    if (QAbstractButton* b = w->findChild<QAbstractButton*>(name)) {
        if (!b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }
    if (QAction* a = w->findChild<QAction*>(name)) {
        if (!a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    QMenu menu;
    w->fill_action_table_menu(&menu);
    for (QAction* a : menu.actions())
        if (a->text() == name) {
            a->trigger();
            return true;
        }
    return false;
}

// The controls enabled in the middle of an image, as a connected window has
// them, in groups of alike ones; the stop and restore buttons end the update
// by design and are tried on their own.
const QList<QPair<const char*, QStringList>> mid_update_controls = {
    {"emergency stop", {"pushButton_scram_stop"}},
    {"error reset", {"pushButton_error_reset"}},
    {"pose stop", {"pushButton_handpose_stop"}},
    {"millisecond stop", {"pushButton_timer_ms_stop"}},
    {"save log", {"pushButton_save_log_file"}},
    {"stop bar chart", {"pushButton_stop_bar"}},
    {"clear bar chart", {"pushButton_update"}},
    {"stop line chart", {"pushButton_stop_line"}},
    {"clear line chart", {"pushButton_clear_line"}},
    {"stop read data", {"pushButton_stop_read_data"}},
    {"set device id", {"pushButton_set_ID"}},
    {"can fd", {"checkBox_canfd"}},
    {"can fd brs", {"checkBox_canfdbrs"}},
    {"calibration mode", {"checkBox_start_to_calibrate"}},
    {"waypoint files", {"pushButton_save_actionfile", "pushButton_read_actionfile"}},
    {"language", {"actionEnglish", "actionchinese"}},
    {"motor choice",
     {"checkBox_motor_1", "checkBox_motor_2", "checkBox_motor_3", "checkBox_motor_4", "checkBox_motor_5",
      "checkBox_motor_6", "checkBox_motor_7", "checkBox_motor_8", "checkBox_motor_9", "checkBox_motor_10",
      "checkBox_motor_11", "checkBox_motor_12"}},
    {"line chart motors",
     {"checkBox_thumb_roll_motor_1", "checkBox_index_roll_motor_2", "checkBox_middle_roll_motor_3",
      "checkBox_ring_roll_motor_4", "checkBox_little_roll_motor_5", "checkBox_thumb_swing_motor_6",
      "checkBox_index_swing_motor_7", "checkBox_middle_swing_motor_8", "checkBox_thumb_tip_roll_motor_9",
      "checkBox_index_tip_roll_motor_10", "checkBox_middle_tip_roll_motor_11",
      "checkBox_thumb_rotation_motor_12"}},
    {"line chart values",
     {"checkBox_goal_position", "checkBox_real_position", "checkBox_electric_current", "checkBox_temperature",
      "checkBox_forcesensor_normal_force_value", "checkBox_forcesensor_tangential_force_value",
      "checkBox_forcesensor_tangential_force_direction_value"}},
    {"action table menu",
     {"复制", "粘贴", "清除行内容", "清除整表内容", "上行位置插入", "下行位置插入", "获取滑动条当前位置值",
      "获取标定目标位置和实际位置"}},
};

// A connected window whose waits are recorded: each wait notes the progress
// label when it changed and runs the test's hook, then serves events once.
struct Rig {
    // Declared first, so it is destroyed last, after the members that the handlers write to. The
    // destructor has removed the wait and dialog handlers by then.
    Velk_ui_mainwindow w;
    RecordedBoxes boxes;
    QTemporaryDir source;
    QStringList progress;
    std::function<void()> on_wait;
    // Length of the wait being served. The program uses different lengths at different places, so
    // a hook can tell from it where the update stands, for instance 10 between two pieces.
    double last_wait_ms = 0;
    // The path that the replaced file dialog returns. It has to be set before the select button is
    // clicked; dialogs counts how often the dialog was asked for.
    QString chosen;
    int dialogs = 0;

    Rig()
    {
        // Yes confirms the box with the company information, so an update goes through unless a
        // test changes the answer.
        boxes.answer = QMessageBox::Yes;
        boxes.install();
        FileDialogs::set_handler([this](const FileDialogRequest& r) {
            ++dialogs;
            Q_UNUSED(r);
            return chosen;
        });
        // Takes the place of the window's real waits and does not sleep. The hook runs inside the
        // wait, so a click made there is nested in the running update, just as an operator's click
        // would be. The length and the progress are stored first, because the hook may read them.
        w.set_wait_handler([this](double ms) {
            last_wait_ms = ms;
            note_progress();
            if (on_wait)
                on_wait();
            QCoreApplication::processEvents();
        });
        // Connecting comes last, when the handlers are in place to take whatever boxes and waits
        // it brings.
        QTest::mouseClick(button("pushButton_connect"), Qt::LeftButton);
    }
    // Both handlers hold a pointer to this object. This body runs before the members are
    // destroyed, so the window goes down with neither handler still set.
    ~Rig()
    {
        w.set_wait_handler({});
        FileDialogs::set_handler({});
    }

    QPushButton* button(const char* name) { return child<QPushButton>(&w, name); }
    QString log() const { return child<QTextBrowser>(const_cast<Velk_ui_mainwindow*>(&w), "textBrowser")->toPlainText(); }
    QStringList log_lines() const { return log().split(QLatin1Char('\n')); }
    // Compares whole lines. That matters because one status line can contain another: 正常应答 is not
    // counted in 完成请求正常应答.
    int log_count(const QString& line) const { return log_lines().count(line); }
    QString progress_text() { return child<QLabel>(&w, "label_ota_download_rate_of_progress")->text(); }

    // Compares with the last entry only, so a text that stays through many waits is stored once,
    // while a return to an earlier text would be stored again.
    void note_progress()
    {
        const QString t = progress_text();
        if (progress.isEmpty() || progress.last() != t)
            progress << t;
    }

    // Chooses an image file of these bytes through the button.
    QString choose(const QByteArray& bytes, const QString& name = QStringLiteral("image.bin"))
    {
        // The name is stored and the file written before the click, because the dialog handler
        // hands out the path during the click.
        chosen = source.filePath(name);
        write_file(chosen, bytes);
        QTest::mouseClick(button("pushButton_select_file"), Qt::LeftButton);
        return chosen;
    }

    // The click returns when the update has ended, so tests check results on the next line. The
    // extra note catches a progress text set after the last wait.
    void start_update()
    {
        QTest::mouseClick(button("pushButton_start_serial"), Qt::LeftButton);
        note_progress();
    }

    // The whole text has to match: 退出升级成功 contains 升级成功, yet a stopped update must count as 0 for
    // the latter.
    int boxes_with(const QString& text) const { return boxes.count_with_text(text); }

    // The update went through: the bootloader accepted the image it
    // assembled, and it is the chosen one, every chunk acknowledged at once.
    void verify_image(const QByteArray& image)
    {
        const auto boot = hcanbus_sim::bootloader_state();
        QVERIFY(boot.image_accepted);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(boot.image.data()), int(boot.image.size())), image);
        QCOMPARE(boxes_with("升级成功"), 1);
        QCOMPARE(log_count("等待发送数据包ID超时"), 0);
        QCOMPARE(count_sent(request_id(2)), image.size() / 2048);
    }

    // The update was stopped: the hand is out of update mode and nothing of
    // the update or any goal followed the exit request.
    void verify_stopped()
    {
        // Comes first because the frame count below is also 0 when no exit request was sent.
        QVERIFY(count_sent(exit_id) >= 1);
        QVERIFY(!hcanbus_sim::bootloader_state().update_mode);
        QCOMPARE(update_or_goal_frames_after_exit(), 0);
        QCOMPARE(boxes_with("升级成功"), 0);
        QVERIFY(hcanbus_sim::bootloader_state().ignored.empty());
    }
};

// Two rows in the action table, sent by the millisecond sender every
// `interval_ms` until it is stopped; true once its goals are on the bus.
bool start_a_millisecond_run(Rig& rig, int interval_ms)
{
    QTableWidget* table = rig.w.ui->tableWidget_action;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 12; ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::number(900 + 100 * r)));
    rig.w.ui->lineEdit_ms_interval->setText(QString::number(interval_ms));
    rig.w.ui->lineEdit_ms_num->setText(QStringLiteral("100000"));
    QTest::mouseClick(rig.button("pushButton_timer_ms_start"), Qt::LeftButton);
    return QTest::qWaitFor([] { return count_sent(0x00130181) > 3; });
}

} // namespace

class TestFirmwareUpdate : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;
    // Log workbooks saved by a case go to a folder of its own.
    std::unique_ptr<QTemporaryDir> work_dir;
    QString start_dir;

private slots:
    void initTestCase() { register_meta_types(); }

    void init()
    {
        start_dir = QDir::currentPath();
        work_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(work_dir->path()));
        QVERIFY(open_simulated_adapter());
        QDir(chunk_dir()).removeRecursively();
        QFile::remove(chunk_dir());
    }

    void cleanup()
    {
        close_simulated_adapter();
        QDir(chunk_dir()).removeRecursively();
        QFile::remove(chunk_dir());
        QDir::setCurrent(start_dir);
        work_dir.reset();
    }

    // ---- choosing the image ----

    void an_image_is_filled_checksummed_and_split()
    {
        Rig rig;
        QDir().mkpath(chunk_dir());
        // The upper-case ending tests the listing: the file lies in the folder during the split
        // but must not appear among the chunk names or in the log.
        QVERIFY(write_file(chunk_dir() + "/stray.BIN", "not a chunk"));
        const QByteArray image = pattern(5000);
        const QString path = rig.choose(image);

        QCOMPARE(rig.w.split_file_names, (QStringList{"_0000.bin", "_0001.bin", "_0002.bin"}));
        QCOMPARE(rig.w.split_file_count, 3);
        const QByteArray last = file_bytes(chunk_dir() + "/_0002.bin");
        QCOMPARE(last.size(), 2048);
        // 5000 - 4096 = 904 bytes of the image reach the third chunk, and 1144 bytes of fill
        // follow.
        QCOMPARE(last.left(904), image.mid(4096));
        QCOMPARE(last.mid(904), QByteArray(1144, char(0xFF)));
        QCOMPARE(file_bytes(chunk_dir() + "/_0000.bin"), image.left(2048));
        // The CRC covers the filled image, high byte and low byte apart.
        const unsigned crc = crc16(image + QByteArray(1144, char(0xFF)));
        QCOMPARE(rig.w.firmware_crc_hi, int(crc >> 8));
        QCOMPARE(rig.w.firmware_crc_lo, int(crc & 0xFF));
        // The fill went into the chunk and the checksum, not into the operator's file.
        QCOMPARE(file_bytes(path), image);
        QCOMPARE(child<QLineEdit>(&rig.w, "lineEdit_select_file")->text(), path);
        QVERIFY(!rig.w.timer_read_all_data->isActive());
        QCOMPARE(rig.log_lines().mid(rig.log_lines().size() - 3),
                 (QStringList{"_0000.bin", "_0001.bin", "_0002.bin"}));

        // A second, smaller image: no fill, and the first one's chunks are gone.
        rig.choose(pattern(4096, 1), QStringLiteral("second.bin"));
        QCOMPARE(rig.w.split_file_names, (QStringList{"_0000.bin", "_0001.bin"}));
        QVERIFY(!QFile::exists(chunk_dir() + "/_0002.bin"));
        // 4096 bytes are exactly two blocks, so chunk 1 is the second half of the image with
        // nothing added.
        QCOMPARE(file_bytes(chunk_dir() + "/_0001.bin"), pattern(4096, 1).mid(2048));
        // The log is appended to: the names of the first choice stay above those of the second.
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
        QTest::newRow("link into the chunk folder") << "link";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("chunk cannot be written") << "unwritable";
    }
    void refused_images_leave_no_chunk_list()
    {
        QFETCH(QString, kind);
        Rig rig;
        // A good image comes first, so that a refusal has a list of two chunks to clear. Without
        // it, an empty list at the end would prove nothing.
        rig.choose(pattern(3000));
        QCOMPARE(rig.w.split_file_count, 2);
        const int lines_before = rig.log_lines().size();

        if (kind == "empty") {
            rig.choose(QByteArray());
        } else if (kind == "large") {
            // One byte more than 255 whole chunks; the file is sparse.
            rig.chosen = rig.source.filePath("large.bin");
            QFile f(rig.chosen);
            // 255 * 2048 + 1 = 522241 bytes need 256 chunks, one more than the limit. Resizing
            // sets that length without writing the bytes.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(255 * 2048 + 1));
            f.close();
            QTest::mouseClick(rig.button("pushButton_select_file"), Qt::LeftButton);
        } else if (kind == "inside") {
            rig.chosen = chunk_dir() + "/_0000.bin";
            QTest::mouseClick(rig.button("pushButton_select_file"), Qt::LeftButton);
            // The chosen file is itself a chunk, so the refusal has to come before the split
            // deletes the old chunks; the content shows that it did.
            QCOMPARE(file_bytes(rig.chosen), pattern(3000).left(2048));
        } else if (kind == "link") {
            // The split would delete the file the link points to.
            rig.chosen = rig.source.filePath("link.bin");
            // The link's own path lies outside the chunk folder. Only the resolved path shows
            // where the file really is.
            QVERIFY(QFile::link(chunk_dir() + "/_0001.bin", rig.chosen));
            QTest::mouseClick(rig.button("pushButton_select_file"), Qt::LeftButton);
            // Chunk 1 of the 3000-byte image holds the last 952 bytes and 1096 bytes of fill,
            // together 2048.
            QCOMPARE(file_bytes(chunk_dir() + "/_0001.bin"), pattern(3000).mid(2048) + QByteArray(1096, char(0xFF)));
        } else if (kind == "fifo") {
            rig.chosen = rig.source.filePath("pipe.bin");
            QCOMPARE(::mkfifo(QFile::encodeName(rig.chosen).constData(), 0600), 0);
            // Should the choice read the FIFO, a writer that comes and goes
            // lets that read end instead of blocking the test.
            std::thread writer([path = QFile::encodeName(rig.chosen)] {
                std::this_thread::sleep_for(std::chrono::seconds(2));
                // Opened without blocking, the write end fails at once when nobody is reading, so
                // the thread also finishes when the program refuses the FIFO without opening it.
                const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            });
            QTest::mouseClick(rig.button("pushButton_select_file"), Qt::LeftButton);
            // Joined before the next check, because a failing check returns from the function, and
            // destroying a thread that has not been joined ends the whole program.
            writer.join();
            // value(0) gives an empty entry when no box was shown, so the comparison fails instead
            // of reading past the end of the list.
            QCOMPARE(rig.boxes.boxes.value(0).text, QStringLiteral("无法读取固件文件：") + rig.chosen);
        } else if (kind == "unwritable") {
            // A folder where chunk 1 goes; the split stops there, once.
            QVERIFY(QFile::remove(chunk_dir() + "/_0001.bin"));
            // A folder cannot be opened for writing as a file. Chunk 0 of the three can still be
            // written, chunk 1 fails, and chunk 2 must not be tried.
            QVERIFY(QDir().mkpath(chunk_dir() + "/_0001.bin"));
            rig.choose(pattern(5000));
            QVERIFY(rig.boxes.boxes.value(0).text.startsWith(QStringLiteral("无法写入分块文件：")));
            QVERIFY(!QFile::exists(chunk_dir() + "/_0002.bin"));
        } else {
            QDir(chunk_dir()).removeRecursively();
            QVERIFY(write_file(chunk_dir(), "a file where the folder goes"));
            rig.choose(pattern(100));
        }

        // From here on every kind of refusal has to look the same: no chunks left, one warning
        // box, and one new log line with the text of that box.
        QVERIFY(rig.w.split_file_names.isEmpty());
        QCOMPARE(rig.w.split_file_count, 0);
        QCOMPARE(int(rig.boxes.boxes.size()), 1);
        QCOMPARE(rig.boxes.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(rig.log_lines().size(), lines_before + 1);
        QCOMPARE(rig.log_lines().last(), rig.boxes.boxes[0].text);

        // Nothing to send now: the start is refused before a frame goes out.
        hcanbus_sim::clear_sent_frames();
        rig.start_update();
        // The second box is the refusal of the start itself.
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
        // Waits until frames have really come in, so that the update has running traffic and an
        // active read pass to suspend.
        QTRY_VERIFY_WITH_TIMEOUT(hcanbus_sim::adapter_stats().received > 20, 3000);

        bool locked_seen = false;
        int nested_starts = 0;
        rig.on_wait = [&] {
            // 40 data frames lie in the middle of the second chunk. The counter is raised before
            // anything else because the calls below may wait, and a wait would enter this hook
            // again.
            if (count_sent(data_id) == 40 && nested_starts == 0) {
                ++nested_starts;
                locked_seen = !rig.button("pushButton_start_bar")->isEnabled()
                              && !rig.button("pushButton_read_data")->isEnabled()
                              && !rig.button("pushButton_select_file")->isEnabled()
                              && !rig.button("pushButton_disconnect")->isEnabled()
                              && !child<QSlider>(&rig.w, "verticalSlider_thumb_root_motor_1")->isEnabled();
                const int dialogs = rig.dialogs;
                const int step1 = count_sent(request_id(1));
                // The slots are called directly, since a click on a disabled button does nothing.
                // They have to refuse by themselves: no file dialog and no second step 1.
                rig.w.on_pushButton_start_serial_clicked();
                rig.w.on_pushButton_select_file_clicked();
                QCOMPARE(rig.dialogs, dialogs);
                QCOMPARE(count_sent(request_id(1)), step1);
            }
        };
        rig.start_update();

        const auto boot = hcanbus_sim::bootloader_state();
        QByteArray assembled(reinterpret_cast<const char*>(boot.image.data()), int(boot.image.size()));
        // 5000 bytes and 1144 of fill give the 6144 bytes that the hand must have put together
        // from the pieces.
        QCOMPARE(assembled, image + QByteArray(1144, char(0xFF)));
        QVERIFY(boot.image_accepted);
        QVERIFY(locked_seen);
        // Three chunks of 32 pieces, none sent twice.
        QCOMPARE(count_sent(data_id), 96);

        // The first text has a full-width colon and the later ones a plain colon; the comparison
        // needs them exactly so.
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
        // Each chunk gives 37 lines: the request, three lines with its index and CRC bytes, 32
        // packets and the result. With two lines before and three after, the expected part has 2 +
        // 3 * 37 + 3 = 116 lines.
        for (int k = 0; k < 3; ++k) {
            // This CRC covers one block, the last one with its fill, whereas the window's
            // firmware_crc_hi and firmware_crc_lo cover the whole filled image.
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
        // Zero means not found yet, and the loop keeps the first match of each kind. The check
        // afterwards wants both above zero, so frame 0 counts as no match; frames of the connect
        // and the monitoring come before these.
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
        // Active timers alone would not prove that data is read again. The hand gets new positions
        // and reporting is switched on; the last motor, index 11, must then show 133 in the
        // window.
        hcanbus_sim::set_positions({11, 22, 33, 44, 55, 66, 77, 88, 99, 111, 122, 133});
        rig.w.send_read_data_order_22_on();
        rig.w.send_read_data_order_21_on();
        QTRY_COMPARE_WITH_TIMEOUT(rig.w.motor_actual_position.value(11), 133, 3000);
        rig.w.send_read_data_order_22_off();
        rig.w.send_read_data_order_21_off();

        // The language switch has to translate the progress text on display without losing its
        // percentage.
        rig.w.switchToEnglish();
        QCOMPARE(rig.progress_text(), QStringLiteral("Progress: 100%"));
        rig.w.switchToChinese();
        QCOMPARE(rig.progress_text(), QStringLiteral("进度:100%"));
    }

    void a_crc_nak_is_retried_and_the_update_succeeds()
    {
        Rig rig;
        // 6144 bytes are exactly three blocks, so the hand's image equals this one with no fill to
        // add.
        const QByteArray image = pattern(6144, 3);
        rig.choose(image);
        hcanbus_sim::bootloader_nak_chunk_once(1);
        rig.start_update();
        QCOMPARE(rig.log_count("crc校验失败"), 1);
        QCOMPARE(rig.log_count("1.bin写入成功"), 1);
        // Three chunks and one repeat of chunk 1 make four transfer requests.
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
        // A count of -1 makes the hand give this status on every reply of the step, where 1 means
        // a single time. All ten attempts are refused this way.
        hcanbus_sim::bootloader_set_step_status(2, status, -1);
        rig.start_update();
        // An unknown status has no log line of its own; for that row the ten requests below carry
        // the proof.
        if (!line.isEmpty())
            QCOMPARE(rig.log_count(line), 10);
        // All ten requests belong to chunk 0. A request for chunk 1 after the failure would make
        // the number larger.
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
        // This whole line comes from the device check, so step 5 did run and answered well. The
        // failure in step 4 must still decide the result.
        QCOMPARE(rig.log_count("正常应答"), 1);
        QCOMPARE(rig.boxes_with("升级成功"), 0);
        QCOMPARE(rig.boxes_with("升级失败"), 1);
        QVERIFY(rig.progress_text() != QStringLiteral("进度:100%"));
    }

    void a_refused_image_is_not_restarted_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("step 1 no request") << 1 << 1 << "：没有OTA请求";
        QTest::newRow("step 1 flag") << 1 << 4 << "：升级标志位设置失败";
        QTest::newRow("step 3 incomplete") << 3 << 2 << "固件不完整";
        QTest::newRow("step 3 silent") << 3 << -1 << "等待成功ID超时";
    }
    void a_refused_image_is_not_restarted()
    {
        QFETCH(int, step);
        QFETCH(int, status);
        QFETCH(QString, line);
        Rig rig;
        const QByteArray image = pattern(4096, 5);
        rig.choose(image);
        // A status of -1 in the table stands for no reply at all, which the simulated hand sets up
        // as silence from that step on.
        if (status < 0)
            hcanbus_sim::bootloader_silence_from_step(step);
        else
            hcanbus_sim::bootloader_set_step_status(step, status, 1);
        rig.start_update();
        QCOMPARE(rig.log_count(line), 1);
        QCOMPARE(rig.boxes_with("升级失败"), 1);
        QCOMPARE(rig.boxes_with("升级成功"), 0);
        // No image after a refused request; no restart and no device check
        // after a refused or unanswered transfer end.
        QCOMPARE(count_sent(data_id), step == 1 ? 0 : 64);
        QCOMPARE(count_sent(request_id(3)), step == 1 ? 0 : 1);
        QCOMPARE(count_sent(request_id(4)), 0);
        QCOMPARE(count_sent(request_id(5)), 0);
        QCOMPARE(count_sent(exit_id), 0);
        // The hand waits in its bootloader; the update runs again from there.
        QVERIFY(hcanbus_sim::bootloader_state().update_mode);
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
        // Step 0 lifts the silence. The refused steps need no reset, because their status was set
        // for a single reply.
        hcanbus_sim::bootloader_silence_from_step(0);
        rig.start_update();
        QCOMPARE(rig.boxes_with("升级成功"), 1);
        const auto boot = hcanbus_sim::bootloader_state();
        QVERIFY(boot.image_accepted);
        QVERIFY(!boot.update_mode);
        QVERIFY(boot.ignored.empty());
    }

    void a_slow_restart_is_tolerated()
    {
        Rig rig;
        rig.choose(pattern(2048));
        hcanbus_sim::bootloader_set_reply_delay_ms(4, 6000);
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
        // The check is asked nine times before the program gives up. The progress then stays at
        // 90%, the value reached before the check.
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
        // One acknowledgement lost on chunk 0 and three on chunk 1 make four. Counted per chunk,
        // chunk 1 would have only three, and the update would go on.
        for (int i = 0; i < 3; ++i)
            hcanbus_sim::bootloader_drop_ack_once(1);
        rig.start_update();
        QCOMPARE(rig.log_count("等待发送数据包ID超时"), 4);
        QCOMPARE(rig.log_count("0.bin写入成功"), 1);
        QCOMPARE(rig.boxes_with("升级失败"), 1);
        // The small first letter is part of the check: the box after a successful update has the
        // title Info.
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
            // Three log lines mean that step 1 has already timed out and been repeated, so the
            // stop falls into its retry loop.
            if (!clicked && rig.log_count("请求固件更新，等待返回数据") >= 3) {
                clicked = true;
                // The hand has to speak again before the click, because the exit request needs an
                // answer for its success box.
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
            // One acknowledgement sent means that the hand has taken the first of three chunks.
            // The stop must then keep the 96 pieces from being completed.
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

    void a_stop_leaves_the_hand_out_of_update_mode_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("company read") << "company";
        QTest::newRow("confirmation box") << "confirm";
        QTest::newRow("step 1 between receives") << "step1";
        QTest::newRow("middle of a chunk") << "chunk";
        QTest::newRow("last chunk") << "last";
        QTest::newRow("step 3") << "step3";
        QTest::newRow("step 4") << "step4";
    }
    void a_stop_leaves_the_hand_out_of_update_mode()
    {
        QFETCH(QString, when);
        Rig rig;
        rig.choose(pattern(3 * 2048));
        if (when == "step1")
            hcanbus_sim::bootloader_silence_from_step(1);
        bool clicked = false;
        // What the stop gave back while the update still runs.
        QStringList given_back_mid_update;
        const auto stop = [&] {
            clicked = true;
            hcanbus_sim::bootloader_silence_from_step(0);
            QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
            for (const char* name : {"pushButton_connect", "pushButton_disconnect", "pushButton_start_bar",
                                     "pushButton_read_data", "pushButton_handpose", "pushButton_start_serial"})
                if (rig.button(name)->isEnabled())
                    given_back_mid_update << name;
            if (child<QSlider>(&rig.w, "verticalSlider_thumb_root_motor_1")->isEnabled())
                given_back_mid_update << "sliders";
            if (rig.w.timer_worker_poll->isActive() || rig.w.timer_worker_start->isActive()
                || rig.w.timer_read_all_data->isActive())
                given_back_mid_update << "poll timers";
        };
        rig.on_wait = [&] {
            if (clicked)
                return;
            if (when == "company" && count_sent(0x00010101) >= 1 && count_sent(request_id(1)) == 0)
                stop();
            // The wait between the log line and the receive of a pass.
            else if (when == "step1" && rig.last_wait_ms == 5 && rig.log_count("请求固件更新，等待返回数据") >= 2)
                stop();
            else if (when == "chunk" && count_sent(data_id) == 40)
                stop();
            else if (when == "last" && count_sent(data_id) == 64 + 10)
                stop();
            else if (when == "step3" && count_sent(request_id(3)) == 1)
                stop();
            else if (when == "step4" && count_sent(request_id(4)) == 1)
                stop();
        };
        if (when == "confirm") {
            MessageBoxes::set_handler([&](const MessageBoxRequest& r) {
                rig.boxes.boxes << r;
                if (r.text.startsWith(QStringLiteral("公司信息")))
                    stop();
                return QMessageBox::Yes;
            });
        }
        rig.start_update();
        QVERIFY(clicked);
        QCOMPARE(given_back_mid_update, QStringList());
        rig.verify_stopped();
        QCOMPARE(rig.boxes_with("退出升级成功"), 1);
        QCOMPARE(rig.boxes_with("升级失败"), 0);
        if (when == "company" || when == "confirm")
            QCOMPARE(count_sent(request_id(1)), 0);
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
    }

    void a_stop_after_three_missing_acknowledgements_fails_the_update()
    {
        Rig rig;
        rig.choose(pattern(2048));
        // Three attempts whose first piece cannot be sent, then a stop in the
        // fourth: that missing acknowledgement is the fourth.
        int failed_attempts = 0;
        bool clicked = false;
        rig.on_wait = [&] {
            const int requests = count_sent(request_id(2));
            // The wait of 6 ms lies between a chunk's request and its first piece. Comparing
            // requests with failed_attempts lets each attempt be spoiled once, and five failures
            // use up every try of that piece.
            if (rig.last_wait_ms == 6 && requests > failed_attempts && failed_attempts < 3) {
                ++failed_attempts;
                hcanbus_sim::fail_transmits(5);
            } else if (!clicked && requests == 4 && count_sent(data_id) == 3) {
                // The three spoiled attempts sent no piece, so the three data frames counted here
                // all belong to the fourth attempt.
                clicked = true;
                QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
            }
        };
        rig.start_update();
        QVERIFY(clicked);
        QCOMPARE(rig.log_count("发送第1个数据包失败"), 3);
        // Both boxes are due: the fourth missing acknowledgement fails the update, and the stop
        // gets its own answer from the hand.
        QCOMPARE(rig.boxes_with("升级失败"), 1);
        QCOMPARE(rig.boxes_with("退出升级成功"), 1);
        rig.verify_stopped();
    }

    void a_piece_is_sent_up_to_five_times_data()
    {
        QTest::addColumn<int>("failures");
        QTest::newRow("sent on the fifth try") << 4;
        QTest::newRow("five failures") << 5;
    }
    void a_piece_is_sent_up_to_five_times()
    {
        QFETCH(int, failures);
        Rig rig;
        rig.choose(pattern(2048));
        bool failed = false;
        rig.on_wait = [&] {
            // Piece 7's first send and the four resends that follow at once.
            if (!failed && count_sent(data_id) == 6 && rig.last_wait_ms == 10) {
                failed = true;
                // Four failures leave the fifth try to get through, and the chunk is finished in
                // one request. Five failures lose the piece, and the chunk needs a second request.
                hcanbus_sim::fail_transmits(failures);
            }
        };
        rig.start_update();
        QVERIFY(failed);
        QCOMPARE(rig.log_count("发送第7个数据包失败"), failures == 5 ? 1 : 0);
        // Five failures: the chunk counts as unacknowledged and goes again.
        QCOMPARE(count_sent(request_id(2)), failures == 5 ? 2 : 1);
        // True in both rows: after five failures the packet is not logged as sent until the second
        // attempt.
        QCOMPARE(rig.log_count("成功发送第7个数据包"), 1);
        QCOMPARE(rig.boxes_with("升级成功"), 1);
        QVERIFY(hcanbus_sim::bootloader_state().image_accepted);
    }

    void replies_behind_status_reports_are_found()
    {
        Rig rig;
        const QByteArray image = pattern(3 * 2048, 9);
        rig.choose(image);
        // The hand keeps reporting through the update: every batch starts
        // with reports, and a reply sits behind them.
        rig.on_wait = [&] {
            // One report is added in every wait after step 1 has been requested, so a search that
            // looked only at the first frame of a batch would miss the replies.
            if (count_sent(request_id(1)) > 0)
                hcanbus_sim::inject(hand_frame(0x00130101, {1, 2, 3, 4}));
        };
        rig.start_update();
        QCOMPARE(rig.boxes_with("升级成功"), 1);
        const auto boot = hcanbus_sim::bootloader_state();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(boot.image.data()), int(boot.image.size())), image);
        QCOMPARE(count_sent(request_id(2)), 3);
        // No timeout and three requests for three chunks show that the replies were found at the
        // first attempt, not after a repeat.
        QCOMPARE(rig.log_count("等待发送数据包ID超时"), 0);
    }

    void confirmation_answered_no()
    {
        Rig rig;
        rig.choose(pattern(2048));
        rig.boxes.answer = QMessageBox::No;
        // Connect started its pass with 1 ms; the answer must set it again.
        rig.w.timer_worker_poll->setInterval(50);
        hcanbus_sim::clear_sent_frames();
        rig.start_update();
        // Before the answer, only three kinds of frames may go out: the two for reporting, 0x22
        // and 0x21, and the identity request.
        for (const auto& f : hcanbus_sim::sent_frames())
            QVERIFY2(f.frame.id == 0x00220181 || f.frame.id == 0x00210181 || f.frame.id == 0x00010101,
                     qPrintable(QString::number(f.frame.id, 16)));
        QVERIFY(count_sent(0x00010101) >= 1);
        QCOMPARE(rig.w.timer_worker_poll->interval(), 1);
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
        QVERIFY(!hcanbus_sim::bootloader_state().update_mode);
    }

    void the_identity_read_times_out()
    {
        Rig rig;
        rig.choose(pattern(2048));
        // With the whole hand silent, the identity request gets no answer, and the update must end
        // before it reaches step 1.
        hcanbus_sim::set_silenced(true);
        rig.start_update();
        QCOMPARE(rig.boxes.boxes.size(), 1);
        QCOMPARE(rig.boxes.boxes[0].text, QStringLiteral("超时"));
        // The box has a single button. Its answer is Yes as well, yet that must not be taken as
        // the confirmation to update.
        QCOMPARE(rig.boxes.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
        QCOMPARE(count_sent(request_id(1)), 0);
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
        QVERIFY(rig.w.timer_read_all_data->isActive());
    }

    void exit_update_and_restore_factory_firmware()
    {
        Rig rig;
        QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
        // Outside an update the command takes the bus from the polling
        // worker first: no pass reads its reply, and it asks once.
        QCOMPARE(count_sent(0x06F10181), 1);
        QCOMPARE(rig.boxes_with("退出升级成功"), 1);
        QCOMPARE(hcanbus_sim::bootloader_state().exits, 1);
        QTest::mouseClick(rig.button("pushButton_recorver_fireware_origin"), Qt::LeftButton);
        QCOMPARE(count_sent(0x07F10181), 1);
        QCOMPARE(rig.boxes_with("恢复固件成功"), 1);
        QCOMPARE(hcanbus_sim::bootloader_state().restores, 1);
        const auto exit_frame = sent_with_id(0x06F10181)[0].frame;
        QCOMPARE(int(exit_frame.dlc), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(int(exit_frame.data[i]), 0);
        QVERIFY(rig.w.stop_update_flag);
        // The flag the commands left set ends no later update of the window.
        const QByteArray image = pattern(2 * 2048, 5);
        rig.choose(image);
        rig.start_update();
        rig.verify_image(image);
    }

    void a_second_command_runs_after_the_first()
    {
        Rig rig;
        bool clicked = false;
        rig.on_wait = [&] {
            // Restore pressed while the exit request waits for its answer.
            if (!clicked && count_sent(exit_id) == 1) {
                clicked = true;
                // This click is nested in the wait of the first command. The restore must be
                // remembered and not sent right away, or two commands would wait for replies at
                // the same time.
                QTest::mouseClick(rig.button("pushButton_recorver_fireware_origin"), Qt::LeftButton);
                QCOMPARE(count_sent(0x07F10181), 0);
            }
        };
        QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
        QVERIFY(clicked);
        QCOMPARE(rig.boxes_with("退出升级成功"), 1);
        QCOMPARE(rig.boxes_with("恢复固件成功"), 1);
        QVERIFY(hcanbus_sim::bootloader_state().restores >= 1);
        const auto exits = sent_with_id(exit_id);
        const auto restores = sent_with_id(0x07F10181);
        // The first restore request may not be earlier than the last exit request, repeats
        // included.
        QVERIFY(!restores.empty() && restores.front().time >= exits.back().time);
        QVERIFY(!rig.w.ota_command_running);
    }

    void a_second_press_while_a_command_starts_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("after_ms");
        QTest::addColumn<bool>("bar_chart");
        for (const bool bar : {false, true})
            for (const int ms : {0, 50, 100})
                QTest::newRow(qPrintable(QStringLiteral("restore again after %1 ms%2")
                                             .arg(ms)
                                             .arg(bar ? QStringLiteral(", bar chart on") : QString())))
                    << 7 << 7 << ms << bar;
        QTest::newRow("exit again after 50 ms") << 6 << 6 << 50 << false;
        QTest::newRow("exit again after 100 ms, bar chart on") << 6 << 6 << 100 << true;
        QTest::newRow("restore after exit, 50 ms, bar chart on") << 6 << 7 << 50 << true;
        QTest::newRow("exit after restore at once") << 7 << 6 << 0 << false;
    }
    // In real time: a double click, or a second press while the command
    // still takes the bus from the polling. The same command again adds
    // nothing: one request, one answer acted on, one box. The other command
    // runs after the first.
    void a_second_press_while_a_command_starts()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, after_ms);
        QFETCH(bool, bar_chart);
        const auto button_of = [](int step) {
            return step == 7 ? "pushButton_recorver_fireware_origin" : "pushButton_upgrade";
        };
        const auto success_of = [](int step) {
            return QString::fromUtf8(step == 7 ? "恢复固件成功" : "退出升级成功");
        };
        Rig rig;
        rig.w.set_wait_handler({});
        if (bar_chart) {
            QTest::mouseClick(rig.button("pushButton_start_bar"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(hcanbus_sim::adapter_stats().received > 20, 3000);
        }
        bool pressed_inside = false;
        QTimer::singleShot(after_ms, &rig.w, [&] {
            pressed_inside = rig.w.ota_command_running;
            QTest::mouseClick(rig.button(button_of(second)), Qt::LeftButton);
        });
        QTest::mouseClick(rig.button(button_of(first)), Qt::LeftButton);
        QVERIFY(pressed_inside);
        QVERIFY(!rig.w.ota_command_running);
        const auto boot = hcanbus_sim::bootloader_state();
        if (first == second) {
            QCOMPARE(count_sent(request_id(first)), 1);
            QCOMPARE(first == 7 ? boot.restores : boot.exits, 1);
            QCOMPARE(int(rig.boxes.boxes.size()), 1);
            QCOMPARE(rig.boxes_with(success_of(first)), 1);
        } else {
            QCOMPARE(count_sent(request_id(first)), 1);
            QCOMPARE(count_sent(request_id(second)), 1);
            QCOMPARE(boot.restores, 1);
            QCOMPARE(boot.exits, 1);
            QCOMPARE(int(rig.boxes.boxes.size()), 2);
            QCOMPARE(rig.boxes.boxes[0].text, success_of(first));
            QCOMPARE(rig.boxes.boxes[1].text, success_of(second));
        }
    }

    // A late answer to an earlier exchange waits in the adapter when a
    // restore asks, and the hand's answer comes a little later: the command
    // reads the stale frame first and listens on for its own answer, rather
    // than asking again (and restoring the hand twice). The bootloader is
    // silenced and the answer injected, so that it comes after the first read.
    void a_stale_frame_before_the_answer_brings_no_second_request()
    {
        Rig rig;
        hcanbus_sim::bootloader_silence_from_step(7);
        int phase = 0;
        uint64_t batches = 0;
        rig.on_wait = [&] {
            // The command's wait before its request: the bus is its own.
            if (phase == 0 && rig.w.ota_command_running && rig.last_wait_ms == 500) {
                phase = 1;
                batches = hcanbus_sim::adapter_stats().receive_batches;
                QVERIFY(hcanbus_sim::inject(hand_frame(0x00010101, {1})));
            } else if (phase == 1 && count_sent(request_id(7)) == 1
                       && hcanbus_sim::adapter_stats().receive_batches > batches) {
                phase = 2;
                QVERIFY(hcanbus_sim::inject(hand_frame(0x07F20101, {0, 0, 0, 0})));
            }
        };
        QTest::mouseClick(rig.button("pushButton_recorver_fireware_origin"), Qt::LeftButton);
        rig.on_wait = nullptr;
        QCOMPARE(phase, 2);
        QCOMPARE(count_sent(request_id(7)), 1);
        QCOMPARE(rig.boxes_with("恢复固件成功"), 1);
    }

    // A restore pressed in the update's very first wait, the hand still
    // reporting: the poll pass that was reading ends before the command asks,
    // so it does not take the command's answer. The hand reports slowly, so
    // that the pass is waiting in a read when the update holds the passes,
    // and the command's wait after its request takes its real time, so that
    // a pass still waiting would take the answer in it. The scenario runs a
    // few times over.
    void a_command_inside_the_updates_first_wait_keeps_its_answer()
    {
        Rig rig;
        rig.choose(pattern(2048));
        hcanbus_sim::set_report_period_us(1600000);
        constexpr int rounds = 4;
        for (int round = 1; round <= rounds; ++round) {
            const uint64_t received = hcanbus_sim::adapter_stats().received;
            QTest::mouseClick(rig.button("pushButton_start_bar"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(hcanbus_sim::adapter_stats().received > received + 2, 3000);
            bool pressed = false;
            rig.on_wait = [&] {
                if (pressed && rig.w.ota_command_running && rig.last_wait_ms == 6)
                    std::this_thread::sleep_for(std::chrono::milliseconds(6));
                if (pressed || !rig.w.update_running)
                    return;
                pressed = true;
                QTest::mouseClick(rig.button("pushButton_recorver_fireware_origin"), Qt::LeftButton);
            };
            rig.start_update();
            rig.on_wait = nullptr;
            QVERIFY(pressed);
            QCOMPARE(count_sent(request_id(7)), round);
            QCOMPARE(hcanbus_sim::bootloader_state().restores, round);
            QCOMPARE(rig.boxes_with("恢复固件成功"), round);
        }
    }

    void a_command_holds_the_window_as_the_update_does_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("connect") << QStringLiteral("pushButton_connect");
        QTest::newRow("disconnect") << QStringLiteral("pushButton_disconnect");
        QTest::newRow("read data") << QStringLiteral("pushButton_read_data");
        QTest::newRow("bar chart") << QStringLiteral("pushButton_start_bar");
        QTest::newRow("pose") << QStringLiteral("pushButton_handpose");
    }
    // A control clicked in a restore command's waits neither reopens nor
    // closes the adapter, switches reporting on or moves the hand: the
    // command asks once and is answered, and its end gives the control back.
    void a_command_holds_the_window_as_the_update_does()
    {
        QFETCH(QString, control);
        Rig rig;
        QPushButton* button = rig.button(qPrintable(control));
        QVERIFY(button->isEnabled());
        bool clicked = false, enabled_inside = true;
        int goals_before = -1;
        rig.on_wait = [&] {
            if (clicked || !rig.w.ota_command_running)
                return;
            clicked = true;
            goals_before = count_goal_frames();
            enabled_inside = button->isEnabled();
            QTest::mouseClick(button, Qt::LeftButton);
        };
        QTest::mouseClick(rig.button("pushButton_recorver_fireware_origin"), Qt::LeftButton);
        rig.on_wait = nullptr;
        QVERIFY(clicked);
        QVERIFY(!enabled_inside);
        QCOMPARE(count_goal_frames(), goals_before);
        QCOMPARE(count_sent(request_id(7)), 1);
        QCOMPARE(hcanbus_sim::bootloader_state().restores, 1);
        QCOMPARE(rig.boxes_with("恢复固件成功"), 1);
        QVERIFY(rig.w.link_connected);
        QVERIFY(!hcanbus_sim::hand_state().reporting);
        QVERIFY(button->isEnabled());
    }

    void a_command_while_the_hand_reports_asks_once_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("success");
        QTest::addColumn<int>("answer_after_ms");
        QTest::newRow("restore factory firmware") << 7 << "pushButton_recorver_fireware_origin" << "恢复固件成功" << 0;
        QTest::newRow("exit upgrade") << 6 << "pushButton_upgrade" << "退出升级成功" << 0;
        QTest::newRow("restore answered after 1.1 s")
            << 7 << "pushButton_recorver_fireware_origin" << "恢复固件成功" << 1100;
        QTest::newRow("exit answered after 1.1 s") << 6 << "pushButton_upgrade" << "退出升级成功" << 1100;
    }
    // In real time, with the bar chart on: the hand reports, and the pass
    // reading it would never see an empty read. The command takes the bus as
    // the update does, asks once, and gives back what it took. A hand slow
    // to answer is waited for, not asked again.
    void a_command_while_the_hand_reports_asks_once()
    {
        QFETCH(int, step);
        QFETCH(QString, button);
        QFETCH(QString, success);
        QFETCH(int, answer_after_ms);
        Rig rig;
        rig.w.set_wait_handler({});
        hcanbus_sim::bootloader_set_reply_delay_ms(step, answer_after_ms);
        QTest::mouseClick(rig.button("pushButton_start_bar"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(hcanbus_sim::adapter_stats().received > 20, 3000);
        QVERIFY(hcanbus_sim::hand_state().reporting);

        QTest::mouseClick(rig.button(qPrintable(button)), Qt::LeftButton);
        QCOMPARE(count_sent(request_id(step)), 1);
        const auto boot = hcanbus_sim::bootloader_state();
        QCOMPARE(step == 7 ? boot.restores : boot.exits, 1);
        QCOMPARE(int(rig.boxes.boxes.size()), 1);
        QCOMPARE(rig.boxes_with(success), 1);

        // The bar chart ran at the press: it runs on, and the reports come
        // back in.
        QVERIFY(hcanbus_sim::hand_state().reporting);
        QVERIFY(!rig.button("pushButton_start_bar")->isEnabled());
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
        QVERIFY(rig.w.timer_read_all_data->isActive());
        const uint64_t received = hcanbus_sim::adapter_stats().received;
        QTRY_VERIFY_WITH_TIMEOUT(hcanbus_sim::adapter_stats().received > received + 20, 3000);
    }

    void a_command_without_an_answer_says_so_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("link up") << "up";
        // The command locks the disconnect button, but the disconnect came
        // first.
        QTest::newRow("pressed inside a disconnect's first wait") << "closing";
        QTest::newRow("link down before the press") << "down";
    }
    // The hand does not answer a restore. The command asks again only after
    // it has listened out the whole gap since its last request, never as it
    // gives up, and says so about 10 s after the press. Its end leaves a
    // closed link as the disconnect left it ("开始" and the polling off); the
    // next connect polls again.
    void a_command_without_an_answer_says_so()
    {
        QFETCH(QString, link);
        using std::chrono::milliseconds;
        Rig rig;
        hcanbus_sim::bootloader_silence_from_step(7);
        std::vector<hcanbus_sim::Clock::time_point> shown;
        MessageBoxes::set_handler([&](const MessageBoxRequest& r) {
            rig.boxes.boxes << r;
            shown.push_back(hcanbus_sim::Clock::now());
            return QMessageBox::Ok;
        });
        hcanbus_sim::Clock::time_point pressed_at;
        bool pressed = false;
        const auto press = [&] {
            pressed = true;
            pressed_at = hcanbus_sim::Clock::now();
            QTest::mouseClick(rig.button("pushButton_recorver_fireware_origin"), Qt::LeftButton);
        };
        if (link == "closing") {
            rig.on_wait = [&] {
                if (!pressed && !rig.w.link_connected)
                    press();
            };
            QTest::mouseClick(rig.button("pushButton_disconnect"), Qt::LeftButton);
            rig.on_wait = nullptr;
        } else {
            if (link == "down")
                QTest::mouseClick(rig.button("pushButton_disconnect"), Qt::LeftButton);
            rig.w.set_wait_handler({});
            press();
        }
        QVERIFY(pressed);
        QCOMPARE(hcanbus_sim::bootloader_state().restores, 0);
        QCOMPARE(int(rig.boxes.boxes.size()), 1);
        QCOMPARE(rig.boxes.boxes[0].title, QStringLiteral("Info"));
        QCOMPARE(rig.boxes.boxes[0].text, QStringLiteral("超时"));
        const auto waited = std::chrono::duration_cast<milliseconds>(shown[0] - pressed_at).count();
        QVERIFY2(waited >= 9900 && waited <= 11200, qPrintable(QString::number(waited)));
        // Every request is listened to for the whole gap: until the next one,
        // or until the box.
        const auto requests = sent_with_id(request_id(7));
        QVERIFY2(requests.size() <= 9, qPrintable(QString::number(requests.size())));
        if (link == "up")
            QVERIFY2(requests.size() >= 7, qPrintable(QString::number(requests.size())));
        for (size_t i = 0; i < requests.size(); ++i) {
            const auto next = i + 1 < requests.size() ? requests[i + 1].time : shown[0];
            const auto heard = std::chrono::duration_cast<milliseconds>(next - requests[i].time).count();
            QVERIFY2(heard >= 1200, qPrintable(QStringLiteral("request %1: %2 ms").arg(i + 1).arg(heard)));
        }

        const bool up = link == "up";
        for (const char* name : {"pushButton_start_serial", "pushButton_start_bar", "pushButton_start_line"})
            QVERIFY2(rig.button(name)->isEnabled() == up, name);
        QCOMPARE(rig.w.timer_read_all_data->isActive(), up);
        QCOMPARE(rig.w.timer_worker_poll->isActive(), up);
        if (!up) {
            QTest::mouseClick(rig.button("pushButton_connect"), Qt::LeftButton);
            QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
        }
        // Poll passes read again: the bar chart's start brings the hand's
        // values in.
        hcanbus_sim::set_temperatures(same_for_all_motors(77));
        QTest::mouseClick(rig.button("pushButton_start_bar"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.w.motor_temperature.value(0), 77, 3000);
    }

    // The hand keeps reporting through the update: another device ID is
    // chosen, so the reporting-off frames do not reach it. The pass that was
    // reading ends all the same, and the identity reply reaches the update.
    void an_update_takes_the_bus_from_a_pass_that_keeps_reading()
    {
        Rig rig;
        const QByteArray image = pattern(2 * 2048, 3);
        rig.choose(image);
        QTest::mouseClick(rig.button("pushButton_start_bar"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(hcanbus_sim::adapter_stats().received > 20, 3000);
        rig.w.ui->lineEdit_set_ID->setText(QStringLiteral("2"));
        QTest::mouseClick(rig.button("pushButton_set_ID"), Qt::LeftButton);
        // Should the update wait for the pass for good, a stop ends the test.
        QElapsedTimer clock;
        clock.start();
        bool stopped = false;
        rig.on_wait = [&] {
            if (!stopped && clock.elapsed() > 10000) {
                stopped = true;
                QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
            }
        };
        rig.start_update();
        QVERIFY(!stopped);
        QVERIFY(hcanbus_sim::hand_state().reporting);
        QVERIFY(rig.boxes.boxes.value(0).text.startsWith(QStringLiteral("公司信息: ")));
        rig.verify_image(image);
    }

    void the_update_holds_the_window_from_its_first_wait_data()
    {
        QTest::addColumn<bool>("disconnect");
        QTest::newRow("pose clicked") << false;
        QTest::newRow("disconnect") << true;
    }
    // Inside the update's first wait (a reporting-off frame's): a pose click
    // sends nothing, and a disconnect (as a click queued before the lock
    // would run it) leaves everything that needs the link off at the end.
    void the_update_holds_the_window_from_its_first_wait()
    {
        QFETCH(bool, disconnect);
        Rig rig;
        rig.choose(pattern(2048));
        hcanbus_sim::clear_sent_frames();
        bool done = false;
        rig.on_wait = [&] {
            if (done || !rig.w.update_running)
                return;
            done = true;
            if (disconnect)
                rig.w.on_pushButton_disconnect_clicked();
            else
                QTest::mouseClick(rig.button("pushButton_handpose"), Qt::LeftButton);
        };
        rig.start_update();
        QVERIFY(done);
        if (disconnect) {
            QCOMPARE(rig.boxes_with("超时"), 1);
            QVERIFY(!rig.w.timer_read_all_data->isActive());
        } else {
            QCOMPARE(count_sent(0x00130181), 0);
            QCOMPARE(rig.boxes_with("升级成功"), 1);
        }
        const bool live = !disconnect;
        for (const char* name : {"pushButton_start_serial", "pushButton_handpose", "pushButton_run_action",
                                 "pushButton_timer_ms_start", "pushButton_start_bar"})
            QVERIFY2(rig.button(name)->isEnabled() == live, name);
        QCOMPARE(child<QSlider>(&rig.w, "verticalSlider_thumb_root_motor_1")->isEnabled(), live);
        QVERIFY(rig.button("pushButton_connect")->isEnabled());
    }

    void a_no_leaves_the_runs_under_way_data()
    {
        QTest::addColumn<bool>("millisecond");
        QTest::newRow("pose cycle") << false;
        QTest::newRow("millisecond run, real box") << true;
    }
    // "开始" answered No: the operator's run goes on. A pose cycle waits
    // below the update and resumes after it; the millisecond run goes on
    // beneath the confirmation box, shown as the real modal box and answered
    // by a timer.
    void a_no_leaves_the_runs_under_way()
    {
        QFETCH(bool, millisecond);
        Rig rig;
        rig.choose(pattern(2048));
        QTableWidget* table = rig.w.ui->tableWidget_action;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 12; ++c)
                table->setItem(r, c, new QTableWidgetItem(QString::number(900 + 300 * r)));
        constexpr DWORD goal_id = 0x00130181;
        if (!millisecond) {
            rig.boxes.answer = QMessageBox::No;
            rig.w.ui->lineEdit_circle_num->setText(QStringLiteral("3"));
            QTest::mouseClick(child<QCheckBox>(&rig.w, "checkBox_handpose_circle"), Qt::LeftButton);
            int goals_after_no = -1;
            rig.on_wait = [&] {
                if (goals_after_no < 0 && count_sent(goal_id) >= 3) {
                    goals_after_no = 0;
                    rig.start_update();
                    goals_after_no = count_sent(goal_id);
                }
            };
            QTest::mouseClick(rig.button("pushButton_handpose"), Qt::LeftButton);
            rig.on_wait = nullptr;
            QVERIFY(goals_after_no > 0);
            QVERIFY2(count_sent(goal_id) > goals_after_no + 20, qPrintable(QString::number(count_sent(goal_id))));
        } else {
            rig.w.set_wait_handler({});
            rig.w.ui->lineEdit_ms_interval->setText(QStringLiteral("10"));
            rig.w.ui->lineEdit_ms_num->setText(QStringLiteral("100000"));
            QTest::mouseClick(rig.button("pushButton_timer_ms_start"), Qt::LeftButton);
            QTRY_VERIFY(count_sent(goal_id) > 3);
            int goals_at_open = -1, goals_at_answer = -1;
            MessageBoxes::set_handler([&](const MessageBoxRequest& r) {
                rig.boxes.boxes << r;
                QMessageBox box(r.icon, r.title, r.text, r.buttons);
                goals_at_open = count_sent(goal_id);
                QTimer::singleShot(500, &box, [&] {
                    goals_at_answer = count_sent(goal_id);
                    box.button(QMessageBox::No)->click();
                });
                return QMessageBox::StandardButton(box.exec());
            });
            rig.start_update();
            QVERIFY2(goals_at_answer > goals_at_open + 10,
                     qPrintable(QString("%1 %2").arg(goals_at_open).arg(goals_at_answer)));
            QVERIFY(rig.w.timer_ms_sender->isActive());
            QTest::mouseClick(rig.button("pushButton_timer_ms_stop"), Qt::LeftButton);
        }
        QCOMPARE(int(rig.boxes.boxes.size()), 1);
        QVERIFY(rig.boxes.boxes[0].text.startsWith(QStringLiteral("公司信息: ")));
        QCOMPARE(count_sent(request_id(1)), 0);
        QVERIFY(rig.button("pushButton_handpose")->isEnabled());
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
    }

    void a_stop_inside_the_update_gives_the_stopped_runs_controls_back_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::newRow("e-stop") << QStringLiteral("pushButton_scram_stop");
        QTest::newRow("pose stop") << QStringLiteral("pushButton_handpose_stop");
    }
    // A pose cycle runs below an update, and a stop is pressed in the
    // update's confirmation, before the update has stopped any run: the
    // stopped cycle gives nothing back, the stop gives the controls back past
    // the update's lock, and they are on again once "开始" answered No ends.
    void a_stop_inside_the_update_gives_the_stopped_runs_controls_back()
    {
        QFETCH(QString, stop);
        Rig rig;
        rig.choose(pattern(2048));
        rig.w.ui->lineEdit_circle_num->setText(QStringLiteral("3"));
        QTest::mouseClick(child<QCheckBox>(&rig.w, "checkBox_handpose_circle"), Qt::LeftButton);
        constexpr DWORD goal_id = 0x00130181;
        bool started = false;
        rig.on_wait = [&] {
            if (started || count_sent(goal_id) < 3)
                return;
            started = true;
            MessageBoxes::set_handler([&](const MessageBoxRequest& r) {
                rig.boxes.boxes << r;
                if (r.text.startsWith(QStringLiteral("公司信息: ")))
                    QTest::mouseClick(rig.button(qPrintable(stop)), Qt::LeftButton);
                return QMessageBox::No;
            });
            rig.start_update();
        };
        QTest::mouseClick(rig.button("pushButton_handpose"), Qt::LeftButton);
        rig.on_wait = nullptr;
        QVERIFY(started);
        QCOMPARE(count_sent(request_id(1)), 0);
        QVERIFY(!rig.w.update_running);
        QCOMPARE(rig.w.motion_runs.active(), 0);
        for (const char* name : {"pushButton_handpose", "pushButton_start_serial"})
            QVERIFY2(rig.button(name)->isEnabled(), name);
        for (const JointSlider& s : joint_sliders(rig.w.ui))
            QVERIFY2(s.slider->isEnabled(), qPrintable(s.slider->objectName()));
    }

    // Recover waits between its release frames; an update started in that
    // wait ends it: after the update no release frame and no initial-pose
    // goal follow.
    void an_update_ends_a_recover_under_way()
    {
        Rig rig;
        rig.choose(pattern(2048));
        constexpr DWORD scram_id = 0x00090181;
        const int releases_before = count_sent(scram_id);
        bool started = false;
        rig.on_wait = [&] {
            if (started || count_sent(scram_id) != releases_before + 1)
                return;
            started = true;
            rig.start_update();
        };
        QTest::mouseClick(rig.button("pushButton_recorver_initpos"), Qt::LeftButton);
        rig.on_wait = nullptr;
        QVERIFY(started);
        QCOMPARE(rig.boxes_with("升级成功"), 1);
        const auto sent = hcanbus_sim::sent_frames();
        size_t first_update = sent.size();
        for (size_t i = 0; i < sent.size() && first_update == sent.size(); ++i)
            if (is_update_step(sent[i].frame.id))
                first_update = i;
        QVERIFY(first_update < sent.size());
        for (size_t i = first_update; i < sent.size(); ++i)
            QVERIFY2(sent[i].frame.id != scram_id && !is_goal_frame(sent[i].frame.id),
                     qPrintable(QString::number(sent[i].frame.id, 16)));
    }

    void closing_the_window_ends_the_update()
    {
        Rig rig;
        rig.choose(pattern(3 * 2048));
        // Taken before the closing, because the counter belongs to the test class and may already
        // hold calls from earlier tests.
        const int self_ends = no_end.calls;
        bool closed = false;
        rig.on_wait = [&] {
            if (!closed && count_sent(data_id) == 40) {
                closed = true;
                // The close happens inside a wait of the running update. The window object belongs
                // to the Rig and outlives the close, but the update still has to return through
                // its own functions without sending more.
                rig.w.close();
                // The exit request went out before the window went.
                QCOMPARE(count_sent(exit_id), 1);
                QVERIFY(!hcanbus_sim::bootloader_state().update_mode);
                QCOMPARE(no_end.calls, self_ends + 1);
            }
        };
        rig.start_update();
        QVERIFY(closed);
        // The count is the same as at the moment of closing: not a single piece followed.
        QCOMPARE(count_sent(data_id), 40);
        QVERIFY(!hcanbus_sim::bootloader_state().update_mode);
        QCOMPARE(update_or_goal_frames_after_exit(), 0);
        QCOMPARE(rig.boxes_with("升级成功"), 0);
        QCOMPARE(rig.boxes_with("退出升级成功"), 0);
    }

    void motion_runs_stop_when_the_update_starts_data()
    {
        QTest::addColumn<bool>("playback");
        QTest::newRow("pose cycle") << false;
        QTest::newRow("playback in cycles") << true;
    }

    // A pose or playback run is waiting when the update starts: the update
    // ends it, and afterwards the hand takes commands as before, since the
    // operator pressed no stop.
    void motion_runs_stop_when_the_update_starts()
    {
        QFETCH(bool, playback);
        Rig rig;
        rig.choose(pattern(2048));
        QTableWidget* table = rig.w.ui->tableWidget_action;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 12; ++c)
                table->setItem(r, c, new QTableWidgetItem(QString::number(1500 - 300 * r)));
        rig.w.ui->lineEdit_circle_num->setText(QStringLiteral("5"));
        if (playback) {
            QTest::mouseClick(child<QCheckBox>(&rig.w, "checkBox_order_move"), Qt::LeftButton);
            QTest::mouseClick(child<QCheckBox>(&rig.w, "checkBox_circle"), Qt::LeftButton);
            rig.w.ui->lineEdit_circle_num->setText(QStringLiteral("5"));
        } else {
            QTest::mouseClick(child<QCheckBox>(&rig.w, "checkBox_handpose_circle"), Qt::LeftButton);
        }
        bool started = false;
        rig.on_wait = [&] {
            if (!started && count_sent(0x00130181) >= 3) {
                started = true;
                rig.start_update();
            }
        };
        QTest::mouseClick(rig.button(playback ? "pushButton_run_action" : "pushButton_handpose"), Qt::LeftButton);
        rig.on_wait = nullptr;
        QVERIFY(started);
        QCOMPARE(rig.boxes_with("升级成功"), 1);
        // Nothing of the run followed the update, and its controls are back.
        const auto sent = hcanbus_sim::sent_frames();
        size_t last_update = 0;
        for (size_t i = 0; i < sent.size(); ++i)
            if (is_update_step(sent[i].frame.id))
                last_update = i;
        for (size_t i = last_update; i < sent.size(); ++i)
            QVERIFY(!is_goal_frame(sent[i].frame.id));
        QCOMPARE(goal_frames_among_data(), 0);
        QVERIFY(rig.button("pushButton_handpose")->isEnabled());
        QVERIFY(rig.button("pushButton_run_action")->isEnabled());
        QSlider* slider = child<QSlider>(&rig.w, "verticalSlider_thumb_root_motor_1");
        QVERIFY(slider->isEnabled());

        // The table's two rows go out, and a slider release sends its goal.
        if (playback)
            QTest::mouseClick(child<QCheckBox>(&rig.w, "checkBox_circle"), Qt::LeftButton);
        else
            QTest::mouseClick(child<QCheckBox>(&rig.w, "checkBox_handpose_circle"), Qt::LeftButton);
        if (!playback)
            QTest::mouseClick(child<QCheckBox>(&rig.w, "checkBox_order_move"), Qt::LeftButton);
        QVERIFY(rig.w.ui->checkBox_order_move->isChecked());
        QVERIFY(!rig.w.ui->checkBox_circle->isChecked());
        hcanbus_sim::clear_sent_frames();
        QTest::mouseClick(rig.button("pushButton_run_action"), Qt::LeftButton);
        QSet<QByteArray> rows;
        for (const auto& f : sent_with_id(0x00130181))
            rows << QByteArray(reinterpret_cast<const char*>(f.frame.data), 24);
        QVERIFY2(rows.size() >= 2, qPrintable(QString::number(rows.size())));
        hcanbus_sim::clear_sent_frames();
        slider->setValue(700);
        emit slider->sliderReleased();
        QVERIFY(count_sent(0x00130181) >= 1);
    }

    // A disconnect inside a pose run's wait, then the update's start (as a
    // click queued before the disconnect would run it): the run's controls
    // stay off with the link down.
    void an_update_on_a_closed_link_gives_back_no_motion_controls()
    {
        Rig rig;
        rig.choose(pattern(2048));
        rig.w.ui->lineEdit_circle_num->setText(QStringLiteral("5"));
        QTest::mouseClick(child<QCheckBox>(&rig.w, "checkBox_handpose_circle"), Qt::LeftButton);
        bool started = false;
        rig.on_wait = [&] {
            if (!started && count_sent(0x00130181) >= 3) {
                started = true;
                QTest::mouseClick(rig.button("pushButton_disconnect"), Qt::LeftButton);
                rig.w.on_pushButton_start_serial_clicked();
            }
        };
        QTest::mouseClick(rig.button("pushButton_handpose"), Qt::LeftButton);
        rig.on_wait = nullptr;
        QVERIFY(started);
        QVERIFY(!rig.w.update_running);
        QVERIFY(!rig.button("pushButton_handpose")->isEnabled());
        QVERIFY(!rig.button("pushButton_run_action")->isEnabled());
        QVERIFY(!child<QSlider>(&rig.w, "verticalSlider_thumb_root_motor_1")->isEnabled());
    }

    void a_millisecond_run_stops_when_the_update_starts()
    {
        Rig rig;
        rig.choose(pattern(2048));
        QVERIFY(start_a_millisecond_run(rig, 10));
        // Should the run go on, its goals would go out between the pieces and
        // keep the bus busy; a stop after a while ends the test in any case.
        QElapsedTimer clock;
        clock.start();
        rig.on_wait = [&] {
            if (clock.elapsed() > 5000 && !rig.w.stop_update_flag)
                QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
        };
        rig.start_update();
        QCOMPARE(rig.boxes_with("升级成功"), 1);
        QVERIFY(!rig.w.timer_ms_sender->isActive());
        QCOMPARE(goal_frames_among_data(), 0);
        QVERIFY(rig.button("pushButton_timer_ms_start")->isEnabled());
    }

    // A playback holding its row for 8 s, in real time, when the update
    // starts: the update ends the run, and the run returns as soon as the
    // update has ended, not at the end of its hold, so a start after the
    // update is not refused.
    void a_run_stopped_by_the_update_returns_with_its_end()
    {
        Rig rig;
        rig.choose(pattern(2048));
        rig.w.set_wait_handler({});
        QTableWidget* table = rig.w.ui->tableWidget_action;
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 12; ++c)
                table->setItem(r, c, new QTableWidgetItem(QString::number(1500 - 300 * r)));
            table->setItem(r, 14, new QTableWidgetItem(QStringLiteral("8000")));
        }
        QTest::mouseClick(child<QCheckBox>(&rig.w, "checkBox_order_move"), Qt::LeftButton);
        QElapsedTimer clock;
        qint64 update_ended = -1;
        QTimer::singleShot(200, &rig.w, [&] {
            rig.start_update();
            update_ended = clock.elapsed();
        });
        clock.start();
        QTest::mouseClick(rig.button("pushButton_run_action"), Qt::LeftButton);
        const qint64 returned_at = clock.elapsed();
        QCOMPARE(rig.boxes_with("升级成功"), 1);
        QVERIFY(update_ended > 0);
        QVERIFY2(update_ended < 6000, qPrintable(QString::number(update_ended)));
        QVERIFY2(returned_at - update_ended < 500, qPrintable(QString::number(returned_at - update_ended)));
        QCOMPARE(rig.boxes_with("上一次运行正在停止，请稍后再试"), 0);
    }

    // The millisecond start was off when the update began (a click with
    // empty fields leaves it so); a stop during the update gives it back,
    // and the update's end keeps that.
    void a_stop_mid_update_gives_the_millisecond_start_back_at_its_end_data()
    {
        QTest::addColumn<QString>("stop");
        for (const char* stop : {"pushButton_scram_stop", "pushButton_handpose_stop", "pushButton_timer_ms_stop"})
            QTest::newRow(stop) << QString::fromLatin1(stop);
    }

    void a_stop_mid_update_gives_the_millisecond_start_back_at_its_end()
    {
        QFETCH(QString, stop);
        Rig rig;
        rig.choose(pattern(2048));
        QPushButton* start = rig.button("pushButton_timer_ms_start");
        rig.w.ui->lineEdit_ms_interval->clear();
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(!start->isEnabled());
        bool pressed = false, enabled_mid_update = false;
        rig.on_wait = [&] {
            if (pressed || count_sent(data_id) != 10)
                return;
            pressed = true;
            QTest::mouseClick(rig.button(qPrintable(stop)), Qt::LeftButton);
            enabled_mid_update = start->isEnabled();
        };
        rig.start_update();
        QVERIFY(pressed);
        QVERIFY(!enabled_mid_update);
        QCOMPARE(rig.boxes_with("升级成功"), 1);
        QVERIFY(start->isEnabled());
    }

    void nothing_gives_back_the_locked_controls_mid_update()
    {
        Rig rig;
        rig.choose(pattern(2048));
        QStringList enabled_mid_update;
        bool pressed = false;
        rig.on_wait = [&] {
            if (pressed || count_sent(data_id) != 10)
                return;
            // Set before the clicks, since they may wait and so enter this hook again.
            pressed = true;
            QTest::mouseClick(rig.button("pushButton_scram_stop"), Qt::LeftButton);
            QTest::mouseClick(rig.button("pushButton_handpose_stop"), Qt::LeftButton);
            for (const char* box : {"checkBox_circle", "checkBox_handpose_circle"}) {
                QCheckBox* b = child<QCheckBox>(&rig.w, box);
                for (int i = 0; i < 2; ++i) {
                    // Changing the box from code sends no clicked signal, so the slot is called by
                    // its name. Two rounds pass through both states and leave the box as it was.
                    b->setChecked(!b->isChecked());
                    QMetaObject::invokeMethod(&rig.w, QByteArray("on_") + box + "_clicked");
                }
            }
            for (const char* name : {"pushButton_handpose", "pushButton_run_action"})
                if (rig.button(name)->isEnabled())
                    enabled_mid_update << name;
            if (child<QSlider>(&rig.w, "verticalSlider_thumb_root_motor_1")->isEnabled())
                enabled_mid_update << "sliders";
            // A pose asked for now would put its goals between the pieces.
            QTest::mouseClick(rig.button("pushButton_handpose"), Qt::LeftButton);
        };
        rig.start_update();
        QVERIFY(pressed);
        // Comparing the list instead of a flag makes a failure print the names of the controls
        // that came back too early.
        QCOMPARE(enabled_mid_update, QStringList());
        QCOMPARE(goal_frames_among_data(), 0);
        QCOMPARE(rig.boxes_with("升级成功"), 1);
        QVERIFY(rig.button("pushButton_handpose")->isEnabled());
        QVERIFY(rig.button("pushButton_run_action")->isEnabled());
    }

    // ---- what runs inside the update and its commands ----

    void no_update_runs_inside_a_command_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("success");
        QTest::newRow("restore factory firmware") << 7 << "pushButton_recorver_fireware_origin" << "恢复固件成功";
        QTest::newRow("exit upgrade") << 6 << "pushButton_upgrade" << "退出升级成功";
    }
    void no_update_runs_inside_a_command()
    {
        QFETCH(int, step);
        QFETCH(QString, button);
        QFETCH(QString, success);
        Rig rig;
        rig.choose(pattern(2048));
        // The bootloader is slow to answer: the command's first request is
        // lost, and "开始" is pressed while it waits to ask again.
        hcanbus_sim::bootloader_silence_from_step(step);
        bool pressed = false;
        bool start_enabled = true;
        rig.on_wait = [&] {
            if (pressed || count_sent(request_id(step)) != 1)
                return;
            pressed = true;
            // Connect clicked meanwhile leaves "开始" to the command.
            QTest::mouseClick(rig.button("pushButton_connect"), Qt::LeftButton);
            start_enabled = rig.button("pushButton_start_serial")->isEnabled();
            QTest::mouseClick(rig.button("pushButton_start_serial"), Qt::LeftButton);
            rig.w.on_pushButton_start_serial_clicked();
            hcanbus_sim::bootloader_silence_from_step(0);
        };
        QTest::mouseClick(rig.button(qPrintable(button)), Qt::LeftButton);
        QVERIFY(pressed);
        QVERIFY(!start_enabled);
        QCOMPARE(count_sent(request_id(1)), 0);
        QCOMPARE(count_sent(data_id), 0);
        QCOMPARE(rig.boxes_with("升级成功"), 0);
        QCOMPARE(rig.boxes_with(success), 1);
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
    }

    void the_same_stop_pressed_twice_asks_once()
    {
        Rig rig;
        rig.choose(pattern(2 * 2048));
        bool again = false;
        rig.on_wait = [&] {
            if (!rig.w.stop_update_flag && count_sent(data_id) == 40)
                QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
            // Pressed again while its own request waits for the answer.
            else if (!again && count_sent(exit_id) == 1) {
                again = true;
                QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
            }
        };
        rig.start_update();
        QVERIFY(again);
        QCOMPARE(count_sent(exit_id), 1);
        QCOMPARE(rig.boxes_with("退出升级成功"), 1);
        rig.verify_stopped();
    }

    void no_piece_is_sent_again_after_a_stop()
    {
        Rig rig;
        rig.choose(pattern(2048));
        bool failed = false, stopped = false;
        rig.on_wait = [&] {
            if (rig.last_wait_ms != 10 || count_sent(data_id) != 6 || stopped)
                return;
            // Piece 7's first send fails; the stop comes in the wait after it.
            if (!failed) {
                failed = true;
                hcanbus_sim::fail_transmits(1);
            } else {
                stopped = true;
                QTest::mouseClick(rig.button("pushButton_upgrade"), Qt::LeftButton);
            }
        };
        rig.start_update();
        QVERIFY(stopped);
        QCOMPARE(count_sent(data_id), 6);
        QCOMPARE(rig.boxes_with("退出升级成功"), 1);
        rig.verify_stopped();
    }

    void closing_before_the_update_request_sends_no_exit_data()
    {
        QTest::addColumn<bool>("after_an_update");
        QTest::newRow("fresh window") << false;
        QTest::newRow("after a whole update") << true;
    }
    void closing_before_the_update_request_sends_no_exit()
    {
        QFETCH(bool, after_an_update);
        Rig rig;
        rig.choose(pattern(2048));
        if (after_an_update) {
            rig.start_update();
            QCOMPARE(rig.boxes_with("升级成功"), 1);
            hcanbus_sim::clear_sent_frames();
        }
        const int self_ends = no_end.calls;
        bool closed = false;
        rig.on_wait = [&] {
            if (!closed && count_sent(0x00010101) >= 1) {
                closed = true;
                rig.w.close();
            }
        };
        rig.start_update();
        QVERIFY(closed);
        QCOMPARE(no_end.calls, self_ends + 1);
        // No request left for the hand, and none of the update after it.
        QCOMPARE(count_sent(exit_id), 0);
        QCOMPARE(count_sent(request_id(1)), 0);
        QVERIFY(!hcanbus_sim::bootloader_state().update_mode);
    }

    void controls_clicked_mid_image_data()
    {
        QTest::addColumn<QStringList>("controls");
        for (const auto& group : mid_update_controls)
            QTest::newRow(group.first) << group.second;
    }
    // Whatever an operator can click in the middle of an image: the image
    // arrives whole, and nothing the update locked comes back.
    void controls_clicked_mid_image()
    {
        QFETCH(QStringList, controls);
        Rig rig;
        const QByteArray image = pattern(2 * 2048, 4);
        rig.choose(image);
        // The file dialogs of the waypoint buttons point elsewhere.
        rig.chosen = rig.source.filePath("waypoints.txt");
        // The hand stays at device ID 1; the choice must not reach the update.
        rig.w.ui->lineEdit_set_ID->setText(QStringLiteral("2"));
        QStringList clicked, given_back;
        bool reached = false;
        rig.on_wait = [&] {
            if (reached || count_sent(data_id) != 32 + 16)
                return;
            reached = true;
            for (const QString& name : controls) {
                const QSet<QString> before = enabled_controls(&rig.w);
                if (click_control(&rig.w, name))
                    clicked << name;
                for (const QString& now : enabled_controls(&rig.w) - before)
                    given_back << name + " -> " + now;
            }
        };
        rig.start_update();
        QVERIFY(reached);
        if (clicked.isEmpty())
            QSKIP("locked during the update");
        QCOMPARE(given_back, QStringList());
        rig.verify_image(image);
        QCOMPARE(goal_frames_among_data(), 0);
        QVERIFY(hcanbus_sim::bootloader_state().ignored.empty());
    }

    void the_click_table_holds_every_control_enabled_mid_update()
    {
        Rig rig;
        rig.choose(pattern(2048));
        QSet<QString> enabled;
        rig.on_wait = [&] {
            if (enabled.isEmpty() && count_sent(data_id) == 16)
                enabled = enabled_controls(&rig.w);
        };
        rig.start_update();
        QVERIFY(!enabled.isEmpty());
        enabled -= QSet<QString>{"pushButton_upgrade", "pushButton_recorver_fireware_origin"};
        for (const auto& group : mid_update_controls)
            for (const QString& name : group.second)
                enabled.remove(name);
        QCOMPARE(enabled.values(), QList<QString>());
    }

    void the_log_buttons_leave_the_update_alone()
    {
        Rig rig;
        const QByteArray image = pattern(20 * 2048, 8);
        rig.choose(image);
        bool record_locked = false;
        bool clicked = false;
        rig.on_wait = [&] {
            if (clicked || count_sent(data_id) != 3 * 32 + 16)
                return;
            clicked = true;
            QTest::mouseClick(rig.button("pushButton_save_log_file"), Qt::LeftButton);
            record_locked = !rig.button("pushButton_log_start_record")->isEnabled();
            QTest::mouseClick(rig.button("pushButton_log_start_record"), Qt::LeftButton);
        };
        rig.start_update();
        QVERIFY(clicked);
        QVERIFY(record_locked);
        rig.verify_image(image);
        QVERIFY(!hcanbus_sim::hand_state().reporting);
        // The save ended any recording: the record button is back.
        QVERIFY(rig.button("pushButton_log_start_record")->isEnabled());
    }

    void no_poll_pass_starts_mid_update()
    {
        Rig rig;
        const QByteArray image = pattern(3 * 2048, 2);
        rig.choose(image);
        bool opened = false;
        rig.on_wait = [&] {
            // The last piece of chunk 1 is out and its acknowledgement waits
            // in the adapter: a pass asked for now, as a button would, would
            // read it first.
            if (opened || count_sent(data_id) != 64 || rig.last_wait_ms != 10)
                return;
            opened = true;
            rig.w.timer_worker_start->start();
            QTRY_VERIFY(!rig.w.timer_worker_start->isActive());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        };
        rig.start_update();
        QVERIFY(opened);
        rig.verify_image(image);
    }

    void a_read_data_click_is_not_given_back_mid_update()
    {
        Rig rig;
        const QByteArray image = pattern(2 * 2048, 6);
        rig.choose(image);
        // The read-data button comes back 500 ms after its click: here in
        // the middle of the update that followed it.
        QTest::mouseClick(rig.button("pushButton_read_data"), Qt::LeftButton);
        QElapsedTimer clock;
        clock.start();
        bool enabled_mid_update = true;
        rig.on_wait = [&] {
            if (count_sent(data_id) != 48 || clock.elapsed() > 2000)
                return;
            while (clock.elapsed() < 700)
                QTest::qWait(10);
            enabled_mid_update = rig.button("pushButton_read_data")->isEnabled();
        };
        rig.start_update();
        QVERIFY(!enabled_mid_update);
        rig.verify_image(image);
        QVERIFY(rig.button("pushButton_read_data")->isEnabled());
    }

    void data_frames_keep_their_pace_under_the_emergency_stop()
    {
        Rig rig;
        rig.choose(pattern(2048));
        // Without a handler the window waits for real, which is what makes the send times below
        // meaningful.
        rig.w.set_wait_handler({});
        rig.w.scram_stop_flag = true;
        // Step 1 has to be accepted first, so that the hand is in update mode when the pieces
        // arrive. Entry 3 of a reply is its status, and 0 means accepted.
        QCOMPARE(rig.w.ota_request_update().value(3), 0);
        hcanbus_sim::clear_sent_frames();
        const QString path = chunk_dir() + "/_0000.bin";
        rig.w.send_request_data_transfer(0, quint16(crc16(file_bytes(path))));
        QCOMPARE(rig.w.send_firmware_chunk(path).value(3), 0);
        const auto pieces = sent_with_id(data_id);
        QCOMPARE(int(pieces.size()), 32);
        // The wait between pieces is 10 ms; the limit of 9 leaves room for rounding in the clocks.
        // The emergency stop flag must not shorten that wait.
        for (size_t i = 1; i < pieces.size(); ++i)
            QVERIFY(pieces[i].time - pieces[i - 1].time >= std::chrono::milliseconds(9));
        // With the real waits the log takes its lines in batches, all in order.
        rig.w.flush_update_log();
        const QStringList lines = rig.log_lines();
        const int first = lines.indexOf("请求数据传输");
        QVERIFY(first > 0);
        QCOMPARE(lines.mid(first, 4), (QStringList{"请求数据传输", "index:0", QString("crc[1]:%1").arg(crc16(file_bytes(path)) >> 8),
                                                  QString("crc[2]:%1").arg(crc16(file_bytes(path)) & 0xFF)}));
        // The request and its three detail lines take the positions first to first + 3, so packet
        // 1 stands at first + 4 and packet 32 at first + 35.
        for (int p = 1; p <= 32; ++p)
            QCOMPARE(lines.value(first + 3 + p), QString("成功发送第%1个数据包").arg(p));
    }

    // ---- what a command outside an update gives back at its end ----

    void a_command_gives_back_what_ran_at_its_press_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("success");
        QTest::addColumn<bool>("line_chart");
        QTest::newRow("restore, recording") << "pushButton_recorver_fireware_origin" << "恢复固件成功" << false;
        QTest::newRow("exit, recording") << "pushButton_upgrade" << "退出升级成功" << false;
        QTest::newRow("restore, recording and line chart")
            << "pushButton_recorver_fireware_origin" << "恢复固件成功" << true;
    }
    // In real time, the hand streaming: a recording (with the line chart on,
    // in one row) runs when the command is pressed. Its end switches
    // reporting on again and starts the snapshots and the goal resend again,
    // so what the hand reports afterwards reaches the log's snapshots.
    void a_command_gives_back_what_ran_at_its_press()
    {
        QFETCH(QString, button);
        QFETCH(QString, success);
        QFETCH(bool, line_chart);
        hcanbus_sim::set_temperatures(same_for_all_motors(30));
        Rig rig;
        rig.w.set_wait_handler({});
        if (line_chart)
            QTest::mouseClick(rig.button("pushButton_start_line"), Qt::LeftButton);
        QTest::mouseClick(rig.button("pushButton_log_start_record"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.w.motor_temperature.value(0), 30, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(rig.w.shown_log_row >= 3, 3000);
        QVERIFY(rig.w.consult->running());

        // The box waits for the operator: what the command took is back
        // before it shows.
        bool back_at_the_box = false;
        MessageBoxes::set_handler([&](const MessageBoxRequest& r) {
            rig.boxes.boxes << r;
            back_at_the_box = hcanbus_sim::hand_state().reporting && rig.w.timer_log_data->isActive();
            return QMessageBox::Ok;
        });
        QTest::mouseClick(rig.button(qPrintable(button)), Qt::LeftButton);
        rig.boxes.install();
        QCOMPARE(int(rig.boxes.boxes.size()), 1);
        QCOMPARE(rig.boxes_with(success), 1);
        QVERIFY(back_at_the_box);

        QVERIFY(hcanbus_sim::hand_state().reporting);
        QCOMPARE(last_switch_value(0x00220181), 20);
        QCOMPARE(last_switch_value(0x00210181), 20);
        QVERIFY(rig.w.timer_log_data->isActive());
        QVERIFY(rig.w.timer_log_write->isActive());
        QVERIFY(rig.w.consult->running());
        QVERIFY(!rig.button("pushButton_log_start_record")->isEnabled());
        QCOMPARE(rig.w.timer_line->isActive(), line_chart);
        QCOMPARE(rig.button("pushButton_start_line")->isEnabled(), !line_chart);
        QVERIFY(rig.button("pushButton_start_bar")->isEnabled());

        QSignalSpy snapshots(&rig.w, &Velk_ui_mainwindow::send_data_to_log_xlsx_file);
        hcanbus_sim::set_temperatures(same_for_all_motors(77));
        QTRY_VERIFY_WITH_TIMEOUT(!snapshots.isEmpty()
                                     && snapshots.last().at(0).value<QVector<int>>().value(12) == 77,
                                 3000);
    }

    void a_command_gives_back_the_start_buttons_as_it_found_them_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("bar_enabled");
        QTest::addColumn<bool>("line_enabled");
        QTest::newRow("nothing") << QString() << true << true;
        QTest::newRow("bar chart") << "pushButton_start_bar" << false << true;
        QTest::newRow("line chart") << "pushButton_start_line" << true << false;
        // The connect left both off: its adapter did not open.
        QTest::newRow("an adapter that never opened") << "no adapter" << false << false;
    }
    void a_command_gives_back_the_start_buttons_as_it_found_them()
    {
        QFETCH(QString, running);
        QFETCH(bool, bar_enabled);
        QFETCH(bool, line_enabled);
        const bool no_adapter = running == QLatin1String("no adapter");
        if (no_adapter)
            hcanbus_sim::fail_opens(1);
        Rig rig;
        if (no_adapter)
            QCOMPARE(child<QLabel>(&rig.w, "label_connect_state")->text(), QStringLiteral("打开CAN设备失败"));
        else if (!running.isEmpty())
            QTest::mouseClick(rig.button(qPrintable(running)), Qt::LeftButton);
        QCOMPARE(rig.button("pushButton_start_bar")->isEnabled(), bar_enabled);
        QCOMPARE(rig.button("pushButton_start_line")->isEnabled(), line_enabled);
        const bool chart = !running.isEmpty() && !no_adapter;

        QTest::mouseClick(rig.button("pushButton_recorver_fireware_origin"), Qt::LeftButton);
        QCOMPARE(rig.boxes_with("恢复固件成功"), 1);
        QCOMPARE(rig.button("pushButton_start_bar")->isEnabled(), bar_enabled);
        QCOMPARE(rig.button("pushButton_start_line")->isEnabled(), line_enabled);
        QCOMPARE(hcanbus_sim::hand_state().reporting, chart);
        QCOMPARE(rig.w.timer_bar->isActive(), running == QLatin1String("pushButton_start_bar"));
        QCOMPARE(rig.w.timer_line->isActive(), running == QLatin1String("pushButton_start_line"));
        QVERIFY(rig.button("pushButton_start_serial")->isEnabled());
    }

    void a_start_of_reporting_a_command_interrupts_ends_on_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("timer");
        QTest::addColumn<int>("wait");
        for (int k = 0; k < 4; ++k) {
            QTest::addRow("bar chart, wait %d", k) << "pushButton_start_bar" << "timer_bar" << k;
            QTest::addRow("line chart, wait %d", k) << "pushButton_start_line" << "timer_line" << k;
        }
    }
    // The restore is pressed in one of the four waits of a chart's start
    // (those of its two switch frames): the chart ends up running with its
    // start button off, both switch frames last sent with 20, and a poll pass
    // reading the reports.
    void a_start_of_reporting_a_command_interrupts_ends_on()
    {
        QFETCH(QString, start);
        QFETCH(QString, timer);
        QFETCH(int, wait);
        Rig rig;
        QPushButton* button = rig.button(qPrintable(start));
        int waits = 0;
        bool pressed = false;
        rig.on_wait = [&] {
            if (pressed || waits++ != wait)
                return;
            pressed = true;
            QTest::mouseClick(rig.button("pushButton_recorver_fireware_origin"), Qt::LeftButton);
        };
        QTest::mouseClick(button, Qt::LeftButton);
        rig.on_wait = nullptr;
        QVERIFY(pressed);
        QCOMPARE(rig.boxes_with("恢复固件成功"), 1);
        QCOMPARE(hcanbus_sim::bootloader_state().restores, 1);

        QCOMPARE(last_switch_value(0x00220181), 20);
        QCOMPARE(last_switch_value(0x00210181), 20);
        QVERIFY(hcanbus_sim::hand_state().reporting);
        QVERIFY(!button->isEnabled());
        QVERIFY((timer == QLatin1String("timer_bar") ? rig.w.timer_bar : rig.w.timer_line)->isActive());
        const uint64_t received = hcanbus_sim::adapter_stats().received;
        QTRY_VERIFY_WITH_TIMEOUT(hcanbus_sim::adapter_stats().received > received + 20, 3000);
    }

    void a_stop_inside_a_command_is_not_undone_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("goal_sender");
        QTest::addColumn<bool>("reporting");
        QTest::addColumn<bool>("log_feed");
        // The e-stop leaves the goal resend as it is.
        QTest::newRow("emergency stop") << "pushButton_scram_stop" << true << true << true;
        QTest::newRow("stop bar chart") << "pushButton_stop_bar" << true << false << true;
        QTest::newRow("stop read data") << "pushButton_stop_read_data" << false << false << true;
        QTest::newRow("save log") << "pushButton_save_log_file" << false << false << false;
    }
    // The bar chart and a recording run; a stop clicked while the restore
    // waits for its answer stays in force after the restore's end, and the
    // rest comes back.
    void a_stop_inside_a_command_is_not_undone()
    {
        QFETCH(QString, stop);
        QFETCH(bool, goal_sender);
        QFETCH(bool, reporting);
        QFETCH(bool, log_feed);
        Rig rig;
        QTest::mouseClick(rig.button("pushButton_start_bar"), Qt::LeftButton);
        QTest::mouseClick(rig.button("pushButton_log_start_record"), Qt::LeftButton);
        QVERIFY(rig.w.timer_log_data->isActive());
        QVERIFY(rig.w.consult->running());
        bool clicked = false;
        rig.on_wait = [&] {
            if (clicked || !rig.w.ota_command_running || count_sent(request_id(7)) != 1)
                return;
            clicked = true;
            QTest::mouseClick(rig.button(qPrintable(stop)), Qt::LeftButton);
        };
        QTest::mouseClick(rig.button("pushButton_recorver_fireware_origin"), Qt::LeftButton);
        rig.on_wait = nullptr;
        QVERIFY(clicked);
        QCOMPARE(rig.boxes_with("恢复固件成功"), 1);
        QCOMPARE(rig.w.consult->running(), goal_sender);
        QCOMPARE(hcanbus_sim::hand_state().reporting, reporting);
        QCOMPARE(rig.w.timer_log_data->isActive(), log_feed);
        QCOMPARE(rig.button("pushButton_log_start_record")->isEnabled(), !log_feed);
        const bool bar_stopped = stop == QLatin1String("pushButton_stop_bar");
        QCOMPARE(rig.w.timer_bar->isActive(), !bar_stopped);
        QCOMPARE(rig.button("pushButton_start_bar")->isEnabled(), bar_stopped);
    }

    // A millisecond run goes on through the command, and the goal resend
    // keeps the run's rows.
    void a_millisecond_run_goes_on_through_a_command()
    {
        Rig rig;
        QVERIFY(start_a_millisecond_run(rig, 20));
        QTest::mouseClick(rig.button("pushButton_recorver_fireware_origin"), Qt::LeftButton);
        QCOMPARE(rig.boxes_with("恢复固件成功"), 1);
        QVERIFY(rig.w.timer_ms_sender->isActive());
        QVERIFY(rig.w.consult->running());
        const QVector<int> goal = rig.w.consult->goal_position();
        QVERIFY(goal == QVector<int>(12, 900) || goal == QVector<int>(12, 1000));
        QVERIFY(!rig.button("pushButton_timer_ms_start")->isEnabled());
        QTest::mouseClick(rig.button("pushButton_timer_ms_stop"), Qt::LeftButton);
    }

private:
    // The value byte of the last reporting switch frame sent on `id` (-1: none).
    static int last_switch_value(DWORD id)
    {
        const auto frames = sent_with_id(id);
        return frames.empty() ? -1 : int(frames.back().frame.data[0]);
    }
};

QTEST_MAIN(TestFirmwareUpdate)
#include "test_firmware_update.moc"
