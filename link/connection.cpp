// Connecting to and disconnecting from the adapter; the presence check.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <initializer_list>

#include "app/message_boxes.h"
#include "link/adapter_config.h"
#include "monitor/status_store.h"

namespace {

// Only the first adapter is used.
constexpr DWORD adapter_index = 0;

const char* const info_title = "Info";

void set_enabled(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

void start_if_idle(QTimer* timer, int interval_ms)
{
    if (!timer->isActive())
        timer->start(interval_ms);
}

} // namespace

// Controls that need the link and only make sense once the adapter has been
// opened and initialised.
static QVector<QWidget*> open_adapter_controls(Ui::Velk_ui_mainwindow* ui)
{
    return {ui->pushButton_recorver_initpos, ui->pushButton_error_reset, ui->pushButton_start_line,
            ui->pushButton_start_bar, ui->pushButton_action, ui->pushButton_read_data};
}

void Velk_ui_mainwindow::on_pushButton_connect_clicked()
{
    scram_stop_flag = false;
    clear_motor_error_codes(motor_error);

    // Whatever the adapter did, the rest goes on; the label tells the operator.
    open_can_device();

    emit startWork();
    enable_motor_sliders();

    if (!worker_thread->isRunning())
        worker_thread->start(QThread::InheritPriority);
    if (!file_save_thread->isRunning())
        file_save_thread->start(QThread::InheritPriority);

    link_connected = true;
    set_enabled({ui->pushButton_run_action, ui->pushButton_scram_stop, ui->pushButton_handpose,
                 ui->pushButton_upgrade, ui->pushButton_timer_ms_start},
                true);
    // A stop or restore command under way gives "开始" back at its end.
    if (!update_running && !ota_command_running)
        ui->pushButton_start_serial->setEnabled(true);
    set_enabled({ui->pushButton_save_log_file, ui->pushButton_log_start_record}, true);

    // The wait serves events: a disconnect clicked meanwhile has stopped the
    // link, and its timers must stay stopped.
    const unsigned disconnects_before = disconnect_count;
    delay_ms(100);
    if (disconnect_count != disconnects_before)
        return;

    start_if_idle(timer_read_all_data, 5);
    start_if_idle(timer_motor_error, 50);
    start_if_idle(timer_worker_poll, 1);
    start_if_idle(timer_restart_error_poll, 20000);
    start_if_idle(timer_device_state, 1000);
    start_if_idle(timer_goal_degree, 100);
    // A fresh poll pass with every connect, even if one is pending.
    timer_worker_start->start();
}

void Velk_ui_mainwindow::open_can_device()
{
    if (CAN_ScanDevice() == 0) {
        ui->label_connect_state->setText(tr("没有搜索到设备"));
        return;
    }
    // After a close the adapter refused, its handle is in doubt: ask for a
    // re-plug first and open on the next connect.
    if (!can_close_ok) {
        MessageBoxes::information(nullptr, QString::fromLatin1(info_title),
                                  tr("关闭CAN设备失败,请重新插入USB接口"));
        can_close_ok = true;
        return;
    }
    if (CAN_OpenDevice(adapter_index) != 0) {
        ui->label_connect_state->setText(tr("打开CAN设备失败"));
        return;
    }
    ui->label_connect_state->setText(tr("打开CAN设备成功"));

    const CanFD_Config config = adapter_init_block();
    if (CANFD_Init(adapter_index, &config) != 0) {
        ui->label_connect_state->setText(tr("初始化CAN设备失败"));
        return;
    }
    ui->label_connect_state->setText(tr("初始化CAN设备成功"));

    command_initial_pose();

    for (QWidget* w : open_adapter_controls(ui))
        w->setEnabled(true);
}

void Velk_ui_mainwindow::on_pushButton_disconnect_clicked()
{
    ++disconnect_count;
    link_connected = false;
    raise_scram_stop_flag();
    on_pushButton_timer_ms_stop_clicked();
    emit stopFingerSignal();
    // The hand stops reporting while the adapter can still carry the frames.
    send_read_data_order_22_off();
    send_read_data_order_21_off();
    // Those frames' waits serve events: a connect clicked inside them has run
    // whole and marked the link up, and the adapter is closed below all the
    // same. The disconnect came first and finishes: the link is down.
    link_connected = false;

    // Inside an update, what it holds stays held, and its end gives it back
    // off, as the link is.
    set_motor_sliders_past_update(false);
    for (QWidget* w : {ui->pushButton_scram_stop, ui->pushButton_handpose, ui->pushButton_run_action})
        set_enabled_past_update(w, false);

    for (QTimer* timer : {timer_read_all_data, timer_motor_error, timer_restart_error_poll, timer_worker_poll,
                          timer_log_data, timer_goal_degree, timer_device_state})
        timer->stop();

    set_enabled_past_update(ui->pushButton_connect, true);
    clear_motor_error_codes(motor_error);

    close_device();

    for (QWidget* w : {ui->pushButton_start_serial, ui->pushButton_upgrade, ui->pushButton_timer_ms_start})
        set_enabled_past_update(w, false);
}

void Velk_ui_mainwindow::close_device()
{
    if (CAN_ScanDevice() == 0) {
        MessageBoxes::information(nullptr, QString::fromLatin1(info_title), tr("设备不存在"));
        return;
    }
    if (CAN_CloseDevice(adapter_index) == 0) {
        ui->label_connect_state->setText(tr("关闭CAN设备成功"));
        for (QWidget* w : open_adapter_controls(ui))
            set_enabled_past_update(w, false);
    } else {
        can_close_ok = false;
        ui->label_connect_state->setText(tr("关闭CAN设备失败"));
    }
}

void Velk_ui_mainwindow::timeout_device_state()
{
    if (CAN_ScanDevice() != 0)
        return;
    // Stop first: the box runs its own event loop, and a second tick inside
    // it must not open another box.
    timer_device_state->stop();
    MessageBoxes::information(nullptr, QString::fromLatin1(info_title), tr("设备不存在"));
}
