// The action table of waypoints and its editing menu.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QHeaderView>
#include <QSlider>
#include <QTableWidget>

void Velk_ui_mainwindow::init_action_table()
{
    QTableWidget* table = ui->tableWidget_action;
    table->setRowCount(10);
    table->setColumnCount(15);

    action_table_h_headers.clear();
    action_table_h_headers << tr("拇指根弯曲") << tr("食指根弯曲") << tr("中指根弯曲") << tr("无名指根弯曲")
                           << tr("小拇指根弯曲") << tr("拇指侧摆") << tr("食指侧摆") << tr("中指侧摆")
                           << tr("拇指尖弯曲") << tr("食指尖弯曲") << tr("中指尖弯曲") << tr("拇指旋转")
                           << tr("开始时间") << tr("结束时间") << tr("设置延时时间单位ms");
    action_table_v_headers.clear();
    for (int row = 1; row <= 10; ++row)
        action_table_v_headers << QString::number(row);
    table->setHorizontalHeaderLabels(action_table_h_headers);
    table->setVerticalHeaderLabels(action_table_v_headers);

    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < 4; ++row)
        table->setRowHeight(row, 40);
    table->setShowGrid(true);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setStretchLastSection(true);
    table->setAlternatingRowColors(true);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
}

void Velk_ui_mainwindow::mouse_right_button_function_slot(const QPoint& /*pos*/)
{
}

void Velk_ui_mainwindow::slotActionGet_real_value()
{
    // Slider number N drives column N-1: the order of the sliders' motor numbers.
    const QSlider* sliders[12] = {
        ui->verticalSlider_thumb_root_motor_1,      ui->verticalSlider_thumb_rotation_motor_2,
        ui->verticalSlider_thumb_tip_motor_3,       ui->verticalSlider_index_root_motor_4,
        ui->verticalSlider_index_tip_motor_5,       ui->verticalSlider_middle_root_motor_6,
        ui->verticalSlider_middle_tip_motor_7,      ui->verticalSlider_ring_root_motor_8,
        ui->verticalSlider_little_root_motor_9,     ui->horizontalSlider_thumb_swing_motor_10,
        ui->horizontalSlider_index_swing_motor_11,  ui->horizontalSlider_middle_swing_motor_12,
    };
    QTableWidget* table = ui->tableWidget_action;
    // A table shortened by a waypoint file may lack these rows; the table
    // would drop (and leak) items for rows it does not have.
    for (int n = 1; n <= 12 && table->rowCount() > 0; ++n)
        table->setItem(0, n - 1, new QTableWidgetItem(QString::number(sliders[n - 1]->value())));

    // Give the status store time to take in fresh position reports.
    delay_ms(500);

    for (int k = 0; k < 12 && table->rowCount() > 1; ++k)
        table->setItem(1, k, new QTableWidgetItem(QString::number(motor_actual_position.value(k))));
}
