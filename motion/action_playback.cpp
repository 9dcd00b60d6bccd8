// Playing the action table: the current row or the whole table as all-joint
// goals, or one motor's column, with row delays and cycles.
//
// Every wait is run_delay_ms, so the window stays live; a stop (or the e-stop
// flag) ends a playback early, ends its waits and is looked at after every
// send and wait. A playback started inside the wait of another run gives
// nothing back at its end: that run's end does.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTime>

#include "app/message_boxes.h"
#include "motion/action_table_readers.h"
#include "motion/motor_check_boxes.h"
#include "motion/playback_plan.h"

namespace {

constexpr int start_time_column = 12;
constexpr int end_time_column = 13;
constexpr int delay_column = 14;
constexpr int after_row_ms = 200;

// Writes a time cell, unless the row went away while playing.
void put_time_cell(QTableWidget* table, int row, int column, const QString& text)
{
    if (row >= 0 && row < table->rowCount())
        table->setItem(row, column, new QTableWidgetItem(text));
}

// Writes the row's start time and sends its goals. The clock it returns times
// the row: monotonic, so a row that spans midnight or a clock change still
// shows its true length.
QElapsedTimer send_timed_row(Velk_ui_mainwindow* w, QTableWidget* table, int row, const QVector<int>& goals)
{
    QElapsedTimer clock;
    clock.start();
    w->action_start_time = QDateTime::currentDateTime();
    put_time_cell(table, row, start_time_column, start_time_text(w->action_start_time.time()));

    w->last_joint_position = goals;
    w->send_position(goals);
    return clock;
}

// Writes the row's end time with its duration on `clock`.
void put_end_time(Velk_ui_mainwindow* w, QTableWidget* table, int row, const QElapsedTimer& clock)
{
    w->action_start_time = QDateTime::currentDateTime();
    put_time_cell(table, row, end_time_column, end_time_text(w->action_start_time.time(), clock.elapsed()));
}

// Before a cycle of the table: false when no cycles are asked for; else the
// run button and the sliders are locked for it.
bool begin_cycle(Velk_ui_mainwindow* w)
{
    Ui::Velk_ui_mainwindow* ui = w->ui;
    if (cycle_count_of(ui->lineEdit_circle_num->text()) <= 0)
        return false;
    ui->pushButton_run_action->setEnabled(false);
    w->disable_motor_sliders();
    return true;
}

// After a finished cycle: shows the count, and whether another cycle follows
// (the operator may have unticked playing in order or cycles meanwhile).
bool another_cycle(Velk_ui_mainwindow* w)
{
    Ui::Velk_ui_mainwindow* ui = w->ui;
    ui->label_table_circle_num->setText(Velk_ui_mainwindow::tr("已循环次数：%1次").arg(w->action_cycle_count));
    if (!ui->checkBox_order_move->isChecked() || !ui->checkBox_circle->isChecked())
        return false;
    return !cycles_done(w->action_cycle_count, cycle_count_of(ui->lineEdit_circle_num->text()));
}

} // namespace

void Velk_ui_mainwindow::on_checkBox_order_move_clicked()
{
    if (ui->checkBox_order_move->isChecked()) {
        ui->checkBox_circle->setEnabled(true);
        return;
    }
    ui->checkBox_circle->setEnabled(false);
    ui->checkBox_circle->setChecked(false);
    ui->lineEdit_circle_num->setEnabled(false);
    ui->lineEdit_circle_num->setText(QStringLiteral("0"));
}

void Velk_ui_mainwindow::on_checkBox_circle_clicked()
{
    if (ui->checkBox_circle->isChecked()) {
        ui->lineEdit_circle_num->setEnabled(true);
        ui->checkBox_handpose_circle->setEnabled(false);
        ui->pushButton_handpose->setEnabled(false);
        return;
    }
    ui->lineEdit_circle_num->setEnabled(false);
    ui->lineEdit_circle_num->setText(QStringLiteral("0"));
    ui->checkBox_handpose_circle->setEnabled(true);
    // Not inside a pose run or a playback, which would then run a second
    // sequence inside its wait; a playback gives it back at its end.
    ui->pushButton_handpose->setEnabled(motion_runs.active() == 0 && motion_controls_may_return());
}

void Velk_ui_mainwindow::on_pushButton_run_action_clicked()
{
    if (refuse_start_while_runs_unwind())
        return;
    const MotionRuns::Run run(motion_runs);
    emit stopFingerSignal();
    if (motion_run_stopped())
        return;

    if (ui->checkBox_single_motor_model->isChecked()) {
        if (ui->checkBox_order_move->isChecked())
            run_single_motor_order();
        else
            run_single_motor_current_row();
        action_cycle_count = 0;
        give_back_pose_button_after_playback();
        return;
    }

    if (ui->checkBox_order_move->isChecked())
        run_action_table_in_order();
    else
        run_action_current_row();
    // The timed goal sender takes over what the sliders now show, unless a
    // stop ended the playback: a stopped hand stays stopped.
    if (!motion_run_stopped())
        emit startFingerSignal(get_slider_positions(), all_motor_control_id, canfd_mode);
    action_cycle_count = 0;
    give_back_pose_button_after_playback();
}

// The cycle box unticked during the playback left the pose button to its end.
void Velk_ui_mainwindow::give_back_pose_button_after_playback()
{
    if (motion_runs.active() == 1 && !motion_run_stopped() && motion_controls_may_return()
        && !ui->checkBox_circle->isChecked())
        ui->pushButton_handpose->setEnabled(true);
}

void Velk_ui_mainwindow::show_out_of_range_box()
{
    ui->pushButton_run_action->setEnabled(true);
    MessageBoxes::information(nullptr, QStringLiteral("Info"), tr("有单元格数据不在正确范围"), QMessageBox::Ok);
}

int Velk_ui_mainwindow::action_row_delay_ms(int row)
{
    const QTableWidgetItem* item = ui->tableWidget_action->item(row, delay_column);
    return row_delay_ms(item != nullptr, item ? item->text() : QString());
}

// Holds a played row for its delay. A row without a wait still serves the
// events once, so that a stop clicked meanwhile is seen before the next row:
// a table of such rows in many cycles would otherwise run to its end with
// the window and its e-stop frozen.
void Velk_ui_mainwindow::hold_action_row(int row)
{
    const int ms = action_row_delay_ms(row);
    if (ms > 0)
        run_delay_ms(ms);
    else
        serve_events_once();
}

void Velk_ui_mainwindow::run_action_current_row()
{
    const QVector<int> goals = get_action_table_current_row();
    if (goals.isEmpty())
        return;
    if (first_out_of_range(goals, position_min, position_max) >= 0) {
        show_out_of_range_box();
        return;
    }
    if (motion_run_stopped())
        return;

    QTableWidget* table = ui->tableWidget_action;
    const int row = table->currentRow();
    const QElapsedTimer clock = send_timed_row(this, table, row, goals);
    if (motion_run_stopped())
        return;

    put_end_time(this, table, row, clock);
    update_position_display(goals);
    run_delay_ms(after_row_ms);
}

bool Velk_ui_mainwindow::play_action_row(int row, const QVector<int>& goals)
{
    update_position_display(goals);
    if (motion_run_stopped())
        return false;
    emit startFingerSignal(goals, all_motor_control_id, canfd_mode);

    QTableWidget* table = ui->tableWidget_action;
    const QElapsedTimer clock = send_timed_row(this, table, row, goals);
    hold_action_row(row);

    emit stopFingerSignal();
    if (motion_run_stopped())
        return false;
    put_end_time(this, table, row, clock);
    return true;
}

void Velk_ui_mainwindow::run_action_table_in_order()
{
    const QVector<int> values = get_action_table_rows();
    if (first_out_of_range(values, position_min, position_max) >= 0) {
        show_out_of_range_box();
        return;
    }
    if (values.isEmpty())
        return;
    const int rows = values.size() / action_goal_columns;
    auto play_pass = [&] {
        for (int row = 0; row < rows; ++row)
            if (!play_action_row(row, values.mid(row * action_goal_columns, action_goal_columns)))
                return false;
        return true;
    };

    if (!ui->checkBox_circle->isChecked()) {
        ui->pushButton_handpose->setEnabled(false);
        if (!play_pass())
            return;
        if (motion_runs.active() == 1)
            ui->pushButton_handpose->setEnabled(true);
    }

    // Also when the operator ticked cycles during the single pass.
    if (!ui->checkBox_circle->isChecked())
        return;
    ui->pushButton_handpose->setEnabled(false);
    for (;;) {
        if (!begin_cycle(this))
            return;
        ++action_cycle_count;
        if (!play_pass())
            return; // stopped: the e-stop or the pose stop gives the controls back
        if (!another_cycle(this))
            break;
    }
    if (motion_runs.active() != 1)
        return;
    ui->pushButton_run_action->setEnabled(true);
    ui->pushButton_handpose->setEnabled(true);
    enable_motor_sliders();
}

void Velk_ui_mainwindow::run_single_motor_current_row()
{
    const QVector<int> goals = read_action_current_row();
    if (motion_run_stopped())
        return;
    for (int motor = 1; motor <= action_goal_columns; ++motor) {
        if (!motor_check_boxes(ui)[size_t(motor - 1)]->isChecked())
            continue;
        const int goal = goals.value(motor - 1, -1);
        if (goal < position_min || goal > position_max) {
            show_out_of_range_box();
            return;
        }
        send_motor_position(motor, goal);
        motor_goal_position[motor - 1] = goal;
    }
    update_motor_slider_display();
}

bool Velk_ui_mainwindow::play_single_motor_sequence()
{
    for (int motor = 1; motor <= action_goal_columns; ++motor) {
        if (motion_run_stopped())
            return false;
        if (!motor_check_boxes(ui)[size_t(motor - 1)]->isChecked())
            continue;
        const QVector<int> column = read_action_column(motor - 1);
        if (column.isEmpty())
            return false;
        for (int row = 0; row < column.size(); ++row) {
            if (motion_run_stopped())
                return false;
            const int goal = column.at(row);
            if (goal < position_min || goal > position_max) {
                show_out_of_range_box();
                return false;
            }
            send_motor_position(motor, goal);
            motor_goal_position[motor - 1] = goal;
            update_motor_slider_display();
            hold_action_row(row);
        }
    }
    return true;
}

void Velk_ui_mainwindow::run_single_motor_order()
{
    run_single_motor_order_once();
    run_single_motor_order_cycles();
    // Not on a link that went down during the run, nor inside another run.
    if (!motion_controls_may_return() || motion_runs.active() != 1)
        return;
    ui->pushButton_run_action->setEnabled(true);
    enable_motor_sliders();
}

void Velk_ui_mainwindow::run_single_motor_order_once()
{
    if (ui->checkBox_circle->isChecked())
        return;
    play_single_motor_sequence();
}

void Velk_ui_mainwindow::run_single_motor_order_cycles()
{
    if (!ui->checkBox_circle->isChecked())
        return;
    for (;;) {
        if (!begin_cycle(this) || motion_run_stopped())
            return;
        ++action_cycle_count;
        if (!play_single_motor_sequence() || !another_cycle(this) || motion_run_stopped())
            return;
    }
}
