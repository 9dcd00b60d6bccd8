// The line chart's quantity boxes: the value-axis preset each one applies
// when it is checked, and which labels the twelve joint boxes show for the
// boxes' states.
#ifndef LINE_CHART_BOXES_H
#define LINE_CHART_BOXES_H

#include <QString>

#include "monitor/line_chart_plan.h"

struct LineAxisPreset {
    double min;
    double max;
    const char* title; // translation source, context Velk_ui_mainwindow
};

// Goal and actual position share the position preset.
LineAxisPreset line_axis_preset(LineQuantity quantity);

enum class JointBoxLabels { JointNames, MotorNumbers, FingerNames };
enum class JointBoxesSixToTwelve { Unchanged, Hidden, Shown };

struct JointBoxLabelling {
    JointBoxLabels labels;
    JointBoxesSixToTwelve six_to_twelve;
};

// Current or temperature checked: motor numbers; else joint names.
JointBoxLabelling labels_for_motor_values(const LineSelection& boxes);
// Normal or tangential force checked: finger names on 1..5, 6..12 hidden;
// else 6..12 shown with the joint names.
JointBoxLabelling labels_for_force_values(const LineSelection& boxes);
// The same, decided by the direction box alone.
JointBoxLabelling labels_for_force_direction(const LineSelection& boxes);

// What a click on a quantity box does, given every box's state after it.
struct QuantityBoxClick {
    bool relabels_first;          // `labelling` is applied before anything else
    JointBoxLabelling labelling;
    bool applies_preset;          // only when the clicked box is checked now
    LineAxisPreset preset;
    bool joint_names_after_preset; // the position boxes
};
QuantityBoxClick quantity_box_click(LineQuantity clicked, const LineSelection& boxes);

// The label of joint box `box` (0..11) in a set, translated; the finger set
// has labels for boxes 0..4 only (empty beyond).
QString joint_box_label(JointBoxLabels labels, int box);

#endif
