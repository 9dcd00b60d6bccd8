// The twelve joint sliders and single-motor mode.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::on_verticalSlider_thumb_root_motor_1_sliderReleased()
{
}

void Velk_ui_mainwindow::on_verticalSlider_thumb_rotation_motor_2_sliderReleased()
{
}

void Velk_ui_mainwindow::on_verticalSlider_thumb_tip_motor_3_sliderReleased()
{
}

void Velk_ui_mainwindow::on_verticalSlider_index_root_motor_4_sliderReleased()
{
}

void Velk_ui_mainwindow::on_verticalSlider_index_tip_motor_5_sliderReleased()
{
}

void Velk_ui_mainwindow::on_verticalSlider_middle_root_motor_6_sliderReleased()
{
}

void Velk_ui_mainwindow::on_verticalSlider_middle_tip_motor_7_sliderReleased()
{
}

void Velk_ui_mainwindow::on_verticalSlider_ring_root_motor_8_sliderReleased()
{
}

void Velk_ui_mainwindow::on_verticalSlider_little_root_motor_9_sliderReleased()
{
}

void Velk_ui_mainwindow::on_horizontalSlider_thumb_swing_motor_10_sliderReleased()
{
}

void Velk_ui_mainwindow::on_horizontalSlider_index_swing_motor_11_sliderReleased()
{
}

void Velk_ui_mainwindow::on_horizontalSlider_middle_swing_motor_12_sliderReleased()
{
}

void Velk_ui_mainwindow::on_checkBox_single_motor_model_clicked()
{
}

void Velk_ui_mainwindow::send_both_motor_data(QVector<int> /*position2*/)
{
}

void Velk_ui_mainwindow::get_goal_degree()
{
}

void Velk_ui_mainwindow::send_motor_position(int /*motor*/, int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_position(int /*motor*/, int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_1_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_2_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_3_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_4_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_5_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_6_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_7_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_8_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_9_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_10_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_11_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::send_motor_12_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_1_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_2_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_3_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_4_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_5_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_6_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_7_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_8_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_9_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_10_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_11_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::wait_motor_12_position(int /*goal*/)
{
}

void Velk_ui_mainwindow::enable_motor_sliders()
{
    for (QSlider* slider : ui->frame_4->findChildren<QSlider*>())
        slider->setEnabled(true);
}

void Velk_ui_mainwindow::disable_motor_sliders()
{
    for (QSlider* slider : ui->frame_4->findChildren<QSlider*>())
        slider->setEnabled(false);
}
