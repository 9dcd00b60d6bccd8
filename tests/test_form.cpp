// The form as compiled from the .ui: builds Ui_Velk_ui_mainwindow on a bare
// QMainWindow and checks the widget tree against the form's design tables. Uses only the form
// header, so it builds before the main-window class exists.
#include "ui_velk_ui_mainwindow.h"

#include <QtTest/QtTest>
#include <QtWidgets>
#include <QtCharts/QChartView>

#include <functional>
#include <map>
#include <vector>

namespace {

// One row per created item of setupUi, in creation order: the 300 named objects and the
// 74 spacers. parent = nearest named ancestor (the QObject parent; for the tab pages the
// tab widget, whose internal stack holds them); layout = the layout that holds the item
// ("" if none). A spacer row gives "W x H hpolicy/vpolicy" in place of the parent.
struct Row {
    // Empty for a spacer. The tests tell the two kinds of row apart by looking at the first
    // character, so this must point to a string and not be null.
    const char *name;
    // Compared with the name in the object's meta object, so it must be the exact class, namespace
    // included as in QtCharts::QChartView, and not a base class. For a spacer it is only a label,
    // since a QSpacerItem is not a QObject and has no meta object.
    const char *cls;
    // For a widget inside nested layouts this is the widget that owns it: pushButton_connect sits
    // in verticalLayout_36 but has frame_4 here. A nested layout has its enclosing layout as
    // QObject parent, so horizontalLayout_20 gives verticalLayout_15 both here and in the next
    // field.
    const char *parent;
    // layoutItems() gathers the rows that share a value here to get the expected content of that
    // layout.
    const char *layout;
    // Null for a spacer. The pointer is a copy taken when the table is built and owns nothing, so
    // it is valid only as long as the main window lives.
    QObject *member;  // the form's pointer member of that name
};

// Call this only after setupUi(), because each named row copies the pointer the form holds at that
// moment. Row order carries meaning: creationOrder() reads it as the order of siblings under one
// parent, and layoutItems() as the order of items in one layout. Moving a row past a sibling
// therefore changes what is expected, and a new object in the form needs a row here as well as new
// totals in tableCounts().
std::vector<Row> formTable(const Ui_Velk_ui_mainwindow &ui)
{
// #n turns the member's name into the row's name while ui.n reads the member itself, so the two
// cannot drift apart. If an object is renamed in the form, its row stops compiling until it is
// renamed too.
#define O(n, c, p, l) Row{#n, c, p, l, ui.n}
// Puts the size and policy text into the parent field, where layoutItems() reads it back, and
// leaves the name empty as the mark of a spacer.
#define SP(d, l) Row{"", "QSpacerItem", d, l, nullptr}
    // The rows go depth first: a layout is followed by its content and then by its next sibling.
    // Under verticalLayout_15 this gives horizontalLayout_20, then that layout's spacer, slider
    // and spacer, and then label_thumb_root_slider, which belongs to verticalLayout_15 again.
    return {
        O(actionchinese, "QAction", "Velk_ui_mainwindow", ""),
        O(actionEnglish, "QAction", "Velk_ui_mainwindow", ""),
        O(centralwidget, "QWidget", "Velk_ui_mainwindow", ""),
        O(verticalLayout, "QVBoxLayout", "centralwidget", ""),
        O(tabWidget, "QTabWidget", "centralwidget", "verticalLayout"),
        O(tab_1, "QWidget", "tabWidget", ""),
        O(gridLayout, "QGridLayout", "tab_1", ""),
        O(frame_4, "QFrame", "tab_1", "gridLayout"),
        O(verticalLayout_39, "QVBoxLayout", "frame_4", ""),
        O(horizontalLayout_44, "QHBoxLayout", "verticalLayout_39", "verticalLayout_39"),
        O(verticalLayout_29, "QVBoxLayout", "horizontalLayout_44", "horizontalLayout_44"),
        O(horizontalLayout_38, "QHBoxLayout", "verticalLayout_29", "verticalLayout_29"),
        O(verticalLayout_15, "QVBoxLayout", "horizontalLayout_38", "horizontalLayout_38"),
        O(horizontalLayout_20, "QHBoxLayout", "verticalLayout_15", "verticalLayout_15"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_20"),
        O(verticalSlider_thumb_root_motor_1, "QSlider", "frame_4", "horizontalLayout_20"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_20"),
        O(label_thumb_root_slider, "QLabel", "frame_4", "verticalLayout_15"),
        O(verticalLayout_25, "QVBoxLayout", "horizontalLayout_38", "horizontalLayout_38"),
        O(horizontalLayout_34, "QHBoxLayout", "verticalLayout_25", "verticalLayout_25"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_34"),
        O(verticalSlider_thumb_rotation_motor_2, "QSlider", "frame_4", "horizontalLayout_34"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_34"),
        O(label_thumb_rotation_slider, "QLabel", "frame_4", "verticalLayout_25"),
        O(verticalLayout_22, "QVBoxLayout", "horizontalLayout_38", "horizontalLayout_38"),
        O(horizontalLayout_31, "QHBoxLayout", "verticalLayout_22", "verticalLayout_22"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_31"),
        O(verticalSlider_thumb_tip_motor_3, "QSlider", "frame_4", "horizontalLayout_31"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_31"),
        O(label_thumb_tip_slider, "QLabel", "frame_4", "verticalLayout_22"),
        O(horizontalLayout_35, "QHBoxLayout", "verticalLayout_29", "verticalLayout_29"),
        O(label_thumb_swing_slider, "QLabel", "frame_4", "horizontalLayout_35"),
        O(verticalLayout_26, "QVBoxLayout", "horizontalLayout_35", "horizontalLayout_35"),
        SP("20x5 Minimum/Fixed", "verticalLayout_26"),
        O(horizontalSlider_thumb_swing_motor_10, "QSlider", "frame_4", "verticalLayout_26"),
        SP("20x5 Minimum/Fixed", "verticalLayout_26"),
        O(verticalLayout_30, "QVBoxLayout", "horizontalLayout_44", "horizontalLayout_44"),
        O(horizontalLayout_39, "QHBoxLayout", "verticalLayout_30", "verticalLayout_30"),
        O(verticalLayout_18, "QVBoxLayout", "horizontalLayout_39", "horizontalLayout_39"),
        O(horizontalLayout_27, "QHBoxLayout", "verticalLayout_18", "verticalLayout_18"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_27"),
        O(verticalSlider_index_root_motor_4, "QSlider", "frame_4", "horizontalLayout_27"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_27"),
        O(label_index_root_slider, "QLabel", "frame_4", "verticalLayout_18"),
        O(verticalLayout_23, "QVBoxLayout", "horizontalLayout_39", "horizontalLayout_39"),
        O(horizontalLayout_32, "QHBoxLayout", "verticalLayout_23", "verticalLayout_23"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_32"),
        O(verticalSlider_index_tip_motor_5, "QSlider", "frame_4", "horizontalLayout_32"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_32"),
        O(label_index_tip_slider, "QLabel", "frame_4", "verticalLayout_23"),
        O(horizontalLayout_36, "QHBoxLayout", "verticalLayout_30", "verticalLayout_30"),
        O(label_index_swing_slider, "QLabel", "frame_4", "horizontalLayout_36"),
        O(verticalLayout_27, "QVBoxLayout", "horizontalLayout_36", "horizontalLayout_36"),
        SP("20x5 Minimum/Fixed", "verticalLayout_27"),
        O(horizontalSlider_index_swing_motor_11, "QSlider", "frame_4", "verticalLayout_27"),
        SP("20x5 Minimum/Fixed", "verticalLayout_27"),
        O(verticalLayout_31, "QVBoxLayout", "horizontalLayout_44", "horizontalLayout_44"),
        O(horizontalLayout_40, "QHBoxLayout", "verticalLayout_31", "verticalLayout_31"),
        O(verticalLayout_19, "QVBoxLayout", "horizontalLayout_40", "horizontalLayout_40"),
        O(horizontalLayout_28, "QHBoxLayout", "verticalLayout_19", "verticalLayout_19"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_28"),
        O(verticalSlider_middle_root_motor_6, "QSlider", "frame_4", "horizontalLayout_28"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_28"),
        O(label_middle_root_slider, "QLabel", "frame_4", "verticalLayout_19"),
        O(verticalLayout_24, "QVBoxLayout", "horizontalLayout_40", "horizontalLayout_40"),
        O(horizontalLayout_33, "QHBoxLayout", "verticalLayout_24", "verticalLayout_24"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_33"),
        O(verticalSlider_middle_tip_motor_7, "QSlider", "frame_4", "horizontalLayout_33"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_33"),
        O(label_middle_tip_slider, "QLabel", "frame_4", "verticalLayout_24"),
        O(horizontalLayout_37, "QHBoxLayout", "verticalLayout_31", "verticalLayout_31"),
        O(label_middle_swing_slider, "QLabel", "frame_4", "horizontalLayout_37"),
        O(verticalLayout_28, "QVBoxLayout", "horizontalLayout_37", "horizontalLayout_37"),
        SP("20x5 Minimum/Fixed", "verticalLayout_28"),
        O(horizontalSlider_middle_swing_motor_12, "QSlider", "frame_4", "verticalLayout_28"),
        SP("20x5 Minimum/Fixed", "verticalLayout_28"),
        O(horizontalLayout_43, "QHBoxLayout", "horizontalLayout_44", "horizontalLayout_44"),
        O(verticalLayout_20, "QVBoxLayout", "horizontalLayout_43", "horizontalLayout_43"),
        O(horizontalLayout_29, "QHBoxLayout", "verticalLayout_20", "verticalLayout_20"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_29"),
        O(verticalSlider_ring_root_motor_8, "QSlider", "frame_4", "horizontalLayout_29"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_29"),
        O(label_ring_root_slider, "QLabel", "frame_4", "verticalLayout_20"),
        O(verticalLayout_21, "QVBoxLayout", "horizontalLayout_43", "horizontalLayout_43"),
        O(horizontalLayout_30, "QHBoxLayout", "verticalLayout_21", "verticalLayout_21"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_30"),
        O(verticalSlider_little_root_motor_9, "QSlider", "frame_4", "horizontalLayout_30"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_30"),
        O(label_little_root_slider, "QLabel", "frame_4", "verticalLayout_21"),
        O(horizontalLayout_21, "QHBoxLayout", "verticalLayout_39", "verticalLayout_39"),
        O(verticalLayout_37, "QVBoxLayout", "horizontalLayout_21", "horizontalLayout_21"),
        O(label_company_information, "QLabel", "frame_4", "verticalLayout_37"),
        O(label_device_information, "QLabel", "frame_4", "verticalLayout_37"),
        O(verticalLayout_38, "QVBoxLayout", "horizontalLayout_21", "horizontalLayout_21"),
        O(checkBox_canfd, "QCheckBox", "frame_4", "verticalLayout_38"),
        O(checkBox_canfdbrs, "QCheckBox", "frame_4", "verticalLayout_38"),
        O(verticalLayout_16, "QVBoxLayout", "horizontalLayout_21", "horizontalLayout_21"),
        O(pushButton_recorver_initpos, "QPushButton", "frame_4", "verticalLayout_16"),
        O(pushButton_error_reset, "QPushButton", "frame_4", "verticalLayout_16"),
        O(verticalLayout_32, "QVBoxLayout", "horizontalLayout_21", "horizontalLayout_21"),
        O(pushButton_sensor_calibration, "QPushButton", "frame_4", "verticalLayout_32"),
        O(pushButton_scram_stop, "QPushButton", "frame_4", "verticalLayout_32"),
        O(verticalLayout_35, "QVBoxLayout", "horizontalLayout_21", "horizontalLayout_21"),
        O(pushButton_disconnect, "QPushButton", "frame_4", "verticalLayout_35"),
        O(pushButton_test, "QPushButton", "frame_4", "verticalLayout_35"),
        O(verticalLayout_36, "QVBoxLayout", "horizontalLayout_21", "horizontalLayout_21"),
        SP("5x5 Minimum/Fixed", "verticalLayout_36"),
        O(pushButton_connect, "QPushButton", "frame_4", "verticalLayout_36"),
        O(label_connect_state, "QLabel", "frame_4", "verticalLayout_36"),
        O(verticalLayout_34, "QVBoxLayout", "verticalLayout_39", "verticalLayout_39"),
        O(verticalLayout_33, "QVBoxLayout", "verticalLayout_34", "verticalLayout_34"),
        O(horizontalLayout_48, "QHBoxLayout", "verticalLayout_33", "verticalLayout_33"),
        O(label_motor1, "QLabel", "frame_4", "horizontalLayout_48"),
        O(label_motor2, "QLabel", "frame_4", "horizontalLayout_48"),
        O(label_motor3, "QLabel", "frame_4", "horizontalLayout_48"),
        O(label_motor4, "QLabel", "frame_4", "horizontalLayout_48"),
        O(label_motor5, "QLabel", "frame_4", "horizontalLayout_48"),
        O(label_motor6, "QLabel", "frame_4", "horizontalLayout_48"),
        O(horizontalLayout_50, "QHBoxLayout", "verticalLayout_33", "verticalLayout_33"),
        O(label_motor7, "QLabel", "frame_4", "horizontalLayout_50"),
        O(label_motor8, "QLabel", "frame_4", "horizontalLayout_50"),
        O(label_motor9, "QLabel", "frame_4", "horizontalLayout_50"),
        O(label_motor10, "QLabel", "frame_4", "horizontalLayout_50"),
        O(label_motor11, "QLabel", "frame_4", "horizontalLayout_50"),
        O(label_motor12, "QLabel", "frame_4", "horizontalLayout_50"),
        O(horizontalLayout, "QHBoxLayout", "verticalLayout_34", "verticalLayout_34"),
        O(checkBox_motor_1, "QCheckBox", "frame_4", "horizontalLayout"),
        O(checkBox_motor_2, "QCheckBox", "frame_4", "horizontalLayout"),
        O(checkBox_motor_3, "QCheckBox", "frame_4", "horizontalLayout"),
        O(checkBox_motor_4, "QCheckBox", "frame_4", "horizontalLayout"),
        O(checkBox_motor_5, "QCheckBox", "frame_4", "horizontalLayout"),
        O(checkBox_motor_6, "QCheckBox", "frame_4", "horizontalLayout"),
        O(checkBox_motor_7, "QCheckBox", "frame_4", "horizontalLayout"),
        O(checkBox_motor_8, "QCheckBox", "frame_4", "horizontalLayout"),
        O(checkBox_motor_9, "QCheckBox", "frame_4", "horizontalLayout"),
        O(checkBox_motor_10, "QCheckBox", "frame_4", "horizontalLayout"),
        O(checkBox_motor_11, "QCheckBox", "frame_4", "horizontalLayout"),
        O(checkBox_motor_12, "QCheckBox", "frame_4", "horizontalLayout"),
        O(tableWidget_action, "QTableWidget", "frame_4", "verticalLayout_39"),
        O(horizontalLayout_25, "QHBoxLayout", "verticalLayout_39", "verticalLayout_39"),
        O(checkBox_start_to_calibrate, "QCheckBox", "frame_4", "horizontalLayout_25"),
        O(pushButton_zero_make_palm_expand, "QPushButton", "frame_4", "horizontalLayout_25"),
        O(pushButton_zero_mark_stone, "QPushButton", "frame_4", "horizontalLayout_25"),
        O(pushButton_read_hand_information, "QPushButton", "frame_4", "horizontalLayout_25"),
        O(checkBox_handpose_circle, "QCheckBox", "frame_4", "horizontalLayout_25"),
        O(label_handpose_circle_num, "QLabel", "frame_4", "horizontalLayout_25"),
        O(comboBox_handpose, "QComboBox", "frame_4", "horizontalLayout_25"),
        O(pushButton_handpose, "QPushButton", "frame_4", "horizontalLayout_25"),
        O(pushButton_handpose_stop, "QPushButton", "frame_4", "horizontalLayout_25"),
        O(verticalLayout_14, "QVBoxLayout", "horizontalLayout_25", "horizontalLayout_25"),
        O(pushButton_save_actionfile, "QPushButton", "frame_4", "verticalLayout_14"),
        O(pushButton_read_actionfile, "QPushButton", "frame_4", "verticalLayout_14"),
        O(verticalLayout_17, "QVBoxLayout", "horizontalLayout_25", "horizontalLayout_25"),
        O(horizontalLayout_24, "QHBoxLayout", "verticalLayout_17", "verticalLayout_17"),
        O(label_table_circle_num, "QLabel", "frame_4", "horizontalLayout_24"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_24"),
        O(horizontalLayout_22, "QHBoxLayout", "horizontalLayout_24", "horizontalLayout_24"),
        O(checkBox_circle, "QCheckBox", "frame_4", "horizontalLayout_22"),
        O(checkBox_order_move, "QCheckBox", "frame_4", "horizontalLayout_22"),
        O(checkBox_single_motor_model, "QCheckBox", "frame_4", "horizontalLayout_22"),
        O(horizontalLayout_26, "QHBoxLayout", "verticalLayout_17", "verticalLayout_17"),
        O(label_2, "QLabel", "frame_4", "horizontalLayout_26"),
        O(lineEdit_circle_num, "QLineEdit", "frame_4", "horizontalLayout_26"),
        O(pushButton_run_action, "QPushButton", "frame_4", "horizontalLayout_25"),
        O(tab_2, "QWidget", "tabWidget", ""),
        O(verticalLayout_11, "QVBoxLayout", "tab_2", ""),
        O(frame_3, "QFrame", "tab_2", "verticalLayout_11"),
        O(verticalLayout_13, "QVBoxLayout", "frame_3", ""),
        O(verticalLayout_12, "QVBoxLayout", "verticalLayout_13", "verticalLayout_13"),
        SP("20x40 Minimum/Preferred", "verticalLayout_12"),
        O(horizontalLayout_7, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("700x20 Fixed/Minimum", "horizontalLayout_7"),
        O(label_step, "QLabel", "frame_3", "horizontalLayout_7"),
        SP("350x20 Expanding/Minimum", "horizontalLayout_7"),
        O(label_speed, "QLabel", "frame_3", "horizontalLayout_7"),
        SP("200x20 Expanding/Minimum", "horizontalLayout_7"),
        O(label_force, "QLabel", "frame_3", "horizontalLayout_7"),
        SP("100x20 Expanding/Minimum", "horizontalLayout_7"),
        O(label_control_model, "QLabel", "frame_3", "horizontalLayout_7"),
        SP("400x20 Fixed/Minimum", "horizontalLayout_7"),
        O(horizontalLayout_8, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_8"),
        O(label_thumb_roll, "QLabel", "frame_3", "horizontalLayout_8"),
        O(lineEdit_thumb_root_position, "QLineEdit", "frame_3", "horizontalLayout_8"),
        O(lineEdit_thumb_root_speed, "QLineEdit", "frame_3", "horizontalLayout_8"),
        O(lineEdit_thumb_root_force, "QLineEdit", "frame_3", "horizontalLayout_8"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_8"),
        SP("20x40 Minimum/Preferred", "verticalLayout_12"),
        O(horizontalLayout_9, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_9"),
        O(label_index_roll, "QLabel", "frame_3", "horizontalLayout_9"),
        O(lineEdit_index_root_position, "QLineEdit", "frame_3", "horizontalLayout_9"),
        O(lineEdit_index_root_speed, "QLineEdit", "frame_3", "horizontalLayout_9"),
        O(lineEdit_index_root_force, "QLineEdit", "frame_3", "horizontalLayout_9"),
        O(comboBox_index_root, "QComboBox", "frame_3", "horizontalLayout_9"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_9"),
        SP("20x40 Minimum/Expanding", "verticalLayout_12"),
        O(horizontalLayout_10, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_10"),
        O(label_middle_roll, "QLabel", "frame_3", "horizontalLayout_10"),
        O(lineEdit_middle_root_position, "QLineEdit", "frame_3", "horizontalLayout_10"),
        O(lineEdit_middle_root_speed, "QLineEdit", "frame_3", "horizontalLayout_10"),
        O(lineEdit_middle_root_force, "QLineEdit", "frame_3", "horizontalLayout_10"),
        O(comboBox_middle_root, "QComboBox", "frame_3", "horizontalLayout_10"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_10"),
        SP("20x40 Minimum/Expanding", "verticalLayout_12"),
        O(horizontalLayout_11, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_11"),
        O(label_ring_roll, "QLabel", "frame_3", "horizontalLayout_11"),
        O(lineEdit_ring_root_position, "QLineEdit", "frame_3", "horizontalLayout_11"),
        O(lineEdit_ring_root_speed, "QLineEdit", "frame_3", "horizontalLayout_11"),
        O(lineEdit_ring_root_force, "QLineEdit", "frame_3", "horizontalLayout_11"),
        O(comboBox_ring_root, "QComboBox", "frame_3", "horizontalLayout_11"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_11"),
        SP("20x40 Minimum/Expanding", "verticalLayout_12"),
        O(horizontalLayout_12, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_12"),
        O(label_little_roll, "QLabel", "frame_3", "horizontalLayout_12"),
        O(lineEdit_little_root_position, "QLineEdit", "frame_3", "horizontalLayout_12"),
        O(lineEdit_little_root_speed, "QLineEdit", "frame_3", "horizontalLayout_12"),
        O(lineEdit_little_root_force, "QLineEdit", "frame_3", "horizontalLayout_12"),
        O(comboBox_little_root, "QComboBox", "frame_3", "horizontalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_12"),
        SP("20x40 Minimum/Expanding", "verticalLayout_12"),
        O(horizontalLayout_13, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_13"),
        O(label_thumb_swing, "QLabel", "frame_3", "horizontalLayout_13"),
        O(lineEdit_thumb_swing_position, "QLineEdit", "frame_3", "horizontalLayout_13"),
        O(lineEdit_thumb_swing_speed, "QLineEdit", "frame_3", "horizontalLayout_13"),
        O(lineEdit_thumb_swing_force, "QLineEdit", "frame_3", "horizontalLayout_13"),
        O(comboBox_thumb_swing, "QComboBox", "frame_3", "horizontalLayout_13"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_13"),
        SP("20x40 Minimum/Expanding", "verticalLayout_12"),
        O(horizontalLayout_14, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_14"),
        O(label_index_swing, "QLabel", "frame_3", "horizontalLayout_14"),
        O(lineEdit_index_swing_position, "QLineEdit", "frame_3", "horizontalLayout_14"),
        O(lineEdit_index_swing_speed, "QLineEdit", "frame_3", "horizontalLayout_14"),
        O(lineEdit_index_swing_force, "QLineEdit", "frame_3", "horizontalLayout_14"),
        O(comboBox_index_swing, "QComboBox", "frame_3", "horizontalLayout_14"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_14"),
        SP("20x40 Minimum/Expanding", "verticalLayout_12"),
        O(horizontalLayout_15, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_15"),
        O(label_middle_swing, "QLabel", "frame_3", "horizontalLayout_15"),
        O(lineEdit_middle_swing_position, "QLineEdit", "frame_3", "horizontalLayout_15"),
        O(lineEdit_middle_swing_speed, "QLineEdit", "frame_3", "horizontalLayout_15"),
        O(lineEdit_middle_swing_force, "QLineEdit", "frame_3", "horizontalLayout_15"),
        O(comboBox_middle_swing, "QComboBox", "frame_3", "horizontalLayout_15"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_15"),
        SP("20x40 Minimum/Expanding", "verticalLayout_12"),
        O(horizontalLayout_16, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_16"),
        O(label_thumb_tip_roll, "QLabel", "frame_3", "horizontalLayout_16"),
        O(lineEdit_thumb_tip_position, "QLineEdit", "frame_3", "horizontalLayout_16"),
        O(lineEdit_thumb_tip_speed, "QLineEdit", "frame_3", "horizontalLayout_16"),
        O(lineEdit_thumb_tip_force, "QLineEdit", "frame_3", "horizontalLayout_16"),
        O(comboBox_thumb_tip_roll, "QComboBox", "frame_3", "horizontalLayout_16"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_16"),
        SP("20x40 Minimum/Expanding", "verticalLayout_12"),
        O(horizontalLayout_17, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_17"),
        O(label_index_tip_roll, "QLabel", "frame_3", "horizontalLayout_17"),
        O(lineEdit_index_tip_position, "QLineEdit", "frame_3", "horizontalLayout_17"),
        O(lineEdit_index_tip_speed, "QLineEdit", "frame_3", "horizontalLayout_17"),
        O(lineEdit_index_tip_force, "QLineEdit", "frame_3", "horizontalLayout_17"),
        O(comboBox_index_tip_roll, "QComboBox", "frame_3", "horizontalLayout_17"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_17"),
        SP("20x40 Minimum/Expanding", "verticalLayout_12"),
        O(horizontalLayout_18, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_18"),
        O(label_middle_tip_roll, "QLabel", "frame_3", "horizontalLayout_18"),
        O(lineEdit_middle_tip_position, "QLineEdit", "frame_3", "horizontalLayout_18"),
        O(lineEdit_middle_tip_speed, "QLineEdit", "frame_3", "horizontalLayout_18"),
        O(lineEdit_middle_tip_force, "QLineEdit", "frame_3", "horizontalLayout_18"),
        O(comboBox_middle_tip_roll, "QComboBox", "frame_3", "horizontalLayout_18"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_18"),
        SP("20x40 Minimum/Expanding", "verticalLayout_12"),
        O(horizontalLayout_19, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_19"),
        O(label_thumb_rotation, "QLabel", "frame_3", "horizontalLayout_19"),
        O(lineEdit_thumb_rotation_position, "QLineEdit", "frame_3", "horizontalLayout_19"),
        O(lineEdit_thumb_rotation_speed, "QLineEdit", "frame_3", "horizontalLayout_19"),
        O(lineEdit_thumb_rotation_force, "QLineEdit", "frame_3", "horizontalLayout_19"),
        O(comboBox_thumb_rotation, "QComboBox", "frame_3", "horizontalLayout_19"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_19"),
        SP("1435x13 Minimum/Expanding", "verticalLayout_12"),
        O(horizontalLayout_45, "QHBoxLayout", "verticalLayout_12", "verticalLayout_12"),
        SP("200x20 MinimumExpanding/Minimum", "horizontalLayout_45"),
        O(label_set_ID, "QLabel", "frame_3", "horizontalLayout_45"),
        O(lineEdit_set_ID, "QLineEdit", "frame_3", "horizontalLayout_45"),
        O(pushButton_set_ID, "QPushButton", "frame_3", "horizontalLayout_45"),
        SP("40x20 Fixed/Minimum", "horizontalLayout_45"),
        O(pushButton_action, "QPushButton", "frame_3", "horizontalLayout_45"),
        O(comboBox_thumb_root, "QComboBox", "frame_3", "horizontalLayout_45"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_45"),
        O(tab, "QWidget", "tabWidget", ""),
        O(verticalLayout_10, "QVBoxLayout", "tab", ""),
        O(verticalLayout_9, "QVBoxLayout", "verticalLayout_10", "verticalLayout_10"),
        O(horizontalLayout_42, "QHBoxLayout", "verticalLayout_9", "verticalLayout_9"),
        O(pushButton_stop_bar, "QPushButton", "tab", "horizontalLayout_42"),
        O(pushButton_start_bar, "QPushButton", "tab", "horizontalLayout_42"),
        O(pushButton_update, "QPushButton", "tab", "horizontalLayout_42"),
        O(graphicsView_bar, "QtCharts::QChartView", "tab", "verticalLayout_9"),
        O(tableWidget_Read_data, "QTableWidget", "tab", "verticalLayout_9"),
        O(horizontalLayout_41, "QHBoxLayout", "verticalLayout_9", "verticalLayout_9"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_41"),
        O(label_save_state, "QLabel", "tab", "horizontalLayout_41"),
        O(label_row_num, "QLabel", "tab", "horizontalLayout_41"),
        O(pushButton_save_log_file, "QPushButton", "tab", "horizontalLayout_41"),
        O(pushButton_log_start_record, "QPushButton", "tab", "horizontalLayout_41"),
        O(pushButton_stop_read_data, "QPushButton", "tab", "horizontalLayout_41"),
        O(pushButton_read_data, "QPushButton", "tab", "horizontalLayout_41"),
        O(tab_3, "QWidget", "tabWidget", ""),
        O(verticalLayout_4, "QVBoxLayout", "tab_3", ""),
        O(frame_2, "QFrame", "tab_3", "verticalLayout_4"),
        O(verticalLayout_8, "QVBoxLayout", "frame_2", ""),
        O(horizontalLayout_46, "QHBoxLayout", "verticalLayout_8", "verticalLayout_8"),
        O(horizontalLayout_23, "QHBoxLayout", "horizontalLayout_46", "horizontalLayout_46"),
        O(verticalLayout_6, "QVBoxLayout", "horizontalLayout_23", "horizontalLayout_23"),
        O(checkBox_thumb_roll_motor_1, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(checkBox_index_roll_motor_2, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(checkBox_middle_roll_motor_3, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(checkBox_ring_roll_motor_4, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(checkBox_little_roll_motor_5, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(checkBox_thumb_swing_motor_6, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(checkBox_index_swing_motor_7, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(checkBox_middle_swing_motor_8, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(checkBox_thumb_tip_roll_motor_9, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(checkBox_index_tip_roll_motor_10, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(checkBox_middle_tip_roll_motor_11, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(checkBox_thumb_rotation_motor_12, "QCheckBox", "frame_2", "verticalLayout_6"),
        O(verticalLayout_5, "QVBoxLayout", "horizontalLayout_23", "horizontalLayout_23"),
        O(pushButton_timer_ms_start, "QPushButton", "frame_2", "verticalLayout_5"),
        O(horizontalLayout_5, "QHBoxLayout", "verticalLayout_5", "verticalLayout_5"),
        O(label_ms_interval, "QLabel", "frame_2", "horizontalLayout_5"),
        O(lineEdit_ms_interval, "QLineEdit", "frame_2", "horizontalLayout_5"),
        O(horizontalLayout_6, "QHBoxLayout", "verticalLayout_5", "verticalLayout_5"),
        O(label_ms_num_pub, "QLabel", "frame_2", "horizontalLayout_6"),
        O(lineEdit_ms_num, "QLineEdit", "frame_2", "horizontalLayout_6"),
        O(pushButton_timer_ms_stop, "QPushButton", "frame_2", "verticalLayout_5"),
        O(checkBox_goal_position, "QCheckBox", "frame_2", "verticalLayout_5"),
        O(checkBox_real_position, "QCheckBox", "frame_2", "verticalLayout_5"),
        O(checkBox_electric_current, "QCheckBox", "frame_2", "verticalLayout_5"),
        O(checkBox_forcesensor_normal_force_value, "QCheckBox", "frame_2", "verticalLayout_5"),
        O(checkBox_forcesensor_tangential_force_value, "QCheckBox", "frame_2", "verticalLayout_5"),
        O(checkBox_forcesensor_tangential_force_direction_value, "QCheckBox", "frame_2", "verticalLayout_5"),
        O(checkBox_temperature, "QCheckBox", "frame_2", "verticalLayout_5"),
        O(verticalLayout_7, "QVBoxLayout", "horizontalLayout_46", "horizontalLayout_46"),
        O(horizontalLayout_4, "QHBoxLayout", "verticalLayout_7", "verticalLayout_7"),
        O(pushButton_stop_line, "QPushButton", "frame_2", "horizontalLayout_4"),
        O(pushButton_start_line, "QPushButton", "frame_2", "horizontalLayout_4"),
        O(pushButton_clear_line, "QPushButton", "frame_2", "horizontalLayout_4"),
        O(graphicsView_line, "QtCharts::QChartView", "frame_2", "verticalLayout_7"),
        O(tab_4, "QWidget", "tabWidget", ""),
        O(verticalLayout_2, "QVBoxLayout", "tab_4", ""),
        O(frame, "QFrame", "tab_4", "verticalLayout_2"),
        O(verticalLayout_3, "QVBoxLayout", "frame", ""),
        O(horizontalLayout_2, "QHBoxLayout", "verticalLayout_3", "verticalLayout_3"),
        O(pushButton_select_file, "QPushButton", "frame", "horizontalLayout_2"),
        O(lineEdit_select_file, "QLineEdit", "frame", "horizontalLayout_2"),
        SP("0x20 Fixed/Minimum", "horizontalLayout_2"),
        O(horizontalLayout_3, "QHBoxLayout", "verticalLayout_3", "verticalLayout_3"),
        O(pushButton_start_serial, "QPushButton", "frame", "horizontalLayout_3"),
        O(pushButton_upgrade, "QPushButton", "frame", "horizontalLayout_3"),
        O(pushButton_recorver_fireware_origin, "QPushButton", "frame", "horizontalLayout_3"),
        O(label_release_data, "QLabel", "frame", "horizontalLayout_3"),
        O(label_ota_download_rate_of_progress, "QLabel", "frame", "horizontalLayout_3"),
        O(label_stateus_bar, "QLabel", "frame", "horizontalLayout_3"),
        SP("40x20 Expanding/Minimum", "horizontalLayout_3"),
        O(textBrowser, "QTextBrowser", "frame", "verticalLayout_3"),
        O(menubar, "QMenuBar", "Velk_ui_mainwindow", ""),
        O(menu, "QMenu", "menubar", ""),
        O(statusbar, "QStatusBar", "Velk_ui_mainwindow", ""),
    };
#undef O
#undef SP
}

// Picks the table rows that layoutItems() opens as layouts. These three are the layout classes the
// table uses; if the form gains another kind, such as a QFormLayout, it has to be added here or
// layoutItems() passes over its content.
bool isLayoutClass(const QByteArray &cls)
{
    // The parameter is a QByteArray so that == compares the text. With two plain char pointers it
    // would compare addresses.
    return cls == "QVBoxLayout" || cls == "QHBoxLayout" || cls == "QGridLayout";
}

// Gives the policy half of the spacer text, spelled as in the SP rows of the table. The result
// points to a string literal, so the caller has nothing to free.
const char *policyName(QSizePolicy::Policy p)
{
    switch (p) {
    case QSizePolicy::Fixed: return "Fixed";
    case QSizePolicy::Minimum: return "Minimum";
    case QSizePolicy::Maximum: return "Maximum";
    case QSizePolicy::Preferred: return "Preferred";
    case QSizePolicy::MinimumExpanding: return "MinimumExpanding";
    case QSizePolicy::Expanding: return "Expanding";
    case QSizePolicy::Ignored: return "Ignored";
    }
    // No SP row contains a question mark, so a policy value outside the cases above ends as a
    // mismatch in layoutItems() and cannot match by accident.
    return "?";
}

// Writes a real spacer in the notation of the table, so that layoutItems() can compare the two as
// plain strings. A spacer of 40 by 20 with Expanding and Minimum gives "40x20 Expanding/Minimum".
// A change to the blank, the x or the slash here has to be made in the SP rows too.
QString spacerText(QSpacerItem *s)
{
    const QSizePolicy p = s->sizePolicy();
    // Each arg() call fills the lowest marker still open, so the calls must stay in the order
    // width, height, horizontal policy, vertical policy.
    return QStringLiteral("%1x%2 %3/%4")
        .arg(s->sizeHint().width())
        .arg(s->sizeHint().height())
        .arg(QLatin1String(policyName(p.horizontalPolicy())))
        .arg(QLatin1String(policyName(p.verticalPolicy())));
}

// Nearest ancestor with a name of its own (skips Qt's internal "qt_..." objects).
QString namedParent(const QObject *o)
{
    // The climb starts at the parent, so an object with a name does not find itself.
    for (QObject *p = o->parent(); p; p = p->parent()) {
        const QString n = p->objectName();
        // Example: the direct parent of tab_1 is the stack inside the tab widget, whose name
        // starts with qt_, so the loop goes one step further and returns tabWidget. Objects
        // without a name are passed over in the same way.
        if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_")))
            return n;
    }
    // Reached when no named ancestor is left. The O rows all give a parent, so an object that ends
    // here fails its comparison in namedObjects().
    return QString();
}

// Walks the form's own layout tree from the central widget (into frames and tab pages,
// not into the internal layouts of Qt's composite widgets), counting layouts and spacers.
struct FormWalk {
    // Both counters only grow and nothing resets them, so each count needs a new FormWalk.
    int layouts = 0;
    int spacers = 0;
    // Enters one widget and hands its layout, if it has one, to layout(), which calls back here
    // for the widgets it meets. The two methods call each other down the tree until they reach
    // widgets with nothing more to open.
    void widget(QWidget *x)
    {
        // The pages are not items of any layout of the form, so they have to be fetched through
        // the tab widget by index. Without this branch the walk would end at tabWidget, the only
        // item in the central widget's layout, and count a single layout.
        if (auto *tabs = qobject_cast<QTabWidget *>(x)) {
            for (int i = 0; i < tabs->count(); ++i)
                widget(tabs->widget(i));
        } else if (x->layout() && !x->inherits("QAbstractScrollArea") && !x->inherits("QComboBox")) {
            // The tests in the condition above keep out the tables, the text browser and the chart
            // views, which are scroll areas, and the combo boxes. A layout found inside one of
            // them would belong to Qt and push the count past the 88 of the table.
            layout(x->layout());
        }
    }
    // Counts the layout itself and then goes through its items. A nested layout is entered
    // directly, since it is an item of its own and not attached to another widget.
    void layout(QLayout *l)
    {
        ++layouts;
        for (int i = 0; i < l->count(); ++i) {
            // An item is a spacer, a nested layout or a widget, and the accessors for the other
            // kinds return null, so at most one branch below applies.
            QLayoutItem *it = l->itemAt(i);
            if (it->spacerItem())
                ++spacers;
            else if (it->layout())
                layout(it->layout());
            else if (it->widget())
                widget(it->widget());
        }
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() before the
// tests and cleanupTestCase() after them. The tests share one window, one form and one table, so a
// slot that changes the form has to put it back, as texts() does with its combo box. A failed
// QCOMPARE or QVERIFY leaves its slot at once: the remaining checks of that slot are skipped,
// while the next slot still runs.
class TestForm : public QObject
{
    Q_OBJECT

    Ui_Velk_ui_mainwindow ui;
    // Root of the object tree that setupUi() fills. The form's objects are destroyed with it, so
    // the pointers in ui and rows can be used only between initTestCase() and cleanupTestCase().
    QMainWindow *w = nullptr;
    // The expected side of the comparisons, filled once in initTestCase() and only read after
    // that.
    std::vector<Row> rows;

    template <class T> T *get(const char *name)
    {
        T *o = w->findChild<T *>(QLatin1String(name));
        if (!o)
            qWarning("missing object %s", name);
        return o;
    }

private slots:
    // Builds the form once for all tests. The three steps depend on each other: setupUi() needs
    // the window to build on, and the table needs the pointers that setupUi() stores.
    void initTestCase()
    {
        w = new QMainWindow;
        ui.setupUi(w);
        // Must stay after setupUi(), since formTable() copies the member pointers by value. A
        // table built earlier would not point to the form's objects, and the identity check in
        // namedObjects() would fail.
        rows = formTable(ui);
    }

    // One delete is enough, because a QObject destroys its children and the form's objects hang
    // below the window.
    void cleanupTestCase() { delete w; }

    // Checks properties for which the table has no column: the window's size and policy, which
    // widgets are installed as its central widget and bars, what the menu holds, and the policies
    // from the window down to the tab widget.
    void window()
    {
        QCOMPARE(w->objectName(), QStringLiteral("Velk_ui_mainwindow"));
        // Nothing in these tests shows the window, so this is still the size the form set and not
        // one adjusted by the desktop.
        QCOMPARE(w->size(), QSize(1530, 1080));
        QCOMPARE(w->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(w->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
        // 0 by 0 here and 16777215 by 16777215 in the next check are Qt's defaults. Together they
        // say that the form puts no limit of its own on the window's size.
        QCOMPARE(w->minimumSize(), QSize(0, 0));
        QCOMPARE(w->maximumSize(), QSize(16777215, 16777215));
        QCOMPARE(w->tabShape(), QTabWidget::Rounded);
        // Compares pointers, because a widget with the right name may exist below the window
        // without being installed as its central widget.
        QCOMPARE(w->centralWidget(), ui.centralwidget);
        // menuBar() and statusBar() create an empty bar when none has been set, so a test for null
        // would prove nothing. Only the comparison with the form's own pointers shows that
        // setupUi() installed them.
        QCOMPARE(w->menuBar(), ui.menubar);
        QCOMPARE(w->statusBar(), ui.statusbar);
        QCOMPARE(ui.menubar->geometry(), QRect(0, 0, 1530, 23));
        QCOMPARE(ui.menubar->actions().size(), 1);
        // A menu appears in a menu bar through its menuAction(), so this ties the one entry of the
        // bar to the form's menu and not to some other action.
        QCOMPARE(ui.menubar->actions().at(0), ui.menu->menuAction());
        // Comparing whole lists covers the number and the order of the entries. The parentheses
        // around the braces are needed because the macro would otherwise take the comma between
        // the two actions as the start of another argument.
        QCOMPARE(ui.menu->actions(), (QList<QAction *>{ui.actionchinese, ui.actionEnglish}));
        // Ignored tells a layout to disregard the size hint and give the widget as much space as
        // it can. The central widget and the tab widget both have it in both directions, while the
        // window above has Ignored only horizontally and Minimum vertically.
        QCOMPARE(ui.centralwidget->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(ui.centralwidget->sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(ui.tabWidget->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(ui.tabWidget->sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
        // Only the bottom margins are compared, so these two checks say nothing about the other
        // three sides.
        QCOMPARE(ui.verticalLayout->contentsMargins().bottom(), 0);
        QCOMPARE(ui.gridLayout->contentsMargins().bottom(), 0);
        // The tab widget is the one item here; the rest of the form lies inside its pages.
        QCOMPARE(ui.verticalLayout->count(), 1);
    }

    // Checks the table against fixed totals and not against the form, so that a row lost or
    // doubled while editing shows up as a plain number. The class counts below add up to 300, the
    // number of named rows, so there is no room for a class that is not listed.
    void tableCounts()
    {
        // The key is a QByteArray so that rows with the same class text share one counter. A map
        // keyed by char pointers would sort by address.
        std::map<QByteArray, int> byClass;
        int named = 0, spacers = 0;
        for (const Row &r : rows) {
            // Rows without a name are the spacers. They are counted apart and never reach the
            // class map, which is why QSpacerItem is missing from the checks below.
            if (*r.name) {
                ++named;
                ++byClass[r.cls];
            } else {
                ++spacers;
            }
        }
        QCOMPARE(named, 300);
        QCOMPARE(spacers, 74);
        // operator[] yields 0 for a class without rows, so a missing class fails with a readable
        // count.
        QCOMPARE(byClass["QAction"], 2);
        QCOMPARE(byClass["QWidget"], 6);  // central widget and 5 pages
        QCOMPARE(byClass["QFrame"], 4);
        QCOMPARE(byClass["QTabWidget"], 1);
        // The three layout counts, 48 + 39 + 1, give the 88 layouts that namedObjects() expects
        // from its walk.
        QCOMPARE(byClass["QHBoxLayout"], 48);
        QCOMPARE(byClass["QVBoxLayout"], 39);
        QCOMPARE(byClass["QGridLayout"], 1);
        QCOMPARE(byClass["QLabel"], 54);
        QCOMPARE(byClass["QLineEdit"], 41);
        QCOMPARE(byClass["QCheckBox"], 38);
        QCOMPARE(byClass["QPushButton"], 33);
        // Made up of comboBox_handpose, comboBox_thumb_root and the 11 boxes in the loop of
        // comboEntries().
        QCOMPARE(byClass["QComboBox"], 13);
        // The same 12 sliders that sliders() goes through one by one; a new slider changes both
        // places.
        QCOMPARE(byClass["QSlider"], 12);
        QCOMPARE(byClass["QTableWidget"], 2);
        QCOMPARE(byClass["QtCharts::QChartView"], 2);
        QCOMPARE(byClass["QTextBrowser"], 1);
        QCOMPARE(byClass["QMenuBar"], 1);
        QCOMPARE(byClass["QMenu"], 1);
        QCOMPARE(byClass["QStatusBar"], 1);
    }

    // Every named object exists once under its name, with its class and parent, and is
    // the object the form's member of that name points to.
    void namedObjects()
    {
        // Spacers are left out here because they are not QObjects and cannot be found by name.
        // layoutItems() and spacerCount() deal with them.
        for (const Row &r : rows) {
            if (!*r.name)
                continue;
            // The search goes through the whole tree below the window, internal objects of Qt
            // included, so a second use of a name is found wherever it sits.
            const QList<QObject *> found = w->findChildren<QObject *>(QLatin1String(r.name));
            // Catches a missing object, with size 0, as well as a duplicate, with size 2 or more.
            // It has to come before first(), which needs a list that is not empty.
            QVERIFY2(found.size() == 1, r.name);
            QObject *o = found.first();
            // The right name could still sit on the wrong object. Identity with the stored pointer
            // shows that setupUi() gave the name to the object it assigned to that member.
            QVERIFY2(o == r.member, r.name);
            // className() gives the class the object was really created as, so a subclass in place
            // of the expected class fails too. Wrapping the result in a QByteArray makes ==
            // compare the text.
            QVERIFY2(QByteArray(o->metaObject()->className()) == r.cls,
                     qPrintable(QStringLiteral("%1 is %2").arg(QLatin1String(r.name),
                                                               QLatin1String(o->metaObject()->className()))));
            // Layouts take part in this as well. horizontalLayout_44 must give verticalLayout_39,
            // the layout around it, while the sliders further down in the same branch give
            // frame_4.
            QVERIFY2(namedParent(o) == QLatin1String(r.parent),
                     qPrintable(QStringLiteral("%1 parent %2").arg(QLatin1String(r.name), namedParent(o))));
        }
        // the form's layout tree holds exactly the 88 layouts of the table
        FormWalk walk;
        // Starts at the central widget and not at the window, because QMainWindow arranges its
        // parts with a layout of its own, which has no row in the table.
        walk.widget(ui.centralwidget);
        // The loop above shows that each listed layout exists. This count shows the reverse, that
        // the tree has none beyond them, not even one without a name.
        QCOMPARE(walk.layouts, 88);
    }

    // Each layout holds its items (widgets, layouts, spacers) in the designed order.
    void layoutItems()
    {
        // Goes through the table once per layout and compares two lists of strings: what the rows
        // say the layout holds, and what the real layout returns item by item.
        for (const Row &r : rows) {
            // The rows that pass have a name that is not empty, so items with an empty layout
            // field can never match in the scan below.
            if (!isLayoutClass(r.cls))
                continue;
            // The scan keeps table order, which is the order required of the real items. For
            // horizontalLayout_20 it gives "spacer 40x20 Expanding/Minimum",
            // "verticalSlider_thumb_root_motor_1" and the same spacer text again. For a spacer row
            // the text comes from the parent field.
            QStringList expected;
            for (const Row &c : rows)
                if (QLatin1String(c.layout) == QLatin1String(r.name))
                    expected << (*c.name ? QString::fromLatin1(c.name)
                                         : QStringLiteral("spacer ") + QLatin1String(c.parent));
            // The table stores plain QObject pointers. The cast gives null for an object that is
            // not a layout, and the check below then stops before the pointer is used.
            QLayout *l = qobject_cast<QLayout *>(r.member);
            QVERIFY2(l, r.name);
            // Uses the notation of the expected list: object names for widgets and nested layouts,
            // and the word spacer followed by spacerText() for the rest.
            QStringList actual;
            for (int i = 0; i < l->count(); ++i) {
                // An item of none of the three kinds is written as a question mark, which no
                // expected list contains, so it causes a failure and does not drop out of the
                // comparison.
                QLayoutItem *it = l->itemAt(i);
                if (it->widget())
                    actual << it->widget()->objectName();
                else if (it->layout())
                    actual << it->layout()->objectName();
                else if (it->spacerItem())
                    actual << QStringLiteral("spacer ") + spacerText(it->spacerItem());
                else
                    actual << QStringLiteral("?");
            }
            // Comparing the lists as a whole covers number, order and the size and policies of the
            // spacers. On a failure both lists are printed, the actual one first.
            QVERIFY2(actual == expected,
                     qPrintable(QStringLiteral("%1: %2 != %3")
                                    .arg(QLatin1String(r.name), actual.join(','), expected.join(','))));
        }
        // Row and column start at -1 so that the value 0 checked below can only come from
        // getItemPosition().
        int row = -1, col = -1, rs = 0, cs = 0;
        QCOMPARE(ui.gridLayout->count(), 1);
        // The order of items does not tell which cell of a grid they occupy, so the one grid
        // layout needs this extra check. The two spans are passed because the call has to store
        // them somewhere; they are not compared.
        ui.gridLayout->getItemPosition(0, &row, &col, &rs, &cs);
        QCOMPARE(row, 0);
        QCOMPARE(col, 0);
        // The cast gives both sides of the comparison the same type, QWidget *, since frame_4 is a
        // QFrame.
        QCOMPARE(ui.gridLayout->itemAt(0)->widget(), static_cast<QWidget *>(ui.frame_4));
    }

    // A spacer is not a QObject, so findChildren() cannot reach it and the only way to it is
    // through the layout that holds it. The walk covers all five pages and gives the total, while
    // layoutItems() checks where each spacer stands.
    void spacerCount()
    {
        FormWalk walk;
        walk.widget(ui.centralwidget);
        QCOMPARE(walk.spacers, 74);
    }

    // setupUi creates parents before children and siblings in the designed order: the
    // children of every object, as Qt keeps them in creation order, follow the table.
    // (The tab pages are the exception: the tab widget's stack lowers each page it takes,
    // so their order is checked by index in pages().)
    void creationOrder()
    {
        // Both maps lead from the name of a parent to the names of its children in order. The
        // expected side comes from the table and the actual side from the live object tree.
        std::map<QString, QStringList> expected, actual;
        QSet<QString> names;
        for (const Row &r : rows)
            if (*r.name) {
                // Spacers are left out because they have no QObject parent and do not appear among
                // any object's children.
                expected[QLatin1String(r.parent)] << QLatin1String(r.name);
                names.insert(QLatin1String(r.name));
            }
        // A lambda cannot call itself by name, so it is stored in a std::function and captures
        // that variable by reference. The variable must outlive the call, which it does here
        // because the walk ends within this slot.
        std::function<void(QObject *)> walk = [&](QObject *o) {
            // An object that is not in the table is not recorded but is still entered, since
            // listed objects can lie below it. The five pages are found this way, under the tab
            // widget's internal stack, and namedParent() files them under tabWidget.
            for (QObject *c : o->children()) {
                if (names.contains(c->objectName()))
                    actual[namedParent(c)] << c->objectName();
                // Going down comes after recording the child, but the order of the two does not
                // affect a parent's list, because children further down are filed under their own
                // parents.
                walk(c);
            }
        };
        walk(w);
        // Has to come before the loop, where operator[] adds an empty list for a parent missing
        // from the actual map. Equal sizes rule out a parent too many, and a missing parent then
        // fails below, because no expected list is empty.
        QCOMPARE(actual.size(), expected.size());
        for (const auto &e : expected) {
            if (e.first == QLatin1String("tabWidget")) {
                // For the pages only the number is compared here.
                QCOMPARE(actual[e.first].size(), 5);
                continue;
            }
            // For verticalLayout_15 both lists are horizontalLayout_20 and
            // label_thumb_root_slider. For frame_4 they start with verticalLayout_39 and then go
            // straight to the first slider, because the nested layouts are children of the layouts
            // around them and not of the frame.
            QVERIFY2(actual[e.first] == e.second,
                     qPrintable(e.first + QStringLiteral(": ") + actual[e.first].join(',')));
        }
    }

    // Checks the pages by tab index, which is the order a user sees, and so covers what
    // creationOrder() leaves open for tabWidget.
    void pages()
    {
        QCOMPARE(ui.tabWidget->count(), 5);
        // The page named tab, without a number, is the third one, between tab_2 and tab_3. Code
        // that works with page indexes cannot derive them from the names.
        const QStringList names{"tab_1", "tab_2", "tab", "tab_3", "tab_4"};
        for (int i = 0; i < 5; ++i) {
            QWidget *p = ui.tabWidget->widget(i);
            QCOMPARE(p->objectName(), names.at(i));
            QCOMPARE(p->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
            QCOMPARE(p->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        }
        // The form has to open on tab_1 and not on whichever page was last current in the
        // designer.
        QCOMPARE(ui.tabWidget->currentIndex(), 0);
        // The numbers of the frames run against those of the pages: frame_4 is on tab_1, frame_3
        // on tab_2, frame_2 on tab_3 and frame on tab_4. The page tab has no frame, and its
        // widgets are children of the page itself.
        for (QFrame *f : {ui.frame_4, ui.frame_3, ui.frame_2, ui.frame}) {
            QCOMPARE(f->frameShape(), QFrame::StyledPanel);
            QCOMPARE(f->frameShadow(), QFrame::Raised);
        }
    }

    // Goes through the sliders with a small table for the properties that differ and fixed values
    // for those they share.
    void sliders()
    {
        // Holds the slider and the values that vary: orientation, single step and start value.
        struct S { QSlider *s; Qt::Orientation o; int single; int value; };
        // Two things stand out in the rows. The first slider has a single step of 1 where the
        // others have 20, and the index and middle swing sliders start at 1000, the middle of the
        // range 0 to 2000, while the rest start at 0.
        const S table[] = {
            {ui.verticalSlider_thumb_root_motor_1, Qt::Vertical, 1, 0},
            {ui.verticalSlider_thumb_rotation_motor_2, Qt::Vertical, 20, 0},
            {ui.verticalSlider_thumb_tip_motor_3, Qt::Vertical, 20, 0},
            {ui.verticalSlider_index_root_motor_4, Qt::Vertical, 20, 0},
            {ui.verticalSlider_index_tip_motor_5, Qt::Vertical, 20, 0},
            {ui.verticalSlider_middle_root_motor_6, Qt::Vertical, 20, 0},
            {ui.verticalSlider_middle_tip_motor_7, Qt::Vertical, 20, 0},
            {ui.verticalSlider_ring_root_motor_8, Qt::Vertical, 20, 0},
            {ui.verticalSlider_little_root_motor_9, Qt::Vertical, 20, 0},
            {ui.horizontalSlider_thumb_swing_motor_10, Qt::Horizontal, 20, 0},
            {ui.horizontalSlider_index_swing_motor_11, Qt::Horizontal, 20, 1000},
            {ui.horizontalSlider_middle_swing_motor_12, Qt::Horizontal, 20, 1000},
        };
        for (const S &t : table) {
            QCOMPARE(t.s->minimum(), 0);
            QCOMPARE(t.s->maximum(), 2000);
            QCOMPARE(t.s->singleStep(), t.single);
            // The page step is 10 for each of the sliders, so it has no column in the table.
            QCOMPARE(t.s->pageStep(), 10);
            QCOMPARE(t.s->orientation(), t.o);
            // The start value is part of the design: code that reads the sliders before anyone
            // moves them gets these numbers.
            QCOMPARE(t.s->value(), t.value);
        }
        // Guards the table above, since a slider added to the form without a row there makes this
        // count 13. Scroll bars do not disturb it, because QScrollBar is not derived from QSlider.
        QCOMPARE(w->findChildren<QSlider *>().size(), 12);
    }

    // Checks the number of entries, the width and the start selection of the combo boxes. The
    // entry texts are compared in texts().
    void comboEntries()
    {
        QCOMPARE(ui.comboBox_handpose->count(), 18);
        // This box offers 2 entries where the boxes in the loop below have 6 each. It also sits
        // apart from them, in the bottom row of its page, in horizontalLayout_45.
        QCOMPARE(ui.comboBox_thumb_root->count(), 2);
        for (QComboBox *c : {ui.comboBox_index_root, ui.comboBox_middle_root, ui.comboBox_ring_root,
                             ui.comboBox_little_root, ui.comboBox_thumb_swing, ui.comboBox_index_swing,
                             ui.comboBox_middle_swing, ui.comboBox_thumb_tip_roll,
                             ui.comboBox_index_tip_roll, ui.comboBox_middle_tip_roll,
                             ui.comboBox_thumb_rotation}) {
            QCOMPARE(c->count(), 6);
            QCOMPARE(c->minimumWidth(), 150);
        }
        QCOMPARE(ui.comboBox_thumb_root->minimumWidth(), 150);
        // A combo box selects its first entry when it is filled and has -1 as index while it is
        // empty, so 0 also shows that no combo box below the window is empty.
        for (QComboBox *c : w->findChildren<QComboBox *>())
            QCOMPARE(c->currentIndex(), 0);
    }

    // Point size 8 in the bottom row of tab_1 except label_2 and lineEdit_circle_num; the
    // two information labels take the family "等线 Light"; no other widget sets a font.
    void fonts()
    {
        // The 16 widgets that must have a size of 8 points. The list is used three times below: to
        // check the size, to account for the bottom row, and as part of the total of widgets with
        // a font of their own.
        const QWidgetList pt8{ui.checkBox_start_to_calibrate, ui.pushButton_zero_make_palm_expand,
                              ui.pushButton_zero_mark_stone, ui.pushButton_read_hand_information,
                              ui.checkBox_handpose_circle, ui.label_handpose_circle_num,
                              ui.comboBox_handpose, ui.pushButton_handpose, ui.pushButton_handpose_stop,
                              ui.pushButton_save_actionfile, ui.pushButton_read_actionfile,
                              ui.label_table_circle_num, ui.checkBox_circle, ui.checkBox_order_move,
                              ui.checkBox_single_motor_model, ui.pushButton_run_action};
        for (QWidget *x : pt8) {
            // WA_SetFont is set on a widget that was given a font itself, and not on one that
            // merely takes over the font of its parent. Without this check the test would pass
            // wherever the inherited size happens to be 8.
            QVERIFY2(x->testAttribute(Qt::WA_SetFont), qPrintable(x->objectName()));
            QVERIFY2(x->font().pointSize() == 8, qPrintable(x->objectName()));
        }
        QWidgetList row;  // every widget in the bottom row's layout tree
        // Collects widgets from nested layouts too, because some of the row's widgets lie two or
        // three layouts below horizontalLayout_25. A spacer has neither a widget nor a layout and
        // is passed over.
        std::function<void(QLayout *)> walk = [&](QLayout *l) {
            for (int i = 0; i < l->count(); ++i) {
                if (QWidget *x = l->itemAt(i)->widget())
                    row << x;
                else if (QLayout *s = l->itemAt(i)->layout())
                    walk(s);
            }
        };
        walk(ui.horizontalLayout_25);
        // The 16 widgets of the list plus label_2 and lineEdit_circle_num. With the loop below it
        // shows that the row holds nothing else, so a widget added there fails until someone
        // decides which font it gets.
        QCOMPARE(row.size(), 18);
        for (QWidget *x : row)
            QVERIFY(pt8.contains(x) || x == ui.label_2 || x == ui.lineEdit_circle_num);
        // Kept as bytes and compared with the UTF-8 form of the name, which requires that this
        // source file stays encoded in UTF-8.
        const QByteArray family("等线 Light");
        for (QLabel *l : {ui.label_company_information, ui.label_device_information}) {
            QVERIFY(l->testAttribute(Qt::WA_SetFont));
            // family() returns the name that was asked for, even where that font is not installed,
            // so the check does not depend on the fonts of the machine.
            QCOMPARE(l->font().family().toUtf8(), family);
            // The resolve mask records which font properties were set explicitly. With the size
            // bit clear, the two labels set only their family and take their size from the
            // surrounding font.
            QVERIFY(!(l->font().resolve() & QFont::SizeResolved));
        }
        // Counts over the members in the table, so widgets that Qt creates inside others are left
        // out. The cast drops actions and layouts, and also gives null for the null pointer of a
        // spacer.
        int withFont = 0;
        for (const Row &r : rows)
            if (QWidget *x = qobject_cast<QWidget *>(r.member))
                if (x->testAttribute(Qt::WA_SetFont))
                    ++withFont;
        // 16 + 2 = 18: the list above and the two information labels. The bottom row also has 18
        // widgets, but that is a different set, with label_2 and lineEdit_circle_num in place of
        // the two labels.
        QCOMPARE(withFont, pt8.size() + 2);
    }

    // Compares size policies and width limits for widgets that have particular values, followed by
    // a few label and layout properties. It is a selection and not a full list of the form's
    // widgets.
    void sizes()
    {
        // Policies in both directions, then the lower and upper limit of the width in pixels.
        struct Z { QWidget *x; QSizePolicy::Policy h, v; int minW, maxW; };
        // Qt's largest widget size, 16777215, which is also the default; in the table it stands
        // for no upper limit. A 0 in the column before it stands for no lower limit.
        const int M = QWIDGETSIZE_MAX;
        // Short names for the policies, to keep the rows narrow. Max is the policy
        // QSizePolicy::Maximum and has nothing to do with the pixel limit M.
        const QSizePolicy::Policy Fix = QSizePolicy::Fixed, Min = QSizePolicy::Minimum,
                                  Max = QSizePolicy::Maximum, Pref = QSizePolicy::Preferred,
                                  Exp = QSizePolicy::Expanding;
        // Policy and limits work together. pushButton_recorver_initpos is Expanding, but with 200
        // as both limits its width cannot change, and comboBox_handpose is held at 180 in the same
        // way. pushButton_error_reset may take any width from 80 to 200.
        const Z table[] = {
            {ui.label_company_information, Max, Pref, 1200, M},
            {ui.label_device_information, Max, Pref, 1200, M},
            {ui.pushButton_recorver_initpos, Exp, Fix, 200, 200},
            {ui.pushButton_error_reset, Max, Fix, 80, 200},
            {ui.pushButton_scram_stop, Min, Fix, 80, M},
            {ui.pushButton_test, Min, Fix, 80, M},
            {ui.label_connect_state, Max, Fix, 160, M},
            {ui.tableWidget_action, Exp, Exp, 0, M},
            {ui.label_handpose_circle_num, Max, Pref, 140, M},
            {ui.comboBox_handpose, Max, Fix, 180, 180},
            {ui.label_table_circle_num, Max, Pref, 160, M},
            {ui.checkBox_circle, Min, Fix, 0, M},  // as wide as its text
            {ui.label_speed, Pref, Fix, 0, M},
            {ui.label_ms_interval, Min, Min, 0, M},
            {ui.lineEdit_ms_interval, Min, Fix, 0, M},
            {ui.label_ms_num_pub, Min, Min, 0, M},
            {ui.lineEdit_ms_num, Min, Fix, 0, M},
            {ui.label_release_data, Max, Pref, 200, M},
            {ui.label_ota_download_rate_of_progress, Max, Pref, 100, M},
        };
        for (const Z &z : table) {
            const char *n = qPrintable(z.x->objectName());
            QVERIFY2(z.x->sizePolicy().horizontalPolicy() == z.h, n);
            QVERIFY2(z.x->sizePolicy().verticalPolicy() == z.v, n);
            // minimumWidth() returns the limit set on the widget and not the width its content
            // needs, so a widget without a limit gives 0 however long its text is.
            QVERIFY2(z.x->minimumWidth() == z.minW, n);
            QVERIFY2(z.x->maximumWidth() == z.maxW, n);
        }
        QCOMPARE(ui.label_company_information->lineWidth(), 0);
        QCOMPARE(ui.label_company_information->textFormat(), Qt::AutoText);
        // The 12 captions of the sliders, the connection label and label_2. The comparison is
        // exact, so both horizontal and vertical centring are required and no further flag may be
        // set.
        for (QLabel *l : {ui.label_thumb_root_slider, ui.label_thumb_rotation_slider,
                          ui.label_thumb_tip_slider, ui.label_thumb_swing_slider,
                          ui.label_index_root_slider, ui.label_index_tip_slider,
                          ui.label_index_swing_slider, ui.label_middle_root_slider,
                          ui.label_middle_tip_slider, ui.label_middle_swing_slider,
                          ui.label_ring_root_slider, ui.label_little_root_slider,
                          ui.label_connect_state, ui.label_2})
            QVERIFY2(l->alignment() == Qt::AlignCenter, qPrintable(l->objectName()));
        // These are the two rows that pair a label with an input field next to the timer buttons,
        // label_ms_interval and label_ms_num_pub.
        QCOMPARE(ui.horizontalLayout_5->sizeConstraint(), QLayout::SetMinimumSize);
        QCOMPARE(ui.horizontalLayout_6->sizeConstraint(), QLayout::SetMinimumSize);
    }

    // Checks the state a user finds before any other code has touched the form: no box ticked, no
    // text entered, and both tables empty.
    void startStates()
    {
        // isEnabled() is also false when a widget further up is disabled, so this shows as well
        // that the pages and frames around the check boxes are enabled.
        for (QCheckBox *c : w->findChildren<QCheckBox *>())
            QVERIFY2(!c->isChecked() && c->isEnabled(), qPrintable(c->objectName()));
        for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
            // An editable combo box has a line edit of its own as a child, which shows the current
            // entry. Such a field is not one of the form's inputs and need not be empty.
            if (qobject_cast<QComboBox *>(e->parent()))
                continue;
            // The form sets no validator, so it accepts any text in these fields, and code that
            // reads them has to check the input itself.
            QVERIFY2(e->text().isEmpty() && !e->isReadOnly() && e->validator() == nullptr
                         && e->placeholderText().isEmpty(),
                     qPrintable(e->objectName()));
        }
        // The form defines neither rows nor columns for the two tables, so both have to be created
        // before a cell can be filled.
        QCOMPARE(ui.tableWidget_action->rowCount(), 0);
        QCOMPARE(ui.tableWidget_action->columnCount(), 0);
        QCOMPARE(ui.tableWidget_Read_data->rowCount(), 0);
        QCOMPARE(ui.tableWidget_Read_data->columnCount(), 0);
    }

    // Chinese source texts, byte for byte (no translator is installed).
    void texts()
    {
        // Both sides are compared as QByteArray, so a difference in a single byte counts, such as
        // an ASCII colon in place of a full-width one. For this to work the file has to stay in
        // UTF-8 and the compiler has to keep the bytes of the literals.
        auto u8 = [](const QString &s) { return s.toUtf8(); };
        QCOMPARE(u8(w->windowTitle()), QByteArray("Velk_ui_mainwindow"));
        QCOMPARE(u8(ui.menu->title()), QByteArray("语言"));
        QCOMPARE(u8(ui.actionchinese->text()), QByteArray("中文"));
        QCOMPARE(u8(ui.actionEnglish->text()), QByteArray("English"));
        // In the order of the tab index, so the third text belongs to the page named tab and the
        // last one to tab_4.
        const char *tabs[] = {"拖动控制", "参数控制", "监控概览", "监控详情", "升级"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(u8(ui.tabWidget->tabText(i)), QByteArray(tabs[i]));

        // The next checks take samples from the pages and are not a complete list of texts. They
        // include mixed ones, with digits, Latin letters and brackets next to Chinese characters.
        QCOMPARE(u8(ui.pushButton_connect->text()), QByteArray("连接"));
        QCOMPARE(u8(ui.pushButton_scram_stop->text()), QByteArray("紧急停止"));
        QCOMPARE(u8(ui.pushButton_recorver_initpos->text()), QByteArray("恢复初始位置"));
        QCOMPARE(u8(ui.pushButton_test->text()), QByteArray("test"));
        QCOMPARE(u8(ui.checkBox_canfdbrs->text()), QByteArray("canfdbrs"));
        QCOMPARE(u8(ui.label_thumb_root_slider->text()), QByteArray("拇指根弯曲"));
        QCOMPARE(u8(ui.label_motor12->text()), QByteArray("motor12"));
        QCOMPARE(u8(ui.checkBox_motor_12->text()), QByteArray("12号电机"));
        // The same text as checkBox_motor_12 above, although the name of the label is built
        // differently. The names of the objects are no guide to the words on the screen.
        QCOMPARE(u8(ui.label_thumb_rotation->text()), QByteArray("12号电机"));
        QCOMPARE(u8(ui.pushButton_read_hand_information->text()), QByteArray("读取机械手信息"));
        QCOMPARE(u8(ui.pushButton_run_action->text()), QByteArray("运行编辑动作"));
        QCOMPARE(u8(ui.label_step->text()), QByteArray("位置(步)"));
        QCOMPARE(u8(ui.label_speed->text()), QByteArray("速度(%)"));
        QCOMPARE(u8(ui.label_force->text()), QByteArray("力(N)"));
        QCOMPARE(u8(ui.label_set_ID->text()), QByteArray("ID设置"));
        QCOMPARE(u8(ui.pushButton_log_start_record->text()), QByteArray("开始记录日志"));
        QCOMPARE(u8(ui.checkBox_forcesensor_tangential_force_direction_value->text()),
                 QByteArray("触觉传感器力切向力方向"));
        QCOMPARE(u8(ui.pushButton_recorver_fireware_origin->text()), QByteArray("恢复出厂固件"));
        QCOMPARE(u8(ui.label_release_data->text()), QByteArray("发布日期:"));            // ASCII colon
        QCOMPARE(u8(ui.label_ota_download_rate_of_progress->text()), QByteArray("进度：0%")); // full-width colon

        // The position in this list is the index in comboBox_handpose, and comboEntries() requires
        // the same number, 18. The entry with index 5, counted from 0, is used again below. The
        // digits run from 2 to 4 and from 6 to 9, so an index cannot be computed from a digit in
        // one step.
        const char *poses[] = {"老化测试", "2mm卡片抓取", "抓握水瓶及负载", "对指", "食指", "掌心向前",
                               "拳头", "OK", "单手比心", "点赞", "ILY", "数字2", "数字3", "数字4",
                               "数字6", "数字7", "数字8", "数字9"};
        for (int i = 0; i < 18; ++i)
            QCOMPARE(u8(ui.comboBox_handpose->itemText(i)), QByteArray(poses[i]));
        // The six entries of the mode boxes. They are compared for comboBox_thumb_rotation only;
        // for the other boxes with six entries comboEntries() checks just the number.
        const char *modes[] = {"位置模式", "速度模式", "力控模式", "位置力控模式", "速度力控模式",
                               "位置速度力控模式"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(u8(ui.comboBox_thumb_rotation->itemText(i)), QByteArray(modes[i]));
        // comboBox_thumb_root has only the first two modes, so an index means the same in it as in
        // the other mode boxes, but only up to 1.
        QCOMPARE(u8(ui.comboBox_thumb_root->itemText(0)), QByteArray(modes[0]));
        QCOMPARE(u8(ui.comboBox_thumb_root->itemText(1)), QByteArray(modes[1]));

        // retranslateUi sets texts again by item index and keeps the selection
        ui.comboBox_handpose->setCurrentIndex(5);
        // The selection was moved to 5 first because 0 is the start value, and a reset to 0 would
        // otherwise go unnoticed.
        ui.retranslateUi(w);
        QCOMPARE(ui.comboBox_handpose->currentIndex(), 5);
        // A count of 36 here would mean that the entries were added a second time and not
        // replaced.
        QCOMPARE(ui.comboBox_handpose->count(), 18);
        QCOMPARE(u8(ui.comboBox_handpose->currentText()), QByteArray("掌心向前"));
        // Restores the start selection, since the form is shared by the slots and comboEntries()
        // expects index 0. If one of the checks above fails, the slot returns before this point
        // and the selection stays at 5.
        ui.comboBox_handpose->setCurrentIndex(0);
    }
};

// Expands to a main() that creates the QApplication, which must exist before the first widget, and
// then runs the slots of TestForm. The moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header; it has to come after the class definition.
QTEST_MAIN(TestForm)
#include "test_form.moc"
