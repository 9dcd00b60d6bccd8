// A copy of the tool for the self-end test: with "close" it closes its window
// shortly after start (ending itself by force); with "stay" it keeps running.
#include <QApplication>
#include <QTimer>

#include "app/meta_types.h"
#include "velk_ui_mainwindow.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    register_meta_types();
    Velk_ui_mainwindow window;
    window.show();
    const bool close = argc > 1 && QByteArray(argv[1]) == "close";
    QTimer::singleShot(close ? 300 : 0, &window, [&] {
        if (close)
            window.close();
        else
            fprintf(stdout, "ready\n"), fflush(stdout);
    });
    return app.exec();
}
