// The translated names of the twelve goals, in goal order, as translation
// sources (context Velk_ui_mainwindow): the motor numbers and the joint names
// that head the action table's columns, also used by the line chart's motor
// labels and the waypoint files' joint layout.
#ifndef MOTOR_JOINT_NAMES_H
#define MOTOR_JOINT_NAMES_H

#include <QtGlobal>

// Column labels of the action table in single-motor mode, motor order.
inline constexpr const char* motor_column_names[12] = {
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "1号电机"),  QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "2号电机"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "3号电机"),  QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "4号电机"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "5号电机"),  QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "6号电机"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "7号电机"),  QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "8号电机"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "9号电机"),  QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "10号电机"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "11号电机"), QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "12号电机"),
};

// Column labels of the action table in joint mode, joint order. (The line
// chart's joint boxes write the little finger apart: "小手指根弯曲".)
inline constexpr const char* joint_column_names[12] = {
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指根弯曲"),   QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指根弯曲"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指根弯曲"),   QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "无名指根弯曲"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "小拇指根弯曲"), QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指侧摆"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指侧摆"),     QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指侧摆"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指尖弯曲"),   QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指尖弯曲"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指尖弯曲"),   QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指旋转"),
};

#endif
