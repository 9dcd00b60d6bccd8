// Seeded random clicks of the enabled controls of a connected window, clicks
// landing inside the waits of earlier ones, with what must hold whatever the
// order:
//  - after a stop (e-stop, pose stop, disconnect) no goal frame goes out but
//    the resend of the goal in force, until the operator commands motion
//    again (recover, connect, a start, a slider release);
//  - after "升级成功" the bootloader holds the chosen image and the hand is
//    out of update mode;
//  - on a closed link the motion controls are off; after every click on a
//    live link, with no run, update or command under way, they are back on;
//  - a factory restore pressed once restores the hand at most once;
//  - every click returns within a bounded time.
//
// The seeds of the data rows run in every build. More can be run by hand:
// VELK_RANDOM_CLICK_SEEDS=1-200 (or a list such as 3,17,40-60) replaces the
// rows with those seeds, and VELK_RANDOM_CLICK_ACTIONS sets the clicks per
// seed. A failure names the seed and lists the clicks, indented by how deep
// in other clicks' waits each ran.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstring>
#include <functional>
#include <random>
#include <set>

#include "file_contents.h"
#include "hcanbus_sim.h"
#include "link/joint_coupling.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

constexpr DWORD all_joint_goal_id = 0x00130181;

bool is_goal_frame(DWORD id) { return ((id >> 16) & 0xFF) == 0x13; }

QByteArray frame_key(const CanFD_Msg& f)
{
    QByteArray key(reinterpret_cast<const char*>(&f.id), sizeof f.id);
    key.append(char(f.dlc));
    key.append(reinterpret_cast<const char*>(f.data), 64);
    return key;
}

QString payload_text(const CanFD_Msg& f)
{
    QStringList values;
    for (int k = 0; k < 12; ++k)
        values << QString::number(unsigned(f.data[2 * k]) | unsigned(f.data[2 * k + 1]) << 8);
    return QStringLiteral("id %1 [%2]").arg(f.id, 8, 16, QLatin1Char('0')).arg(values.join(QLatin1Char(' ')));
}

QByteArray image_bytes(int size, int seed)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 13 + seed) % 251);
    return b;
}

QString chunk_dir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/bin_splitfile"); }

// "1-5,9" -> 1 2 3 4 5 9
QList<quint32> parse_seeds(const QString& text)
{
    QList<quint32> seeds;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList range = part.split(QLatin1Char('-'));
        const quint32 from = range.value(0).trimmed().toUInt();
        const quint32 to = range.size() > 1 ? range.value(1).trimmed().toUInt() : from;
        for (quint32 s = from; s <= to; ++s)
            seeds << s;
    }
    return seeds;
}

const char* const motion_start_buttons[] = {"pushButton_handpose", "pushButton_run_action",
                                            "pushButton_timer_ms_start"};

// One seed's run: the driver, its trace and what it found.
class RandomClicks
{
public:
    RandomClicks(Velk_ui_mainwindow* window, RecordedBoxes* boxes, quint32 seed, int actions)
        : w(window), recorded(boxes), rng(seed), actions_left(actions)
    {
    }

    QStringList findings;
    QStringList trace;

    void run()
    {
        prepare();
        while (actions_left > 0 && !hung) {
            QElapsedTimer clock;
            clock.start();
            top_started.start();
            commands_in_click = 0;
            nested_left = 8;
            act();
            if (clock.elapsed() > 2000)
                trace << QStringLiteral("(%1 ms)").arg(clock.elapsed());
            scan_frames();
            check_top_level_end();
        }
        // Whatever still goes out on its own (the resend, a millisecond run)
        // in a short while after the last click.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 100) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        scan_frames();
        w->set_wait_handler({});
        MessageBoxes::set_handler({});
        FileDialogs::set_handler({});
    }

private:
    Velk_ui_mainwindow* w;
    RecordedBoxes* recorded;
    std::mt19937 rng;
    int actions_left;
    int depth = 0;
    int countdown = 0;
    int nested_left = 0;
    bool hung = false;
    QElapsedTimer top_started;
    // Stop and restore presses in this top-level click: each may run after
    // the one before it, and each may take its whole 10 s.
    int commands_in_click = 0;
    QTemporaryDir source;
    QString image_paths[2];
    QByteArray images[2];
    QString chosen_path;
    QByteArray chosen_image;
    QByteArray image_of_update;
    int restore_presses = 0;
    // A disconnect on the stack: its own waits come before it disables.
    int in_disconnect = 0;

    // The stop under watch: open from a stop until the next motion command.
    bool stopped = false;
    QString stop_name;
    int stop_trace_at = 0;
    std::set<QByteArray> allowed_goals;
    QByteArray last_joint_goal;
    QByteArray goal_in_force;
    bool stop_finding_made = false;

    int draw(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); }

    void find(const QString& what)
    {
        if (findings.size() < 20)
            findings << QStringLiteral("after step %1: %2").arg(trace.size()).arg(what);
    }

    void prepare()
    {
        images[0] = image_bytes(2048, 1);
        images[1] = image_bytes(2 * 2048, 2);
        for (int i = 0; i < 2; ++i) {
            image_paths[i] = source.filePath(QStringLiteral("image_%1.bin").arg(i));
            write_file(image_paths[i], images[i]);
        }
        QTableWidget* table = w->ui->tableWidget_action;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 12; ++c)
                table->setItem(r, c, new QTableWidgetItem(QString::number(400 + 500 * r + 10 * c)));
            table->setItem(r, 14, new QTableWidgetItem(QStringLiteral("30")));
        }
        table->setCurrentCell(0, 0);
        w->ui->lineEdit_ms_interval->setText(QStringLiteral("10"));
        w->ui->lineEdit_ms_num->setText(QStringLiteral("2"));
        w->ui->checkBox_motor_1->setChecked(true);

        MessageBoxes::set_handler([this](const MessageBoxRequest& r) { return on_box(r); });
        FileDialogs::set_handler([this](const FileDialogRequest&) {
            const int i = draw(2);
            chosen_path = image_paths[i];
            chosen_image = images[i];
            return chosen_path;
        });
        w->set_wait_handler([this](double ms) { on_wait(ms); });
        QObject::connect(w, &Velk_ui_mainwindow::startFingerSignal, w,
                         [this](QVector<int> goal, DWORD id, DWORD mode) {
                             CanFD_Msg f;
                             std::memset(&f, 0, sizeof f);
                             if (build_goal_frame(goal, id, mode, &f))
                                 goal_in_force = frame_key(f);
                         });
        countdown = 1 + draw(12);

        note(QStringLiteral("pushButton_connect"), true);
        QTest::mouseClick(w->ui->pushButton_connect, Qt::LeftButton);
        scan_frames();
    }

    QMessageBox::StandardButton on_box(const MessageBoxRequest& r)
    {
        recorded->boxes << r;
        trace << QString(2 * depth + 2, QLatin1Char(' ')) + QStringLiteral("box: ") + r.text.left(40);
        if (r.text == QStringLiteral("升级成功")) {
            const auto boot = hcanbus_sim::bootloader_state();
            const QByteArray held(reinterpret_cast<const char*>(boot.image.data()), int(boot.image.size()));
            if (!boot.image_accepted || held != image_of_update)
                find(QStringLiteral("\"升级成功\" but the bootloader holds %1 bytes (accepted %2), not the %3 chosen")
                         .arg(held.size())
                         .arg(boot.image_accepted)
                         .arg(image_of_update.size()));
            if (boot.update_mode)
                find(QStringLiteral("\"升级成功\" with the hand still in update mode"));
        }
        if (r.buttons & QMessageBox::Yes)
            return draw(6) == 0 ? QMessageBox::No : QMessageBox::Yes;
        return QMessageBox::Ok;
    }

    void note(const QString& what, bool done)
    {
        trace << QString(2 * depth, QLatin1Char(' ')) + what + (done ? QString() : QStringLiteral(" (disabled)"));
    }

    // ---- the frames sent ----

    void scan_frames()
    {
        for (const auto& s : hcanbus_sim::take_sent_frames()) {
            const CanFD_Msg& f = s.frame;
            if (!is_goal_frame(f.id))
                continue;
            const QByteArray key = frame_key(f);
            if (stopped && !stop_finding_made && allowed_goals.count(key) == 0) {
                stop_finding_made = true;
                find(QStringLiteral("goal %1 went out after %2 (step %3) with no motion command since")
                         .arg(payload_text(f), stop_name)
                         .arg(stop_trace_at));
            }
            if (f.id == all_joint_goal_id)
                last_joint_goal = key;
        }
    }

    void begin_stop(const QString& name)
    {
        scan_frames();
        if (!stopped) {
            stopped = true;
            stop_finding_made = false;
            allowed_goals.clear();
            stop_name = name;
            stop_trace_at = trace.size();
        }
        // The resend of the goal in force goes on after the e-stop: the goal
        // last handed to the timed sender, or the last one it sent.
        if (!last_joint_goal.isEmpty())
            allowed_goals.insert(last_joint_goal);
        if (!goal_in_force.isEmpty())
            allowed_goals.insert(goal_in_force);
    }

    void motion_commanded()
    {
        scan_frames();
        stopped = false;
    }

    // ---- the controls ----

    // Connected as the window has it: a connect whose adapter open failed
    // leaves the controls live all the same, and only its label tells.
    bool link_up() const { return w->link_connected; }

    QList<QWidget*> motion_controls() const
    {
        QList<QWidget*> list{w->ui->pushButton_handpose, w->ui->pushButton_run_action,
                             w->ui->pushButton_timer_ms_start};
        for (QSlider* s : w->ui->centralwidget->findChildren<QSlider*>())
            if (s->objectName().contains(QLatin1String("motor_")))
                list << s;
        return list;
    }

    void check_closed_link(const char* where)
    {
        if (link_up())
            return;
        QStringList on;
        for (QWidget* c : motion_controls())
            if (c->isEnabled())
                on << c->objectName();
        if (w->ui->pushButton_start_serial->isEnabled())
            on << QStringLiteral("pushButton_start_serial");
        if (!on.isEmpty())
            find(QStringLiteral("link closed %1, enabled: %2").arg(QLatin1String(where), on.join(QStringLiteral(", "))));
    }

    void check_top_level_end()
    {
        check_closed_link("at the end of a click");
        if (!link_up() || w->update_running || w->ota_command_running || w->motion_runs.active() > 0)
            return;
        QStringList off;
        // The cycle boxes hold the other sequence's button by design.
        if (!w->ui->pushButton_handpose->isEnabled() && !w->ui->checkBox_circle->isChecked())
            off << QStringLiteral("pushButton_handpose");
        if (!w->ui->pushButton_run_action->isEnabled() && !w->ui->checkBox_handpose_circle->isChecked())
            off << QStringLiteral("pushButton_run_action");
        if (!w->ui->pushButton_timer_ms_start->isEnabled() && !w->timer_ms_sender->isActive())
            off << QStringLiteral("pushButton_timer_ms_start");
        for (QWidget* c : motion_controls())
            if (qobject_cast<QSlider*>(c) && !c->isEnabled()) {
                off << QStringLiteral("sliders");
                break;
            }
        if (!w->ui->pushButton_start_serial->isEnabled())
            off << QStringLiteral("pushButton_start_serial");
        if (!off.isEmpty())
            find(QStringLiteral("live link, nothing under way, still disabled: %1").arg(off.join(QStringLiteral(", "))));
    }

    void on_wait(double ms)
    {
        Q_UNUSED(ms);
        scan_frames();
        if (in_disconnect == 0)
            check_closed_link("inside a wait");
        QCoreApplication::processEvents();
        // A little time passes, so the hand moves and the worker reads.
        QThread::usleep(200);
        if (hung) {
            rescue();
            return;
        }
        const qint64 limit_ms = 30000 + 11000 * qint64(commands_in_click);
        if (top_started.elapsed() > limit_ms) {
            hung = true;
            find(QStringLiteral("a click has not returned after %1 s").arg(limit_ms / 1000));
            rescue();
            return;
        }
        // A few clicks inside each top-level click's waits, or a long wait
        // (a command's) would take them all.
        if (depth < 3 && actions_left > 0 && nested_left > 0 && --countdown <= 0) {
            countdown = 1 + draw(12);
            --nested_left;
            ++depth;
            act();
            --depth;
        }
    }

    // Ends what waits for good, once the case has failed.
    void rescue()
    {
        w->stop_update_flag = true;
        w->scram_stop_flag = true;
        w->stop_motion_runs();
    }

    void click(QAbstractButton* b)
    {
        const QString name = b->objectName();
        const bool enabled = b->isEnabled();
        note(name, enabled);
        if (!enabled)
            return;
        if (name == QLatin1String("pushButton_scram_stop") || name == QLatin1String("pushButton_handpose_stop")
            || name == QLatin1String("pushButton_disconnect"))
            begin_stop(name);
        const bool start = std::any_of(std::begin(motion_start_buttons), std::end(motion_start_buttons),
                                       [&](const char* s) { return name == QLatin1String(s); });
        // A start refused while a stopped run unwinds commands nothing.
        if ((start && !w->motion_runs.unwinding()) || name == QLatin1String("pushButton_recorver_initpos")
            || name == QLatin1String("pushButton_connect"))
            motion_commanded();
        if (name == QLatin1String("pushButton_start_serial"))
            image_of_update = chosen_image;
        const int restores_before = hcanbus_sim::bootloader_state().restores;
        const int presses_before = restore_presses;
        const bool restore = name == QLatin1String("pushButton_recorver_fireware_origin");
        if (restore || name == QLatin1String("pushButton_upgrade"))
            ++commands_in_click;
        if (restore)
            ++restore_presses;
        const bool disconnect = name == QLatin1String("pushButton_disconnect");
        in_disconnect += disconnect ? 1 : 0;
        QTest::mouseClick(b, Qt::LeftButton);
        in_disconnect -= disconnect ? 1 : 0;
        const int restores = hcanbus_sim::bootloader_state().restores - restores_before;
        if (depth == 0 && restores > restore_presses - presses_before)
            find(QStringLiteral("%1 factory restores for %2 restore presses")
                     .arg(restores)
                     .arg(restore_presses - presses_before));
    }

    void release_slider()
    {
        QList<QSlider*> sliders;
        for (QWidget* c : motion_controls())
            if (auto* s = qobject_cast<QSlider*>(c))
                if (s->isEnabled())
                    sliders << s;
        if (sliders.isEmpty())
            return note(QStringLiteral("a slider release"), false);
        QSlider* s = sliders[draw(sliders.size())];
        const int value = s->minimum() + draw(s->maximum() - s->minimum() + 1);
        note(QStringLiteral("%1 released at %2").arg(s->objectName()).arg(value), true);
        motion_commanded();
        s->setValue(value);
        emit s->sliderReleased();
    }

    void act()
    {
        --actions_left;
        static const char* const buttons[] = {
            "pushButton_connect",          "pushButton_disconnect",       "pushButton_scram_stop",
            "pushButton_scram_stop",       "pushButton_recorver_initpos", "pushButton_error_reset",
            "pushButton_handpose",         "pushButton_handpose",         "pushButton_handpose_stop",
            "pushButton_handpose_stop",    "pushButton_run_action",       "pushButton_run_action",
            "pushButton_timer_ms_start",   "pushButton_timer_ms_stop",    "pushButton_select_file",
            "pushButton_start_serial",     "pushButton_start_serial",     "pushButton_upgrade",
            "pushButton_recorver_fireware_origin", "pushButton_start_bar", "pushButton_stop_bar",
            "pushButton_start_line",       "pushButton_stop_line",        "pushButton_read_data",
            "pushButton_stop_read_data",   "checkBox_order_move",         "checkBox_circle",
            "checkBox_handpose_circle",    "checkBox_single_motor_model",
        };
        QList<QAbstractButton*> enabled;
        for (const char* name : buttons) {
            QAbstractButton* b = child<QAbstractButton>(w, name);
            if (b->isEnabled())
                enabled << b;
        }
        const int n = enabled.size();
        const int pick = draw(n + 4);
        if (pick < n) {
            click(enabled[pick]);
        } else if (pick < n + 2) {
            release_slider();
        } else if (pick == n + 2) {
            // A short pose most of the time; the cycle runs all of them.
            QComboBox* poses = w->ui->comboBox_handpose;
            const int index = draw(poses->count());
            note(QStringLiteral("pose %1 chosen").arg(index), true);
            poses->setCurrentIndex(index);
        } else {
            QLineEdit* cycles = w->ui->lineEdit_circle_num;
            const QString count = QString::number(1 + draw(2));
            note(QStringLiteral("cycles set to %1").arg(count), cycles->isEnabled());
            if (cycles->isEnabled())
                cycles->setText(count);
        }
    }
};

} // namespace

class TestRandomClicks : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;
    QString start_dir;
    std::unique_ptr<QTemporaryDir> work_dir;

private slots:
    void initTestCase() { register_meta_types(); }

    void init()
    {
        // Log workbooks and chunk files go to folders of the case's own.
        start_dir = QDir::currentPath();
        work_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(work_dir->path()));
        hcanbus_sim::reset();
        QDir(chunk_dir()).removeRecursively();
    }

    void cleanup()
    {
        close_simulated_adapter();
        QDir(chunk_dir()).removeRecursively();
        QDir::setCurrent(start_dir);
        work_dir.reset();
    }

    void random_clicks_keep_the_stops_and_the_controls_data()
    {
        QTest::addColumn<quint32>("seed");
        const QByteArray by_hand = qgetenv("VELK_RANDOM_CLICK_SEEDS");
        const QList<quint32> seeds =
            by_hand.isEmpty() ? QList<quint32>{1, 2, 3, 4, 5, 6} : parse_seeds(QString::fromLatin1(by_hand));
        for (quint32 seed : seeds)
            QTest::addRow("seed %u", seed) << seed;
    }

    void random_clicks_keep_the_stops_and_the_controls()
    {
        QFETCH(quint32, seed);
        const int actions = qEnvironmentVariableIsSet("VELK_RANDOM_CLICK_ACTIONS")
                                ? qEnvironmentVariableIntValue("VELK_RANDOM_CLICK_ACTIONS")
                                : 60;
        RecordedBoxes boxes;
        auto w = std::make_unique<Velk_ui_mainwindow>();
        hcanbus_sim::clear_sent_frames();
        RandomClicks driver(w.get(), &boxes, seed, actions);
        driver.run();
        w.reset();
        if (!driver.findings.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1:\n%2\nclicks:\n%3")
                                 .arg(seed)
                                 .arg(driver.findings.join(QLatin1Char('\n')), driver.trace.join(QLatin1Char('\n')))));
    }
};

QTEST_MAIN(TestRandomClicks)
#include "test_random_clicks.moc"
