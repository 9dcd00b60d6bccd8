/*
 * Builds the label text of one motor from its number, error code and count, choosing between the
 * bare motor name and a translated joint message.
 */
#include "monitor/motor_error_text.h"

#include <QCoreApplication>

namespace {
// Indexed by motor number minus one, which is not the joint box order: motor 1 is on the index
// finger, while joint box 1 is the thumb.
const char* const joint_error_texts[12] = {
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指1号电机错误码: "),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指2号电机电机错误码: "),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指3号电机错误码: "),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指4号电机错误码: "),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "大拇指侧摆5号电机错误码: "),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "大拇指旋转6号电机错误码: "),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "食指尖7号电机错误码: "),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "中指尖8号电机错误码: "),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "无名指9号电机错误码: "),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "小手指10号电机错误码: "),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "大拇指尖11号电机错误码: "),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "大拇指根12号电机错误码: "),
};
}

QString motor_error_text(int motor, int code, int count)
{
    // Numbers outside 1 to 12 leave here too, before the table is indexed.
    if (code == 0 || code == -1 || motor < 1 || motor > 12)
        return QStringLiteral("motor") + QString::number(motor) + QLatin1Char(':');
    const char* const context = "Velk_ui_mainwindow";
    // For motor 3, code 7 and count 2 this takes entry 2 and appends 7, the status word and 2.
    return QCoreApplication::translate(context, joint_error_texts[motor - 1]) + QString::number(code) +
           QCoreApplication::translate(context, " 状态") + QString::number(count);
}
