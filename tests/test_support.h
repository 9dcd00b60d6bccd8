// Shared helpers for tests that drive the real window.
#ifndef TEST_SUPPORT_H
#define TEST_SUPPORT_H

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include "app/file_dialogs.h"
#include "app/message_boxes.h"
#include "app/meta_types.h"
#include "hcanbus_sim.h"
#include "link/adapter_config.h"
#include "velk_ui_mainwindow.h"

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

// Closes the adapter and puts the simulated hand back to power-on.
inline void close_simulated_adapter()
{
    CAN_CloseDevice(0);
    hcanbus_sim::reset();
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

template <typename T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

#endif
