// The twelve sliders of the drag-control tab and their labels.
//
// A slider's number N is the number at the end of its object name. In joint
// mode slider N shows one joint; in single-motor mode it shows motor N, whose
// goal travels in slot N - 1 of the all-joint goal frame.
#ifndef JOINT_SLIDER_TABLE_H
#define JOINT_SLIDER_TABLE_H

#include <QLabel>
#include <QSlider>
#include <QString>
#include <QtGlobal>

#include <array>

#include "link/joint_coupling.h"
#include "ui_velk_ui_mainwindow.h"

constexpr int slider_count = 12;

struct JointSlider {
    QSlider* slider;
    QLabel* label;
};

// The joint each slider shows in joint mode, by slider number N - 1.
constexpr int joint_of_slider[slider_count] = {
    joint_thumb_root,  joint_thumb_rotation, joint_thumb_tip,    joint_index_root,
    joint_index_tip,   joint_middle_root,    joint_middle_tip,   joint_ring_root,
    joint_little_root, joint_thumb_swing,    joint_index_swing,  joint_middle_swing,
};

// The slider number (1..12) that shows joint J in joint mode.
constexpr int slider_of_joint[joint_count] = {1, 4, 6, 8, 9, 10, 11, 12, 3, 5, 7, 2};

// Slider N and its label, by N - 1.
inline std::array<JointSlider, slider_count> joint_sliders(Ui::Velk_ui_mainwindow* ui)
{
    return {{
        {ui->verticalSlider_thumb_root_motor_1, ui->label_thumb_root_slider},
        {ui->verticalSlider_thumb_rotation_motor_2, ui->label_thumb_rotation_slider},
        {ui->verticalSlider_thumb_tip_motor_3, ui->label_thumb_tip_slider},
        {ui->verticalSlider_index_root_motor_4, ui->label_index_root_slider},
        {ui->verticalSlider_index_tip_motor_5, ui->label_index_tip_slider},
        {ui->verticalSlider_middle_root_motor_6, ui->label_middle_root_slider},
        {ui->verticalSlider_middle_tip_motor_7, ui->label_middle_tip_slider},
        {ui->verticalSlider_ring_root_motor_8, ui->label_ring_root_slider},
        {ui->verticalSlider_little_root_motor_9, ui->label_little_root_slider},
        {ui->horizontalSlider_thumb_swing_motor_10, ui->label_thumb_swing_slider},
        {ui->horizontalSlider_index_swing_motor_11, ui->label_index_swing_slider},
        {ui->horizontalSlider_middle_swing_motor_12, ui->label_middle_swing_slider},
    }};
}

// Label text of motor N in single-motor mode, by N - 1.
constexpr const char* motor_label_text[slider_count] = {
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "1号电机位置：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "2号电机位置：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "3号电机位置：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "4号电机位置：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "5号电机位置：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "6号电机位置：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "7号电机位置：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "8号电机位置：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "9号电机位置：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "10号电机位置：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "11号电机位置：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "12号电机位置：%1"),
};

// Joint label texts of the goal display, in joint order.
constexpr const char* joint_label_text[joint_count] = {
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指根弯曲：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指根弯曲：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指根弯曲：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "无名指根弯曲：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "小指根弯曲：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指侧摆：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指侧摆：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指侧摆：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指尖弯曲：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指尖弯曲：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指尖弯曲：%1"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指旋转：%1"),
};

// The little root's label as its own slider's release writes it; the goal
// display writes joint_label_text[joint_little_root]. Both read the same in
// English.
constexpr const char* little_root_release_text = QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "小手指根弯曲：%1");

#endif
