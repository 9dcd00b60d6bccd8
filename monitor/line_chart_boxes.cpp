/*
 * Works out, from the check box states alone, which texts the joint boxes should carry and how the
 * value axis should be set, without touching a widget. quantity_box_click gathers the whole
 * decision for one click, taking the labelling from the labels_for functions and the range from
 * line_axis_preset, and the window then applies the parts in order. Texts are stored as source
 * strings and translated when joint_box_label is called, so a new language shows at the next
 * relabelling.
 */
#include "monitor/line_chart_boxes.h"

#include <QCoreApplication>

#include "app/motor_joint_names.h"

namespace {
// Must equal the context written out in the QT_TRANSLATE_NOOP marks below, otherwise the lookup
// finds nothing and returns the source text.
const char* const context = "Velk_ui_mainwindow";

const char* const joint_box_names[12] = {
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指根弯曲"),   QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指根弯曲"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指根弯曲"),   QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "无名指根弯曲"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "小手指根弯曲"), QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指侧摆"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指侧摆"),     QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指侧摆"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指尖弯曲"),   QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指尖弯曲"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指尖弯曲"),   QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "拇指旋转"),
};

// Thumb to little finger, the same order as the first five joint boxes, whose texts these replace.
const char* const finger_box_names[5] = {
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "大拇指"), QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指"),   QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "无名指"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "小手指"),
};

// The unchecked case asks for Shown rather than Unchanged, because it has to undo the hiding done
// when the box was checked.
JointBoxLabelling force_labels(bool checked)
{
    if (checked)
        return {JointBoxLabels::FingerNames, JointBoxesSixToTwelve::Hidden};
    return {JointBoxLabels::JointNames, JointBoxesSixToTwelve::Shown};
}
}

LineAxisPreset line_axis_preset(LineQuantity quantity)
{
    switch (quantity) {
    case LineQuantity::Temperature:
        return {-20, 100, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "温度/℃")};
    case LineQuantity::Current:
        return {0, 100, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "电流/A")};
    case LineQuantity::GoalPosition:
    case LineQuantity::RealPosition:
        return {0, 4500, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "位置")};
    case LineQuantity::NormalForce:
        return {0, 4500, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "法向力/N")};
    case LineQuantity::TangentialForce:
        return {0, 4500, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "切向力/N")};
    case LineQuantity::TangentialDirection:
        // Leaves the switch for the shared return below. With no default label, compilers can
        // still warn when a new enumerator is not handled.
        break;
    }
    return {0, 4500, QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "切向力方向")};
}

JointBoxLabelling labels_for_motor_values(const LineSelection& boxes)
{
    // Either box is enough: unchecking current while temperature stays checked keeps the motor
    // numbers.
    const bool motor_values = boxes.quantity(LineQuantity::Current) || boxes.quantity(LineQuantity::Temperature);
    return {motor_values ? JointBoxLabels::MotorNumbers : JointBoxLabels::JointNames,
            JointBoxesSixToTwelve::Unchanged};
}

JointBoxLabelling labels_for_force_values(const LineSelection& boxes)
{
    return force_labels(boxes.quantity(LineQuantity::NormalForce) || boxes.quantity(LineQuantity::TangentialForce));
}

JointBoxLabelling labels_for_force_direction(const LineSelection& boxes)
{
    return force_labels(boxes.quantity(LineQuantity::TangentialDirection));
}

QuantityBoxClick quantity_box_click(LineQuantity clicked, const LineSelection& boxes)
{
    // Starts from no relabelling, with the preset applied if the clicked box is now checked; the
    // switch then adds what its group needs.
    QuantityBoxClick click{false, {JointBoxLabels::JointNames, JointBoxesSixToTwelve::Unchanged},
                           boxes.quantity(clicked), line_axis_preset(clicked), false};
    switch (clicked) {
    case LineQuantity::Current:
    case LineQuantity::Temperature:
        click.relabels_first = true;
        click.labelling = labels_for_motor_values(boxes);
        break;
    case LineQuantity::NormalForce:
    case LineQuantity::TangentialForce:
        click.relabels_first = true;
        click.labelling = labels_for_force_values(boxes);
        break;
    case LineQuantity::TangentialDirection:
        click.relabels_first = true;
        click.labelling = labels_for_force_direction(boxes);
        break;
    case LineQuantity::GoalPosition:
    case LineQuantity::RealPosition:
        // Unchecking a position box therefore changes neither axis nor labels.
        click.joint_names_after_preset = click.applies_preset;
        break;
    }
    return click;
}

QString joint_box_label(JointBoxLabels labels, int box)
{
    // The bound protects the table lookups below, which index with the box number directly.
    if (box < 0 || box >= 12)
        return QString();
    switch (labels) {
    case JointBoxLabels::MotorNumbers:
        return QCoreApplication::translate(context, motor_column_names[box]);
    case JointBoxLabels::FingerNames:
        return box < 5 ? QCoreApplication::translate(context, finger_box_names[box]) : QString();
    case JointBoxLabels::JointNames:
        break;
    }
    return QCoreApplication::translate(context, joint_box_names[box]);
}
