// The line chart of goals, positions, currents, temperatures and fingertips.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QCheckBox>
#include <QTimer>

#include "app/message_boxes.h"
#include "monitor/chart_view.h"
#include "monitor/line_chart_boxes.h"
#include "monitor/line_chart_plan.h"
#include "monitor/status_vectors.h"

namespace {
// The position in this list is the joint box index used throughout: entry i becomes
// LineSelection::joint_boxes[i] and takes the text joint_box_label(labels, i). Entries 5 to 11 are
// the boxes that disappear while finger names show. Swapping two entries would plot one joint
// under another's check box.
QList<QCheckBox*> joint_boxes(Ui::Velk_ui_mainwindow* ui)
{
    return {ui->checkBox_thumb_roll_motor_1,      ui->checkBox_index_roll_motor_2,
            ui->checkBox_middle_roll_motor_3,     ui->checkBox_ring_roll_motor_4,
            ui->checkBox_little_roll_motor_5,     ui->checkBox_thumb_swing_motor_6,
            ui->checkBox_index_swing_motor_7,     ui->checkBox_middle_swing_motor_8,
            ui->checkBox_thumb_tip_roll_motor_9,  ui->checkBox_index_tip_roll_motor_10,
            ui->checkBox_middle_tip_roll_motor_11, ui->checkBox_thumb_rotation_motor_12};
}

// The quantity boxes in LineQuantity order.
QList<QCheckBox*> quantity_boxes(Ui::Velk_ui_mainwindow* ui)
{
    // line_selection stores entry i at quantity_boxes[i], which is later read back by enumerator
    // value. Temperature, for instance, is 3 and must stay the fourth entry here.
    return {ui->checkBox_goal_position,
            ui->checkBox_real_position,
            ui->checkBox_electric_current,
            ui->checkBox_temperature,
            ui->checkBox_forcesensor_normal_force_value,
            ui->checkBox_forcesensor_tangential_force_value,
            ui->checkBox_forcesensor_tangential_force_direction_value};
}

// What is checked now. A hidden joint box that is still checked counts.
LineSelection line_selection(Ui::Velk_ui_mainwindow* ui)
{
    LineSelection selection;
    const QList<QCheckBox*> joints = joint_boxes(ui);
    for (int i = 0; i < 12; ++i)
        selection.joint_boxes[i] = joints[i]->isChecked();
    const QList<QCheckBox*> quantities = quantity_boxes(ui);
    for (int i = 0; i < line_quantity_count; ++i)
        selection.quantity_boxes[i] = quantities[i]->isChecked();
    return selection;
}

// Rewrites the box texts and, unless the labelling says Unchanged, the visibility of boxes 6 to
// 12. Showing comes before the texts and hiding after them.
void apply_joint_box_labelling(Ui::Velk_ui_mainwindow* ui, const JointBoxLabelling& labelling)
{
    const QList<QCheckBox*> boxes = joint_boxes(ui);
    if (labelling.six_to_twelve == JointBoxesSixToTwelve::Shown) {
        for (int i = 5; i < 12; ++i)
            boxes[i]->show();
    }
    // Finger names exist for the first five boxes, so the other seven keep their old text while
    // hidden. The next joint or motor labelling rewrites all twelve.
    const int labelled = labelling.labels == JointBoxLabels::FingerNames ? 5 : 12;
    for (int i = 0; i < labelled; ++i)
        boxes[i]->setText(joint_box_label(labelling.labels, i));
    if (labelling.six_to_twelve == JointBoxesSixToTwelve::Hidden) {
        for (int i = 5; i < 12; ++i)
            boxes[i]->hide();
    }
}

// Removes the oldest point of each series that holds more than the limit.
void trim(const QList<QLineSeries*>& series)
{
    for (QLineSeries* s : series) {
        // The surplus is 0 or 1 whatever the excess: a series of 16 points drops to 15, while one
        // of 20 would need five calls to get there.
        const int surplus = points_to_trim(s->count());
        if (surplus > 0)
            s->removePoints(0, surplus);
    }
}

// Taking the array by reference keeps its length in the type, so a family that does not have
// twelve series fails to compile.
QList<QLineSeries*> family(QLineSeries* const (&members)[12])
{
    QList<QLineSeries*> out;
    for (QLineSeries* s : members)
        out << s;
    return out;
}
}

// ---- quantity boxes ----

void Velk_ui_mainwindow::apply_quantity_box_click(int quantity)
{
    // Qt emits clicked() after the box has toggled, so the selection read here already holds the
    // new state.
    const QuantityBoxClick click = quantity_box_click(static_cast<LineQuantity>(quantity), line_selection(ui));
    // Relabelling happens on unchecking too; that is how the joint names come back once the last
    // current or temperature box is cleared.
    if (click.relabels_first)
        apply_joint_box_labelling(ui, click.labelling);
    // Unchecking a box leaves the axis range and title of the last preset standing.
    if (!click.applies_preset)
        return;
    set_line_axis_preset(quantity);
    // A checked position box puts joint names over whatever labels stood before, but boxes 6 to 12
    // stay hidden if a force box had hidden them.
    if (click.joint_names_after_preset)
        apply_joint_box_labelling(ui, {JointBoxLabels::JointNames, JointBoxesSixToTwelve::Unchanged});
}

// The name follows Qt's on_object_signal pattern, by which a form's setupUi connects slots.
// Renaming this or a sibling slot would break the link at run time, not at compile time.
void Velk_ui_mainwindow::on_checkBox_electric_current_clicked()
{
    apply_quantity_box_click(int(LineQuantity::Current));
}

void Velk_ui_mainwindow::on_checkBox_temperature_clicked()
{
    apply_quantity_box_click(int(LineQuantity::Temperature));
}

void Velk_ui_mainwindow::on_checkBox_real_position_clicked()
{
    apply_quantity_box_click(int(LineQuantity::RealPosition));
}

void Velk_ui_mainwindow::on_checkBox_goal_position_clicked()
{
    apply_quantity_box_click(int(LineQuantity::GoalPosition));
}

void Velk_ui_mainwindow::on_checkBox_forcesensor_normal_force_value_clicked()
{
    apply_quantity_box_click(int(LineQuantity::NormalForce));
}

void Velk_ui_mainwindow::on_checkBox_forcesensor_tangential_force_value_clicked()
{
    apply_quantity_box_click(int(LineQuantity::TangentialForce));
}

void Velk_ui_mainwindow::on_checkBox_forcesensor_tangential_force_direction_value_clicked()
{
    apply_quantity_box_click(int(LineQuantity::TangentialDirection));
}

// Derives the labels afresh from the boxes' current state, with no click involved and no change to
// the axis or to which boxes are visible.
void Velk_ui_mainwindow::set_series_labels_for_motor_values()
{
    apply_joint_box_labelling(ui, labels_for_motor_values(line_selection(ui)));
}

// Unlike the motor variant this also sets visibility: with neither force box checked, boxes 6 to
// 12 are shown and all twelve get joint names.
void Velk_ui_mainwindow::set_series_labels_for_force_values()
{
    apply_joint_box_labelling(ui, labels_for_force_values(line_selection(ui)));
}

void Velk_ui_mainwindow::set_series_labels_for_force_direction()
{
    apply_joint_box_labelling(ui, labels_for_force_direction(line_selection(ui)));
}

void Velk_ui_mainwindow::set_line_axis_preset(int quantity)
{
    // The number must be a LineQuantity value, as the cast does not check it; one outside the
    // enumerators would end up with the direction preset.
    const LineAxisPreset preset = line_axis_preset(static_cast<LineQuantity>(quantity));
    line_axis_y->setMin(preset.min);
    line_axis_y->setMax(preset.max);
    // tr() looks the title up in this class's context, the same one the preset strings are marked
    // with for translation.
    line_axis_y->setTitleText(tr(preset.title));
}

void Velk_ui_mainwindow::set_line_axis_temperature() { set_line_axis_preset(int(LineQuantity::Temperature)); }
void Velk_ui_mainwindow::set_line_axis_current() { set_line_axis_preset(int(LineQuantity::Current)); }
// Serves the goal position as well, since both quantities have the same preset.
void Velk_ui_mainwindow::set_line_axis_position() { set_line_axis_preset(int(LineQuantity::RealPosition)); }
void Velk_ui_mainwindow::set_line_axis_normal_force() { set_line_axis_preset(int(LineQuantity::NormalForce)); }
void Velk_ui_mainwindow::set_line_axis_tangential_force()
{
    set_line_axis_preset(int(LineQuantity::TangentialForce));
}
void Velk_ui_mainwindow::set_line_axis_tangential_direction()
{
    set_line_axis_preset(int(LineQuantity::TangentialDirection));
}

// ---- start, stop, clear ----

void Velk_ui_mainwindow::on_pushButton_start_line_clicked()
{
    emit stopFingerSignal();
    send_read_data_order_22_on();
    send_read_data_order_21_on();
    resume_recording_feed();
    if (ui->checkBox_single_motor_model->isChecked()) {
        MessageBoxes::information(nullptr, tr("info"), tr("暂不支持单电机模式启动,请关闭单电机模式"),
                                  QMessageBox::Yes, QMessageBox::NoButton);
        return;
    }
    emit startFingerSignal(get_slider_positions(), all_motor_control_id, canfd_mode);
    if (timer_worker_start->isActive())
        return;
    timer_worker_start->start();
    ui->pushButton_start_line->setEnabled(false);
    if (!timer_line->isActive())
        timer_line->start(50);
}

void Velk_ui_mainwindow::on_pushButton_stop_line_clicked()
{
    send_read_data_order_22_off();
    send_read_data_order_21_off();
    emit stopFingerSignal();
    set_enabled_past_update(ui->pushButton_start_line, true);
    if (timer_line->isActive())
        timer_line->stop();
}

void Velk_ui_mainwindow::on_pushButton_clear_line_clicked()
{
    clear_line_series();
    // The tick count is not reset here, so this range lasts until the next refresh. With the tick
    // at 300, that refresh makes it 301 and sets the axis to 291..302.
    line_axis_x->setRange(0, 260);
}

void Velk_ui_mainwindow::clear_line_series()
{
    for (QLineSeries* s : line_series_in_chart_order())
        s->clear();
}

// ---- refresh ----

void Velk_ui_mainwindow::timeout_line()
{
    // Must precede the next call, which passes goal_degree on as the goal values.
    goal_degree = last_joint_position;
    // The fingertips go in from thumb to little, the order in which plan_line_points reads its
    // groups of four: thumb from element 48, ring from 60, little from 64.
    const QVector<int> line_result_vector = line_result_values(
        motor_actual_position, goal_degree, motor_current, motor_temperature,
        {thumb_sensor_data, index_sensor_data, middle_sensor_data, ring_sensor_data, little_sensor_data});
    // The tick is the x value of the points added in this refresh, so it has to advance before the
    // window is computed and the result is sent.
    line_chart_tick += 1.0;
    // Sliding the window and moving its maximum to tick + 1 (which the
    // chart's slot does next) are set in one range change: every series is
    // laid out again on each change of the axis, and nothing is drawn
    // between the two.
    const TimeWindow window = time_window_for_tick(line_chart_tick);
    // At tick 10 the window still stands and just its maximum moves, to 11; at tick 11 it slides
    // to 1..12.
    if (window.slides)
        line_axis_x->setRange(window.slide_min, window.max_after);
    emit send_result_orderpos_realpos_current_sensor_temperature(line_result_vector);
    // update() merely schedules a repaint, so calling it once after the emit is enough.
    line_chart_view->update();
}

void Velk_ui_mainwindow::get_orderpos_realpos_current_sensor_temperature_result(QVector<int> data)
{
    update_line_chart(data);
}

void Velk_ui_mainwindow::update_line_chart(QVector<int> result)
{
    // After a slide the maximum already has this value and nothing changes. Before the first slide
    // this is the step that moves it, for example to 5 at tick 4, with the minimum left alone.
    line_axis_x->setMax(time_window_for_tick(line_chart_tick).max_after);
    if (timer_line->isActive())
        append_line_chart_points(result);
}

void Velk_ui_mainwindow::append_line_chart_points(QVector<int> result)
{
    // The planned series numbers index straight into this list, so its order must match the
    // numbering in line_chart_plan.h.
    const QList<QLineSeries*> series = line_series_in_chart_order();
    for (const PlannedPoint& p : plan_line_points(result, line_selection(ui))) {
        QLineSeries* s = series[p.series];
        // With one point per tick, 15 points reach back 14 ticks while the window shows 10. At
        // tick 20 the series keeps 6 to 20, the axis starts at 10, and the dropped point 5 was
        // already out of view.
        if (s->count() == line_series_point_limit) {
            // A full window: the append and the trim below that would drop
            // its oldest point, done as one change of the series, which the
            // chart lays out once instead of twice. The trim then finds the
            // series at the limit and leaves it.
            QVector<QPointF> window = s->pointsVector();
            window.removeFirst();
            window.append(QPointF(line_chart_tick, p.y));
            s->replace(window);
        } else {
            s->append(line_chart_tick, p.y);
        }
    }
    // The nine calls cover separate series, 48 for the motors and 20 for the fingertips, so their
    // order does not matter. Series that got no point this time are at or below the limit and pass
    // through unchanged.
    trim_motor_series_1();
    trim_motor_series_2();
    trim_motor_series_4();
    trim_motor_series_3();
    trim_sensor_series_1();
    trim_sensor_series_2();
    trim_sensor_series_3();
    trim_sensor_series_4();
    trim_sensor_series_5();
}

void Velk_ui_mainwindow::trim_motor_series_1() { trim(family(line_series_target)); }
void Velk_ui_mainwindow::trim_motor_series_2() { trim(family(line_series_real)); }
// Temperature is family 3 and current family 4, following the chart order, where temperature
// starts at 44 and current at 56.
void Velk_ui_mainwindow::trim_motor_series_3() { trim(family(line_series_temperature)); }
void Velk_ui_mainwindow::trim_motor_series_4() { trim(family(line_series_current)); }
// The sensor groups are numbered in chart order, from little finger (1) to thumb (5), the reverse
// of the thumb-first order in the data. plan_line_points gives the proximity series no points, so
// here they are simply carried along.
void Velk_ui_mainwindow::trim_sensor_series_1()
{
    trim({line_series_little_normal, line_series_little_tangential, line_series_little_direction,
          line_series_little_proximity});
}
void Velk_ui_mainwindow::trim_sensor_series_2()
{
    trim({line_series_ring_normal, line_series_ring_tangential, line_series_ring_direction,
          line_series_ring_proximity});
}
void Velk_ui_mainwindow::trim_sensor_series_3()
{
    trim({line_series_middle_normal, line_series_middle_tangential, line_series_middle_direction,
          line_series_middle_proximity});
}
void Velk_ui_mainwindow::trim_sensor_series_4()
{
    trim({line_series_index_normal, line_series_index_tangential, line_series_index_direction,
          line_series_index_proximity});
}
void Velk_ui_mainwindow::trim_sensor_series_5()
{
    trim({line_series_thumb_normal, line_series_thumb_tangential, line_series_thumb_direction,
          line_series_thumb_proximity});
}
