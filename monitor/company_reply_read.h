// The synchronous read of the hand's company record: request, short waits,
// one receive, again, until a reply comes, the time is up or the operator
// stops the update. The steps are driven through a port of plain functions
// so the same plan runs against the adapter in the window and against a
// scripted bus and clock in tests.
#ifndef COMPANY_REPLY_READ_H
#define COMPANY_REPLY_READ_H

#include <QtGlobal>

#include <functional>
#include <vector>

#include "hcanbus.h"

class CompanyReplyRead
{
public:
    enum class Result { Reply, Timeout, Stopped };

    struct Port {
        std::function<void()> send_request;                    // one request frame
        std::function<void(double ms)> wait;                   // GUI-thread wait
        std::function<bool()> stop_requested;                  // the stop-update flag
        std::function<int(CanFD_Msg* buffer, int capacity)> receive; // one batch, bounded wait
        std::function<qint64()> elapsed_ms;                    // since the read began
    };

    // A pass starts only while no more than this has passed.
    static constexpr qint64 time_limit_ms = 999;
    static constexpr double wait_after_request_ms = 10;
    static constexpr double wait_before_receive_ms = 5;
    static constexpr int batch_capacity = 1000;

    explicit CompanyReplyRead(DWORD reply_id) : reply_id_(reply_id) {}

    // Runs the read; on Reply, *reply holds the reply frame.
    Result run(const Port& port, CanFD_Msg* reply);

    // Index of the first company reply in a batch of `count` records: the
    // reply ID with all 48 bytes (the request has the same ID and no data);
    // -1 when there is none.
    static int find_reply(const CanFD_Msg* batch, int count, DWORD reply_id);

private:
    DWORD reply_id_;
    std::vector<CanFD_Msg> batch_;
};

#endif
