// The all-joint goal frame from the joint sliders.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::send_position(QVector<int> /*position*/)
{
}

QVector<int> Velk_ui_mainwindow::get_slider_positions()
{
    return {ui->verticalSlider_thumb_root_motor_1->value(),     ui->verticalSlider_index_root_motor_4->value(),
            ui->verticalSlider_middle_root_motor_6->value(),    ui->verticalSlider_ring_root_motor_8->value(),
            ui->verticalSlider_little_root_motor_9->value(),    ui->horizontalSlider_thumb_swing_motor_10->value(),
            ui->horizontalSlider_index_swing_motor_11->value(), ui->horizontalSlider_middle_swing_motor_12->value(),
            ui->verticalSlider_thumb_tip_motor_3->value(),      ui->verticalSlider_index_tip_motor_5->value(),
            ui->verticalSlider_middle_tip_motor_7->value(),     ui->verticalSlider_thumb_rotation_motor_2->value()};
}
