/*
 * Builds the main window around a QStackedWidget that holds both consoles, one visible at a time,
 * and adds menus that switch consoles or open a screen. Both consoles get the same service;
 * console 1 sends through the operation table, console 2 through the request object that table is
 * built on.
 */
#include "devconsole/ui/DevConsoleWindow.h"

#include "devconsole/ui/DevConsoleScreens.h"
#include "devconsole/ui/RDSAPIPlaygroudViewController.h"
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"

#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>

namespace kq::devconsole {

DevConsoleWindow::DevConsoleWindow(VEZService& service, DevConsoleSettings settings, QWidget* parent,
                                   Console2Managers managers)
    : QMainWindow(parent),
      m_service(service),
      m_settings(std::move(settings)),
      m_requests(service),
      m_operations(m_requests) {
    setWindowTitle("kqdevconsole");
    m_service.setServer(m_settings.host, m_settings.port);
    auto* stack = new QStackedWidget(this);
    m_console1 = new RDSAPIPlaygroudViewController(m_service, m_operations, stack);
    m_console1->setAccount(m_settings.userName, m_settings.password);
    m_console2 =
        new RDSAPIPlaygroundViewController2(m_service, m_requests, m_settings, stack, std::move(managers));
    // The first widget added becomes the current one, so the window starts on console 1.
    stack->addWidget(m_console1);
    stack->addWidget(m_console2);
    setCentralWidget(stack);
    QMenu* window = menuBar()->addMenu("Window");
    window->addAction("Console 1", this, [this] { showConsole1(); });
    window->addAction("Console 2", this, [this] { showConsole2(); });
    m_screens = std::make_unique<DevConsoleScreens>(m_settings);
    QMenu* screens = menuBar()->addMenu("Screens");
    for (size_t i = 0; i < DevConsoleScreens::screens().size(); ++i) {
        // One index picks the title here and the screen in open(), so the list must keep its order
        // while the menu lives. An empty error shows nothing.
        screens->addAction(QString::fromStdString(DevConsoleScreens::screens()[i].title), this, [this, i] {
            m_screens->open(i, {}, [this](QWidget*, const std::string& error) {
                if (!error.empty()) {
                    QMessageBox::warning(this, "kqdevconsole", QString::fromStdString(error));
                }
            });
        });
    }
    resize(1100, 760);
}

// Defaulted here because the header only forward-declares DevConsoleScreens, and unique_ptr needs
// the complete type to delete it. The consoles are child widgets, deleted after the members, so
// their destructors must not use m_operations or m_requests.
DevConsoleWindow::~DevConsoleWindow() = default;

void DevConsoleWindow::showConsole1() {
    static_cast<QStackedWidget*>(centralWidget())->setCurrentWidget(m_console1);
}

void DevConsoleWindow::showConsole2() {
    static_cast<QStackedWidget*>(centralWidget())->setCurrentWidget(m_console2);
}

}  // namespace kq::devconsole
