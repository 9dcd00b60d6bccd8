// The hand's identity and bus settings: the read button's request sequence,
// the two label texts, and the synchronous company read the firmware update
// asks before it starts.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QElapsedTimer>
#include <QTimer>

#include "app/debug_log.h"
#include "link/can_frame.h"
#include "monitor/company_identity.h"
#include "monitor/company_reply_read.h"

namespace {

// Twenty sends with a 10 ms gap ask for 200 ms of waiting per request kind, so the read button,
// which sends two kinds, waits at least about 400 ms in all.
constexpr int identity_request_repeats = 20;
constexpr double identity_request_gap_ms = 10;
// The longest part of a pass in the company read: with the waits of 10 and 5 ms, a pass without a
// reply can take about 215 ms, and the read can overrun its time limit by that much.
constexpr int receive_wait_ms = 200;

// The frame is built once, so all repeats carry the canfd_mode found at the start, even if it
// changes during the waits. It has no data bytes; the ID alone says what is asked.
void send_identity_requests(Velk_ui_mainwindow* w, DWORD id)
{
    const CanFD_Msg frame = make_canfd_frame(id, w->canfd_mode, dlc_0_bytes);
    for (int i = 0; i < identity_request_repeats; ++i) {
        transmit_frame(frame);
        w->delay_ms(identity_request_gap_ms);
    }
}

// The text of each bus-setting code, by code value; a code outside its list
// has the list's last entry, the unknown text.
const char* const arbitration_bitrate_texts[] = {
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD仲裁域通讯波特率设置：125Kbps"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD仲裁域通讯波特率设置：500Kbps"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD仲裁域通讯波特率设置：1Mbps"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD仲裁域通讯波特率设置：未知"),
};
// Position is the code here as in the other lists, so a new text goes just before the last entry.
const char* const arbitration_sample_point_texts[] = {
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD仲裁域采样点设置：75%"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD仲裁域采样点设置：80%"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD仲裁域采样点设置：87.5%"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD仲裁域采样点设置：未知"),
};
const char* const data_bitrate_texts[] = {
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD数据域通讯波特率设置：125Kbps"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD数据域通讯波特率设置：500Kbps"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD数据域通讯波特率设置：1Mbps"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD数据域通讯波特率设置：5Mbps"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD数据域通讯波特率设置：未知"),
};
const char* const data_sample_point_texts[] = {
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD数据域采样点设置：75%"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD数据域采样点设置：80%"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD数据域采样点设置：87.5%"),
    QT_TRANSLATE_NOOP("Velk_ui_mainwindow", " ;CANFD数据域采样点设置：：未知"),
};

// N is deduced from the array and counts the unknown entry. The data bitrate list has N = 5, so
// codes 0..3 have their own text, while 4 and -1 both give the last one.
template <int N>
const char* code_text(const char* const (&texts)[N], int code)
{
    return (code >= 0 && code < N - 1) ? texts[code] : texts[N - 1];
}

} // namespace

void Velk_ui_mainwindow::on_pushButton_read_hand_information_clicked()
{
    // Both read orders are on before the first request and go off only after the last.
    // timer_worker_start is left running, and while it is active the read-data button's handler
    // returns at once.
    send_read_data_order_22_on();
    send_read_data_order_21_on();
    timer_worker_start->start();
    send_read_hand_information_1();
    send_read_hand_information_2();
    send_read_data_order_22_off();
    send_read_data_order_21_off();
}

void Velk_ui_mainwindow::send_read_hand_information_1()
{
    send_identity_requests(this, company_info_request_id);
}

void Velk_ui_mainwindow::send_read_hand_information_2()
{
    send_identity_requests(this, device_info_request_id);
}

void Velk_ui_mainwindow::get_company_information(QVector<int> data)
{
    // Keeps the raw values, not the finished text.
    shown_company_information = data;
    const CompanyIdentity id = CompanyIdentity::from_values(data);
    ui->label_company_information->setText(
        tr("厂家信息: ") + tr(" 产品型号:") + id.model + tr(" ;产品序列号:") + id.serial +
        tr(" ;硬件版本信息:") + id.hardware + tr(" ;软件版本信息:") + id.software + tr(" ;供电电压:") +
        id.voltage + tr(" ;主动自由度:") + id.freedom);
}

void Velk_ui_mainwindow::get_device_information(QVector<int> data)
{
    shown_device_information = data;
    // A missing value becomes -1, which code_text() turns into the unknown text; reading it as 0
    // would show the first setting instead.
    const auto code = [&data](int i) { return i < data.size() ? data[i] : -1; };
    // The texts were only marked for translation in the lists, so tr() looks them up here. The
    // marking context must stay this class's name or the lookup fails.
    const QString text = tr("设备ID地址：%1").arg(data.isEmpty() ? 0 : data[0]) +
                         tr(code_text(arbitration_bitrate_texts, code(1))) +
                         tr(code_text(arbitration_sample_point_texts, code(2))) +
                         tr(code_text(data_bitrate_texts, code(3))) +
                         tr(code_text(data_sample_point_texts, code(4)));
    ui->label_device_information->setText(tr("设备信息: ") + text);
}

// Blocks its caller until the read ends and returns display text in every case: the record, or a
// short message for a timeout or a stop.
QString Velk_ui_mainwindow::read_company_information()
{
    QElapsedTimer clock;
    clock.start();
    const CanFD_Msg request = make_canfd_frame(company_info_request_id, canfd_mode, dlc_0_bytes);

    // The functions below hold references to the local request and clock, which is valid because
    // run() finishes before this method returns.
    CompanyReplyRead::Port port;
    port.send_request = [&request] { transmit_frame(request); };
    port.wait = [this](double ms) { delay_ms(ms); };
    // Reads the member on each call, so a stop set during one of the waits is noticed in the same
    // pass or the next.
    port.stop_requested = [this] { return stop_update_flag; };
    port.receive = [](CanFD_Msg* buffer, int capacity) { return CANFD_Receive(0, buffer, capacity, receive_wait_ms); };
    port.elapsed_ms = [&clock] { return clock.elapsed(); };

    // Filled only on Reply; the other two results return before it is read.
    CanFD_Msg reply;
    CompanyReplyRead read(company_info_reply_id);
    switch (read.run(port, &reply)) {
    case CompanyReplyRead::Result::Timeout:
        qCDebug(velkLog) << "company information: no reply in time";
        return tr("超时");
    case CompanyReplyRead::Result::Stopped:
        return tr("停止更新");
    case CompanyReplyRead::Result::Reply:
        break;
    }
    // find_reply() accepted only a complete record, which from_frame() relies on.
    const CompanyIdentity id = CompanyIdentity::from_frame(reply);
    return tr("产品型号:") + id.model + tr("产品序列号:") + id.serial + tr(" 硬件版本信息:") + id.hardware +
           tr(" 软件版本信息:") + id.software + tr(" 供电电压:") + id.voltage + tr(" 主动自由度:") + id.freedom;
}
