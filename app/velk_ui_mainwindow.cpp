// Construction, wiring, close and teardown of the main window.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIntValidator>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QResizeEvent>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <csignal>
#include <cstdlib>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

#include "app/strict_range_validator.h"
#include "app/strict_range_validator_timer_lineedit.h"
#include "link/last_goal_store.h"
#include "monitor/chart_view.h"
#include "monitor/worker.h"
#include "monitor/worker_file_save.h"
#include "motion/consult_position.h"

// Builds the main window and, at the end, ends its whole process. The constructor fills the status
// store, sets up the form and charts, then creates the timers and two workers, each tied to a
// thread of its own, and connects them last because connections need existing objects. Timers fire
// in the GUI thread; those aimed at a worker queue a call into its thread, and results come back
// as queued calls to this window. Both closing and destruction raise the stop flag and finish in
// kill_process, which by default ends the process by force.
const QVector<int> Velk_ui_mainwindow::initial_pose = {2000, 2000, 2000, 2000, 2000, 2000,
                                                       1000, 1000, 2000, 2000, 2000, 0};

namespace {
// Function-local static, so it is built on first use and a handler can be set before any window
// exists. One handler serves the whole process; while it is empty, kill_process ends the process
// by force.
Velk_ui_mainwindow::SelfEndHandler& self_end_handler()
{
    static Velk_ui_mainwindow::SelfEndHandler handler;
    return handler;
}

// The workers are deleted in their own threads as those finish, after
// everything the GUI thread did to them. Qt hands that over under its own
// lock, which the thread checker cannot see in an uninstrumented Qt; this
// counter carries the same order in a form it does see (raised before the
// threads are told to quit, read by each thread as it finishes).
std::atomic<unsigned> worker_teardown_handover{0};

// Returns a stopped timer with no interval set, so whoever starts it supplies one; started
// without, a QTimer fires as soon as pending events are served. The parent owns the timer.
QTimer* new_timer(QObject* parent, bool single_shot = false)
{
    auto* timer = new QTimer(parent);
    timer->setSingleShot(single_shot);
    return timer;
}
}

// The steps depend on each other: the form comes before whatever touches ui, the chart series
// before build_line_chart, and timers and workers before the connections. Both threads are created
// here, but nothing in this body starts them.
Velk_ui_mainwindow::Velk_ui_mainwindow(QWidget* parent)
    : QMainWindow(parent)
{
    // Plain members: the CAN IDs with device ID 1 and the status store.
    init_can_ids();
    // The vectors get their full length now, twelve entries for the motors, so that code indexing
    // them before any status has arrived reads a start value instead of running past the end.
    motor_actual_position = QVector<int>(12, 0);
    motor_temperature = QVector<int>(12, 0);
    motor_current = QVector<int>(12, 0);
    motor_torque = QVector<int>(12, 0);
    goal_degree = QVector<int>(12, 0);
    last_joint_position = QVector<int>(12, 0);
    motor_goal_position = QVector<int>(12, 2000);
    for (int i = 0; i < 12; ++i) {
        motor_error[i] = QVector<int>(1, 0);
        motor_error_count[i] = 0;
    }
    thumb_sensor_data = QVector<int>(4, 0);
    index_sensor_data = QVector<int>(4, 0);
    middle_sensor_data = QVector<int>(4, 0);
    ring_sensor_data = QVector<int>(4, 0);
    little_sensor_data = QVector<int>(4, 0);
    company_data = QVector<int>(48, 0);

    ui = new Ui::Velk_ui_mainwindow;
    // setupUi also connects slots by name: on_pushButton_connect_clicked, for instance, is tied to
    // the clicked signal of the object named pushButton_connect. Such slots therefore have no
    // connect call here, and renaming a widget in the form silently detaches its slot.
    ui->setupUi(this);

    lay_out_pages();

    ui->statusbar->hide();
    ui->label_control_model->hide();
    hide_joint_mode_combo_boxes();
    hide_force_line_edits();

    load_style_sheet_3();
    set_tab_bar_style();

    init_read_data_table();
    init_action_table();
    init_bar_chart();
    init_bar_series();
    init_bar_chart_axes();
    create_torch_sensor_series();
    create_motor_series();

    // Adds and names the series that the two create calls above make, so it has to stay below
    // them.
    build_line_chart();
    keep_charts_readable();

    // A widget emits this signal only while its context menu policy is Qt::CustomContextMenu.
    connect(ui->tableWidget_action, SIGNAL(customContextMenuRequested(const QPoint&)), this,
            SLOT(mouse_right_button_function_slot(const QPoint&)));

    // The clipboard belongs to QApplication and must not be deleted here. mime_data has no parent,
    // so the destructor deletes it.
    clipboard = QApplication::clipboard();
    mime_data = new QMimeData;

    ui->lineEdit_circle_num->setValidator(new QIntValidator(0, 100000, this));

    ui->pushButton_test->setVisible(true);
    // The list type is written out because the braces mix push buttons with a check box, from
    // which no common pointer type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->pushButton_run_action, ui->pushButton_error_reset, ui->pushButton_scram_stop,
             ui->pushButton_recorver_initpos, ui->pushButton_sensor_calibration, ui->checkBox_circle,
             ui->pushButton_start_line, ui->pushButton_start_bar, ui->pushButton_read_data,
             ui->pushButton_save_log_file, ui->pushButton_log_start_record, ui->pushButton_action,
             ui->pushButton_start_serial, ui->pushButton_upgrade})
        w->setEnabled(false);

    speed_validator = new StrictRangeValidator(this);
    force_validator = new StrictRangeValidator(this);
    position_validator = new StrictRangeValidator(this);
    ms_interval_validator = new StrictRangeValidator_timer_lineedit(this);
    ms_num_validator = new StrictRangeValidator_timer_lineedit(this);
    set_speed_line_edit_validator();
    set_force_line_edit_validator();
    set_position_line_edit_validator();

    timer_bar = new_timer(this);
    timer_line = new_timer(this);
    timer_device_state = new_timer(this);
    timer_worker_start = new_timer(this, true);
    timer_log_data = new_timer(this);
    // Gives each bar set one zero per motor, so later updates have twelve values to replace. The
    // bar sets start as null pointers, so the chart set-up calls above must already have created
    // them.
    for (int i = 0; i < 12; ++i) {
        bar_set_torque->append(0.0);
        bar_set_current->append(0.0);
    }
    line_chart_tick = 0;

    reset_last_goal_store();
    update_position_display(initial_pose);
    // Replaces the zeros assigned at the top, so the last joint position agrees with the pose just
    // put on display.
    last_joint_position = initial_pose;

    timer_read_all_data = new_timer(this);
    timer_motor_error = new_timer(this);
    timer_log_write = new_timer(this);
    timer_log_save = new_timer(this);
    timer_restart_error_poll = new_timer(this);
    // Single-shot, so each start queues one doWork call and a slow pass cannot build up a backlog
    // of timer calls. Another pass needs another start.
    timer_worker_poll = new_timer(this, true);
    timer_goal_degree = new_timer(this);
    timer_ms_sender = new_timer(this);

    worker_thread = new QThread(this);
    // Created without a parent, because Qt refuses to move an object with a parent to another
    // thread. Deleting both workers is therefore left to the thread's finished signal or to
    // stop_threads_and_dispose_workers.
    worker = new Worker;
    file_save_thread = new QThread(this);
    file_save_worker = new Worker_file_save;
    worker->moveToThread(worker_thread);
    file_save_worker->moveToThread(file_save_thread);

    // A connect call with a null sender or receiver only prints a warning and connects nothing, so
    // the timers, threads and workers it names must all exist by now.
    connect_workers_timers_and_store();

    setMouseTracking(true);
    ui->lineEdit_select_file->setReadOnly(true);

    disable_motor_sliders();
    keep_sliders_to_drags();
    ui->pushButton_zero_make_palm_expand->setEnabled(false);
    ui->pushButton_zero_mark_stone->setEnabled(false);
    ui->pushButton_handpose->setEnabled(false);
    ui->pushButton_timer_ms_start->setEnabled(false);

    // A button group is exclusive by default: ticking one motor unticks the one before, so
    // calibration has a single ticked motor to work on. No ids are passed, so Qt assigns -2 to
    // motor 1 down to -13 to motor 12; an id is not a motor number.
    motor_check_box_group = new QButtonGroup(this);
    for (QAbstractButton* box : {ui->checkBox_motor_1, ui->checkBox_motor_2, ui->checkBox_motor_3,
                                 ui->checkBox_motor_4, ui->checkBox_motor_5, ui->checkBox_motor_6,
                                 ui->checkBox_motor_7, ui->checkBox_motor_8, ui->checkBox_motor_9,
                                 ui->checkBox_motor_10, ui->checkBox_motor_11, ui->checkBox_motor_12})
        motor_check_box_group->addButton(box);

    // Must exist before connect_goal_sender_and_language_menu, which uses it as a receiver.
    consult = new consult_position(this);

    connect_goal_sender_and_language_menu();

    current_language = QStringLiteral("中文");
    apply_qt_texts(true);
    ui->label_release_data->setText(tr("发布日期:") + QStringLiteral("2025_07_31_release"));

    ui->lineEdit_ms_interval->setPlaceholderText(QStringLiteral(">=1"));
    ui->lineEdit_ms_num->setPlaceholderText(QStringLiteral(">=1"));
    ui->lineEdit_ms_interval->setValidator(ms_interval_validator);
    ui->lineEdit_ms_num->setValidator(ms_num_validator);
}

void Velk_ui_mainwindow::build_line_chart()
{
    line_axis_x = new QValueAxis;
    line_axis_x->setTitleText(tr("time"));
    // Five ticks include both ends, so the labels fall at 0, 65, 130, 195 and 260.
    line_axis_x->setRange(0, 260);
    line_axis_x->setTickCount(5);

    line_axis_y = new QValueAxis;
    line_axis_y->setTitleText(tr("返回值"));
    // Ten ticks make nine steps of 500, from 0 to 4500.
    line_axis_y->setRange(0, 4500);
    line_axis_y->setTickCount(10);

    line_chart = new QChart(nullptr, Qt::WindowFlags());
    // The chart takes ownership of both axes, so nothing here deletes them.
    line_chart->addAxis(line_axis_x, Qt::AlignBottom);
    line_chart->addAxis(line_axis_y, Qt::AlignLeft);

    line_chart_view = new ChartView(line_chart, this);
    line_chart_view->setRenderHint(QPainter::Antialiasing);

    ui->graphicsView_line->setFocusPolicy(Qt::StrongFocus);
    // A widget can hold only one layout, and Qt refuses a second one. An existing layout is
    // therefore reused, and a new one is made only when there is none.
    if (QLayout* layout = ui->graphicsView_line->layout()) {
        layout->addWidget(line_chart_view);
    } else {
        auto* box = new QVBoxLayout(ui->graphicsView_line);
        box->addWidget(line_chart_view);
    }
    line_chart_view->show();
    line_chart_view->raise();

    // Series go into the chart before their axes are attached, since QtCharts attaches an axis
    // only to a series that is already in the same chart.
    add_torch_sensor_series();
    add_motor_series();
    attach_torch_sensor_series_axes();
    name_motor_series();
    show_torch_sensor_series_points();
    show_motor_series_points();
    name_torch_sensor_series();
    attach_motor_series_axes();
    place_line_chart_legend();
}

// The default connection type compares the emitting thread with the receiver's thread at each
// emit. Slots of this window therefore run in the GUI thread even when a worker emits, and can
// touch widgets and the status store without a lock.
void Velk_ui_mainwindow::connect_workers_timers_and_store()
{
    connect(worker_thread, &QThread::started, this,
            [this] { ui->label_stateus_bar->setText(tr("新线程启动")); });
    // After emitting finished, a QThread still carries out deferred deletions, so the worker is
    // destroyed in its own thread before wait() returns.
    connect(worker_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker_thread, &QThread::finished, worker_thread, &QObject::deleteLater);
    connect(file_save_thread, &QThread::finished, file_save_worker, &QObject::deleteLater);
    connect(file_save_thread, &QThread::finished, file_save_thread, &QObject::deleteLater);
    connect(timer_worker_start, &QTimer::timeout, worker, &Worker::doWork);
    connect(this, &Velk_ui_mainwindow::startWork, file_save_worker, &Worker_file_save::do_work_write_data_to_file);
    connect(this, &Velk_ui_mainwindow::send_data_to_log_xlsx_file, file_save_worker, &Worker_file_save::get_data_slot);
    connect(this, &Velk_ui_mainwindow::stopWork_write_file, file_save_worker,
            &Worker_file_save::get_stop_work_write_file);
    // This signal and timer_log_save lead to the same slot. Both are queued to the file thread, so
    // two saves requested close together run one after the other.
    connect(this, &Velk_ui_mainwindow::save_excle_file, file_save_worker, &Worker_file_save::save_excel_file);
    connect(timer_log_save, &QTimer::timeout, file_save_worker, &Worker_file_save::save_excel_file);
    connect(timer_restart_error_poll, &QTimer::timeout, this, &Velk_ui_mainwindow::start_timer);
    connect(timer_log_data, &QTimer::timeout, this, &Velk_ui_mainwindow::log_data_get);
    connect(timer_worker_poll, &QTimer::timeout, worker, &Worker::doWork);
    connect(worker, &Worker::send_degree, this, &Velk_ui_mainwindow::get_degree);
    connect(worker, &Worker::send_temperature, this, &Velk_ui_mainwindow::get_temperature);
    connect(worker, &Worker::send_torque, this, &Velk_ui_mainwindow::get_torque);
    connect(worker, &Worker::send_current, this, &Velk_ui_mainwindow::get_current);
    connect(timer_goal_degree, &QTimer::timeout, this, &Velk_ui_mainwindow::get_goal_degree);
    connect(worker, &Worker::send_motor_1_error, this, &Velk_ui_mainwindow::get_motor_1_error);
    connect(worker, &Worker::send_motor_2_error, this, &Velk_ui_mainwindow::get_motor_2_error);
    connect(worker, &Worker::send_motor_3_error, this, &Velk_ui_mainwindow::get_motor_3_error);
    connect(worker, &Worker::send_motor_4_error, this, &Velk_ui_mainwindow::get_motor_4_error);
    connect(worker, &Worker::send_motor_5_error, this, &Velk_ui_mainwindow::get_motor_5_error);
    connect(worker, &Worker::send_motor_6_error, this, &Velk_ui_mainwindow::get_motor_6_error);
    connect(worker, &Worker::send_motor_7_error, this, &Velk_ui_mainwindow::get_motor_7_error);
    connect(worker, &Worker::send_motor_8_error, this, &Velk_ui_mainwindow::get_motor_8_error);
    connect(worker, &Worker::send_motor_9_error, this, &Velk_ui_mainwindow::get_motor_9_error);
    connect(worker, &Worker::send_motor_10_error, this, &Velk_ui_mainwindow::get_motor_10_error);
    connect(worker, &Worker::send_motor_11_error, this, &Velk_ui_mainwindow::get_motor_11_error);
    connect(worker, &Worker::send_motor_12_error, this, &Velk_ui_mainwindow::get_motor_12_error);
    connect(file_save_worker, &Worker_file_save::save_successful, this, &Velk_ui_mainwindow::get_save_successful);
    connect(file_save_worker, &Worker_file_save::save_false, this, &Velk_ui_mainwindow::get_save_false);
    connect(file_save_worker, &Worker_file_save::row_num, this, &Velk_ui_mainwindow::get_row_num);
    connect(worker, &Worker::send_thumb_torch_sensor_data, this, &Velk_ui_mainwindow::get_thumb_torch_sensor_data);
    connect(worker, &Worker::send_index_torch_sensor_data, this, &Velk_ui_mainwindow::get_index_torch_sensor_data);
    connect(worker, &Worker::send_middle_torch_sensor_data, this,
            &Velk_ui_mainwindow::get_middle_torch_sensor_data);
    connect(worker, &Worker::send_ring_torch_sensor_data, this, &Velk_ui_mainwindow::get_ring_torch_sensor_data);
    connect(worker, &Worker::send_little_torch_sensor_data, this,
            &Velk_ui_mainwindow::get_little_torch_sensor_data);
    connect(worker, &Worker::send_company_information, this, &Velk_ui_mainwindow::get_company_information);
    connect(worker, &Worker::send_device_information, this, &Velk_ui_mainwindow::get_device_information);
    // String-based connections are matched at run time: after a renamed slot or changed argument
    // type the code still compiles, and only a warning at start shows the lost connection.
    connect(timer_bar, SIGNAL(timeout()), this, SLOT(timeout_bar()));
    connect(timer_line, SIGNAL(timeout()), this, SLOT(timeout_line()));
    connect(timer_motor_error, SIGNAL(timeout()), this, SLOT(timeout_motor_error()));
    connect(timer_device_state, SIGNAL(timeout()), this, SLOT(timeout_device_state()));
    connect(timer_log_write, &QTimer::timeout, file_save_worker, &Worker_file_save::write_slot);
    // Sender and receiver are the same window, so an emit from the GUI thread runs the slot at
    // once, before the emit returns.
    connect(this, SIGNAL(send_result_torque_temperature(QVector<int>)), this,
            SLOT(get_torque_temperature_result(QVector<int>)));
    connect(this, SIGNAL(send_result_orderpos_realpos_current_sensor_temperature(QVector<int>)), this,
            SLOT(get_orderpos_realpos_current_sensor_temperature_result(QVector<int>)));
    connect(timer_read_all_data, SIGNAL(timeout()), this, SLOT(timeout_read_all_data()));

    // The context object is the QThread, which lives in the GUI thread, so without
    // DirectConnection the load would be queued there instead of running in the finishing thread.
    // Although connected last, it still precedes the worker's destruction, because deleteLater
    // only posts a deletion that is handled after the finished slots.
    for (QThread* thread : {worker_thread, file_save_thread})
        connect(
            thread, &QThread::finished, thread,
            [] { (void)worker_teardown_handover.load(std::memory_order_acquire); }, Qt::DirectConnection);
}

void Velk_ui_mainwindow::connect_goal_sender_and_language_menu()
{
    connect(this, &Velk_ui_mainwindow::startFingerSignal, consult, &consult_position::onStart);
    connect(this, &Velk_ui_mainwindow::stopFingerSignal, consult, &consult_position::onStop);
    connect(ui->actionchinese, &QAction::triggered, this, &Velk_ui_mainwindow::switchToChinese);
    connect(ui->actionEnglish, &QAction::triggered, this, &Velk_ui_mainwindow::switchToEnglish);
}

// Stops whatever could still send or record, then saves the recording, then ends the process.
// Saving has to come before kill_process, because a forced end leaves no later chance.
void Velk_ui_mainwindow::closeEvent(QCloseEvent* event)
{
    end_update_before_close();
    for (QTimer* timer : {timer_log_save, timer_bar, timer_line, timer_log_write, timer_read_all_data,
                          timer_worker_poll, timer_log_data, timer_goal_degree})
        timer->stop();
    raise_scram_stop_flag();
    // timer_ms_sender is not in the list above; the millisecond sender is ended through its stop
    // button's slot.
    on_pushButton_timer_ms_stop_clicked();
    save_recording_before_close();
    emit stopWork_write_file(false);
    // When the process is ended by force, control does not come back, so neither accept() nor the
    // destructor runs. The code after this line matters when a handler is set.
    kill_process();
    event->accept();
}

// Passing an empty handler brings back the forced end.
void Velk_ui_mainwindow::set_self_end_handler(SelfEndHandler handler)
{
    self_end_handler() = std::move(handler);
}

void Velk_ui_mainwindow::end_own_process_by_force()
{
    const qint64 pid = QCoreApplication::applicationPid();
#ifdef Q_OS_WIN
    // Addressed by process id, so that other running copies are not touched.
    auto* process = new QProcess;
    process->start(QStringLiteral("taskkill"),
                   {QStringLiteral("/F"), QStringLiteral("/PID"), QString::number(pid)},
                   QIODevice::ReadWrite);
    // The process is expected to end during this wait. The 30 second limit lets control return if
    // it does not.
    process->waitForFinished(30000);
    delete process;
#else
    // scripts/run.sh names a file in VELK_END_MARK (in a folder of its own):
    // creating it first tells that this SIGKILL is our own end.
    if (const char* mark = std::getenv("VELK_END_MARK"); mark && *mark) {
        // O_EXCL makes the call fail when the mark already exists; nothing is then closed, and the
        // kill below still follows.
        const int fd = ::open(mark, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    // A signal to our own process id: only this copy ends, at once, saving nothing.
    ::kill(static_cast<pid_t>(pid), SIGKILL);
#endif
}

// Called by both closeEvent and the destructor, so a set handler can run twice for one window and
// has to bear that.
void Velk_ui_mainwindow::kill_process()
{
    if (self_end_handler())
        self_end_handler()();
    else
        end_own_process_by_force();
}

// Timers are stopped and the stop flag raised first, then the threads end, and only then do the
// form and clipboard data go. kill_process stays last because it may not return.
Velk_ui_mainwindow::~Velk_ui_mainwindow()
{
    for (QTimer* timer : {timer_device_state, timer_worker_poll, timer_goal_degree, timer_log_save, timer_bar,
                          timer_line, timer_log_write, timer_read_all_data})
        timer->stop();
    emit stopWork_write_file(false);
    raise_scram_stop_flag();
    // Nothing is deleted before this wait. It can serve events, so a slot or a run that is
    // unwinding may still use ui, the timers and the workers, and finds the stop flag already set.
    delay_ms(2000);
    stop_threads_and_dispose_workers();
    delete ui;
    // Cleared because resizeEvent tests ui, and the base class destructors have still to run.
    ui = nullptr;
    delete mime_data;
    mime_data = nullptr;
    kill_process();
}

void Velk_ui_mainwindow::stop_threads_and_dispose_workers()
{
    // A worker whose thread ran is deleted by the thread's finished signal
    // (deleteLater in its own thread); one whose thread never ran is ours.
    const bool worker_ran = worker_thread->isRunning() || worker_thread->isFinished();
    const bool file_worker_ran = file_save_thread->isRunning() || file_save_thread->isFinished();

    worker_teardown_handover.fetch_add(1, std::memory_order_acq_rel);
    // This only sets a flag that running code has to ask for, and quit() takes effect once control
    // is back in the event loop. The wait has no time limit, so it lasts until the worker's
    // current call returns. On a thread never started, the wait returns at once.
    worker_thread->requestInterruption();
    worker_thread->quit();
    worker_thread->wait();
    worker_thread->exit(0);

    file_save_thread->quit();
    file_save_thread->wait();

    // The finished-to-deleteLater connections queue the threads' own deletion
    // to this thread; cut them so the thread objects are deleted here, once.
    disconnect(worker_thread, nullptr, worker_thread, nullptr);
    disconnect(file_save_thread, nullptr, file_save_thread, nullptr);
    if (!worker_ran)
        delete worker;
    if (!file_worker_ran)
        delete file_save_worker;
    worker = nullptr;
    file_save_worker = nullptr;
    // Destroying a QThread that is still running aborts the program, so both deletes must stay
    // below the waits.
    delete worker_thread;
    delete file_save_thread;
    worker_thread = nullptr;
    file_save_thread = nullptr;
}

void Velk_ui_mainwindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const int current_width = width();
    // A resize can arrive while ui is null, and the width is the divisor below, so both are
    // checked first.
    if (current_width <= 0 || !ui || !ui->pushButton_read_hand_information)
        return;
    const double ratio = static_cast<double>(event->size().width()) / current_width;
    QFont font = ui->pushButton_read_hand_information->font();
    // The cast drops the fraction, so 10.5 points count as 10. A font set in pixels reports -1,
    // which gives a negative size and leaves through the check below; setPointSizeF needs a value
    // above zero.
    const double size = static_cast<double>(static_cast<int>(font.pointSizeF())) * ratio;
    if (size <= 0)
        return;
    font.setPointSizeF(size);
    ui->pushButton_read_hand_information->setFont(font);
}
