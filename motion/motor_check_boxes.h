// The twelve motor check boxes of single-motor playback, motor N at N - 1.
#ifndef MOTOR_CHECK_BOXES_H
#define MOTOR_CHECK_BOXES_H

#include <QCheckBox>

#include <array>

#include "ui_velk_ui_mainwindow.h"

inline std::array<QCheckBox*, 12> motor_check_boxes(Ui::Velk_ui_mainwindow* ui)
{
    return {{ui->checkBox_motor_1, ui->checkBox_motor_2, ui->checkBox_motor_3, ui->checkBox_motor_4,
             ui->checkBox_motor_5, ui->checkBox_motor_6, ui->checkBox_motor_7, ui->checkBox_motor_8,
             ui->checkBox_motor_9, ui->checkBox_motor_10, ui->checkBox_motor_11, ui->checkBox_motor_12}};
}

#endif
