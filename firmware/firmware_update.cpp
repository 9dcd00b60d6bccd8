// The firmware update exchange with the hand, leaving update mode and
// restoring the factory firmware.
//
// Everything runs in the GUI thread and paces itself with waits that keep the
// event loop running, so the stop and restore buttons run inside them and
// end the update through stop_update_flag. The update reads the adapter
// itself: status polling is suspended for it and started again at its end.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMetaObject>
#include <QScrollBar>
#include <QSlider>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include "app/debug_log.h"
#include "app/message_boxes.h"
#include "firmware/chunk_retry_policy.h"
#include "firmware/firmware_image.h"
#include "firmware/ota_protocol.h"
#include "link/can_frame.h"
#include "link/can_ids.h"
#include "monitor/worker.h"
#include "motion/consult_position.h"

namespace {

const char* const info_title = "Info";
const char* const update_failed_text = "升级失败";

constexpr int receive_capacity = 1000;
constexpr int receive_limit_ms = 200;
constexpr int restart_receive_limit_ms = 500;
constexpr int data_send_tries = 5;

constexpr int step_request_update = 1;
constexpr int step_transfer_done = 3;
constexpr int step_restart = 4;
constexpr int check_device_tries = 9;
// A stop or restore command asks again after this long without an answer
// (its last receive included), and gives up this long after its first request.
constexpr int command_resend_ms = 1000;
constexpr int command_listen_ms = receive_limit_ms + command_resend_ms;
constexpr int command_limit_ms = 10000;
// How long closing the window waits for the answer to its exit request.
constexpr int close_exit_wait_ms = 5000;
// How long log lines of the update may wait to be shown.
constexpr qint64 log_batch_ms = 100;

qint64 monotonic_ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// ---- waits, receive and log --------------------------------------------------

void Velk_ui_mainwindow::update_delay_ms(double ms)
{
    // The update's own pacing: events are served as in delay_ms, but the
    // e-stop flag does not cut the wait short, and the end is kept to the
    // sub-millisecond, since a chunk is 35 such waits in a row.
    if (wait_handler) {
        delay_ms(ms);
        return;
    }
    if (!pending_update_log.isEmpty() && monotonic_ms() - update_log_flushed_ms >= log_batch_ms)
        flush_update_log();
    QElapsedTimer elapsed;
    elapsed.start();
    const qint64 end_ns = qint64(ms * 1e6);
    for (qint64 now = 0; now < end_ns; now = elapsed.nsecsElapsed()) {
        const qint64 left_ms = (end_ns - now) / 1000000;
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(qBound<qint64>(0, left_ms, 50)));
        if (elapsed.nsecsElapsed() < end_ns)
            QThread::usleep(100);
    }
}

// One receive; the number of records it brought (0 for none). When one of
// them is the awaited reply, *reply holds its bytes 0..3, or no reply when
// the stop flag is set and `stop_discards` says it counts.
int Velk_ui_mainwindow::receive_ota_reply(DWORD reply_id, int limit_ms, QVector<int>* reply, bool stop_discards)
{
    if (ota_receive_buffer.size() != receive_capacity)
        ota_receive_buffer.resize(receive_capacity);
    const int n = CANFD_Receive(0, ota_receive_buffer.data(), receive_capacity, limit_ms);
    if (n <= 0)
        return 0;
    // The reply may sit behind other frames of the batch.
    const int count = qMin(n, receive_capacity);
    const int at = find_ota_reply(ota_receive_buffer.constData(), count, reply_id);
    if (at >= 0)
        *reply = stop_update_flag && stop_discards ? ota_no_reply() : ota_reply_bytes(ota_receive_buffer[at]);
    return count;
}

void Velk_ui_mainwindow::append_update_log(const QString& line)
{
    // Lines are handed to the log in small batches: laying out the growing
    // log after every line would stretch the update's pacing.
    pending_update_log << line;
    if (wait_handler || monotonic_ms() - update_log_flushed_ms >= log_batch_ms)
        flush_update_log();
}

void Velk_ui_mainwindow::flush_update_log()
{
    update_log_flushed_ms = monotonic_ms();
    if (pending_update_log.isEmpty())
        return;
    QScrollBar* bar = ui->textBrowser->verticalScrollBar();
    const bool at_bottom = bar->value() == bar->maximum();
    QTextCursor cursor(ui->textBrowser->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    for (const QString& line : pending_update_log) {
        if (!ui->textBrowser->document()->isEmpty())
            cursor.insertBlock();
        cursor.insertText(line);
    }
    cursor.endEditBlock();
    pending_update_log.clear();
    if (at_bottom)
        bar->setValue(bar->maximum());
}

void Velk_ui_mainwindow::set_update_progress(int percent)
{
    update_progress_percent = percent;
    retranslate_firmware();
}

void Velk_ui_mainwindow::retranslate_firmware()
{
    switch (update_progress_percent) {
    case 10:
        ui->label_ota_download_rate_of_progress->setText(tr("进度:10%"));
        break;
    case 70:
        ui->label_ota_download_rate_of_progress->setText(tr("进度:70%"));
        break;
    case 80:
        ui->label_ota_download_rate_of_progress->setText(tr("进度:80%"));
        break;
    case 90:
        ui->label_ota_download_rate_of_progress->setText(tr("进度:90%"));
        break;
    case 100:
        ui->label_ota_download_rate_of_progress->setText(tr("进度:100%"));
        break;
    default:
        break;
    }
    if (worker_thread != nullptr && worker_thread->isRunning())
        ui->label_stateus_bar->setText(tr("新线程启动"));
}

// ---- polling and controls around the update --------------------------------

// Takes the bus for an exchange that reads the adapter itself (the update,
// or a stop or restore command outside one): the window is held before
// anything serves events, nothing starts a poll pass any more, the hand is
// asked to stop reporting, and the pass still reading has ended on return
// (unless a stop ended the update's wait). No update may start meanwhile.
void Velk_ui_mainwindow::suspend_polling_for_update()
{
    lock_controls_for_update();
    ui->pushButton_start_serial->setEnabled(false);
    for (QTimer* timer : {timer_read_all_data, timer_motor_error, timer_worker_poll, timer_log_data})
        timer->stop();
    emit stopFingerSignal();
    timer_goal_degree->stop();
    disconnect(timer_worker_poll, &QTimer::timeout, worker, &Worker::doWork);
    timer_worker_poll->stop();
    timer_restart_error_poll->stop();
    // A pass asked for just before must not start once the exchange reads,
    // nor one that anything asks for meanwhile; one that is reading ends at
    // its next read.
    timer_worker_start->stop();
    worker->hold_passes(true);
    // Only now the first waits, which serve events.
    send_read_data_order_22_off();
    send_read_data_order_21_off();
    update_delay_ms(100);
    wait_for_poll_pass_end();
}

void Velk_ui_mainwindow::stop_motion_for_update()
{
    // The millisecond sender's ticks would put goal frames between the
    // update's frames; its start button comes back with the update's end.
    if (timer_ms_sender->isActive())
        on_pushButton_timer_ms_stop_clicked();
    // Its ticks may have started the goal resend again.
    emit stopFingerSignal();
    // A pose or playback run waits below this update: it is stopped, so that
    // it ends when it resumes, and its controls come back, as after the stop
    // buttons, when the update ends (not on a link that is down). A recover
    // or a slider's goal waiting below it ends too: nothing of theirs follows
    // the update's frames. The e-stop flag stays as the operator left it:
    // after the update the hand takes commands as before it.
    const bool runs_under_way = motion_runs.active() > 0;
    stop_motion_runs();
    if (runs_under_way && link_connected)
        give_back_motion_controls();
}

void Velk_ui_mainwindow::lock_controls_for_update()
{
    // Whatever starts monitoring or moves the hand would switch reporting on,
    // start a pass or put goal frames between the update's frames; connect
    // and disconnect would reopen or close the adapter under the update
    // (the stop button ends an update).
    update_locked_widgets = {
        ui->pushButton_connect,         ui->pushButton_disconnect,
        ui->pushButton_start_bar,       ui->pushButton_start_line,      ui->pushButton_read_data,
        ui->pushButton_log_start_record, ui->pushButton_read_hand_information, ui->pushButton_run_action,
        ui->pushButton_handpose,        ui->pushButton_action,          ui->pushButton_timer_ms_start,
        ui->pushButton_test,            ui->pushButton_recorver_initpos, ui->pushButton_zero_make_palm_expand,
        ui->pushButton_zero_mark_stone, ui->pushButton_select_file,
        // What the cycle and order boxes switch on or off must stay as the
        // update found it.
        ui->checkBox_circle,            ui->checkBox_handpose_circle,   ui->checkBox_order_move,
        ui->checkBox_single_motor_model,
    };
    for (QSlider* slider : ui->centralwidget->findChildren<QSlider*>())
        update_locked_widgets << slider;
    update_locked_states.clear();
    for (QWidget* w : update_locked_widgets) {
        update_locked_states << w->isEnabled();
        w->setEnabled(false);
    }
}

void Velk_ui_mainwindow::set_enabled_past_update(QWidget* w, bool enabled)
{
    // A control the update holds stays disabled; what it is set to now is
    // what the update's end gives it back as.
    const int at = update_locked_widgets.indexOf(w);
    if (at < 0)
        w->setEnabled(enabled);
    else
        update_locked_states[at] = enabled;
}

void Velk_ui_mainwindow::wait_for_poll_pass_end(bool a_stop_ends_it)
{
    // The worker answers once the passes running or queued before the
    // question have ended; a thread that never ran has no pass. The passes
    // are held, so the one reading ends at its next read, however busy the
    // bus; a stop ends the update's wait before that.
    if (worker_thread == nullptr || !worker_thread->isRunning())
        return;
    poll_pass_idle = false;
    const QMetaObject::Connection answer =
        connect(worker, &Worker::pass_idle, this, [this] { poll_pass_idle = true; }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(worker, "report_idle", Qt::QueuedConnection);
    while (!poll_pass_idle && !(a_stop_ends_it && update_running && stop_update_flag))
        update_delay_ms(5);
    disconnect(answer);
}

void Velk_ui_mainwindow::restart_polling_after_update(int poll_ms)
{
    // What the lock held comes back as it was, or as set meanwhile.
    for (int i = 0; i < update_locked_widgets.size(); ++i)
        update_locked_widgets[i]->setEnabled(update_locked_states.value(i, true));
    update_locked_widgets.clear();
    update_locked_states.clear();
    worker->hold_passes(false);
    connect(timer_worker_poll, &QTimer::timeout, worker, &Worker::doWork, Qt::UniqueConnection);
    // A link closed meanwhile stays as the disconnect left it: nothing polls
    // and no update starts until the next connect.
    if (!link_connected)
        return;
    ui->pushButton_start_serial->setEnabled(true);
    timer_read_all_data->start(10);
    timer_motor_error->start(50);
    timer_worker_poll->start(poll_ms);
    timer_goal_degree->start(100);
    timer_restart_error_poll->start(20000);
}

void Velk_ui_mainwindow::finish_update(int poll_ms)
{
    flush_update_log();
    restart_polling_after_update(poll_ms);
    // Monitoring can be switched on again afterwards; reporting stays off
    // until it is.
    if (link_connected) {
        ui->pushButton_start_bar->setEnabled(true);
        ui->pushButton_start_line->setEnabled(true);
    }
    update_running = false;
}

Velk_ui_mainwindow::CommandTake Velk_ui_mainwindow::note_what_a_command_takes() const
{
    CommandTake take;
    take.reporting = reporting_switched_on;
    take.reporting_switches = reporting_switches;
    take.log_feed = timer_log_data->isActive();
    take.goal_sender = consult->running();
    return take;
}

// A command lasts under a second: what monitoring ran at its press runs again
// after it, unless something clicked in its waits stopped it (a stop of the
// goal resend other than the take's own, a reporting pair other than the
// take's off pair, a save) or closed the link. The start buttons came back
// with the lock as it found them.
void Velk_ui_mainwindow::give_back_after_command(const CommandTake& take, int goal_sender_stops)
{
    if (!link_connected)
        return;
    if (take.log_feed)
        resume_recording_feed();
    // The resend takes up the vector it last had: a millisecond run that
    // went on through the command has handed it its newer rows.
    if (take.goal_sender && goal_sender_stops == 1 && !consult->running())
        emit startFingerSignal(consult->goal_position(), all_motor_control_id, canfd_mode);
    // Last, as its waits serve events: a command pressed in them finds
    // reporting under way, as inside any start of reporting. The poll pass
    // that polling's restart has just asked for reads what the pair brings.
    if (take.reporting && reporting_switches == take.reporting_switches + 1) {
        send_read_data_order_22_on();
        send_read_data_order_21_on();
        resume_recording_feed();
    }
}

// ---- the update ------------------------------------------------------------

void Velk_ui_mainwindow::on_pushButton_start_serial_clicked()
{
    // Nor inside a stop or restore command: its request, sent again after
    // the update, would undo it.
    if (update_running || ota_command_running)
        return;
    if (split_file_names.isEmpty() || split_file_count <= 0 || split_file_count > firmware_max_chunks
        || split_dir.isEmpty()) {
        MessageBoxes::warning(this, tr("错误"), tr("没有可发送的固件，请先选择固件文件"));
        return;
    }
    // The update holds the window before anything serves events: nothing
    // clicked in its first wait may move the hand, start a pass or come back
    // at its end in a state the lock did not see.
    update_running = true;
    update_request_sent = false;
    stop_update_flag = false;
    suspend_polling_for_update();

    const QString info = read_company_information();
    if (info == tr("超时")) {
        MessageBoxes::information(nullptr, tr("信息展示"), info, QMessageBox::Yes);
        finish_update(1);
        return;
    }
    if (stop_update_flag || info == tr("停止更新")) {
        finish_update(1);
        return;
    }
    const QMessageBox::StandardButton answer = MessageBoxes::information(
        nullptr, tr("信息展示"), tr("公司信息: ") + info, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes || stop_update_flag) {
        finish_update(1);
        return;
    }
    // The operator said Yes: only now do the runs under way end.
    stop_motion_for_update();

    const auto log_step_status = [this](int status) {
        if (const char* text = ota_step_status_text(status))
            append_update_log(tr(text));
    };
    // Stopped: the stop or restore button has already spoken to the hand.
    const auto end_stopped = [this] { finish_update(10); };
    const auto end_failed = [this] {
        flush_update_log();
        MessageBoxes::information(nullptr, tr("info"), QString::fromUtf8(update_failed_text), QMessageBox::Yes);
        finish_update(10);
    };
    // Step 1: request update. A hand that did not take the request gets no
    // image.
    QVector<int> r = ota_request_update();
    log_step_status(ota_status(r));
    set_update_progress(10);
    if (stop_update_flag)
        return end_stopped();
    if (!ota_step_succeeded(step_request_update, ota_status(r)))
        return end_failed();

    // Step 2: one data transfer per chunk, each acknowledged.
    ChunkRetryPolicy policy;
    const QStringList names = split_file_names;
    for (int i = 0; i < names.size(); ++i) {
        const int index = chunk_index_from_name(names[i]);
        if (index < 0) {
            // Not one of our chunk files: it has no index to announce.
            qCDebug(velkLog) << "skipping" << names[i];
            continue;
        }
        policy.start_chunk();
        for (;;) {
            if (stop_update_flag)
                return end_stopped();
            const QString path = split_dir + QStringLiteral("/") + names[i];
            const quint16 crc = calculate_file_crc16(path);
            send_request_data_transfer(quint8(index), crc);
            r = send_firmware_chunk(path);
            update_delay_ms(20);
            const int status = ota_status(r);
            if (status == 0)
                append_update_log(tr("%1.bin写入成功").arg(i));
            else if (status == 1)
                append_update_log(tr("crc校验失败"));
            else if (status == 2)
                append_update_log(tr("flash写入失败"));
            const ChunkRetryPolicy::Outcome outcome = policy.on_acknowledgement(status);
            if (outcome == ChunkRetryPolicy::Outcome::Written)
                break;
            // The fourth missing acknowledgement fails the update, also when
            // a stop caused it.
            if (outcome == ChunkRetryPolicy::Outcome::TooManyMissingAcks)
                return end_failed();
            if (stop_update_flag)
                return end_stopped();
            if (outcome == ChunkRetryPolicy::Outcome::ChunkFailed) {
                append_update_log(tr("%1.bin写入失败").arg(i));
                return end_failed();
            }
        }
    }

    // Step 3: transfer finished.
    set_update_progress(70);
    if (stop_update_flag)
        return end_stopped();
    r = ota_wait_success();
    update_delay_ms(10);
    log_step_status(ota_status(r));
    set_update_progress(80);
    if (stop_update_flag)
        return end_stopped();
    // An image the hand did not confirm is not booted: the hand stays in its
    // bootloader, where the update can run again or be left.
    if (!ota_step_succeeded(step_transfer_done, ota_status(r)))
        return end_failed();

    // Step 4: restart.
    r = ota_wait_restart();
    update_delay_ms(10);
    log_step_status(ota_status(r));
    set_update_progress(90);
    if (stop_update_flag)
        return end_stopped();
    const bool restarted = ota_step_succeeded(step_restart, ota_status(r));

    // Step 5: check device.
    bool checked = false;
    for (int attempt = 0; attempt < check_device_tries && !checked; ++attempt) {
        r = ota_check_device();
        const int status = ota_status(r);
        if (const char* text = ota_check_device_status_text(status))
            append_update_log(tr(text));
        checked = status == 0;
        if (!checked && stop_update_flag)
            return end_stopped();
    }
    if (!checked || !restarted)
        return end_failed();
    flush_update_log();
    MessageBoxes::information(nullptr, QString::fromLatin1(info_title), tr("升级成功"), QMessageBox::Ok);
    set_update_progress(100);
    finish_update(10);
}

QVector<int> Velk_ui_mainwindow::ota_request_update()
{
    const CanFD_Msg request = make_ota_step_request(ota_request_id_1, canfd_mode);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // A stop may have come in the last wait: no request after its exit.
        if (stop_update_flag)
            return ota_no_reply();
        // From now on the hand may be in update mode.
        update_request_sent = true;
        transmit_frame(request);
        update_delay_ms(10);
        append_update_log(tr("请求固件更新，等待返回数据"));
        if (stop_update_flag)
            return ota_no_reply();
        update_delay_ms(5);
        QVector<int> reply;
        if (receive_ota_reply(ota_reply_id_1, receive_limit_ms, &reply) == 0)
            continue; // a silent bus: ask again, without a time limit
        if (!reply.isEmpty())
            return reply;
        if (clock.elapsed() > 999) {
            append_update_log(tr("固件更新返回数据超时"));
            return ota_no_reply();
        }
    }
}

void Velk_ui_mainwindow::send_request_data_transfer(quint8 index, quint16 crc)
{
    append_update_log(tr("请求数据传输"));
    const CanFD_Msg request = make_data_transfer_request(ota_request_id_2, canfd_mode, index, crc);
    append_update_log(QStringLiteral("index:%1").arg(request.data[0]));
    append_update_log(QStringLiteral("crc[1]:%1").arg(request.data[1]));
    append_update_log(QStringLiteral("crc[2]:%1").arg(request.data[2]));
    transmit_frame(request);
    update_delay_ms(6);
}

QVector<int> Velk_ui_mainwindow::send_firmware_chunk(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ota_no_reply();
    const QByteArray chunk = file.readAll();
    if (chunk.size() != firmware_block_size)
        return ota_no_reply();
    update_delay_ms(10);

    for (int k = 1; k <= ota_pieces_per_chunk; ++k) {
        // Nothing of the chunk follows a stop's exit request.
        if (stop_update_flag)
            return ota_no_reply();
        const CanFD_Msg frame = make_firmware_data_frame(firmware_data_id, canfd_mode, chunk, k - 1);
        bool sent = transmit_frame(frame) == 1;
        update_delay_ms(10);
        // A stop in the wait has sent its exit request: no resend after it.
        for (int retry = 1; retry < data_send_tries && !sent && !stop_update_flag; ++retry)
            sent = transmit_frame(frame) == 1;
        if (!sent && stop_update_flag)
            return ota_no_reply();
        if (!sent) {
            append_update_log(tr("发送第%1个数据包失败").arg(k));
            return ota_no_reply();
        }
        append_update_log(tr("成功发送第%1个数据包").arg(k));
    }

    QElapsedTimer clock;
    clock.start();
    for (;;) {
        qCDebug(velkLog) << "send_data";
        if (stop_update_flag)
            return ota_no_reply();
        update_delay_ms(5);
        QVector<int> reply;
        receive_ota_reply(ota_reply_id_2, receive_limit_ms, &reply);
        if (!reply.isEmpty()) {
            qCDebug(velkLog) << "rmgs->Data[i]" << reply;
            return reply;
        }
        if (clock.elapsed() >= 5000) {
            append_update_log(tr("等待发送数据包ID超时"));
            return ota_no_reply();
        }
    }
}

QVector<int> Velk_ui_mainwindow::ota_wait_success()
{
    if (stop_update_flag)
        return ota_no_reply();
    transmit_frame(make_transfer_finished_request(ota_request_id_3, canfd_mode, split_file_count, firmware_crc_hi,
                                                  firmware_crc_lo));
    QElapsedTimer clock;
    clock.start();
    while (!stop_update_flag) {
        update_delay_ms(5);
        QVector<int> reply;
        receive_ota_reply(ota_reply_id_3, receive_limit_ms, &reply);
        if (!reply.isEmpty())
            return reply;
        if (clock.elapsed() > 4999) {
            append_update_log(tr("等待成功ID超时"));
            return ota_no_reply();
        }
    }
    return ota_no_reply();
}

QVector<int> Velk_ui_mainwindow::ota_wait_restart()
{
    if (stop_update_flag)
        return ota_no_reply();
    transmit_frame(make_ota_step_request(ota_request_id_4, canfd_mode));
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        update_delay_ms(6);
        if (stop_update_flag)
            return ota_no_reply();
        update_delay_ms(5);
        QVector<int> reply;
        const int received = receive_ota_reply(ota_reply_id_4, restart_receive_limit_ms, &reply);
        qCDebug(velkLog) << "lengh" << received;
        if (received > 0)
            qCDebug(velkLog) << "ID" << Qt::hex << ota_receive_buffer[0].id;
        if (!reply.isEmpty())
            return reply;
        if (clock.elapsed() > 4999) {
            append_update_log(tr("等待重启ID超时"));
            return ota_no_reply();
        }
    }
}

QVector<int> Velk_ui_mainwindow::ota_check_device()
{
    if (stop_update_flag)
        return ota_no_reply();
    transmit_frame(make_ota_step_request(ota_request_id_5, canfd_mode));
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        update_delay_ms(10);
        if (stop_update_flag)
            return ota_no_reply();
        update_delay_ms(5);
        QVector<int> reply;
        receive_ota_reply(ota_reply_id_5, receive_limit_ms, &reply);
        if (!reply.isEmpty())
            return reply;
        if (clock.elapsed() > 999) {
            append_update_log(tr("等待检查设备ID超时"));
            return ota_no_reply();
        }
        qCDebug(velkLog) << "timeout";
    }
}

// ---- leaving update mode and restoring the factory firmware ----------------

void Velk_ui_mainwindow::run_ota_command(DWORD request_id, DWORD reply_id, const char* success_text, bool log_id)
{
    stop_update_flag = true;
    const OtaCommand command{request_id, reply_id, success_text, log_id};
    if (ota_command_running) {
        // The other command runs once the one waiting now has ended; the
        // same command again adds nothing to the one already on its way.
        const auto same = [&](const OtaCommand& c) { return c.request_id == request_id; };
        if (running_ota_command != request_id
            && std::none_of(queued_ota_commands.cbegin(), queued_ota_commands.cend(), same))
            queued_ota_commands << command;
        return;
    }
    ota_command_running = true;
    // The command is the running one from its first moment: a second press
    // while the bus is still being taken (a double click) is dropped too.
    running_ota_command = request_id;
    // Inside an update the bus is the update's already. Outside one the
    // command takes it as the update does, with the same lock (nothing
    // clicked in its waits switches reporting on, reopens the adapter or
    // moves the hand), and gives it back with what monitoring ran at its
    // press; no update may start inside the command's waits.
    const bool takes_bus = !update_running;
    CommandTake take;
    // The take's own stop of the goal resend comes first; any later one is
    // the operator's (an e-stop, a stop or save clicked in the waits).
    int goal_sender_stops = 0;
    QMetaObject::Connection stops_watch;
    if (takes_bus) {
        take = note_what_a_command_takes();
        stops_watch = connect(this, &Velk_ui_mainwindow::stopFingerSignal, this,
                              [&goal_sender_stops] { ++goal_sender_stops; });
        suspend_polling_for_update();
    } else {
        // Pressed while the update is still taking the bus: the pass that
        // was reading must not take the command's answer either.
        wait_for_poll_pass_end(false);
    }
    QStringList said;
    said << exchange_ota_command(command);
    while (!queued_ota_commands.isEmpty())
        said << exchange_ota_command(queued_ota_commands.takeFirst());
    running_ota_command = 0;
    ota_command_running = false;
    if (takes_bus) {
        disconnect(stops_watch);
        restart_polling_after_update(10);
        give_back_after_command(take, goal_sender_stops);
    }
    // The boxes come once the bus is given back: monitoring and a recording
    // do not wait for the operator to close them.
    for (const QString& text : said) {
        if (!text.isEmpty())
            MessageBoxes::information(nullptr, QString::fromLatin1(info_title), text, QMessageBox::Ok);
    }
}

QString Velk_ui_mainwindow::exchange_ota_command(const OtaCommand& command)
{
    running_ota_command = command.request_id;
    update_delay_ms(500);

    const CanFD_Msg request = make_ota_step_request(command.request_id, canfd_mode);
    transmit_frame(request);
    update_delay_ms(6);
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer since_request;
    since_request.start();
    QVector<int> reply;
    for (;;) {
        update_delay_ms(5);
        // Its own flag is set: the reply is taken whatever the flag says.
        const int received = receive_ota_reply(command.reply_id, receive_limit_ms, &reply, false);
        if (command.log_id && received > 0)
            qCDebug(velkLog) << "ID" << Qt::hex << ota_receive_buffer[0].id;
        if (!reply.isEmpty())
            break;
        if (clock.elapsed() >= command_limit_ms) {
            // A command the hand did not answer must not look like silence.
            return tr("超时");
        }
        // A batch of other frames (a late answer to an earlier exchange) is
        // no answer to this request: the command listens out the whole gap
        // before it asks again, so that a reply coming just after such a
        // batch does not bring the same command twice. Nor does it ask when
        // it could not listen out the gap before its limit: an answer to
        // that request would be left for the next reader.
        if (since_request.elapsed() < command_listen_ms || clock.elapsed() + command_listen_ms > command_limit_ms)
            continue;
        transmit_frame(request);
        since_request.restart();
    }
    return ota_status(reply) == 0 ? tr(command.success_text) : QString();
}

void Velk_ui_mainwindow::end_update_before_close()
{
    // The process ends with the window: an update must not stop in the
    // middle of an image with nothing said. It is left as the stop button
    // leaves it, with a bounded wait for the answer and no box.
    if (!update_running)
        return;
    stop_update_flag = true;
    // Before its first request the hand has not entered update mode: there
    // is nothing to leave, and nothing to wait for.
    if (!update_request_sent)
        return;
    const CanFD_Msg request = make_ota_step_request(ota_leave_update_id, canfd_mode);
    const DWORD reply_id = default_ota_reply_id(6);
    transmit_frame(request);
    QElapsedTimer clock;
    clock.start();
    qint64 sent_at = 0;
    while (clock.elapsed() < close_exit_wait_ms) {
        QVector<int> reply;
        receive_ota_reply(reply_id, receive_limit_ms, &reply, false);
        if (!reply.isEmpty())
            return;
        QThread::msleep(5);
        if (clock.elapsed() - sent_at >= command_resend_ms) {
            transmit_frame(request);
            sent_at = clock.elapsed();
        }
    }
    qCWarning(velkLog) << "firmware update: the exit request had no answer on close";
}

void Velk_ui_mainwindow::on_pushButton_upgrade_clicked()
{
    run_ota_command(ota_leave_update_id, default_ota_reply_id(6),
                    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "退出升级成功"), false);
}

void Velk_ui_mainwindow::on_pushButton_recorver_fireware_origin_clicked()
{
    run_ota_command(ota_restore_factory_id, default_ota_reply_id(7),
                    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "恢复固件成功"), true);
}
