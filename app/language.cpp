// Switching the window between Chinese and English.
//
// The texts of the form come back through retranslateUi; everything that code
// built outside the form (chart texts, table headers, slider labels and the
// few labels that code writes) is set again here, through tr(), so it follows
// the translator just loaded.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QTableWidget>

#include "app/motor_joint_names.h"

// The .qm files are built into this static library; registering them here
// also keeps the linker from dropping them.
static void init_translation_resources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(velk_translations);
        return true;
    }();
    (void)done;
}

namespace {

// What the connection paths write into the connection-state label, with the
// English each one has in the translation file. The English column is compared
// as fixed text, so it must match the translations.
struct ConnectStateText {
    const char* source;
    const char* english;
};
const ConnectStateText connect_state_texts[] = {
    {QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "初始化CAN设备成功"), "initialized successfully"},
    {QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "初始化CAN设备失败"), "initialize Failed"},
    {QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "打开CAN设备失败"), "CAN open Failed"},
    {QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "打开CAN设备成功"), "CAN open successfully"},
    {QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "关闭CAN设备失败"), "CAN close failed"},
    {QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "关闭CAN设备成功"), "CAN close successfully"},
    {QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "设备不存在"), "The device does not exist"},
    {QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "连接状态"), "connect_state"},
    {QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "没有搜索到设备"), "No device was found"},
};

// The switch itself, shared by both languages. Its tr() uses the window's
// translation context, so it finds the same messages as the window's code.
class LanguageSwitch
{
    Q_DECLARE_TR_FUNCTIONS(Velk_ui_mainwindow)

public:
    static void apply(Velk_ui_mainwindow* w, const QString& qm_file)
    {
        Ui::Velk_ui_mainwindow* ui = w->ui;

        init_translation_resources();

        // The connection state is the one code-written label that survives a switch.
        const QString connect_state = ui->label_connect_state->text();

        // load() empties the translator first; a file that does not load leaves it
        // empty and not installed again, so the sources show.
        if (w->language_translator.load(qm_file, QString(), QString(), QString())) {
            QApplication::removeTranslator(&w->language_translator);
            QApplication::installTranslator(&w->language_translator);
        }

        ui->retranslateUi(w);

        // Bar chart, data table headers, line chart series and value axis.
        w->retranslate_monitor_views();

        ui->label_release_data->setText(tr("发布日期:") + QStringLiteral("2025_07_31_release"));

        // A known connection-state text, in either language, is shown again in
        // the new one; anything else gives way to the form text set above.
        for (const ConnectStateText& t : connect_state_texts) {
            if (connect_state == QString::fromUtf8(t.source) || connect_state == QLatin1String(t.english)) {
                ui->label_connect_state->setText(tr(t.source));
                break;
            }
        }

        w->action_table_h_headers.clear();
        if (ui->checkBox_single_motor_model->isChecked()) {
            for (const char* name : motor_column_names)
                w->action_table_h_headers << tr(name);
        } else {
            for (const char* name : joint_column_names)
                w->action_table_h_headers << tr(name);
        }
        w->action_table_h_headers << tr("开始时间") << tr("结束时间") << tr("设置延时时间单位ms");
        ui->tableWidget_action->setHorizontalHeaderLabels(w->action_table_h_headers);
        if (ui->checkBox_single_motor_model->isChecked())
            w->update_motor_slider_display();
        else
            w->update_position_display(w->get_slider_positions());

        ui->label_table_circle_num->setText(tr("已循环次数：%1次").arg(w->action_cycle_count));
    }
};

} // namespace

void Velk_ui_mainwindow::switchToChinese()
{
    current_language = QStringLiteral("中文");
    apply_chinese_language();
}

void Velk_ui_mainwindow::switchToEnglish()
{
    current_language = QStringLiteral("English");
    apply_english_language();
}

// Qt's own texts (the buttons of message boxes, the file dialogs) come from
// the system's Qt translations, read once: Chinese installs them, English
// drops them for Qt's built-in English. Without the translation the texts
// stay English.
void Velk_ui_mainwindow::apply_qt_texts(bool chinese)
{
    QApplication::removeTranslator(&qt_translator);
    if (!chinese)
        return;
    if (qt_translator.isEmpty())
        qt_translator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    if (!qt_translator.isEmpty())
        QApplication::installTranslator(&qt_translator);
}

void Velk_ui_mainwindow::apply_chinese_language()
{
    apply_qt_texts(true);
    LanguageSwitch::apply(this, QStringLiteral(":/app_zh.qm"));
    retranslate_firmware();
    retranslate_identity_and_log();
}

void Velk_ui_mainwindow::apply_english_language()
{
    apply_qt_texts(false);
    LanguageSwitch::apply(this, QStringLiteral(":/app_en.qm"));
    retranslate_firmware();
    retranslate_identity_and_log();
}
