// Every file dialog of the tool goes through here, so tests can answer them.
#ifndef FILE_DIALOGS_H
#define FILE_DIALOGS_H

#include <QString>
#include <functional>

class QWidget;

enum class FileDialogKind { OpenFile, SaveFile };

struct FileDialogRequest {
    FileDialogKind kind;
    QWidget* parent;
    QString caption;
    QString dir;
    QString filter;
};

class FileDialogs
{
public:
    // Returns the chosen path, or an empty string when the operator cancels.
    using Handler = std::function<QString(const FileDialogRequest&)>;

    static QString get_open_file_name(QWidget* parent, const QString& caption, const QString& dir = QString(),
                                      const QString& filter = QString());
    static QString get_save_file_name(QWidget* parent, const QString& caption, const QString& dir = QString(),
                                      const QString& filter = QString());

    // Replaces the dialog; an empty handler restores it.
    static void set_handler(Handler handler);
};

#endif
