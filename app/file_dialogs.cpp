/*
 * Answers each file request through the installed handler or, when there is none, through Qt's
 * static dialog. Both getters look up the same process-wide handler at call time, so set_handler
 * takes effect from the next request, and the handler's answer goes back to the caller unchanged.
 */
#include "file_dialogs.h"

#include <QFileDialog>

namespace {
FileDialogs::Handler& current_handler()
{
    static FileDialogs::Handler handler;
    return handler;
}
}

void FileDialogs::set_handler(Handler handler)
{
    current_handler() = std::move(handler);
}

QString FileDialogs::get_open_file_name(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter)
{
    if (current_handler())
        return current_handler()({FileDialogKind::OpenFile, parent, caption, dir, filter});
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString FileDialogs::get_save_file_name(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter)
{
    if (current_handler())
        return current_handler()({FileDialogKind::SaveFile, parent, caption, dir, filter});
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}
