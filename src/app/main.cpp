#include <QApplication>
#include <QMainWindow>

#include "platform/Log.h"
#include "ui/MainQueuePump.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kq::Log::start();
    kq::MainQueuePump::install();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KQ Terminal"));
    window.resize(1280, 800);
    window.show();
    KQ_LOG_INFO("terminal started");
    return app.exec();
}
