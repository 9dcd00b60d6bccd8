// Shared helpers for tests that drive the real window.
#ifndef TEST_SUPPORT_H
#define TEST_SUPPORT_H

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "app/file_dialogs.h"
#include "app/message_boxes.h"
#include "app/meta_types.h"
#include "hcanbus_sim.h"
#include "link/adapter_config.h"
#include "link/last_goal_store.h"
#include "velk_ui_mainwindow.h"

// One value for each of the twelve motors, as the simulated hand's setters take them.
inline std::array<int, 12> same_for_all_motors(int value)
{
    std::array<int, 12> values;
    values.fill(value);
    return values;
}

// Records every message box instead of showing it, and answers with `answer`.
struct RecordedBoxes {
    QList<MessageBoxRequest> boxes;
    QMessageBox::StandardButton answer = QMessageBox::Ok;

    void install()
    {
        MessageBoxes::set_handler([this](const MessageBoxRequest& r) {
            boxes << r;
            return answer;
        });
    }
    ~RecordedBoxes() { MessageBoxes::set_handler({}); }

    int count_with_text(const QString& text) const
    {
        int n = 0;
        for (const auto& b : boxes)
            n += b.text == text ? 1 : 0;
        return n;
    }
};

// Keeps the window's forced self-end from killing the test runner.
struct NoSelfEnd {
    int calls = 0;
    NoSelfEnd() { Velk_ui_mainwindow::set_self_end_handler([this] { ++calls; }); }
    ~NoSelfEnd() { Velk_ui_mainwindow::set_self_end_handler({}); }
};

// From the power-on state of the simulated hand, opens and initialises the
// adapter as connect does. The sent-frame log starts empty.
inline bool open_simulated_adapter()
{
    hcanbus_sim::reset();
    const CanFD_Config config = adapter_init_block();
    const bool opened = CAN_ScanDevice() > 0 && CAN_OpenDevice(0) == 0 && CANFD_Init(0, &config) == 0;
    hcanbus_sim::clear_sent_frames();
    return opened;
}

// A frame as the hand sends it: extended ID, frame type 12, length code 15
// (64 bytes), `bytes` first and zeros after them.
inline CanFD_Msg hand_frame(DWORD id, const QVector<int>& bytes = {})
{
    CanFD_Msg f;
    std::memset(&f, 0, sizeof f);
    f.id = id;
    f.frame_type = 12;
    f.dlc = 15;
    f.extended = 1;
    for (int i = 0; i < bytes.size() && i < 64; ++i)
        f.data[i] = uint8_t(bytes[i]);
    return f;
}

// Closes the adapter and puts the simulated hand back to power-on.
inline void close_simulated_adapter()
{
    CAN_CloseDevice(0);
    hcanbus_sim::reset();
}

// The frames sent so far with identifier `id`, in order.
inline std::vector<hcanbus_sim::SentFrame> sent_frames_with_id(DWORD id)
{
    std::vector<hcanbus_sim::SentFrame> out;
    for (const auto& s : hcanbus_sim::sent_frames())
        if (s.frame.id == id)
            out.push_back(s);
    return out;
}

// The status-reporting switch frames sent so far (IDs 0x00220181 and
// 0x00210181), each with its value byte, in order.
inline QList<QPair<DWORD, int>> reporting_switch_frames()
{
    QList<QPair<DWORD, int>> out;
    for (const auto& s : hcanbus_sim::sent_frames())
        if (s.frame.id == 0x00220181 || s.frame.id == 0x00210181)
            out << qMakePair(DWORD(s.frame.id), int(s.frame.data[0]));
    return out;
}

// Replaces the window's delay_ms with one that records each requested wait
// and serves events once, so long sequences run in test time.
struct RecordedWaits {
    QList<double> waits;
    Velk_ui_mainwindow* window = nullptr;

    explicit RecordedWaits(Velk_ui_mainwindow* w) : window(w)
    {
        window->set_wait_handler([this](double ms) {
            waits << ms;
            QCoreApplication::processEvents();
        });
    }
    ~RecordedWaits() { window->set_wait_handler({}); }
};

// What the window tests share around each case: the simulated hand at
// power-on (its adapter opened and initialised as connect does, if asked),
// message boxes recorded, a fresh window, the last-goal store at the initial
// pose and an empty sent-frame log. The forced self-end stays with the test
// class (NoSelfEnd), which outlives every window.
class WindowFixture
{
public:
    enum Adapter { adapter_closed, adapter_open };

    // From init(); false when the adapter was asked for and did not open.
    bool set_up(Adapter adapter)
    {
        bool ok = true;
        if (adapter == adapter_open)
            ok = open_simulated_adapter();
        else
            hcanbus_sim::reset();
        boxes_ = std::make_unique<RecordedBoxes>();
        boxes_->install();
        window_ = std::make_unique<Velk_ui_mainwindow>();
        reset_last_goal_store();
        hcanbus_sim::clear_sent_frames();
        return ok;
    }

    // From cleanup().
    void tear_down()
    {
        window_.reset();
        boxes_.reset();
        close_simulated_adapter();
    }

    Velk_ui_mainwindow* window() const { return window_.get(); }
    RecordedBoxes* boxes() const { return boxes_.get(); }

private:
    std::unique_ptr<RecordedBoxes> boxes_;
    std::unique_ptr<Velk_ui_mainwindow> window_;
};

// What a window test class holds: derive it from this (it keeps its own
// Q_OBJECT), call open_window() from init() and close_window() from
// cleanup(). `w` and `boxes` are the current case's window and its recorded
// message boxes; the forced self-end is kept off for the test class's life.
class WindowTest : public QObject
{
protected:
    NoSelfEnd no_end;
    WindowFixture fixture;
    RecordedBoxes* boxes = nullptr;
    Velk_ui_mainwindow* w = nullptr;

    // False when the adapter was asked for and did not open.
    bool open_window(WindowFixture::Adapter adapter)
    {
        const bool ok = fixture.set_up(adapter);
        w = fixture.window();
        boxes = fixture.boxes();
        return ok;
    }

    void close_window()
    {
        fixture.tear_down();
        w = nullptr;
        boxes = nullptr;
    }
};

template <typename T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

#endif
