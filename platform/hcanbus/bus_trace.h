// Optional log of the frames that pass the adapter, in the candump log format:
//   (1700000000.123456) tx 00130181##1D007D007...
// "tx" for frames the tool sent, "rx" for frames it received. It is switched
// on by naming a file in the environment variable HCANBUS_TRACE, which is read
// each time the adapter is opened; lines are appended to that file until the
// adapter is closed.
#ifndef HCANBUS_BUS_TRACE_H
#define HCANBUS_BUS_TRACE_H

#include <cstdio>
#include <string>

#include "hcanbus.h"

namespace hcanbus {

class BusTrace {
public:
    BusTrace() = default;
    ~BusTrace();
    BusTrace(const BusTrace&) = delete;
    BusTrace& operator=(const BusTrace&) = delete;

    // Opens the file named by HCANBUS_TRACE, if any; otherwise stays off.
    void open_from_environment();
    void close();
    bool active() const { return file_ != nullptr; }

    // The caller serialises these calls (the adapter holds its lock), which
    // keeps the lines in the order the frames passed.
    void write(const char* iface, const CanFD_Msg& frame);
    void flush();

    // One candump log line without the newline; exposed for the tests.
    static std::string format_line(long long seconds, long micros, const char* iface,
                                   const CanFD_Msg& frame);

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

} // namespace hcanbus

#endif
