// The window as built: wiring, timers, starting state, waits, close and resize.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMetaMethod>
#include <QProcess>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "monitor/worker.h"
#include "monitor/worker_file_save.h"
#include "motion/consult_position.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {
// True when `signal` of `sender` is connected to `slot` of `receiver`: a
// disconnect succeeds only for an existing connection, which is then remade.
bool is_connected(QObject* sender, const QByteArray& signal, QObject* receiver, const QMetaMethod& slot)
{
    // Signals are looked up by normalised text such as "clicked()". A signal with a default
    // argument, like clicked(bool checked = false), is also registered in its shorter form, so
    // that text finds it. An index below zero means the sender's class has no such signal, which
    // counts as not connected.
    const int index = sender->metaObject()->indexOfSignal(signal.constData());
    if (index < 0)
        return false;
    const QMetaMethod signal_method = sender->metaObject()->method(index);
    if (!QObject::disconnect(sender, signal_method, receiver, slot))
        return false;
    // The probe has removed the connection, so it must be put back before the window is used
    // further. The new one has the default connection type and goes to the end of the signal's
    // list, so the order in which several slots run can change.
    QObject::connect(sender, signal_method, receiver, slot);
    return true;
}

// True when `signal` of `sender` is connected to `slot` of `receiver`, made
// with member pointers or with signature texts: the disconnect succeeds only
// for an existing connection, which is then made again the same way.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
bool is_wired(Sender* sender, Signal signal, Receiver* receiver, Slot slot, const char* slot_text)
{
    // A disconnect by member pointer finds connections made by member pointer. One made from
    // signature texts is stored by method index and is missed here, so the search below handles
    // it.
    if (QObject::disconnect(sender, signal, receiver, slot)) {
        QObject::connect(sender, signal, receiver, slot);
        return true;
    }
    // The signal pointer is turned into its meta-method so that both sides of the second probe are
    // given in the form that matches text-made connections.
    const QMetaMethod signal_method = QMetaMethod::fromSignal(signal);
    QByteArray name(slot_text);
    // "&W::get_degree" has its last colon at index 3, so the part from 4 on is "get_degree".
    // Without a colon lastIndexOf gives -1, and mid(0) keeps the whole text.
    name = name.mid(name.lastIndexOf(':') + 1);
    const QMetaObject* mo = receiver->metaObject();
    // The scan starts at 0, not at the class's own offset, so inherited slots such as
    // QObject::deleteLater are reached too. Overloads share a name, so each match is tried until a
    // disconnect succeeds.
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod method = mo->method(i);
        if (method.name() == name && QObject::disconnect(sender, signal_method, receiver, method)) {
            QObject::connect(sender, signal_method, receiver, method);
            return true;
        }
    }
    return false;
}

// One row of the connection table. The check takes the window as its argument and captures
// nothing, so the table can be built at program start, before any window exists, and reused for
// each one.
struct Wiring {
    const char* what;
    std::function<bool(Velk_ui_mainwindow* w)> wired;
};

// The arguments are pasted into a lambda whose parameter is called w, so each row must reach its
// objects through that name. They are also turned into text: `what` becomes for example
// "w->timer_bar &QTimer::timeout -> w &W::timeout_bar", which is printed for a missing connection,
// and the slot's text gives is_wired the name for its fallback search.
#define WIRED(sender, signal, receiver, slot)                                                                  \
    Wiring                                                                                                     \
    {                                                                                                          \
        #sender " " #signal " -> " #receiver " " #slot,                                                        \
            [](Velk_ui_mainwindow* w) { return is_wired(sender, signal, receiver, slot, #slot); }              \
    }

using W = Velk_ui_mainwindow;

// The window's explicit connections: sender, signal, receiver, slot.
const Wiring explicit_connections[] = {
    WIRED(w->ui->tableWidget_action, &QWidget::customContextMenuRequested, w, &W::mouse_right_button_function_slot),
    WIRED(w->worker_thread, &QThread::finished, w->worker, &QObject::deleteLater),
    WIRED(w->worker_thread, &QThread::finished, w->worker_thread, &QObject::deleteLater),
    WIRED(w->file_save_thread, &QThread::finished, w->file_save_worker, &QObject::deleteLater),
    WIRED(w->file_save_thread, &QThread::finished, w->file_save_thread, &QObject::deleteLater),
    WIRED(w->timer_worker_start, &QTimer::timeout, w->worker, &Worker::doWork),
    WIRED(w, &W::startWork, w->file_save_worker, &Worker_file_save::do_work_write_data_to_file),
    WIRED(w, &W::send_data_to_log_xlsx_file, w->file_save_worker, &Worker_file_save::get_data_slot),
    WIRED(w, &W::stopWork_write_file, w->file_save_worker, &Worker_file_save::get_stop_work_write_file),
    WIRED(w, &W::save_excle_file, w->file_save_worker, &Worker_file_save::save_excel_file),
    WIRED(w->timer_log_save, &QTimer::timeout, w->file_save_worker, &Worker_file_save::save_excel_file),
    WIRED(w->timer_restart_error_poll, &QTimer::timeout, w, &W::start_timer),
    WIRED(w->timer_log_data, &QTimer::timeout, w, &W::log_data_get),
    WIRED(w->timer_worker_poll, &QTimer::timeout, w->worker, &Worker::doWork),
    WIRED(w->worker, &Worker::send_degree, w, &W::get_degree),
    WIRED(w->worker, &Worker::send_temperature, w, &W::get_temperature),
    WIRED(w->worker, &Worker::send_torque, w, &W::get_torque),
    WIRED(w->worker, &Worker::send_current, w, &W::get_current),
    WIRED(w->timer_goal_degree, &QTimer::timeout, w, &W::get_goal_degree),
    WIRED(w->worker, &Worker::send_motor_1_error, w, &W::get_motor_1_error),
    WIRED(w->worker, &Worker::send_motor_2_error, w, &W::get_motor_2_error),
    WIRED(w->worker, &Worker::send_motor_3_error, w, &W::get_motor_3_error),
    WIRED(w->worker, &Worker::send_motor_4_error, w, &W::get_motor_4_error),
    WIRED(w->worker, &Worker::send_motor_5_error, w, &W::get_motor_5_error),
    WIRED(w->worker, &Worker::send_motor_6_error, w, &W::get_motor_6_error),
    WIRED(w->worker, &Worker::send_motor_7_error, w, &W::get_motor_7_error),
    WIRED(w->worker, &Worker::send_motor_8_error, w, &W::get_motor_8_error),
    WIRED(w->worker, &Worker::send_motor_9_error, w, &W::get_motor_9_error),
    WIRED(w->worker, &Worker::send_motor_10_error, w, &W::get_motor_10_error),
    WIRED(w->worker, &Worker::send_motor_11_error, w, &W::get_motor_11_error),
    WIRED(w->worker, &Worker::send_motor_12_error, w, &W::get_motor_12_error),
    WIRED(w->file_save_worker, &Worker_file_save::save_successful, w, &W::get_save_successful),
    WIRED(w->file_save_worker, &Worker_file_save::save_false, w, &W::get_save_false),
    WIRED(w->file_save_worker, &Worker_file_save::row_num, w, &W::get_row_num),
    WIRED(w->worker, &Worker::send_thumb_torch_sensor_data, w, &W::get_thumb_torch_sensor_data),
    WIRED(w->worker, &Worker::send_index_torch_sensor_data, w, &W::get_index_torch_sensor_data),
    WIRED(w->worker, &Worker::send_middle_torch_sensor_data, w, &W::get_middle_torch_sensor_data),
    WIRED(w->worker, &Worker::send_ring_torch_sensor_data, w, &W::get_ring_torch_sensor_data),
    WIRED(w->worker, &Worker::send_little_torch_sensor_data, w, &W::get_little_torch_sensor_data),
    WIRED(w->worker, &Worker::send_company_information, w, &W::get_company_information),
    WIRED(w->worker, &Worker::send_device_information, w, &W::get_device_information),
    WIRED(w->timer_bar, &QTimer::timeout, w, &W::timeout_bar),
    WIRED(w->timer_line, &QTimer::timeout, w, &W::timeout_line),
    WIRED(w->timer_motor_error, &QTimer::timeout, w, &W::timeout_motor_error),
    WIRED(w->timer_device_state, &QTimer::timeout, w, &W::timeout_device_state),
    WIRED(w->timer_log_write, &QTimer::timeout, w->file_save_worker, &Worker_file_save::write_slot),
    WIRED(w, &W::send_result_torque_temperature, w, &W::get_torque_temperature_result),
    WIRED(w, &W::send_result_orderpos_realpos_current_sensor_temperature, w,
          &W::get_orderpos_realpos_current_sensor_temperature_result),
    WIRED(w->timer_read_all_data, &QTimer::timeout, w, &W::timeout_read_all_data),
    WIRED(w, &W::startFingerSignal, w->consult, &consult_position::onStart),
    WIRED(w, &W::stopFingerSignal, w->consult, &consult_position::onStop),
    WIRED(w->ui->actionchinese, &QAction::triggered, w, &W::switchToChinese),
    WIRED(w->ui->actionEnglish, &QAction::triggered, w, &W::switchToEnglish),
};

// Kept at namespace scope because a Qt message handler is a plain function pointer and can capture
// nothing. The list lives as long as the program, so a case has to clear it before recording.
QStringList warnings;
QtMessageHandler previous_handler = nullptr;
// Stores warnings and passes each message on, so the test log still gets its output. The pointer
// to the earlier handler is assigned after this one is already installed, so a message arriving in
// between would find it null; hence the check.
void record_warnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
    if (previous_handler)
        previous_handler(type, context, message);
}
}

// Cases that need a window build their own on the stack, so a flag, timer or font changed in one
// does not reach the next. The shared member is the counter in no_end, which is why cases compare
// it with a value read beforehand.
class TestMainWindow : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end; // every window here ends without killing the runner

    // Sets the window's e-stop flag after two minutes; the flag returned
    // tells whether it had to.
    const bool* end_long_waits_after_two_minutes(Velk_ui_mainwindow* w)
    {
        // The flag is on the heap because the timer and the caller both use it after this function
        // has returned. It is freed when the window is destroyed, so the returned pointer may be
        // read only while the window lives.
        auto* fired = new bool(false);
        // As a child of the window the guard is deleted with it and cannot fire into a later case.
        auto* guard = new QTimer(w);
        guard->setSingleShot(true);
        connect(guard, &QTimer::timeout, w, [w, fired] {
            *fired = true;
            w->scram_stop_flag = true;
        });
        connect(w, &QObject::destroyed, [fired] { delete fired; });
        // 120000 ms is far below the 3600000 ms the waits ask for, so a wait that ignores its own
        // trigger is cut short here and leaves the flag true.
        guard->start(120000);
        return fired;
    }

private slots:
    // QtTest calls this once before the first case, so the registration is in place for each
    // window built below.
    void initTestCase() { register_meta_types(); }

    void name_wired_slots_are_all_connected()
    {
        warnings.clear();
        // The handler is swapped in around the constructor alone, because that is where Qt
        // connects slots by name and warns about those it cannot match. Restoring it straight
        // after keeps later warnings out of the list.
        previous_handler = qInstallMessageHandler(record_warnings);
        Velk_ui_mainwindow w;
        qInstallMessageHandler(previous_handler);
        for (const QString& m : warnings)
            QVERIFY2(!m.contains(QLatin1String("No matching signal")), qPrintable(m));

        int wired = 0;
        const QMetaObject* mo = w.metaObject();
        // Starting at methodOffset leaves out the methods inherited from the base classes, so the
        // count below covers the window's own slots.
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod method = mo->method(i);
            const QByteArray name = method.name();
            if (!name.startsWith("on_") || method.methodType() != QMetaMethod::Slot)
                continue;
            // Splits the name at its last underscore, since object names contain underscores
            // themselves. "on_checkBox_canfd_clicked" has that underscore at 17: mid(3, 14) is
            // "checkBox_canfd" and the rest is "clicked".
            const int cut = name.lastIndexOf('_');
            const QByteArray object = name.mid(3, cut - 3);
            // The signal is looked up without parameters, so a by-name slot for a signal that has
            // no parameterless form, such as toggled(bool), would fail this case even when
            // connected.
            const QByteArray signal = name.mid(cut + 1) + "()";
            QObject* target = w.findChild<QObject*>(QString::fromLatin1(object));
            QVERIFY2(target, object.constData());
            QVERIFY2(is_connected(target, signal, &w, method), name.constData());
            ++wired;
        }
        // The exact count keeps the loop from passing when it matches nothing. Adding or removing
        // an on_ slot means changing this number.
        QCOMPARE(wired, 58);
    }

    void explicit_connections_are_all_made()
    {
        Velk_ui_mainwindow w;
        // Missing rows are collected instead of stopping at the first, so a single run can gather
        // them all.
        QStringList missing;
        for (const Wiring& row : explicit_connections)
            if (!row.wired(&w))
                missing << QString::fromLatin1(row.what);
        QCOMPARE(missing, QStringList());

        // The workers on their own threads before any connection to them;
        // the timed goal sender stays with the window.
        QCOMPARE(w.worker->thread(), w.worker_thread);
        QCOMPARE(w.file_save_worker->thread(), w.file_save_thread);
        QCOMPARE(w.consult->thread(), w.thread());
        // QObject children must live in their parent's thread, so this parent fits the thread
        // check above; it also means the window deletes the object.
        QCOMPARE(w.consult->parent(), &w);

        // The polling thread's start reaches the status label through a
        // function object of the window.
        w.worker_thread->start();
        QTRY_COMPARE(w.findChild<QLabel*>("label_stateus_bar")->text(), QString::fromUtf8("新线程启动"));
    }

    void a_clicked_box_reaches_its_slot()
    {
        Velk_ui_mainwindow w;
        QCOMPARE(w.canfd_mode, DWORD(12));
        // A simulated click takes the route a user's click takes, through the box's signal to the
        // slot. The first click brings the mode from 12 to 4, removing the bit worth 8; the
        // second, on the other box, restores 12 and leaves the first box unchecked.
        QTest::mouseClick(w.findChild<QCheckBox*>("checkBox_canfd"), Qt::LeftButton);
        QCOMPARE(w.canfd_mode, DWORD(4));
        QTest::mouseClick(w.findChild<QCheckBox*>("checkBox_canfdbrs"), Qt::LeftButton);
        QCOMPARE(w.canfd_mode, DWORD(12));
        QVERIFY(!w.findChild<QCheckBox*>("checkBox_canfd")->isChecked());
    }

    void thirteen_timers_idle_with_their_shot_kinds()
    {
        Velk_ui_mainwindow w;
        const QList<QTimer*> single = {w.timer_worker_poll, w.timer_worker_start};
        const QList<QTimer*> repeating = {w.timer_bar, w.timer_line, w.timer_log_write, w.timer_read_all_data,
                                          w.timer_motor_error, w.timer_log_save, w.timer_restart_error_poll,
                                          w.timer_goal_degree, w.timer_device_state, w.timer_log_data,
                                          w.timer_ms_sender};
        for (QTimer* t : single + repeating) {
            QVERIFY(t);
            // The window as parent means the timers are deleted with it.
            QCOMPARE(t->parent(), &w);
            QVERIFY(!t->isActive());
        }
        for (QTimer* t : single)
            QVERIFY(t->isSingleShot());
        for (QTimer* t : repeating)
            QVERIFY(!t->isSingleShot());
        // Two single-shot and eleven repeating timers make 13. Restricting the search to direct
        // children leaves out timers that child widgets own, while a new timer placed directly
        // under the window must be added to the lists above.
        QCOMPARE(w.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly).size(), 13);
        // The constructor creates both threads but leaves them stopped, so connections can be made
        // before a worker handles any event.
        QVERIFY(!w.worker_thread->isRunning());
        QVERIFY(!w.file_save_thread->isRunning());
    }

    void starting_state_before_any_connect()
    {
        Velk_ui_mainwindow w;
        // These names must equal the object names in the form letter for letter, because findChild
        // returns null for a name it does not know.
        for (const char* name : {"pushButton_run_action", "pushButton_error_reset", "pushButton_scram_stop",
                                 "pushButton_recorver_initpos", "pushButton_sensor_calibration", "checkBox_circle",
                                 "pushButton_start_line", "pushButton_start_bar", "pushButton_read_data",
                                 "pushButton_save_log_file", "pushButton_log_start_record", "pushButton_action",
                                 "pushButton_start_serial", "pushButton_upgrade", "pushButton_zero_make_palm_expand",
                                 "pushButton_zero_mark_stone", "pushButton_handpose", "pushButton_timer_ms_start"})
            QVERIFY2(!w.findChild<QWidget*>(name)->isEnabled(), name);
        for (QSlider* s : w.findChildren<QSlider*>())
            QVERIFY2(!s->isEnabled(), qPrintable(s->objectName()));
        // Read as a dynamic property, so the widget's class need not be known here. A widget
        // without that property would give an invalid value, which reads as false and fails.
        QVERIFY(w.findChild<QWidget*>("lineEdit_select_file")->property("readOnly").toBool());
        // Twelve entries: 2000 apart from 1000 at indexes 6 and 7 and 0 at the last. The extra
        // parentheses keep the commas in the braces from being taken as separate macro arguments.
        QCOMPARE(w.last_joint_position, (QVector<int>{2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 0}));
        QCOMPARE(w.scram_stop_flag, false);
        QCOMPARE(w.current_language, QStringLiteral("中文"));
        QCOMPARE(w.findChild<QLabel*>("label_release_data")->text(),
                 QStringLiteral("发布日期:2025_07_31_release"));
        QCOMPARE(w.bar_set_torque->count(), 12);
        QCOMPARE(w.bar_set_current->count(), 12);
        QCOMPARE(w.bar_set_torque->at(11), 0.0);
        // The two ids share their lower half, 0x0181, and differ in the upper one, 0x0013 against
        // 0x0009.
        QCOMPARE(w.all_motor_control_id, DWORD(0x00130181));
        QCOMPARE(w.scram_stop_id, DWORD(0x00090181));
        QCOMPARE(w.id_pointer_list.size(), 63);
    }

    void motor_boxes_are_exclusive()
    {
        Velk_ui_mainwindow w;
        auto* box3 = w.findChild<QCheckBox*>("checkBox_motor_3");
        auto* box7 = w.findChild<QCheckBox*>("checkBox_motor_7");
        QTest::mouseClick(box3, Qt::LeftButton);
        QTest::mouseClick(box7, Qt::LeftButton);
        QVERIFY(!box3->isChecked());
        QVERIFY(box7->isChecked());
        // A click on the checked box of an exclusive group does not uncheck it, so after the first
        // choice one box stays checked.
        QTest::mouseClick(box7, Qt::LeftButton);
        QVERIFY(box7->isChecked());
    }

    void delay_of_zero_serves_no_event()
    {
        Velk_ui_mainwindow w;
        bool served = false;
        // A zero timer fires as soon as the event loop runs, so `served` tells whether delay_ms
        // processed events. The two calls must leave it false, with a negative time treated like
        // zero.
        QTimer::singleShot(0, &w, [&] { served = true; });
        w.delay_ms(0);
        QVERIFY(!served);
        w.delay_ms(-5);
        QVERIFY(!served);
        // Running the loop now does fire the timer. This shows it was pending all along, so the
        // false results above were not due to a timer that could not fire.
        QTRY_VERIFY(served);
    }

    // The waits below are an hour long, so returning at all shows that the
    // flag ended them. Should one not end, a guard ends it after two minutes
    // and the case fails instead of hanging.
    void delay_with_flag_set_serves_once_and_returns()
    {
        Velk_ui_mainwindow w;
        const bool* guard = end_long_waits_after_two_minutes(&w);
        // Set before the call, so the wait is over as soon as it begins. One pass of events is
        // still expected, which the zero timer shows.
        w.scram_stop_flag = true;
        bool served = false;
        QTimer::singleShot(0, &w, [&] { served = true; });
        w.delay_ms(3600.0 * 1000.0);
        QVERIFY(served);
        QVERIFY(!*guard);
    }

    void delay_ends_when_the_flag_is_set_during_the_wait()
    {
        Velk_ui_mainwindow w;
        const bool* guard = end_long_waits_after_two_minutes(&w);
        bool set = false;
        // This can fire only if delay_ms processes events while it waits, so the case covers both
        // the event handling and the check of the flag inside the wait.
        QTimer::singleShot(50, &w, [&] {
            set = true;
            w.scram_stop_flag = true;
        });
        w.delay_ms(3600.0 * 1000.0);
        QVERIFY(set);
        QVERIFY(!*guard);
    }

    void delay_without_flag_lasts_its_time()
    {
        Velk_ui_mainwindow w;
        QElapsedTimer clock;
        // Started before the call, so the measured time includes the whole wait. There is no upper
        // limit, because a busy machine may return late.
        clock.start();
        w.delay_ms(60);
        QVERIFY(clock.elapsed() >= 60);
    }

    void resize_truncates_a_fractional_button_font()
    {
        Velk_ui_mainwindow w;
        auto* button = w.findChild<QPushButton*>("pushButton_read_hand_information");
        QFont f = button->font();
        f.setPointSizeF(10.5);
        button->setFont(f);
        w.resize(800, 600);
        w.show();
        // The new size is read back from the window, since its minimum size or the platform may
        // have changed the 800 by 600 asked for. The old size is chosen freely to make a real
        // change.
        QResizeEvent event(QSize(w.width(), w.height()), QSize(700, 500));
        // sendEvent delivers at once, so the font can be checked on the next line. 10.5 must end
        // as 10, its whole part; rounding up would give 11.
        QApplication::sendEvent(&w, &event);
        QCOMPARE(button->font().pointSizeF(), 10.0);
    }

    void resize_with_zero_width_does_not_crash()
    {
        Velk_ui_mainwindow w;
        // Without this the window's own minimum would hold the size above zero and the case would
        // not be reached. The window also stays hidden, so the event sent by hand is the one that
        // tests the handler.
        w.setMinimumSize(0, 0);
        w.resize(0, 0);
        auto* button = w.findChild<QPushButton*>("pushButton_read_hand_information");
        QFont f = button->font();
        f.setPointSizeF(10.5);
        button->setFont(f);
        QResizeEvent event(QSize(0, 0), QSize(10, 10));
        QApplication::sendEvent(&w, &event);
        // No ratio to scale by: the font stays as it was.
        QCOMPARE(button->font().pointSizeF(), 10.5);
    }

    void close_stops_timers_sets_flag_and_ends_itself()
    {
        Velk_ui_mainwindow w;
        w.show();
        // Two timers are running before the close, so finding them inactive afterwards is a result
        // of closing and not their starting state.
        w.timer_bar->start(100);
        w.timer_goal_degree->start(100);
        const int before = no_end.calls;
        QVERIFY(w.close());
        // Checked while the window still exists, so the call counted here comes from closing.
        // Destruction makes its own call, as the next case shows.
        QCOMPARE(no_end.calls, before + 1);
        QVERIFY(w.scram_stop_flag);
        QVERIFY(!w.timer_bar->isActive());
        QVERIFY(!w.timer_goal_degree->isActive());
    }

    void destructor_joins_started_threads()
    {
        const int before = no_end.calls;
        {
            // The inner block forces the destructor to run before the count is checked. Qt aborts
            // the program when a QThread object is destroyed while running, so getting past the
            // block shows the threads were ended first.
            Velk_ui_mainwindow w;
            w.worker_thread->start();
            w.file_save_thread->start();
            QTRY_VERIFY(w.worker_thread->isRunning());
        }
        QCOMPARE(no_end.calls, before + 1);
        {
            // The same path with threads that were not started: the destructor must return, not
            // wait for them, and still make its one call.
            Velk_ui_mainwindow never_connected;
        }
        QCOMPARE(no_end.calls, before + 2);
    }

    void closing_ends_only_this_process()
    {
#ifndef VELK_CLOSE_CHILD
        // VELK_CLOSE_CHILD is defined by the build and holds the path of the helper program.
        // Without it the case is reported as skipped, not as failed.
        QSKIP("close child not built");
#else
        QProcess stay;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets both children open windows on a machine without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        stay.setProcessEnvironment(env);
        stay.start(VELK_CLOSE_CHILD, {"stay"});
        QVERIFY(stay.waitForStarted());
        // The first output serves as the sign that this child is up. Starting the closer earlier
        // could let it end before there was a second process to spare.
        QVERIFY(stay.waitForReadyRead(20000));

        QProcess closer;
        closer.setProcessEnvironment(env);
        closer.start(VELK_CLOSE_CHILD, {"close"});
        QVERIFY(closer.waitForStarted());
        QVERIFY(closer.waitForFinished(20000));
        QCOMPARE(closer.exitStatus(), QProcess::CrashExit); // ended by force, not by returning

        // Gives a wrongly ended process time to go, and runs the event loop so that QProcess can
        // notice it before the state is read.
        QTest::qWait(300);
        QCOMPARE(stay.state(), QProcess::Running);
        // The child is ended and waited for so that no process outlives the case and the QProcess
        // object is not destroyed while it runs.
        stay.kill();
        stay.waitForFinished(5000);
#endif
    }
};

// Creates a QApplication, which widgets need before the first of them is constructed. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
