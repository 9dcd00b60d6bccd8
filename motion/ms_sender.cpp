// The millisecond sender: the table's rows as all-joint goals, one per
// interval, for a number of passes.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QTimer>

#include "app/message_boxes.h"
#include "motion/action_table_readers.h"
#include "motion/playback_plan.h"

void Velk_ui_mainwindow::on_pushButton_timer_ms_start_clicked()
{
    // A pose or playback run that a stop ended may still wait below this
    // click; its frames would come between this run's.
    if (refuse_start_while_runs_unwind())
        return;
    emit stopFingerSignal();
    disconnect(timer_ms_sender, &QTimer::timeout, this, nullptr);
    ui->pushButton_timer_ms_start->setEnabled(false);

    // Every run starts from the top with nothing left of an earlier one.
    timer_ms_sender->stop();
    ms_rows.clear();
    ms_row_index = 0;
    ms_cycles = 0;
    const bool have_rows = build_timer_ms_rows();

    ms_row_count = ui->lineEdit_ms_num->text().toInt(nullptr, 10);
    ms_interval = ui->lineEdit_ms_interval->text().toInt(nullptr, 10);
    if (ms_interval < 1 || ms_row_count < 1)
        return;
    if (!have_rows) {
        ui->pushButton_timer_ms_start->setEnabled(true);
        return;
    }
    // A start after a stop or an e-stop runs again, as the pose button does;
    // one that starts nothing leaves the e-stop in force.
    scram_stop_flag = false;
    connect(timer_ms_sender, &QTimer::timeout, this, [this] { timer_ms_tick(); });
    timer_ms_sender->start(ms_interval);
}

// Ends a run. Every stop ends it here and at once (the stop button, the
// e-stop, the pose stop, disconnect, close), not at the next tick, which a
// clearing of the flag in between would let through. The start button comes
// back only on a live link, and during an update at the update's end.
void Velk_ui_mainwindow::on_pushButton_timer_ms_stop_clicked()
{
    set_enabled_past_update(ui->pushButton_timer_ms_start, link_connected);
    ms_cycles = 0;
    timer_ms_sender->stop();
    ms_rows.clear();
    ms_row_index = 0;
}

bool Velk_ui_mainwindow::build_timer_ms_rows()
{
    const QVector<int> values = get_action_table_rows();
    if (first_out_of_range(values, position_min, position_max) >= 0) {
        ui->pushButton_timer_ms_start->setEnabled(true);
        MessageBoxes::information(nullptr, QStringLiteral("Info"), tr("有单元格数据不在正确范围"), QMessageBox::Ok);
        return false;
    }
    for (int start = 0; start + action_goal_columns <= values.size(); start += action_goal_columns)
        ms_rows.append(values.mid(start, action_goal_columns));
    return !values.isEmpty();
}

void Velk_ui_mainwindow::timer_ms_tick()
{
    // The stops end the run themselves; a flag raised some other way still
    // hands nothing more to the timed goal sender.
    if (scram_stop_flag || ms_rows.isEmpty() || ms_row_index >= ms_rows.size()) {
        on_pushButton_timer_ms_stop_clicked();
        return;
    }
    send_both_motor_data(ms_rows.at(ms_row_index));
    ms_row_index = (ms_row_index + 1) % ms_rows.size();
    if (ms_row_index == 0 && ++ms_cycles >= ms_row_count)
        on_pushButton_timer_ms_stop_clicked();
}
