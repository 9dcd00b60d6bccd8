/*
 * Writes each traced frame as one line of text to a file that stays open between calls. The file
 * pointer doubles as the on/off switch: while it is null, write and flush do nothing, so a caller
 * need not test first.
 */
#include "bus_trace.h"

#include <chrono>
#include <cstdlib>

#include "frame_codec.h"

namespace hcanbus {

BusTrace::~BusTrace() { close(); }

void BusTrace::open_from_environment()
{
    const char* path = std::getenv("HCANBUS_TRACE");
    if (path == nullptr || *path == '\0') {
        close();
        return;
    }
    // Opening again with the same path keeps the open file. A changed path closes the old file
    // first.
    if (file_ != nullptr && path_ == path)
        return;
    close();
    file_ = std::fopen(path, "a");
    if (file_ != nullptr)
        path_ = path;
}

void BusTrace::close()
{
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
    path_.clear();
}

std::string BusTrace::format_line(long long seconds, long micros, const char* iface,
                                  const CanFD_Msg& frame)
{
    static const char hex[] = "0123456789ABCDEF";
    const char flags = frame.frame_type == 12 ? '1' : '0';
    char head[64];
    if (frame.extended)
        std::snprintf(head, sizeof head, "(%lld.%06ld) %s %08X##%c", seconds, micros, iface,
                      unsigned(frame.id & 0x1FFFFFFFu), flags);
    else
        std::snprintf(head, sizeof head, "(%lld.%06ld) %s %03X##%c", seconds, micros, iface,
                      unsigned(frame.id & 0x7FFu), flags);
    std::string line(head);
    // An invalid length code gives -1, so the line ends after the flags digit; code 9 gives 12
    // bytes, hence 24 digits.
    const int n = dlc_to_length(frame.dlc);
    for (int i = 0; i < n; ++i) {
        line += hex[frame.data[i] >> 4];
        line += hex[frame.data[i] & 0x0F];
    }
    return line;
}

void BusTrace::write(const char* iface, const CanFD_Msg& frame)
{
    if (file_ == nullptr)
        return;
    using namespace std::chrono;
    // One microsecond count is split in two: 1700000000123456 becomes 1700000000 and 123456.
    const long long now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const std::string line = format_line(now / 1000000, long(now % 1000000), iface, frame);
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
}

void BusTrace::flush()
{
    if (file_ != nullptr)
        std::fflush(file_);
}

} // namespace hcanbus
