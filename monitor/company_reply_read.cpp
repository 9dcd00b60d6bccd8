/*
 * Polls for one complete record: run() repeats the exchange through the port, and find_reply()
 * picks the answer out of each batch.
 */
#include "monitor/company_reply_read.h"

#include "monitor/status_decoder.h"

int CompanyReplyRead::find_reply(const CanFD_Msg* batch, int count, DWORD reply_id)
{
    for (int i = 0; i < count; ++i)
        if (batch[i].id == reply_id && identity_record_complete(batch[i], StatusReplyKind::CompanyInformation))
            return i;
    return -1;
}

CompanyReplyRead::Result CompanyReplyRead::run(const Port& port, CanFD_Msg* reply)
{
    batch_.resize(batch_capacity);
    for (;;) {
        // Checked only between passes, so a pass begun at 999 ms still runs to its end.
        if (port.elapsed_ms() > time_limit_ms)
            return Result::Timeout;
        port.send_request();
        port.wait(wait_after_request_ms);
        if (port.stop_requested())
            return Result::Stopped;
        port.wait(wait_before_receive_ms);
        const int count = port.receive(batch_.data(), batch_capacity);
        // A count of zero or below means no reply and leads to another pass.
        const int at = count > 0 ? find_reply(batch_.data(), qMin(count, batch_capacity), reply_id_) : -1;
        if (at >= 0) {
            *reply = batch_[size_t(at)];
            return Result::Reply;
        }
    }
}
