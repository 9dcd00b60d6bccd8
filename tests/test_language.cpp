// Switching the window between Chinese and English through the language menu,
// and the window's style sheets.
#include <QtTest/QtTest>

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <vector>

#include "link/last_goal_store.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

using W = Velk_ui_mainwindow;

// The source literals hold Chinese as UTF-8 bytes, so they are decoded explicitly. Plain ASCII
// texts go through here too, because QCOMPARE needs a QString on both sides.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Folds a whole header into one string such as "motor1|motor2|Start time", so a single comparison
// covers the number of sections, their order and each text. An additional column would show up as
// an additional part.
QString headers(QAbstractItemModel* model, Qt::Orientation orientation)
{
    QStringList list;
    const int n = orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
    for (int i = 0; i < n; ++i)
        list << model->headerData(i, orientation).toString();
    return list.join(QLatin1Char('|'));
}

// Joins expected texts with the same separator that headers() uses. The two must stay in step,
// otherwise the header rows in text_rows() could not match.
QString join(const std::vector<QString>& parts)
{
    QStringList list;
    for (const QString& p : parts)
        list << p;
    return list.join(QLatin1Char('|'));
}

// Reads the series names in the order the caller lists them, so the expected list has to follow
// that same order.
QString series_names(const std::vector<QLineSeries*>& series)
{
    std::vector<QString> names;
    for (QLineSeries* s : series)
        names.push_back(s->name());
    return join(names);
}

// One text the window shows, with the way to read it and the text expected in each language. The
// start test and the switch test both draw their cases from these.
struct TextRow {
    const char* name;
    bool from_form;  // set by the form itself, so shown from the start
    // Called at the moment of checking rather than storing a text, because the text changes with
    // each switch. It takes the window as an argument, since the table is built without reference
    // to one.
    std::function<QString(W*)> get;
    QString zh;
    QString en;
};

// Makes a row for a widget that has text(). The object name serves twice: stringised it becomes
// the test tag, and pasted into the lambda it is the member that gets read. FORM(label_2, ...) is
// therefore tagged "label_2" and reads w->ui->label_2->text().
#define FORM(obj, zh, en) TextRow{#obj, true, [](W* w) { return w->ui->obj->text(); }, u(zh), u(en)}
// The index is pasted in as a literal, so the lambda needs no capture. ITEM(comboBox_handpose, 3,
// ...) is tagged "comboBox_handpose[3]" and reads itemText(3), whatever item is currently
// selected.
#define ITEM(obj, i, zh, en) \
    TextRow{#obj "[" #i "]", true, [](W* w) { return w->ui->obj->itemText(i); }, u(zh), u(en)}

// Builds the full table anew on each call: texts of the form first, then texts made by code. The
// data functions pass on only an index into it, so two calls must give the same rows in the same
// order.
std::vector<TextRow> text_rows()
{
    std::vector<TextRow> rows = {
        TextRow{"window title", true, [](W* w) { return w->windowTitle(); }, u("Velk_ui_mainwindow"),
                u("Velk_ui_mainwindow")},
        TextRow{"menu", true, [](W* w) { return w->ui->menu->title(); }, u("语言"), u("Language")},
        FORM(actionchinese, "中文", "中文"),
        FORM(actionEnglish, "English", "English"),
        TextRow{"tab 0", true, [](W* w) { return w->ui->tabWidget->tabText(0); }, u("拖动控制"), u("Drag_control")},
        TextRow{"tab 1", true, [](W* w) { return w->ui->tabWidget->tabText(1); }, u("参数控制"),
                u("Parameter_control")},
        TextRow{"tab 2", true, [](W* w) { return w->ui->tabWidget->tabText(2); }, u("监控概览"),
                u("Monitoring overview")},
        TextRow{"tab 3", true, [](W* w) { return w->ui->tabWidget->tabText(3); }, u("监控详情"),
                u("Monitoring details")},
        TextRow{"tab 4", true, [](W* w) { return w->ui->tabWidget->tabText(4); }, u("升级"), u("Upgrade")},

        // first tab
        FORM(label_company_information, "厂家信息", "campany_information"),
        FORM(label_device_information, "设备信息", "device_information"),
        FORM(checkBox_canfd, "canfd", "canfd"),
        FORM(checkBox_canfdbrs, "canfdbrs", "canfdbrs"),
        FORM(pushButton_recorver_initpos, "恢复初始位置", "recover_position"),
        FORM(pushButton_error_reset, "故障复位", "recover_error"),
        FORM(pushButton_sensor_calibration, "传感器校准", "sensor_aline"),
        FORM(pushButton_scram_stop, "紧急停止", "E-stop"),
        FORM(pushButton_disconnect, "断开连接", "disconnect"),
        FORM(pushButton_test, "test", "test"),
        FORM(pushButton_connect, "连接", "connect"),
        FORM(label_connect_state, "连接状态", "connect_state"),
        FORM(label_motor1, "motor1", "motor1"),
        FORM(label_motor12, "motor12", "motor12"),
        FORM(checkBox_motor_1, "1号电机", "motor1"),
        FORM(checkBox_motor_7, "7号电机", "motor7"),
        FORM(checkBox_motor_12, "12号电机", "motor12"),
        FORM(checkBox_start_to_calibrate, "开始标定", "start_align"),
        FORM(pushButton_zero_make_palm_expand, "张开标零", "open_align"),
        FORM(pushButton_zero_mark_stone, "握拳标零", "fist_align"),
        FORM(pushButton_read_hand_information, "读取机械手信息", "read_info"),
        FORM(checkBox_handpose_circle, "开启循环", "start_circle"),
        FORM(label_handpose_circle_num, "已循环次数", "cycles_count"),
        ITEM(comboBox_handpose, 0, "老化测试", "aging_test"),
        ITEM(comboBox_handpose, 1, "2mm卡片抓取", "grab_2mm_card"),
        ITEM(comboBox_handpose, 2, "抓握水瓶及负载", "grab_bottle"),
        ITEM(comboBox_handpose, 3, "对指", "finger_tip_touch"),
        ITEM(comboBox_handpose, 4, "食指", "index_finger"),
        ITEM(comboBox_handpose, 6, "拳头", "fist"),
        ITEM(comboBox_handpose, 7, "OK", "OK"),
        ITEM(comboBox_handpose, 8, "单手比心", "hand_heart"),
        ITEM(comboBox_handpose, 10, "ILY", "ILY"),
        ITEM(comboBox_handpose, 11, "数字2", "two"),
        ITEM(comboBox_handpose, 17, "数字9", "nine"),
        FORM(pushButton_handpose, "运行手势", "run_gesture"),
        FORM(pushButton_handpose_stop, "停止", "stop"),
        FORM(pushButton_save_actionfile, "保存动作文件", "save_file"),
        FORM(pushButton_read_actionfile, "读取动作文件", "read_file"),
        FORM(checkBox_circle, "循环", "circle"),
        FORM(checkBox_order_move, "序列运动", "order_move"),
        FORM(checkBox_single_motor_model, "单电机模式", "single_motor"),
        FORM(label_2, "次数", "count"),
        FORM(pushButton_run_action, "运行编辑动作", "run_table_gesture"),

        // second tab
        FORM(label_step, "位置(步)", "position(step)"),
        FORM(label_speed, "速度(%)", "speed(%)"),
        FORM(label_force, "力(N)", "force(N)"),
        FORM(label_control_model, "控制模式", "control_mode"),
        FORM(label_thumb_roll, "1号电机", "motor1"),
        FORM(label_middle_swing, "8号电机", "motor8"),
        FORM(label_thumb_rotation, "12号电机", "motor12"),
        ITEM(comboBox_index_root, 0, "位置模式", "position_mode"),
        ITEM(comboBox_index_root, 1, "速度模式", "speed_mode"),
        ITEM(comboBox_index_root, 2, "力控模式", "force_control_model"),
        ITEM(comboBox_middle_tip_roll, 3, "位置力控模式", "Positional force control mode"),
        ITEM(comboBox_thumb_rotation, 4, "速度力控模式", "Speed Control Mode"),
        ITEM(comboBox_thumb_rotation, 5, "位置速度力控模式", "Positional velocity force control mode"),
        ITEM(comboBox_thumb_root, 0, "位置模式", "position_mode"),
        ITEM(comboBox_thumb_root, 1, "速度模式", "speed_mode"),
        FORM(label_set_ID, "ID设置", "ID settings"),
        FORM(pushButton_set_ID, "设置ID", "Set the ID"),
        FORM(pushButton_action, "执行", "execute"),

        // third tab
        FORM(pushButton_stop_bar, "停止", "stop"),
        FORM(pushButton_start_bar, "开始", "start"),
        FORM(pushButton_update, "清空", "clear"),
        FORM(label_save_state, "保存状态", "saved_state"),
        FORM(label_row_num, "保存行数", "saved_row_num"),
        FORM(pushButton_save_log_file, "保存日志文件", "save_log_file"),
        FORM(pushButton_log_start_record, "开始记录日志", "record_log"),
        FORM(pushButton_stop_read_data, "停止记录", "stop_record"),
        FORM(pushButton_read_data, "读取数据", "read_data"),

        // fourth tab
        FORM(checkBox_thumb_roll_motor_1, "拇指根弯曲", "thumb_root_roll"),
        FORM(checkBox_little_roll_motor_5, "小手指根弯曲", "little_root_roll"),
        FORM(checkBox_middle_swing_motor_8, "中指侧摆", "middle_swing"),
        FORM(checkBox_thumb_rotation_motor_12, "拇指旋转", "thumb_rotation"),
        FORM(pushButton_timer_ms_start, "定时器启动", "Timer starts"),
        FORM(label_ms_interval, "发送间隔", "Send interval"),
        FORM(label_ms_num_pub, "循环次数", "cycles_count"),
        FORM(pushButton_timer_ms_stop, "定时器停止", "Timer stops"),
        FORM(checkBox_goal_position, "目标位置", "Target location"),
        FORM(checkBox_real_position, "实际位置", "Physical location"),
        FORM(checkBox_electric_current, "电流", "current"),
        FORM(checkBox_forcesensor_normal_force_value, "触觉传感器力法向力", "sensor normal force"),
        FORM(checkBox_forcesensor_tangential_force_value, "触觉传感器力切向力", "sensor tangential force"),
        FORM(checkBox_forcesensor_tangential_force_direction_value, "触觉传感器力切向力方向",
             "sensor tangential force'direction"),
        FORM(checkBox_temperature, "温度", "temperature"),
        FORM(pushButton_stop_line, "停止", "stop"),
        FORM(pushButton_start_line, "开始", "start"),
        FORM(pushButton_clear_line, "清空", "clear"),

        // fifth tab
        FORM(pushButton_select_file, "选择文件", "Select the file"),
        FORM(pushButton_start_serial, "开始", "start"),
        FORM(pushButton_upgrade, "停止升级", "Stop upgrade"),
        FORM(pushButton_recorver_fireware_origin, "恢复出厂固件", "Restore factory firmware"),
        FORM(label_ota_download_rate_of_progress, "进度：0%", "Progress: 0%"),
        FORM(label_stateus_bar, "线程状态", "Thread state"),
    };

    // Texts that code builds outside the form.
    std::vector<QString> motors_zh, motors_en, temp_zh, temp_en, cur_zh, cur_en;
    // Motors count from 1, while the lists count from 0: n = 1 puts "motor1" and "No. 1 motor
    // temperature" at index 0. The plain motor names serve as bar categories, the other two lists
    // as series names.
    for (int n = 1; n <= 12; ++n) {
        motors_zh.push_back(QString::number(n) + u("号电机"));
        motors_en.push_back(QStringLiteral("motor%1").arg(n));
        temp_zh.push_back(QString::number(n) + u("号电机温度"));
        temp_en.push_back(QStringLiteral("No. %1 motor temperature").arg(n));
        cur_zh.push_back(QString::number(n) + u("号电机电流"));
        cur_en.push_back(QStringLiteral("No. %1 motor current").arg(n));
    }
    // Entry i is the expected name of line_series_target[i], so the order is part of the check:
    // finger roots, swings, tips, then the thumb rotation at index 11.
    const std::vector<QString> goal_zh = {
        u("拇指根目标弯曲位置"), u("食指根目标弯曲位置"), u("中指根目标弯曲位置"), u("无名指根目标弯曲位置"),
        u("小手指根目标弯曲位置"), u("拇指侧摆目标弯曲位置"), u("食指侧摆目标弯曲位置"),
        u("中指侧摆目标弯曲位置"), u("拇指尖目标弯曲位置"), u("食指尖目标弯曲位置"), u("中指尖目标弯曲位置"),
        u("拇指旋转目标弯曲位置")};
    // Each English entry sits at the same index as its Chinese partner above. Moving one entry
    // means moving both.
    const std::vector<QString> goal_en = {
        u("Thumb root target roll position"), u("Index root target roll position"),
        u("Middle root target roll position"), u("Ring root target roll position"),
        u("Little root target roll position"), u("Thumb target swing position"), u("Index target swing position"),
        u("Middle target swing position"), u("Thumb tip target roll position"), u("Index tip target roll position"),
        u("Middle tip target roll position"), u("Thumb target rotation position")};
    // Same joint order as the goal names, for line_series_real. The wording is not uniform between
    // the lists, for example in the word for the little finger, and each text is compared exactly,
    // so one list cannot be derived from another.
    const std::vector<QString> real_zh = {
        u("拇指实际弯曲位置"), u("食指实际弯曲位置"), u("中指实际弯曲位置"), u("无名指实际弯曲位置"),
        u("小指实际弯曲位置"), u("拇指侧摆实际弯曲位置"), u("食指侧摆实际弯曲位置"), u("中指侧摆实际弯曲位置"),
        u("拇指尖实际弯曲位置"), u("食指尖实际弯曲位置"), u("中指尖实际弯曲位置"), u("拇指旋转实际弯曲位置")};
    const std::vector<QString> real_en = {
        u("Thumb root real roll position"), u("Index root real roll position"), u("Middle root real roll position"),
        u("Ring root real roll position"), u("Little root real roll position"), u("Thumb real swing position"),
        u("Index real swing position"), u("Middle real swing position"), u("Thumb tip real roll position"),
        u("Index tip real roll position"), u("Middle tip real roll position"), u("Thumb real rotation position")};
    // Column titles of the action table in joint mode. They are shorter than the series names and
    // once more have their own wording.
    const std::vector<QString> joints_zh = {
        u("拇指根弯曲"), u("食指根弯曲"), u("中指根弯曲"), u("无名指根弯曲"), u("小拇指根弯曲"), u("拇指侧摆"),
        u("食指侧摆"), u("中指侧摆"), u("拇指尖弯曲"), u("食指尖弯曲"), u("中指尖弯曲"), u("拇指旋转")};
    const std::vector<QString> joints_en = {
        u("thumb_root_roll"), u("index_root_roll"), u("middle_root_roll"), u("ring_root_roll"),
        u("little_root_roll"), u("thumb_swing"), u("index_swing"), u("middle_swing"), u("thumb_tip_roll"),
        u("index_tip_roll"), u("middle_tip_roll"), u("thumb_rotation")};
    // Takes the list by value, so the additions go into a copy and the joint lists stay at 12
    // entries. With the three time columns the action table is expected to have 15 headings.
    auto plus = [](std::vector<QString> a, std::initializer_list<QString> b) {
        a.insert(a.end(), b);
        return a;
    };
    // Also works on a copy, which lets the calls nest. cat(cat(cat(goal, real), temp), cur) yields
    // 4 x 12 = 48 names in exactly that order.
    auto cat = [](std::vector<QString> a, const std::vector<QString>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    // These rows carry from_form = false, so the start test leaves them out and they are checked
    // only after a switch has been made.
    std::vector<TextRow> code = {
        {"bar chart title", false, [](W* w) { return w->bar_chart->title(); },
         u("关节电机受力与关节电机电流柱状图"), u("Histogram of joint motor force and joint motor current")},
        {"bar set torque", false, [](W* w) { return w->bar_set_torque->label(); }, u("Velk电机受力"),
         u("The Velk motor'torque")},
        {"bar set current", false, [](W* w) { return w->bar_set_current->label(); }, u("Velk电机电流"),
         u("The Velk motor'current")},
        {"bar categories", false, [](W* w) { return w->bar_axis_x->categories().join(QLatin1Char('|')); },
         join(motors_zh), join(motors_en)},
        {"bar torque axis", false, [](W* w) { return w->bar_axis_torque->titleText(); }, u("力/N"), u("force/N")},
        {"bar current axis", false, [](W* w) { return w->bar_axis_current->titleText(); }, u("电流/A"),
         u("current/A")},
        {"data table columns", false,
         [](W* w) { return headers(w->ui->tableWidget_Read_data->model(), Qt::Horizontal); },
         join({u("大拇指"), u("食指"), u("中指"), u("无名指"), u("小手指"), u("补充列")}),
         join({u("thumb_finger"), u("index_finger"), u("middle_finger"), u("ring_finger"), u("little_finger"),
               u("Supplemental columns")})},
        {"data table rows", false, [](W* w) { return headers(w->ui->tableWidget_Read_data->model(), Qt::Vertical); },
         join({u("指根角度°"), u("横摆角度°"), u("指尖角度°"), u("旋转角度°"), u("法向力大小"), u("切向力大小"),
               u("切向力方向"), u("触觉传感器在线状态"), u("电机1-6电流"), u("电机7-12电流"), u("电机1-6温度"),
               u("电机7-12温度"), u("电机1-6错误码"), u("电机7-12错误码")}),
         join({u("Finger root angle °"), u("Finger swing angle °"), u("Finger tip angle °"),
               u("Finger rotation angle °"), u("normal force"), u("tangential force"),
               u("Tangential force direction"), u("Tactile sensors are online"), u("Motor 1-6 current"),
               u("Motor 7-12 current"), u("Motor 1-6 temprature"), u("Motor 7-12 temprature"),
               u("Motor 1-6 error code"), u("Motor 7-12 error code")})},
        {"fingertip series", false,
         [](W* w) {
             // Runs from the little finger to the thumb, with normal, tangential, direction and
             // proximity for each finger: 5 x 4 = 20 names. The two expected lists below follow
             // the same order.
             return series_names({w->line_series_little_normal, w->line_series_little_tangential,
                                  w->line_series_little_direction, w->line_series_little_proximity,
                                  w->line_series_ring_normal, w->line_series_ring_tangential,
                                  w->line_series_ring_direction, w->line_series_ring_proximity,
                                  w->line_series_middle_normal, w->line_series_middle_tangential,
                                  w->line_series_middle_direction, w->line_series_middle_proximity,
                                  w->line_series_index_normal, w->line_series_index_tangential,
                                  w->line_series_index_direction, w->line_series_index_proximity,
                                  w->line_series_thumb_normal, w->line_series_thumb_tangential,
                                  w->line_series_thumb_direction, w->line_series_thumb_proximity});
         },
         join({u("小拇指法向压力"), u("小拇指切向压力"), u("小拇指切向压力方向"), u("接近感应"),
               u("无名指法向压力"), u("无名指切向压力"), u("无名指切向压力方向"), u("接近感应"),
               u("中指法向压力"), u("中指切向压力"), u("中指切向压力方向"), u("接近感应"),
               u("食指法向压力"), u("食指切向压力"), u("食指切向压力方向"), u("接近感应"),
               u("大拇指法向压力"), u("大拇指切向压力"), u("大拇指切向压力方向"), u("接近感应")}),
         join({u("Little finger normal pressure"), u("Little finger tangential pressure"),
               u("Little finger tangential pressure direction"), u("Proximity sensing"),
               u("Ring finger normal pressure"), u("Ring finger tangential pressure"),
               u("Ring finger tangential pressure direction"), u("Proximity sensing"),
               u("Middle finger normal pressure"), u("Middle finger tangential pressure"),
               u("Middle finger tangential pressure direction"), u("Proximity sensing"),
               u("Index finger normal pressure"), u("Index finger tangential pressure"),
               u("Index finger tangential pressure direction"), u("Proximity sensing"),
               u("Thumb finger normal pressure"), u("Thumb finger tangential pressure"),
               u("Thumb finger tangential pressure direction"), u("Proximity sensing")})},
        {"motor series", false,
         [](W* w) {
             // Each family is passed as a pointer to its first series, so its length is not known
             // here and the 12 has to be given. The order target, real, temperature, current
             // matches the nested cat() calls in the expected value.
             std::vector<QLineSeries*> all;
             for (QLineSeries** family : {w->line_series_target, w->line_series_real, w->line_series_temperature,
                                          w->line_series_current})
                 all.insert(all.end(), family, family + 12);
             return series_names(all);
         },
         join(cat(cat(cat(goal_zh, real_zh), temp_zh), cur_zh)), join(cat(cat(cat(goal_en, real_en), temp_en), cur_en))},
        {"value axis", false, [](W* w) { return w->line_axis_y->titleText(); }, u("返回值"), u("Return value")},
        {"time axis", false, [](W* w) { return w->line_axis_x->titleText(); }, u("time"), u("time")},
        {"action table columns", false,
         [](W* w) { return headers(w->ui->tableWidget_action->model(), Qt::Horizontal); },
         join(plus(joints_zh, {u("开始时间"), u("结束时间"), u("设置延时时间单位ms")})),
         join(plus(joints_en, {u("Start time"), u("End time"), u("Set the delay time unit ms")}))},
        {"release date", false, [](W* w) { return w->ui->label_release_data->text(); },
         u("发布日期:2025_07_31_release"), u("Release Date:2025_07_31_release")},
        {"table cycles", false, [](W* w) { return w->ui->label_table_circle_num->text(); }, u("已循环次数：0次"),
         u("cycles_count: 0")},
    };
    // The code rows go at the end, so the form rows keep the indexes they already have.
    rows.insert(rows.end(), code.begin(), code.end());
    return rows;
}

// ---- style sheet parsing: selector -> declarations, in sheet order ----

struct Rule {
    // A single selector, never a comma list: parse_sheet() makes one Rule per selector and gives
    // each its own copy of the declarations.
    QString selector;
    QStringList declarations;
};

// Brings selectors and declarations to one spelling so they can be compared as text. Runs of
// blanks and line breaks shrink to one blank and the blank before a colon goes: "color  :  white"
// becomes "color: white". A blank after the colon is not added, so "color:white" would stay
// different.
QString squeeze(QString s)
{
    return s.simplified().replace(QStringLiteral(" :"), QStringLiteral(":"));
}

// A small reader that splits on braces, semicolons and commas, enough for a flat sheet. It does
// not know nested blocks, or commas and braces inside a selector. Text after the last complete
// block is ignored.
std::vector<Rule> parse_sheet(QString sheet)
{
    // Comments go first, because a brace, comma or semicolon inside one would be taken for syntax.
    // The lazy match ends at the nearest comment end instead of swallowing the rules between two
    // comments, and the option lets a comment span several lines.
    sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"),
                                    QRegularExpression::DotMatchesEverythingOption));
    std::vector<Rule> rules;
    int pos = 0;
    while (true) {
        // From pos up to this brace lies the selector list, and from the brace to the closing one
        // lie the declarations.
        const int open = sheet.indexOf(QLatin1Char('{'), pos);
        if (open < 0)
            break;
        const int close = sheet.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            break;
        QStringList decls;
        // Only semicolons separate declarations, so the commas and colons within a gradient stay
        // inside their declaration.
        for (const QString& d : sheet.mid(open + 1, close - open - 1).split(QLatin1Char(';'))) {
            const QString s = squeeze(d);
            // The semicolon after the last declaration leaves an empty piece behind, which must
            // not count as a declaration.
            if (!s.isEmpty())
                decls << s;
        }
        // "A, B { x: 1 }" becomes two rules, A and B, each with "x: 1". Whether the sheet groups
        // selectors or repeats the block therefore makes no difference to the comparison.
        for (const QString& sel : sheet.mid(pos, open - pos).split(QLatin1Char(',')))
            rules.push_back({squeeze(sel), decls});
        // The next selector list starts right after the closing brace. Without this step the loop
        // would find the same block again and never end.
        pos = close + 1;
    }
    return rules;
}

// Every declaration a selector gets, over all its rules.
QStringList declarations_of(const std::vector<Rule>& rules, const QString& selector)
{
    // Selectors must match in full, so asking for "QPushButton" does not bring in
    // "QPushButton:hover". Declarations from several rules are strung together in sheet order, and
    // an unknown selector gives an empty list.
    QStringList all;
    for (const Rule& r : rules)
        if (r.selector == selector)
            all << r.declarations;
    return all;
}

// Gives the position in the sheet, for checks on which of two rules comes first. The result is -1
// for a selector that is not there; that the selectors exist is established by windowSheetRules(),
// not here.
int first_index_of(const std::vector<Rule>& rules, const QString& selector)
{
    for (size_t i = 0; i < rules.size(); ++i)
        if (rules[i].selector == selector)
            return int(i);
    return -1;
}

// Renders the widget into an image of its own and reads one point of it, so other windows on the
// screen do not matter. The point is given in image pixels, which equal widget coordinates at a
// device pixel ratio of 1.
QColor pixel(QWidget* widget, int x, int y)
{
    return widget->grab().toImage().pixelColor(x, y);
}

// Gradients shared by several expected rules. They are compared as text after squeeze(), so the
// blanks in them count. This one runs from top to bottom, across the thickness of a horizontal
// groove.
const char* const gray_groove = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #333333, stop:1 #444444)";
// The same colours from left to right, which is across the thickness of a vertical groove.
const char* const gray_groove_across = "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #333333, stop:1 #444444)";
const char* const green_hover =
    "qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #66BB6A, stop:1 #4CAF50)";

} // namespace

// One window serves the whole class, and Qt Test runs the slots in the order they are declared, so
// state passes from one test to the next. Tests that switch to English therefore end in Chinese
// and put back what they changed. A failing QCOMPARE or QVERIFY leaves its slot at once and skips
// that restoring, so later failures may only be a consequence of the first.
class TestLanguage : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;
    // Null until initTestCase() creates the window. The test class owns it.
    W* w = nullptr;

    // Goes through the menu action, as a user's choice would. The tests look at the window right
    // after the call, so they rely on the switch being complete when trigger() returns.
    void to_english() { w->ui->actionEnglish->trigger(); }
    void to_chinese() { w->ui->actionchinese->trigger(); }

private slots:
    // Called once by Qt Test ahead of all tests, so the window is built and shown a single time.
    void initTestCase()
    {
        register_meta_types();
        w = new W;
        w->resize(1530, 1080);
        w->show();
        // The drawing tests need a window that is really on screen and laid out, which show()
        // alone does not guarantee.
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    // The window has to go while the application object still exists, and that is the case here,
    // before the main function made by QTEST_MAIN returns.
    void cleanupTestCase() { delete w; }

    // Runs first, before any switch: the window starts in Chinese.
    void formTextsStartInChinese_data()
    {
        // The column carries an index instead of the row itself, which keeps the test data a plain
        // int and leaves the std::function out of Qt's meta type system.
        QTest::addColumn<int>("row");
        const auto rows = text_rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].from_form)
                QTest::newRow(rows[i].name) << int(i);
    }
    void formTextsStartInChinese()
    {
        QFETCH(int, row);
        // The row is copied out because the vector is a temporary that dies at the end of this
        // statement. A reference into it would dangle.
        const TextRow r = text_rows()[size_t(row)];
        // The comparison is exact to the byte, so a full-width colon and an ASCII colon count as
        // different texts.
        QCOMPARE(r.get(w).toUtf8(), r.zh.toUtf8());
        // The current language is stored under its own name, the same text that its menu entry
        // shows.
        QCOMPARE(w->current_language, u("中文"));
    }

    // Qt's own texts follow the language from the start: message-box buttons
    // and file dialogs in Chinese, then back to Qt's English.
    void qtTextsFollowTheLanguage()
    {
        // Asks the installed translators directly. When none of them has the text, Qt returns the
        // source string, which is why the English expectations below equal the source argument.
        auto qt_text = [](const char* context, const char* source) {
            return QCoreApplication::translate(context, source);
        };
        // Builds a new message box on each call, so the button gets its text in the language valid
        // at that moment. A box kept from before a switch would not show what a newly opened one
        // says.
        auto ok_button = [] {
            QMessageBox box;
            box.setStandardButtons(QMessageBox::Ok);
            return box.button(QMessageBox::Ok)->text();
        };
        // Before any switch.
        QCOMPARE(qt_text("QPlatformTheme", "Cancel"), u("取消"));
        // A second context is checked because button texts and file dialog texts are looked up
        // separately; one could be translated while the other is not. The expected text ends in a
        // full-width colon.
        QCOMPARE(qt_text("QFileDialog", "Look in:"), u("查找范围："));
        QCOMPARE(ok_button(), u("确定"));
        to_english();
        QCOMPARE(qt_text("QPlatformTheme", "Cancel"), u("Cancel"));
        QCOMPARE(qt_text("QFileDialog", "Look in:"), u("Look in:"));
        QCOMPARE(ok_button(), u("OK"));
        to_chinese();
        QCOMPARE(qt_text("QPlatformTheme", "Cancel"), u("取消"));
        QCOMPARE(ok_button(), u("确定"));
        // Choosing Chinese while it is already active must not lose the translation, so the lookup
        // is repeated after a second switch.
        to_chinese();
        QCOMPARE(qt_text("QPlatformTheme", "Cancel"), u("取消"));
    }

    // Takes in all rows, without the from_form filter. By the time a row is read the language has
    // been switched, so the texts made by code have an expected value too.
    void textsFollowTheSwitch_data()
    {
        QTest::addColumn<int>("row");
        const auto rows = text_rows();
        for (size_t i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].name) << int(i);
    }
    // Each row makes the full round trip from Chinese to English and back, so it does not depend
    // on which rows ran before it. For label_connect_state the reads give "connect_state", again
    // "connect_state", then "连接状态".
    void textsFollowTheSwitch()
    {
        QFETCH(int, row);
        const TextRow r = text_rows()[size_t(row)];
        to_english();
        QCOMPARE(w->current_language, u("English"));
        QCOMPARE(r.get(w), r.en);
        to_english();  // choosing the language shown runs the switch again, same result
        QCOMPARE(r.get(w), r.en);
        to_chinese();
        QCOMPARE(w->current_language, u("中文"));
        QCOMPARE(r.get(w).toUtf8(), r.zh.toUtf8());
    }

    // Each case gives the text on the label before the switch, the text expected in English, and
    // the text expected once Chinese is chosen again.
    void connectionStateFollowsTheSwitch_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        // Pairs of Chinese and English. In these cases the Chinese text is both the start and the
        // end of the round trip.
        const char* const table[][2] = {
            {"初始化CAN设备成功", "initialized successfully"}, {"初始化CAN设备失败", "initialize Failed"},
            {"打开CAN设备失败", "CAN open Failed"},            {"打开CAN设备成功", "CAN open successfully"},
            {"关闭CAN设备失败", "CAN close failed"},           {"关闭CAN设备成功", "CAN close successfully"},
            {"设备不存在", "The device does not exist"},       {"连接状态", "connect_state"},
            {"没有搜索到设备", "No device was found"},
        };
        // The English text doubles as the tag. "设备不存在" should turn into "The device does not
        // exist" and then return unchanged.
        for (const auto& t : table)
            QTest::newRow(t[1]) << u(t[0]) << u(t[1]) << u(t[0]);
        // Texts outside the table give way to the form text; case and spacing count.
        QTest::newRow("other text") << u("某个别的状态") << u("connect_state") << u("连接状态");
        // This text begins with a known one, "关闭CAN设备失败", but goes on after it. It must count as
        // unknown, so the match has to be on the whole text and not on its beginning.
        QTest::newRow("box text") << u("关闭CAN设备失败,请重新插入USB接口") << u("connect_state") << u("连接状态");
        QTest::newRow("wrong case") << u("can open successfully") << u("connect_state") << u("连接状态");
        // Differs from a known text only by the blank at its end, so the label text may not be
        // trimmed before the lookup.
        QTest::newRow("extra blank") << u("打开CAN设备成功 ") << u("connect_state") << u("连接状态");
    }
    void connectionStateFollowsTheSwitch()
    {
        QFETCH(QString, shown);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        // The second switch starts from the English text that the first one left on the label, so
        // a single case tests the lookup in both directions. An unknown text does not come back:
        // it has become the form's text by then.
        w->ui->label_connect_state->setText(shown);
        to_english();
        QCOMPARE(w->ui->label_connect_state->text(), english);
        to_chinese();
        QCOMPARE(w->ui->label_connect_state->text(), chinese);
    }

    // An English text shown before a switch to Chinese is recognised as well.
    void englishConnectionStateTurnsChinese()
    {
        // English is chosen before the label is written. The following switch to Chinese then
        // meets an English text set directly on the label, not one produced by an earlier
        // translation.
        to_english();
        w->ui->label_connect_state->setText(QStringLiteral("CAN close failed"));
        to_chinese();
        QCOMPARE(w->ui->label_connect_state->text(), u("关闭CAN设备失败"));
        // Puts the form's own Chinese text back for the tests that follow.
        w->ui->label_connect_state->setText(u("连接状态"));
    }

    // Joint mode: each label shows the value its slider holds, in the new
    // language; the sliders do not move and the values become the last goals.
    void jointModeSliderLabels()
    {
        // With the box unchecked the window is in joint mode. In single-motor mode the labels
        // would read as motor steps and the checks below would not apply.
        QVERIFY(!w->ui->checkBox_single_motor_model->isChecked());
        // The five values all differ, so a label wired to the wrong slider shows up. They have to
        // lie within the sliders' ranges, because setValue() clamps and the label would then show
        // another number.
        w->ui->verticalSlider_thumb_root_motor_1->setValue(1234);
        w->ui->verticalSlider_thumb_rotation_motor_2->setValue(300);
        w->ui->verticalSlider_little_root_motor_9->setValue(700);
        w->ui->horizontalSlider_index_swing_motor_11->setValue(1500);
        w->ui->horizontalSlider_middle_swing_motor_12->setValue(600);
        // Taken after the values are set, so any later difference comes from the switch.
        const QVector<int> before = w->get_slider_positions();

        to_english();
        QCOMPARE(w->get_slider_positions(), before);
        QCOMPARE(w->ui->label_thumb_root_slider->text(), u("thumb root roll: 1234"));
        QCOMPARE(w->ui->label_thumb_rotation_slider->text(), u("thumb rotation: 300"));
        QCOMPARE(w->ui->label_little_root_slider->text(), u("little root roll: 700"));
        QCOMPARE(w->ui->label_index_swing_slider->text(), u("index swing: 1500"));
        QCOMPARE(w->ui->label_middle_swing_slider->text(), u("middle swing: 600"));
        // This slider was not set above, so the expected text is built from whatever value it
        // holds.
        QCOMPARE(w->ui->label_ring_root_slider->text(),
                 QStringLiteral("ring root roll: %1").arg(w->ui->verticalSlider_ring_root_motor_8->value()));
        // In joint mode the switch is expected to leave the slider values as the last goals;
        // singleMotorModeSwitch() checks the opposite for the other mode.
        QCOMPARE(last_goal_thumb_root, 1234);
        // In the motor goals the thumb root is looked for at index 11, not at index 0 as the
        // "motor_1" in its slider's name might suggest.
        QCOMPARE(w->motor_goal_position[11], 1234);

        to_chinese();
        QCOMPARE(w->get_slider_positions(), before);
        // The Chinese form has a full-width colon and no blank before the number, unlike the
        // English "thumb root roll: 1234".
        QCOMPARE(w->ui->label_thumb_root_slider->text(), u("拇指根弯曲：1234"));
        QCOMPARE(w->ui->label_thumb_rotation_slider->text(), u("拇指旋转：300"));
        QCOMPARE(w->ui->label_little_root_slider->text(), u("小指根弯曲：700"));
        QCOMPARE(w->ui->label_index_swing_slider->text(), u("食指侧摆：1500"));
        QCOMPARE(w->ui->label_middle_swing_slider->text(), u("中指侧摆：600"));

        // Moves the display back to the initial pose, so the slider values chosen here do not
        // reach later tests.
        w->update_position_display(W::initial_pose);
    }

    // Single-motor mode: motor texts on the labels and the action table's
    // columns; no slider, last goal or motor goal changes.
    void singleMotorModeSwitch()
    {
        // Turning the mode on comes first, because the texts a switch writes depend on it.
        w->ui->checkBox_single_motor_model->setChecked(true);
        // Motor n gets the goal n x 100, from 100 for motor 1 to 1200 for motor 12, so the number
        // in a label tells which motor it was taken from.
        for (int k = 0; k < 12; ++k)
            w->motor_goal_position[k] = 100 * (k + 1);
        // Writing into the vector alone moves nothing on screen. This call brings sliders and
        // labels in line with the goals, and the copies below must be taken after it.
        w->update_motor_slider_display();
        const QVector<int> goals = w->motor_goal_position;
        const QVector<int> sliders = w->get_slider_positions();
        const int thumb_root = last_goal_thumb_root;

        to_english();
        QCOMPARE(w->motor_goal_position, goals);
        QCOMPARE(w->get_slider_positions(), sliders);
        QCOMPARE(last_goal_thumb_root, thumb_root);
        // In this mode the labels name motors, not joints: the thumb root label shows motor 1 with
        // goal index 0, and the middle swing label shows motor 12 with index 11.
        QCOMPARE(w->ui->label_thumb_root_slider->text(), u("Motor 1 step: 100"));
        QCOMPARE(w->ui->label_thumb_rotation_slider->text(), u("Motor 2 step: 200"));
        QCOMPARE(w->ui->label_middle_swing_slider->text(), u("Motor 12 step: 1200"));
        // 12 motor columns and the three time columns make 15 headings. Only the first 12 depend
        // on the mode.
        QStringList en;
        for (int n = 1; n <= 12; ++n)
            en << QStringLiteral("motor%1").arg(n);
        en << u("Start time") << u("End time") << u("Set the delay time unit ms");
        QCOMPARE(headers(w->ui->tableWidget_action->model(), Qt::Horizontal), en.join(QLatin1Char('|')));

        to_chinese();
        QCOMPARE(w->motor_goal_position, goals);
        QCOMPARE(w->get_slider_positions(), sliders);
        QCOMPARE(w->ui->label_thumb_root_slider->text(), u("1号电机位置：100"));
        QCOMPARE(w->ui->label_middle_swing_slider->text(), u("12号电机位置：1200"));
        QCOMPARE(w->ui->tableWidget_action->model()->headerData(0, Qt::Horizontal).toString(), u("1号电机"));
        // Index 11 is the last motor column. Index 14, the last of the table, has the same text in
        // both modes.
        QCOMPARE(w->ui->tableWidget_action->model()->headerData(11, Qt::Horizontal).toString(), u("12号电机"));
        QCOMPARE(w->ui->tableWidget_action->model()->headerData(14, Qt::Horizontal).toString(),
                 u("设置延时时间单位ms"));

        // The mode goes off before the goals and the pose are reset. The closing switch to Chinese
        // then writes labels and column headings in their joint form again, ready for the next
        // test.
        w->ui->checkBox_single_motor_model->setChecked(false);
        w->motor_goal_position = QVector<int>(12, 2000);
        w->update_position_display(W::initial_pose);
        to_chinese();
    }

    // The switch looks only at single-motor mode: with the calibration rows
    // shown, the columns get the joint names and the rows keep their labels.
    void calibrationRowsKeepTheirLabels()
    {
        QTableWidget* table = w->ui->tableWidget_action;
        // A copy, so the window's own list keeps the normal labels and can be used at the end to
        // restore the table.
        QStringList rows = w->action_table_v_headers;
        rows[0] = u("目标位置");
        rows[1] = u("实际位置");
        rows[2] = u("输入标定值");
        table->setVerticalHeaderLabels(rows);

        to_english();
        QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), u("thumb_root_roll"));
        QCOMPARE(table->model()->headerData(0, Qt::Vertical).toString(), u("目标位置"));
        QCOMPARE(table->model()->headerData(2, Qt::Vertical).toString(), u("输入标定值"));
        // Rows count from 1 on screen, so index 3 reads "4". It shows that rows outside the three
        // calibration rows are left alone as well.
        QCOMPARE(table->model()->headerData(3, Qt::Vertical).toString(), u("4"));

        to_chinese();
        // The switch does not touch the row labels, so they have to be put back by hand.
        table->setVerticalHeaderLabels(w->action_table_v_headers);
    }

    // The table's cycle label shows the current count; the pose-cycle label
    // and other code-written labels fall back to their form texts.
    void cycleLabels()
    {
        // Only the counter is set, not the label. That the label then reads "cycles_count: 7"
        // shows that the switch builds the text from the counter and does not translate the old
        // text.
        w->action_cycle_count = 7;
        // Stands for a label in the middle of a run. The 3 is expected to disappear, since this
        // label returns to its bare form text.
        w->ui->label_handpose_circle_num->setText(u("已循环次数：3次"));
        w->ui->label_save_state->setText(u("日志文件保存成功"));
        to_english();
        QCOMPARE(w->ui->label_table_circle_num->text(), u("cycles_count: 7"));
        QCOMPARE(w->ui->label_handpose_circle_num->text(), u("cycles_count"));
        QCOMPARE(w->ui->label_save_state->text(), u("saved_state"));
        to_chinese();
        QCOMPARE(w->ui->label_table_circle_num->text(), u("已循环次数：7次"));
        QCOMPARE(w->ui->label_handpose_circle_num->text(), u("已循环次数"));
        // Resetting the counter does not change the label, so another switch is made to bring it
        // back to zero cycles.
        w->action_cycle_count = 0;
        to_chinese();
    }

    // A quantity preset's title gives way to the default, its range stays.
    void valueAxisTitleGoesBackToDefault()
    {
        // Sets a range and title as a temperature view would have. The lower bound is below zero,
        // so a range reset to the default 0 to 4500 could not go unnoticed.
        w->line_axis_y->setRange(-20, 100);
        w->line_axis_y->setTitleText(u("温度/℃"));
        to_english();
        QCOMPARE(w->line_axis_y->titleText(), u("Return value"));
        // The axis limits are floating point, and QCOMPARE wants the same type on both sides,
        // hence -20.0 and not -20.
        QCOMPARE(w->line_axis_y->min(), -20.0);
        QCOMPARE(w->line_axis_y->max(), 100.0);
        to_chinese();
        QCOMPARE(w->line_axis_y->titleText(), u("返回值"));
        w->line_axis_y->setRange(0, 4500);
    }

    // Item texts have to be replaced in place. Clearing and refilling the boxes would lose the
    // selection. Index 5 is also an item that text_rows() does not list, so its two texts are
    // checked here.
    void comboSelectionsStay()
    {
        w->ui->comboBox_handpose->setCurrentIndex(5);
        w->ui->comboBox_thumb_root->setCurrentIndex(1);
        to_english();
        QCOMPARE(w->ui->comboBox_handpose->currentIndex(), 5);
        QCOMPARE(w->ui->comboBox_handpose->currentText(), u("palm_forward"));
        QCOMPARE(w->ui->comboBox_thumb_root->currentIndex(), 1);
        to_chinese();
        QCOMPARE(w->ui->comboBox_handpose->currentText(), u("掌心向前"));
        w->ui->comboBox_handpose->setCurrentIndex(0);
        w->ui->comboBox_thumb_root->setCurrentIndex(0);
    }

    // ---- style sheets ----

    void windowSheetRules_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QStringList>("declarations");
        // The selector is used both as the test tag and as the key for the lookup. Declarations
        // are written the way squeeze() leaves them, without the semicolon, and in sheet order,
        // because the lists are compared entry by entry.
        auto row = [](const char* sel, QStringList d) { QTest::newRow(sel) << u(sel) << d; };
        row("QMainWindow", {"background-color: #1A1A1A", "color: #FFFFFF"});
        row("QWidget#centralwidget",
            {"border: 2px solid #4CAF50", "border-radius: 12px",
             "background: qlineargradient(x1:0 y1:0, x2:1 y2:0, stop:0 #263238, stop:1 #1A1A1A)"});
        row("QPushButton", {"border: 1px solid #4A4A4A", "padding: 8px 16px", "background-color: #5D5D5D",
                            "color: #FFFFFF", "border-radius: 15px", "min-width: 80px"});
        row("QPushButton:pressed", {"border-color: #424242", "background-color: #424242"});
        row("QPushButton:hover", {"background-color: #6B6B6B"});
        row("QPushButton:disabled", {"border-color: #3A3A3A", "background-color: #383838", "color: #7A7A7A"});
        // The first part goes through u() because two plain C strings cannot be added with +.
        row("QSlider::groove:horizontal",
            {"height: 8px", u("background: ") + gray_groove, "border-radius: 4px"});
        row("QSlider::handle:horizontal",
            {"width: 20px", "height: 20px",
             "background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #4CAF50, stop:1 "
             "#45A049)",
             "border: 2px solid #FFFFFF", "border-radius: 10px", "margin: -6px 0"});
        row("QSlider::handle:horizontal:hover", {u("background: ") + green_hover});
        row("QSlider::sub-page:horizontal",
            {"background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4CAF50, stop:1 #45A049)",
             "border-radius: 4px"});
        row("QSlider::add-page:horizontal", {u("background: ") + gray_groove, "border-radius: 4px"});
        row("QSlider::groove:vertical",
            {"width: 8px", u("background: ") + gray_groove_across, "border-radius: 4px", "margin: 2px 0"});
        row("QSlider::handle:vertical",
            {"width: 20px", "height: 20px",
             "background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #2196F3, stop:1 "
             "#1976D2)",
             "border: 2px solid #FFFFFF", "border-radius: 10px", "margin: -4px -4px"});
        row("QSlider::handle:vertical:hover", {u("background: ") + green_hover});
        row("QSlider::add-page:vertical",
            {"background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2196F3, stop:1 #1976D2)",
             "border-radius: 4px", "margin: 4px 0"});
        row("QSlider::sub-page:vertical",
            {u("background: ") + gray_groove_across, "border-radius: 4px", "margin: 4px 0"});
        // Both orientations share one muted handle, although their enabled handles differ: green
        // for horizontal, blue for vertical.
        const QStringList gray_handle = {
            "background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #6B6B6B, stop:1 #5D5D5D)",
            "border: 2px solid #7A7A7A"};
        row("QSlider::handle:horizontal:disabled", gray_handle);
        row("QSlider::handle:vertical:disabled", gray_handle);
        // The coloured part of the groove is the sub-page on a horizontal slider but the add-page
        // on a vertical one. These are the two parts that must turn grey when the slider is
        // disabled.
        row("QSlider::sub-page:horizontal:disabled", {"background: #4A4A4A"});
        row("QSlider::add-page:vertical:disabled", {"background: #4A4A4A"});
        row("QTabWidget::pane", {"border: 0px solid #C4C4C3", "background-color: #1A1A1A"});
        row("QTabWidget::tab-bar", {"alignment: center"});
        row("QTabBar::tab",
            {u("background: ") + gray_groove, "border: 1px solid #4CAF50", "border-bottom-color: #C2C7CB",
             "border-top-left-radius: 4px", "border-top-right-radius: 4px", "min-width: 80px", "padding: 5px",
             "color: #FFFFFF"});
        row("QTabBar::tab:selected",
            {"background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4CAF50, stop:1 #45A049)",
             "border-color: #45A049", "border-bottom-color: #C2C7CB"});
        row("QTabBar::tab:hover",
            {"background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4CAF50, stop:1 #45A049)"});
        row("QTabBar::tab:!selected", {"margin-top: 3px"});
        row("QLabel", {"background-color: #37474F", "border: 1px solid #2196F3", "border-radius: 4px",
                       "padding: 8px", "margin: 10px", "font-weight: bold", "color: white"});
        row("QTableWidget", {"background-color: #333333", "border: 1px solid #444444", "gridline-color: #444444",
                             "color: #FFFFFF"});
        row("QHeaderView::section", {"background-color: #5D5D5D", "color: #FFFFFF", "padding: 4px",
                                     "border: 1px solid #4A4A4A", "font-weight: bold"});
        row("QHeaderView::section:hover", {"background-color: #6B6B6B"});
        row("QHeaderView::section:pressed", {"background-color: #424242"});
        row("QTableWidget::item", {"padding: 5px", "border-right: 1px solid #444444",
                                   "border-bottom: 1px solid #444444", "font-weight: bold"});
        row("QTableWidget::item:alternate", {"background-color: #2E2E2E"});
        row("QTableWidget::item:selected", {"background-color: #66BB6A", "color: #000000"});
        row("QTableWidget::item:hover", {"background-color: #555555"});
        // "!important" is part of the compared text, so dropping it from the sheet fails this row.
        row("QCheckBox", {"color: #FFFFFF !important"});
        row("QCheckBox:hover", {"color: #FFFFFF"});
        row("QCheckBox:focus", {"color: #FFFFFF"});
        row("QCheckBox:checked", {"color: #FFFFFF"});
        row("QCheckBox:disabled", {"color: #7A7A7A"});
        row("QLineEdit:disabled", {"background-color: #2E2E2E", "color: #7A7A7A"});
        // The pages' own scroll bars: a green handle on a dark groove.
        row("QScrollBar[pageScroll=\"true\"]", {"background: #333333", "border: none", "margin: 0px"});
        // The attribute in brackets limits these rules to scroll bars whose pageScroll property is
        // "true". Other scroll bars, such as those of the tables, do not match unless they carry
        // it too.
        row("QScrollBar[pageScroll=\"true\"]:horizontal", {"height: 14px"});
        row("QScrollBar[pageScroll=\"true\"]:vertical", {"width: 14px"});
        row("QScrollBar[pageScroll=\"true\"]::handle",
            {"background: #4CAF50", "border: 1px solid #45A049", "border-radius: 5px", "margin: 2px"});
        row("QScrollBar[pageScroll=\"true\"]::handle:horizontal", {"min-width: 40px"});
        row("QScrollBar[pageScroll=\"true\"]::handle:vertical", {"min-height: 40px"});
        row("QScrollBar[pageScroll=\"true\"]::handle:hover", {"background: #66BB6A"});
        row("QScrollBar[pageScroll=\"true\"]::handle:pressed", {"background: #45A049"});
        // Zero size removes the arrow buttons at both ends of the bar. One loop covers the pair,
        // since both must have the same declarations.
        for (const char* step :
             {"QScrollBar[pageScroll=\"true\"]::add-line", "QScrollBar[pageScroll=\"true\"]::sub-line"})
            row(step, {"width: 0px", "height: 0px", "border: none", "background: none"});
        for (const char* page :
             {"QScrollBar[pageScroll=\"true\"]::add-page", "QScrollBar[pageScroll=\"true\"]::sub-page"})
            row(page, {"background: none"});
        row("QScrollArea[pageScroll=\"true\"]::corner", {"background: #1A1A1A"});
    }
    void windowSheetRules()
    {
        QFETCH(QString, selector);
        QFETCH(QStringList, declarations);
        // Reads the sheet set on the window, not a file, so what is checked is what the window
        // really uses.
        const auto rules = parse_sheet(w->styleSheet());
        QCOMPARE(declarations_of(rules, selector), declarations);
    }

    // No rule beyond the table, and the order that decides between equally
    // specific rules: hover after pressed and after selected.
    void windowSheetSelectorsAndOrder()
    {
        const auto rules = parse_sheet(w->styleSheet());
        QSet<QString> selectors;
        for (const Rule& r : rules)
            selectors.insert(r.selector);
        // The table above has 54 rows with different selectors. Equal numbers here mean the sheet
        // has no selector beyond them, so adding a rule takes a new row and a new count.
        QCOMPARE(selectors.size(), 54);
        // A button held down under the mouse matches both states, and among equally specific rules
        // the later one wins. Its background is therefore hover's #6B6B6B, while the border colour
        // #424242, which hover does not set, still comes from the pressed rule.
        QVERIFY(first_index_of(rules, u("QPushButton:pressed")) < first_index_of(rules, u("QPushButton:hover")));
        // A disabled control is drawn disabled whatever else matches it.
        QVERIFY(first_index_of(rules, u("QPushButton:hover")) < first_index_of(rules, u("QPushButton:disabled")));
        QVERIFY(first_index_of(rules, u("QSlider::handle:vertical:hover")) <
                first_index_of(rules, u("QSlider::handle:vertical:disabled")));
        QVERIFY(first_index_of(rules, u("QCheckBox:checked")) < first_index_of(rules, u("QCheckBox:disabled")));
        // A selected cell under the mouse takes the hover background #555555 in place of the green
        // one.
        QVERIFY(first_index_of(rules, u("QTableWidget::item:selected")) <
                first_index_of(rules, u("QTableWidget::item:hover")));
        QVERIFY(first_index_of(rules, u("QTabBar::tab")) < first_index_of(rules, u("QTabBar::tab:selected")));
        // The other way round from the push buttons: a scroll handle being dragged is also
        // hovered, and here the pressed colour #45A049 should win.
        QVERIFY(first_index_of(rules, u("QScrollBar[pageScroll=\"true\"]::handle:hover")) <
                first_index_of(rules, u("QScrollBar[pageScroll=\"true\"]::handle:pressed")));
    }

    // This short sheet is compared as it stands, without parse_sheet(), so blanks and the
    // semicolon count.
    void tabWidgetHasItsOneRule()
    {
        QCOMPARE(w->ui->tabWidget->styleSheet(), u("QTabWidget::tab-bar { alignment: center;}"));
        // The text is pure ASCII, so bytes equal characters: 19 for the selector, 3 for the brace
        // with its blanks, 18 for "alignment: center;" and 1 for the closing brace make 41.
        QCOMPARE(w->ui->tabWidget->styleSheet().toUtf8().size(), 41);
    }

    // Nothing but the window and the tab widget carries a sheet of its own.
    void noOtherWidgetHasASheet()
    {
        // The search goes down through all levels, so it includes helper widgets that Qt creates
        // inside others. The window itself is not among its own children.
        for (QWidget* child : w->findChildren<QWidget*>())
            if (child != w->ui->tabWidget)
                QVERIFY2(child->styleSheet().isEmpty(), qPrintable(child->objectName()));
    }

    // Qt takes the sheet: labels, buttons and the window are drawn in its colours.
    void sheetIsDrawn()
    {
        // Only widgets on the current tab page are visible, and the label and button used here are
        // on the first page.
        w->ui->tabWidget->setCurrentIndex(0);
        QLabel* label = w->ui->label_connect_state;
        // Layout may need some turns of the event loop, so the condition is retried. The width
        // keeps both sample points well inside the label. With margin 10, border 1 and padding 8
        // the text starts at x = 19 at the earliest, so x = 14 meets plain background.
        QTRY_VERIFY(label->isVisible() && label->width() > 40);
        // inside the margin (10) and the border (1): the label's background
        QCOMPARE(pixel(label, 14, label->height() / 2).name(), u("#37474f"));
        // on the border itself
        QCOMPARE(pixel(label, 10, label->height() / 2).name(), u("#2196f3"));
        QPushButton* button = w->ui->pushButton_connect;
        // Six pixels in, at half height, is past the 1-pixel border, within the 16-pixel padding
        // and away from the rounded corners, so neither text nor edge is hit.
        QCOMPARE(pixel(button, 6, button->height() / 2).name(), u("#5d5d5d"));
    }

    // Disabled buttons, check boxes, sliders and line edits are drawn muted;
    // enabled again, they take their usual look. Labels keep theirs.
    void disabledControlsLookDisabled()
    {
        w->ui->tabWidget->setCurrentIndex(0);
        QPushButton* button = w->ui->pushButton_run_action;
        QCheckBox* box = w->ui->checkBox_canfd;
        QSlider* slider = w->ui->verticalSlider_thumb_root_motor_1;
        QLineEdit* edit = w->ui->lineEdit_circle_num;
        QTRY_VERIFY(button->isVisible() && button->width() > 40);
        // Disabled until connect: the button and the sliders.
        QVERIFY(!button->isEnabled() && !slider->isEnabled());
        // Unlike the button and the slider, these two are not expected to be disabled yet, so the
        // test does it itself.
        box->setEnabled(false);
        edit->setEnabled(false);

        // The brightest text pixel of a check box, drawn on the window's dark ground.
        auto text_lightness = [this](QCheckBox* b) {
            // The style option has to describe the box as it is now, including whether it is
            // enabled, before the style can say where the text lies.
            QStyleOptionButton option;
            option.initFrom(b);
            const QRect text = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, b);
            // Grabbed from the window, not from the box, so that the ground behind the text is in
            // the picture. The picture starts at the box's top left corner, so the text rectangle
            // can be used without shifting it.
            const QImage image = w->grab(QRect(b->mapTo(w, QPoint(0, 0)), b->size())).toImage();
            int lightest = 0;
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x)
                    lightest = qMax(lightest, image.pixelColor(x, y).lightness());
            return lightest;
        };
        // The handle moves with the value, so its place is asked from the style. QSlider's own
        // function for filling the option is protected, hence the fields are set by hand.
        auto handle_centre = [](QSlider* s) {
            QStyleOptionSlider option;
            option.initFrom(s);
            option.orientation = s->orientation();
            option.minimum = s->minimum();
            option.maximum = s->maximum();
            option.sliderPosition = s->sliderPosition();
            option.sliderValue = s->value();
            // Vertical sliders have their minimum at the bottom. Without this flag the style would
            // compute the handle's place mirrored, and the sample would miss it.
            option.upsideDown = s->orientation() == Qt::Vertical;
            option.subControls = QStyle::SC_SliderHandle;
            const QRect handle = s->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, s);
            return s->grab().toImage().pixelColor(handle.center());
        };

        QCOMPARE(pixel(button, 6, button->height() / 2).name(), u("#383838"));
        // The disabled text colour #7A7A7A has a lightness of 122, and the limit 0x90 is 144. That
        // leaves room for rendering differences, yet white text at 255 fails clearly.
        QVERIFY2(text_lightness(box) <= 0x90, qPrintable(QString::number(text_lightness(box))));
        const QColor grey_handle = handle_centre(slider);
        // Both ends of the muted gradient are pure greys with saturation 0, so a small limit
        // suffices and the exact mixture at the centre does not matter.
        QVERIFY2(grey_handle.saturation() < 30, qPrintable(grey_handle.name()));
        QCOMPARE(pixel(edit, edit->width() / 2, edit->height() / 2).name(), u("#2e2e2e"));
        QCOMPARE(pixel(w->ui->label_connect_state, 14, w->ui->label_connect_state->height() / 2).name(),
                 u("#37474f"));

        // The list type is spelled out because the four pointers have different types, and the
        // compiler could not deduce a common one from the braces.
        for (QWidget* x : std::initializer_list<QWidget*>{button, box, slider, edit})
            x->setEnabled(true);
        QCOMPARE(pixel(button, 6, button->height() / 2).name(), u("#5d5d5d"));
        QCOMPARE(text_lightness(box), 255);
        const QColor blue_handle = handle_centre(slider);
        // The handle's gradient goes from #2196F3 to #1976D2, with hues of about 207 and 210 and
        // saturations well above 200. Checking a range accepts any mixture of the two but neither
        // grey nor the green of the hover look.
        QVERIFY2(blue_handle.hue() > 190 && blue_handle.hue() < 220 && blue_handle.saturation() > 150,
                 qPrintable(blue_handle.name()));
        // The sheet has no rule for an enabled line edit, so its normal colour depends on the
        // style. All that can be asked is that the muted background is gone.
        QVERIFY(pixel(edit, edit->width() / 2, edit->height() / 2).name() != u("#2e2e2e"));
        // The button and the slider return to the disabled state in which the test found them. The
        // check box and the line edit stay enabled.
        for (QWidget* x : std::initializer_list<QWidget*>{button, slider})
            x->setEnabled(false);
    }

    void sheetsSurviveASwitch()
    {
        const QString window_sheet = w->styleSheet();
        // Without this check, two empty sheets would compare as equal and the test would prove
        // nothing.
        QVERIFY(!window_sheet.isEmpty());
        to_english();
        QCOMPARE(w->styleSheet(), window_sheet);
        QCOMPARE(w->ui->tabWidget->styleSheet(), u("QTabWidget::tab-bar { alignment: center;}"));
        QLabel* label = w->ui->label_connect_state;
        // An unchanged sheet text does not prove that it is still applied, so one colour is also
        // read from the drawn label.
        QCOMPARE(pixel(label, 14, label->height() / 2).name(), u("#37474f"));
        to_chinese();
        QCOMPARE(w->styleSheet(), window_sheet);
    }
};

// Supplies main(): it creates the application object that the widgets need, runs the slots and
// returns the number of failures. The class has Q_OBJECT in a source file, so the generated moc
// file must be included after it.
QTEST_MAIN(TestLanguage)
#include "test_language.moc"
