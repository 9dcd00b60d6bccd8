// The tool's one window. Its members are defined in the folder of the
// subsystem they serve: app/ (construction, close, language, style),
// link/ (adapter, CAN IDs, joint control, parameter tab, e-stop, calibration),
// monitor/ (status store, charts, table, logging), motion/ (action table,
// playback, poses, millisecond sender) and firmware/ (update exchange).
#ifndef VELK_UI_MAINWINDOW_H
#define VELK_UI_MAINWINDOW_H

#include <QDateTime>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <QTranslator>
#include <QVector>

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <functional>

#include "hcanbus.h"
#include "motion/motion_runs.h"

QT_BEGIN_NAMESPACE
class QButtonGroup;
class QClipboard;
class QCloseEvent;
class QMimeData;
class QResizeEvent;
class QThread;
class QTimer;
class QPoint;
class QTableWidget;
namespace Ui { class Velk_ui_mainwindow; }
QT_END_NAMESPACE

class ChartView;
class Worker;
class Worker_file_save;
class consult_position;
class StrictRangeValidator;
class StrictRangeValidator_timer_lineedit;

QT_CHARTS_USE_NAMESPACE

class Velk_ui_mainwindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit Velk_ui_mainwindow(QWidget* parent = nullptr);
    ~Velk_ui_mainwindow() override;

    // How the window ends its own process on close. The real program ends
    // itself by force; tests replace it so the runner survives.
    using SelfEndHandler = std::function<void()>;
    static void set_self_end_handler(SelfEndHandler handler);
    static void end_own_process_by_force();

    // How delay_ms waits. Empty (the default) is the real wait; tests put a
    // recording handler here so long sequences run in milliseconds. The
    // handler is called with the requested time and should serve events once,
    // as the real wait does on its first pass.
    using WaitHandler = std::function<void(double ms)>;
    void set_wait_handler(WaitHandler handler) { wait_handler = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

signals:
    void startWork();
    void send_data_to_log_xlsx_file(QVector<int> data);
    void stopWork_write_file(bool flag);
    void save_excle_file();
    void send_result_torque_temperature(QVector<int> data);
    void send_result_orderpos_realpos_current_sensor_temperature(QVector<int> data);
    void startFingerSignal(QVector<int> goalPosition, DWORD all_motor_control_id, DWORD canfd_mode);
    void stopFingerSignal();
    // Emitted by some paths; nothing is connected to them.
    void send_disconnect_state(bool state);
    void startWork_write_file(bool flag);
    void start_read();
    void stop_read();
    void stopWorkSignal();
    void send_thread_interrupt(bool flag);

public slots:
    // ---- shell (app/) ----
    void switchToChinese();
    void switchToEnglish();

    // ---- CAN link and joint control (link/) ----
    void on_checkBox_canfd_clicked();
    void on_checkBox_canfdbrs_clicked();
    void on_pushButton_set_ID_clicked();
    void on_pushButton_connect_clicked();
    void on_pushButton_disconnect_clicked();
    void timeout_device_state();
    void on_pushButton_error_reset_clicked();
    void on_verticalSlider_thumb_root_motor_1_sliderReleased();
    void on_verticalSlider_thumb_rotation_motor_2_sliderReleased();
    void on_verticalSlider_thumb_tip_motor_3_sliderReleased();
    void on_verticalSlider_index_root_motor_4_sliderReleased();
    void on_verticalSlider_index_tip_motor_5_sliderReleased();
    void on_verticalSlider_middle_root_motor_6_sliderReleased();
    void on_verticalSlider_middle_tip_motor_7_sliderReleased();
    void on_verticalSlider_ring_root_motor_8_sliderReleased();
    void on_verticalSlider_little_root_motor_9_sliderReleased();
    void on_horizontalSlider_thumb_swing_motor_10_sliderReleased();
    void on_horizontalSlider_index_swing_motor_11_sliderReleased();
    void on_horizontalSlider_middle_swing_motor_12_sliderReleased();
    void on_checkBox_single_motor_model_clicked();
    void send_both_motor_data(QVector<int> position2);
    void get_goal_degree();
    void on_pushButton_action_clicked();
    void on_pushButton_test_clicked();
    void on_pushButton_scram_stop_clicked();
    void on_pushButton_recorver_initpos_clicked();
    void on_pushButton_zero_make_palm_expand_clicked();
    void on_pushButton_zero_mark_stone_clicked();
    void on_checkBox_start_to_calibrate_clicked();

    // ---- status, charts, table and logging (monitor/) ----
    void get_degree(QVector<int> data);
    void get_temperature(QVector<int> data);
    void get_torque(QVector<int> data);
    void get_current(QVector<int> data);
    void get_motor_1_error(QVector<int> error, int count);
    void get_motor_2_error(QVector<int> error, int count);
    void get_motor_3_error(QVector<int> error, int count);
    void get_motor_4_error(QVector<int> error, int count);
    void get_motor_5_error(QVector<int> error, int count);
    void get_motor_6_error(QVector<int> error, int count);
    void get_motor_7_error(QVector<int> error, int count);
    void get_motor_8_error(QVector<int> error, int count);
    void get_motor_9_error(QVector<int> error, int count);
    void get_motor_10_error(QVector<int> error, int count);
    void get_motor_11_error(QVector<int> error, int count);
    void get_motor_12_error(QVector<int> error, int count);
    void get_thumb_torch_sensor_data(QVector<int> data);
    void get_index_torch_sensor_data(QVector<int> data);
    void get_middle_torch_sensor_data(QVector<int> data);
    void get_ring_torch_sensor_data(QVector<int> data);
    void get_little_torch_sensor_data(QVector<int> data);
    void get_company_information(QVector<int> data);
    void get_device_information(QVector<int> data);
    void get_save_successful();
    void get_save_false();
    void get_row_num(int row);
    void timeout_motor_error();
    void start_timer();
    void timeout_read_all_data();
    void timeout_bar();
    void timeout_line();
    void get_torque_temperature_result(QVector<int> data);
    void get_orderpos_realpos_current_sensor_temperature_result(QVector<int> data);
    void log_data_get();
    void on_pushButton_start_bar_clicked();
    void on_pushButton_stop_bar_clicked();
    void on_pushButton_update_clicked();
    void on_pushButton_start_line_clicked();
    void on_pushButton_stop_line_clicked();
    void on_pushButton_clear_line_clicked();
    void on_pushButton_read_hand_information_clicked();
    void on_pushButton_read_data_clicked();
    void on_pushButton_stop_read_data_clicked();
    void on_pushButton_log_start_record_clicked();
    void on_pushButton_save_log_file_clicked();
    void on_checkBox_goal_position_clicked();
    void on_checkBox_real_position_clicked();
    void on_checkBox_electric_current_clicked();
    void on_checkBox_temperature_clicked();
    void on_checkBox_forcesensor_normal_force_value_clicked();
    void on_checkBox_forcesensor_tangential_force_value_clicked();
    void on_checkBox_forcesensor_tangential_force_direction_value_clicked();

    // ---- motion sequences and poses (motion/) ----
    void mouse_right_button_function_slot(const QPoint& pos);
    void slotActionGet_real_value();
    void on_checkBox_order_move_clicked();
    void on_checkBox_circle_clicked();
    void on_pushButton_run_action_clicked();
    void on_pushButton_save_actionfile_clicked();
    void on_pushButton_read_actionfile_clicked();
    void on_pushButton_handpose_clicked();
    void on_pushButton_handpose_stop_clicked();
    void on_checkBox_handpose_circle_clicked();
    void on_pushButton_timer_ms_start_clicked();
    void on_pushButton_timer_ms_stop_clicked();

    // ---- firmware update (firmware/) ----
    void on_pushButton_select_file_clicked();
    void on_pushButton_start_serial_clicked();
    void on_pushButton_upgrade_clicked();
    void on_pushButton_recorver_fireware_origin_clicked();

public:
    // ---- shell ----
    void kill_process();
    void delay_ms(double ms);
    // A pose or playback run's own wait: delay_ms, ended as well once the run
    // is stopped, whatever has lowered the e-stop flag since.
    void run_delay_ms(double ms);
    // Serves the GUI thread's pending events once (through the wait seam when
    // one is set), for a sequence step that does not wait at all.
    void serve_events_once();
    void apply_chinese_language();
    void apply_english_language();
    void apply_qt_texts(bool chinese);
    void load_style_sheet_3();
    // Each page scrolls where the window is smaller than the form's layout
    // needs (app/page_layout.cpp).
    void lay_out_pages();
    // ---- firmware image and update (firmware/) ----
    bool pad_bin_file(QString path);
    void list_split_bin_files(QString dir, const QStringList& written);
    void refuse_firmware(const QString& reason);
    QVector<int> ota_request_update();
    void send_request_data_transfer(quint8 index, quint16 crc);
    QVector<int> send_firmware_chunk(QString path);
    QVector<int> ota_wait_success();
    QVector<int> ota_wait_restart();
    QVector<int> ota_check_device();
    int receive_ota_reply(DWORD reply_id, int limit_ms, QVector<int>* reply, bool stop_discards = true);
    void run_ota_command(DWORD request_id, DWORD reply_id, const char* success_text, bool log_id);
    struct OtaCommand {
        DWORD request_id;
        DWORD reply_id;
        const char* success_text;
        bool log_id;
    };
    // One command's exchange; the text its box says (success or "超时"), or
    // none for an answer with a non-zero status.
    QString exchange_ota_command(const OtaCommand& command);
    // Closing the window: a running update is left as the stop button leaves it.
    void end_update_before_close();
    void update_delay_ms(double ms);
    void append_update_log(const QString& line);
    void flush_update_log();
    void set_update_progress(int percent);
    void suspend_polling_for_update();
    void wait_for_poll_pass_end(bool a_stop_ends_it = true);
    void restart_polling_after_update(int poll_ms);
    void stop_motion_for_update();
    void lock_controls_for_update();
    // Enables or disables a control, or, while the update holds it, sets the
    // state that the update's end gives back.
    void set_enabled_past_update(QWidget* w, bool enabled);
    void finish_update(int poll_ms);
    // What a stop or restore command outside an update finds running when it
    // takes the bus, and gives back at its end: reporting switched on (and
    // the count of pairs begun, the take's own off pair not yet among them),
    // the recording's snapshots, the timed goal resend.
    struct CommandTake {
        bool reporting = false;
        unsigned reporting_switches = 0;
        bool log_feed = false;
        bool goal_sender = false;
    };
    CommandTake note_what_a_command_takes() const;
    void give_back_after_command(const CommandTake& take, int goal_sender_stops);
    void retranslate_firmware();
    void set_tab_bar_style();

    // ---- link ----
    void init_can_ids();
    void open_can_device();
    void close_device();
    void send_position(QVector<int> position);
    QVector<int> get_slider_positions();
    void update_position_display(QVector<int> position);
    void update_motor_slider_display();
    void enable_motor_sliders();
    void disable_motor_sliders();
    // The sliders on or off, or, while the update holds them, as its end
    // gives them back.
    void set_motor_sliders_past_update(bool enabled);
    void send_motor_position(int motor, int goal);
    void wait_motor_position(int motor, int goal, bool run_wait = false);
    void send_motor_1_position(int goal);
    void send_motor_2_position(int goal);
    void send_motor_3_position(int goal);
    void send_motor_4_position(int goal);
    void send_motor_5_position(int goal);
    void send_motor_6_position(int goal);
    void send_motor_7_position(int goal);
    void send_motor_8_position(int goal);
    void send_motor_9_position(int goal);
    void send_motor_10_position(int goal);
    void send_motor_11_position(int goal);
    void send_motor_12_position(int goal);
    void wait_motor_1_position(int goal);
    void wait_motor_2_position(int goal);
    void wait_motor_3_position(int goal);
    void wait_motor_4_position(int goal);
    void wait_motor_5_position(int goal);
    void wait_motor_6_position(int goal);
    void wait_motor_7_position(int goal);
    void wait_motor_8_position(int goal);
    void wait_motor_9_position(int goal);
    void wait_motor_10_position(int goal);
    void wait_motor_11_position(int goal);
    void wait_motor_12_position(int goal);
    void hide_joint_mode_combo_boxes();
    void hide_force_line_edits();
    void set_speed_line_edit_validator();
    void set_force_line_edit_validator();
    void set_position_line_edit_validator();
    // Parameter tab: one row's position run, the speed run, and the per-row readers.
    void send_position_value(int value, DWORD mode_id, DWORD control_id);
    void send_speed(DWORD mode_id, DWORD speed_id);
    QVector<int> read_speed_column();
    void send_position_thumb_root();
    void send_position_index_root();
    void send_position_middle_root();
    void send_position_ring_root();
    void send_position_little_root();
    void send_position_thumb_swing();
    void send_position_index_swing();
    void send_position_middle_swing();
    void send_position_thumb_tip();
    void send_position_index_tip();
    void send_position_middle_tip();
    void send_position_thumb_rotation();
    void send_speed_motor_1();
    void send_speed_motor_2();
    void send_speed_motor_3();
    void send_speed_motor_4();
    void send_speed_motor_5();
    void send_speed_motor_6();
    void send_speed_motor_7();
    void send_speed_motor_8();
    void send_speed_motor_9();
    void send_speed_motor_10();
    void send_speed_motor_11();
    void send_speed_motor_12();
    // Zero calibration: the ticked motor's value, ten frames per press.
    void zero_calibrate_ticked_motor(bool fist);
    void send_zero_palm_expand_motor_1(int value);
    void send_zero_palm_expand_motor_2(int value);
    void send_zero_palm_expand_motor_3(int value);
    void send_zero_palm_expand_motor_4(int value);
    void send_zero_palm_expand_motor_5(int value);
    void send_zero_palm_expand_motor_6(int value);
    void send_zero_palm_expand_motor_7(int value);
    void send_zero_palm_expand_motor_8(int value);
    void send_zero_palm_expand_motor_9(int value);
    void send_zero_palm_expand_motor_10(int value);
    void send_zero_palm_expand_motor_11(int value);
    void send_zero_palm_expand_motor_12(int value);
    void send_zero_mark_stone_motor_1(int value);
    void send_zero_mark_stone_frame(int value, DWORD id);
    void send_scram_stop_order();
    bool send_scram_release_order();

    // ---- hand poses and the aging test (motion/) ----
    // The eighteen poses of comboBox_handpose; hand_pose_palm_forward is also
    // the reset the others start from.
    void hand_pose_aging_test();
    void hand_pose_card_grasp_2mm();
    void hand_pose_grasp_bottle_load();
    void hand_pose_finger_opposition();
    void hand_pose_index_finger();
    void hand_pose_palm_forward();
    void hand_pose_fist();
    void hand_pose_ok();
    void hand_pose_one_hand_heart();
    void hand_pose_thumbs_up();
    void hand_pose_ily();
    void hand_pose_number_2();
    void hand_pose_number_3();
    void hand_pose_number_4();
    void hand_pose_number_6();
    void hand_pose_number_7();
    void hand_pose_number_8();
    void hand_pose_number_9();
    // Plays pose `pose` (a HandPoseId) of the pose table.
    void run_hand_pose(int pose);
    // The pose button's two runs: the selected pose, or all poses in passes.
    void run_selected_hand_poses();
    void run_hand_pose_cycle();

    // ---- monitor set-up and status switches ----
    void init_read_data_table();
    void init_bar_chart();
    void init_bar_series();
    void init_bar_chart_axes();
    void create_torch_sensor_series();
    void create_motor_series();
    void add_torch_sensor_series();
    void add_motor_series();
    void attach_torch_sensor_series_axes();
    void attach_motor_series_axes();
    void name_torch_sensor_series();
    void name_motor_series();
    void show_torch_sensor_series_points();
    void show_motor_series_points();
    // ---- monitoring views: bar chart, data table, error labels, line chart ----
    void retranslate_monitor_views();
    void set_read_data_table_headers();
    void set_torch_sensor_series_names();
    QStringList bar_category_texts();
    QList<QLineSeries*> line_series_in_chart_order();
    void place_line_chart_legend();
    // The charts' plots keep room to be read (the line chart's plot at
    // least chart_min_height, the bar chart's each motor's name whole) as
    // the window shrinks; the page scrolls instead.
    void keep_charts_readable();
    void update_bar_chart(QVector<int> result);
    void fill_read_data_table(QVector<int> read_data_vector);
    void show_motor_error(int motor, int code);
    void show_motor_1_error(int code);
    void show_motor_2_error(int code);
    void show_motor_3_error(int code);
    void show_motor_4_error(int code);
    void show_motor_5_error(int code);
    void show_motor_6_error(int code);
    void show_motor_7_error(int code);
    void show_motor_8_error(int code);
    void show_motor_9_error(int code);
    void show_motor_10_error(int code);
    void show_motor_11_error(int code);
    void show_motor_12_error(int code);
    void apply_quantity_box_click(int quantity);
    void set_line_axis_preset(int quantity);
    void set_line_axis_temperature();
    void set_line_axis_current();
    void set_line_axis_position();
    void set_line_axis_normal_force();
    void set_line_axis_tangential_force();
    void set_line_axis_tangential_direction();
    void set_series_labels_for_motor_values();
    void set_series_labels_for_force_values();
    void set_series_labels_for_force_direction();
    void update_line_chart(QVector<int> result);
    void append_line_chart_points(QVector<int> result);
    void clear_line_series();
    void trim_motor_series_1();
    void trim_motor_series_2();
    void trim_motor_series_3();
    void trim_motor_series_4();
    void trim_sensor_series_1();
    void trim_sensor_series_2();
    void trim_sensor_series_3();
    void trim_sensor_series_4();
    void trim_sensor_series_5();
    void send_read_data_order_22_on();
    void send_read_data_order_21_on();
    void send_read_data_order_22_off();
    void send_read_data_order_21_off();
    // Notes the switch a pair begins (its 0x22 frame comes first).
    void note_reporting_switch(bool on);
    // Hand identity: the read button's two request runs, and the synchronous
    // company read (identity text, or tr("超时") / tr("停止更新")).
    void send_read_hand_information_1();
    void send_read_hand_information_2();
    QString read_company_information();
    // Status log: the 80-value snapshot of the store, and the save that
    // closing the window makes of a recording that runs or waits for its save.
    QVector<int> make_log_data_vector() const;
    // Starts the snapshots again of a recording that runs without them.
    void resume_recording_feed();
    void save_recording_before_close();
    // The identity and log labels in the language just chosen.
    void retranslate_identity_and_log();

    // ---- motion set-up ----
    void init_action_table();
    // Action table: its menu, the row labels and the four readers.
    void fill_action_table_menu(class QMenu* menu);
    void slotActionCopy(bool checked);
    void slotActionPaste(bool checked);
    void slotActionClear_row(bool checked);
    void slotActionClear_table(bool checked);
    void slotActionInsert_up(bool checked);
    void slotActionInsert_down(bool checked);
    void slotActionGet_value(bool checked);
    void renumber_action_rows();
    bool row_has_empty_cell(QTableWidget* table, int row);
    QVector<int> get_action_table_current_row();
    QVector<int> get_action_table_rows();
    QVector<int> read_action_current_row();
    QVector<int> read_action_column(int column);
    // Waypoint files.
    void load_waypoint_rows(const QVector<QStringList>& rows);
    // Playback of the table, and the millisecond sender.
    void run_action_current_row();
    void run_action_table_in_order();
    bool play_action_row(int row, const QVector<int>& goals);
    void run_single_motor_current_row();
    void run_single_motor_order();
    void run_single_motor_order_once();
    void run_single_motor_order_cycles();
    bool play_single_motor_sequence();
    int action_row_delay_ms(int row);
    void hold_action_row(int row);
    void show_out_of_range_box();
    bool build_timer_ms_rows();
    void timer_ms_tick();

    // ---- form, language, helpers ----
    Ui::Velk_ui_mainwindow* ui = nullptr;
    QString current_language;
    QTranslator language_translator;
    // Qt's own texts (message-box buttons, file dialogs) in Chinese.
    QTranslator qt_translator;
    QClipboard* clipboard = nullptr;
    QMimeData* mime_data = nullptr;
    QButtonGroup* motor_check_box_group = nullptr;
    consult_position* consult = nullptr;
    StrictRangeValidator* speed_validator = nullptr;
    StrictRangeValidator* force_validator = nullptr;
    StrictRangeValidator* position_validator = nullptr;
    StrictRangeValidator_timer_lineedit* ms_interval_validator = nullptr;
    StrictRangeValidator_timer_lineedit* ms_num_validator = nullptr;

    // ---- charts and tables ----
    QBarSeries* bar_series_torque = nullptr;
    QBarSeries* bar_series_current = nullptr;
    QBarSet* bar_set_torque = nullptr;
    QBarSet* bar_set_current = nullptr;
    QBarCategoryAxis* bar_axis_x = nullptr;
    QChart* bar_chart = nullptr;
    QChartView* bar_chart_view = nullptr;
    QValueAxis* bar_axis_joint = nullptr;
    QValueAxis* bar_axis_torque = nullptr;
    QValueAxis* bar_axis_current = nullptr;
    QStringList read_data_table_h_headers;
    QStringList read_data_table_v_headers;
    QStringList action_table_h_headers;
    QStringList action_table_v_headers;

    QLineSeries* line_series_little_normal = nullptr;
    QLineSeries* line_series_little_tangential = nullptr;
    QLineSeries* line_series_little_direction = nullptr;
    QLineSeries* line_series_little_proximity = nullptr;
    QLineSeries* line_series_ring_normal = nullptr;
    QLineSeries* line_series_ring_tangential = nullptr;
    QLineSeries* line_series_ring_direction = nullptr;
    QLineSeries* line_series_ring_proximity = nullptr;
    QLineSeries* line_series_middle_normal = nullptr;
    QLineSeries* line_series_middle_tangential = nullptr;
    QLineSeries* line_series_middle_direction = nullptr;
    QLineSeries* line_series_middle_proximity = nullptr;
    QLineSeries* line_series_index_normal = nullptr;
    QLineSeries* line_series_index_tangential = nullptr;
    QLineSeries* line_series_index_direction = nullptr;
    QLineSeries* line_series_index_proximity = nullptr;
    QLineSeries* line_series_thumb_normal = nullptr;
    QLineSeries* line_series_thumb_tangential = nullptr;
    QLineSeries* line_series_thumb_direction = nullptr;
    QLineSeries* line_series_thumb_proximity = nullptr;
    // Motor series, element k for motor/joint k+1.
    QLineSeries* line_series_target[12] = {};
    QLineSeries* line_series_real[12] = {};
    QLineSeries* line_series_temperature[12] = {};
    QLineSeries* line_series_current[12] = {};
    QLineSeries*& line_series_target_1 = line_series_target[0];
    QLineSeries*& line_series_target_2 = line_series_target[1];
    QLineSeries*& line_series_target_3 = line_series_target[2];
    QLineSeries*& line_series_target_4 = line_series_target[3];
    QLineSeries*& line_series_target_5 = line_series_target[4];
    QLineSeries*& line_series_target_6 = line_series_target[5];
    QLineSeries*& line_series_target_7 = line_series_target[6];
    QLineSeries*& line_series_target_8 = line_series_target[7];
    QLineSeries*& line_series_target_9 = line_series_target[8];
    QLineSeries*& line_series_target_10 = line_series_target[9];
    QLineSeries*& line_series_target_11 = line_series_target[10];
    QLineSeries*& line_series_target_12 = line_series_target[11];
    QLineSeries*& line_series_real_1 = line_series_real[0];
    QLineSeries*& line_series_real_2 = line_series_real[1];
    QLineSeries*& line_series_real_3 = line_series_real[2];
    QLineSeries*& line_series_real_4 = line_series_real[3];
    QLineSeries*& line_series_real_5 = line_series_real[4];
    QLineSeries*& line_series_real_6 = line_series_real[5];
    QLineSeries*& line_series_real_7 = line_series_real[6];
    QLineSeries*& line_series_real_8 = line_series_real[7];
    QLineSeries*& line_series_real_9 = line_series_real[8];
    QLineSeries*& line_series_real_10 = line_series_real[9];
    QLineSeries*& line_series_real_11 = line_series_real[10];
    QLineSeries*& line_series_real_12 = line_series_real[11];
    QLineSeries*& line_series_temperature_1 = line_series_temperature[0];
    QLineSeries*& line_series_temperature_2 = line_series_temperature[1];
    QLineSeries*& line_series_temperature_3 = line_series_temperature[2];
    QLineSeries*& line_series_temperature_4 = line_series_temperature[3];
    QLineSeries*& line_series_temperature_5 = line_series_temperature[4];
    QLineSeries*& line_series_temperature_6 = line_series_temperature[5];
    QLineSeries*& line_series_temperature_7 = line_series_temperature[6];
    QLineSeries*& line_series_temperature_8 = line_series_temperature[7];
    QLineSeries*& line_series_temperature_9 = line_series_temperature[8];
    QLineSeries*& line_series_temperature_10 = line_series_temperature[9];
    QLineSeries*& line_series_temperature_11 = line_series_temperature[10];
    QLineSeries*& line_series_temperature_12 = line_series_temperature[11];
    QLineSeries*& line_series_current_1 = line_series_current[0];
    QLineSeries*& line_series_current_2 = line_series_current[1];
    QLineSeries*& line_series_current_3 = line_series_current[2];
    QLineSeries*& line_series_current_4 = line_series_current[3];
    QLineSeries*& line_series_current_5 = line_series_current[4];
    QLineSeries*& line_series_current_6 = line_series_current[5];
    QLineSeries*& line_series_current_7 = line_series_current[6];
    QLineSeries*& line_series_current_8 = line_series_current[7];
    QLineSeries*& line_series_current_9 = line_series_current[8];
    QLineSeries*& line_series_current_10 = line_series_current[9];
    QLineSeries*& line_series_current_11 = line_series_current[10];
    QLineSeries*& line_series_current_12 = line_series_current[11];
    QValueAxis* line_axis_x = nullptr;
    QValueAxis* line_axis_y = nullptr;
    QChart* line_chart = nullptr;
    ChartView* line_chart_view = nullptr;
    double line_chart_tick = 0;
    // Monitoring views: the legend of the line chart, and what re-enables
    // the read-data button after its click.
    class LineChartLegend* line_chart_legend = nullptr;
    std::function<void()> read_data_button_reenable_lambda;

    // ---- CAN IDs (device ID 1) ----
    DWORD all_joint_position_id;
    DWORD all_motor_control_id;
    DWORD motor_control_id[12];
    DWORD motor_mode_id[12];
    DWORD motor_speed_id[12];
    DWORD motor_zero_open_id[12];
    DWORD motor_zero_fist_id[12];
    // The per-motor IDs by their own names.
    DWORD& motor_1_control_id = motor_control_id[0];
    DWORD& motor_2_control_id = motor_control_id[1];
    DWORD& motor_3_control_id = motor_control_id[2];
    DWORD& motor_4_control_id = motor_control_id[3];
    DWORD& motor_5_control_id = motor_control_id[4];
    DWORD& motor_6_control_id = motor_control_id[5];
    DWORD& motor_7_control_id = motor_control_id[6];
    DWORD& motor_8_control_id = motor_control_id[7];
    DWORD& motor_9_control_id = motor_control_id[8];
    DWORD& motor_10_control_id = motor_control_id[9];
    DWORD& motor_11_control_id = motor_control_id[10];
    DWORD& motor_12_control_id = motor_control_id[11];
    DWORD& motor_1_mode_id = motor_mode_id[0];
    DWORD& motor_2_mode_id = motor_mode_id[1];
    DWORD& motor_3_mode_id = motor_mode_id[2];
    DWORD& motor_4_mode_id = motor_mode_id[3];
    DWORD& motor_5_mode_id = motor_mode_id[4];
    DWORD& motor_6_mode_id = motor_mode_id[5];
    DWORD& motor_7_mode_id = motor_mode_id[6];
    DWORD& motor_8_mode_id = motor_mode_id[7];
    DWORD& motor_9_mode_id = motor_mode_id[8];
    DWORD& motor_10_mode_id = motor_mode_id[9];
    DWORD& motor_11_mode_id = motor_mode_id[10];
    DWORD& motor_12_mode_id = motor_mode_id[11];
    DWORD& motor_1_speed_id = motor_speed_id[0];
    DWORD& motor_2_speed_id = motor_speed_id[1];
    DWORD& motor_3_speed_id = motor_speed_id[2];
    DWORD& motor_4_speed_id = motor_speed_id[3];
    DWORD& motor_5_speed_id = motor_speed_id[4];
    DWORD& motor_6_speed_id = motor_speed_id[5];
    DWORD& motor_7_speed_id = motor_speed_id[6];
    DWORD& motor_8_speed_id = motor_speed_id[7];
    DWORD& motor_9_speed_id = motor_speed_id[8];
    DWORD& motor_10_speed_id = motor_speed_id[9];
    DWORD& motor_11_speed_id = motor_speed_id[10];
    DWORD& motor_12_speed_id = motor_speed_id[11];
    DWORD& motor_1_zero_open_id = motor_zero_open_id[0];
    DWORD& motor_2_zero_open_id = motor_zero_open_id[1];
    DWORD& motor_3_zero_open_id = motor_zero_open_id[2];
    DWORD& motor_4_zero_open_id = motor_zero_open_id[3];
    DWORD& motor_5_zero_open_id = motor_zero_open_id[4];
    DWORD& motor_6_zero_open_id = motor_zero_open_id[5];
    DWORD& motor_7_zero_open_id = motor_zero_open_id[6];
    DWORD& motor_8_zero_open_id = motor_zero_open_id[7];
    DWORD& motor_9_zero_open_id = motor_zero_open_id[8];
    DWORD& motor_10_zero_open_id = motor_zero_open_id[9];
    DWORD& motor_11_zero_open_id = motor_zero_open_id[10];
    DWORD& motor_12_zero_open_id = motor_zero_open_id[11];
    DWORD& motor_1_zero_fist_id = motor_zero_fist_id[0];
    DWORD& motor_2_zero_fist_id = motor_zero_fist_id[1];
    DWORD& motor_3_zero_fist_id = motor_zero_fist_id[2];
    DWORD& motor_4_zero_fist_id = motor_zero_fist_id[3];
    DWORD& motor_5_zero_fist_id = motor_zero_fist_id[4];
    DWORD& motor_6_zero_fist_id = motor_zero_fist_id[5];
    DWORD& motor_7_zero_fist_id = motor_zero_fist_id[6];
    DWORD& motor_8_zero_fist_id = motor_zero_fist_id[7];
    DWORD& motor_9_zero_fist_id = motor_zero_fist_id[8];
    DWORD& motor_10_zero_fist_id = motor_zero_fist_id[9];
    DWORD& motor_11_zero_fist_id = motor_zero_fist_id[10];
    DWORD& motor_12_zero_fist_id = motor_zero_fist_id[11];
    DWORD status_stream_22_id;
    DWORD status_stream_21_id;
    DWORD scram_stop_id;
    DWORD company_info_request_id;
    DWORD device_info_request_id;
    DWORD company_info_reply_id;
    DWORD ota_request_id_1, ota_request_id_2, ota_request_id_3, ota_request_id_4, ota_request_id_5;
    DWORD ota_reply_id_1, ota_reply_id_2, ota_reply_id_3, ota_reply_id_4, ota_reply_id_5;
    DWORD firmware_data_id;
    QList<DWORD*> id_pointer_list;
    DWORD canfd_mode = 12;
    bool can_close_ok = true;
    // Set by connect, cleared by disconnect: the link controls are live.
    bool link_connected = false;
    // Whether the end of a run (playback, pose, millisecond sender, e-stop)
    // may give back the controls it took: not after a disconnect, and not
    // while a firmware update holds them; the update's end gives them back.
    bool motion_controls_may_return() const { return link_connected && !update_running; }
    // The pose and run buttons and the sliders, as a stop gives them back.
    void give_back_motion_controls();
    // Whether the pose or playback run whose code executes has to end: the
    // e-stop flag is set, or a stop ended the run (which no later start,
    // connect or recover undoes).
    bool motion_run_stopped() const { return scram_stop_flag || motion_runs.current_stopped(); }
    // Ends every pose and playback run under way.
    void stop_motion_runs() { motion_runs.stop_all(); }
    // What every stop does first: the e-stop flag set and the runs ended, so
    // that none goes on when something clicked later lowers the flag.
    void raise_scram_stop_flag()
    {
        scram_stop_flag = true;
        stop_motion_runs();
    }
    // A start while a stopped run has not yet returned from its wait is
    // refused with a message: the two would interleave their frames.
    bool refuse_start_while_runs_unwind();
    void give_back_pose_button_after_playback();

    // ---- status store ----
    QVector<int> motor_actual_position;
    QVector<int> motor_temperature;
    QVector<int> motor_current;
    QVector<int> motor_torque;
    QVector<int> goal_degree;
    QVector<int> last_joint_position;
    QVector<int> motor_goal_position;
    QVector<int> motor_error[12];       // motor_1_error .. motor_12_error, one element each
    int motor_error_count[12] = {};     // motor_1_error_count .. motor_12_error_count
    QVector<int>& motor_1_error = motor_error[0];
    QVector<int>& motor_2_error = motor_error[1];
    QVector<int>& motor_3_error = motor_error[2];
    QVector<int>& motor_4_error = motor_error[3];
    QVector<int>& motor_5_error = motor_error[4];
    QVector<int>& motor_6_error = motor_error[5];
    QVector<int>& motor_7_error = motor_error[6];
    QVector<int>& motor_8_error = motor_error[7];
    QVector<int>& motor_9_error = motor_error[8];
    QVector<int>& motor_10_error = motor_error[9];
    QVector<int>& motor_11_error = motor_error[10];
    QVector<int>& motor_12_error = motor_error[11];
    int& motor_1_error_count = motor_error_count[0];
    int& motor_2_error_count = motor_error_count[1];
    int& motor_3_error_count = motor_error_count[2];
    int& motor_4_error_count = motor_error_count[3];
    int& motor_5_error_count = motor_error_count[4];
    int& motor_6_error_count = motor_error_count[5];
    int& motor_7_error_count = motor_error_count[6];
    int& motor_8_error_count = motor_error_count[7];
    int& motor_9_error_count = motor_error_count[8];
    int& motor_10_error_count = motor_error_count[9];
    int& motor_11_error_count = motor_error_count[10];
    int& motor_12_error_count = motor_error_count[11];
    QVector<int> thumb_sensor_data;
    QVector<int> index_sensor_data;
    QVector<int> middle_sensor_data;
    QVector<int> ring_sensor_data;
    QVector<int> little_sensor_data;
    QVector<int> company_data;
    // Status reporting as the window last switched it: on from the start of
    // an on pair until an off pair starts (the hand tells nothing about it);
    // and the number of pairs begun, so that a sequence can tell whether
    // anything else switched in its waits.
    bool reporting_switched_on = false;
    unsigned reporting_switches = 0;
    // Status log: a recording runs from the record click until a save; a save
    // sequence runs (its second click does nothing) until it saves or a close
    // has saved in its place.
    bool log_recording = false;
    bool log_save_running = false;
    // The identity records and log results last shown, shown again in the
    // other language by a language switch (empty or 0: nothing shown yet).
    QVector<int> shown_company_information;
    QVector<int> shown_device_information;
    int shown_log_save_result = 0;  // 1 saved, -1 failed
    int shown_log_row = 0;

    // ---- flags and counters ----
    bool scram_stop_flag = false;
    bool stop_update_flag = false;
    int action_cycle_count = 0;
    // A single run of the pose button is under way.
    bool hand_pose_single_run = false;
    int position_min = 0;
    int position_max = 2000;
    QVector<QVector<int>> ms_rows;
    int ms_row_index = 0;
    int ms_row_count = 0;
    int ms_cycles = 0;
    int ms_interval = 0;
    QDateTime action_start_time;
    QStringList split_file_names;
    int firmware_crc_hi = 0;
    int firmware_crc_lo = 0;
    int split_file_count = 0;
    QString split_dir;
    // Firmware update: an update or a stop/restore command is running; the
    // controls the update disabled and their states before, given back at
    // its end; the progress shown (-1: the form's text); the end of the
    // polling worker's pass; the receive buffer of the exchange.
    bool update_running = false;
    bool ota_command_running = false;
    // The update has sent its first request: the hand may be in update mode.
    bool update_request_sent = false;
    // The stop or restore command running, from its press on (0: none), and
    // the other one pressed meanwhile, run after it.
    DWORD running_ota_command = 0;
    QVector<OtaCommand> queued_ota_commands;
    // Pose and playback runs in progress (their click slots are running).
    MotionRuns motion_runs;
    QVector<QWidget*> update_locked_widgets;
    QVector<bool> update_locked_states;
    int update_progress_percent = -1;
    bool poll_pass_idle = false;
    QVector<CanFD_Msg> ota_receive_buffer;
    QStringList pending_update_log;
    qint64 update_log_flushed_ms = 0;

    // ---- timers and threads ----
    QTimer* timer_bar = nullptr;
    QTimer* timer_line = nullptr;
    QTimer* timer_log_write = nullptr;
    QTimer* timer_read_all_data = nullptr;
    QTimer* timer_motor_error = nullptr;
    QTimer* timer_log_save = nullptr;
    QTimer* timer_restart_error_poll = nullptr;
    QTimer* timer_worker_poll = nullptr;
    QTimer* timer_goal_degree = nullptr;
    QTimer* timer_device_state = nullptr;
    QTimer* timer_worker_start = nullptr;
    QTimer* timer_log_data = nullptr;
    QTimer* timer_ms_sender = nullptr;
    QThread* worker_thread = nullptr;
    QThread* file_save_thread = nullptr;
    Worker* worker = nullptr;
    Worker_file_save* file_save_worker = nullptr;

    // The joint vector the hand is sent at connect and on recover.
    static const QVector<int> initial_pose;
    // Below this a chart elides its axis labels to "..." and its plot is
    // too low to read: the bar chart's least height, and the line chart's
    // plot's.
    static constexpr int chart_min_height = 300;

private:
    WaitHandler wait_handler;
    void connect_workers_timers_and_store();
    void connect_goal_sender_and_language_menu();
    void build_line_chart();
    void stop_threads_and_dispose_workers();
    void single_motor_slider_released(int slider, int value);
    void joint_slider_released(int slider, int value);
    // A slider moves only by a drag of its handle, which ends in a release
    // that sends what it shows.
    void keep_sliders_to_drags();

    // The initial pose as connect and recover command it: the last-goal store
    // reset, the pose sent (unless `send` is false), every motor goal recorded
    // and the display refreshed.
    void command_initial_pose(bool send = true);
    // Grows with every disconnect, so a connect can tell whether one ran
    // during its wait.
    unsigned disconnect_count = 0;
};

#endif
