// Shared helpers for tests that drive the real window.
#ifndef TEST_SUPPORT_H
#define TEST_SUPPORT_H

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include "app/file_dialogs.h"
#include "app/message_boxes.h"
#include "app/meta_types.h"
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

template <typename T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

#endif
