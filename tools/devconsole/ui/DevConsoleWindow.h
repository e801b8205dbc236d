#pragma once

#include <QMainWindow>

#include <memory>

#include "devconsole/client/DevConsoleSettings.h"
#include "devconsole/client/VEZOperationTable.h"
#include "devconsole/client/VEZService.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"

namespace kq::devconsole {

class RDSAPIPlaygroudViewController;
class DevConsoleScreens;

// The console's window: its Window menu opens console 1 and console 2, both driving one test client; its
// Screens menu opens the terminal's screens that no window of the terminal opens.
class DevConsoleWindow : public QMainWindow {
    Q_OBJECT

public:
    // `managers`: those console 2 drives beside the test client (left empty, the process-wide ones).
    DevConsoleWindow(VEZService& service, DevConsoleSettings settings, QWidget* parent = nullptr,
                     Console2Managers managers = {});
    ~DevConsoleWindow() override;

    void showConsole1();
    void showConsole2();
    RDSAPIPlaygroudViewController* console1() const { return m_console1; }
    RDSAPIPlaygroundViewController2* console2() const { return m_console2; }
    DevConsoleScreens& screens() const { return *m_screens; }

private:
    VEZService& m_service;
    DevConsoleSettings m_settings;
    VEZServiceRequests m_requests;
    VEZOperationTable m_operations;
    RDSAPIPlaygroudViewController* m_console1 = nullptr;
    RDSAPIPlaygroundViewController2* m_console2 = nullptr;
    std::unique_ptr<DevConsoleScreens> m_screens;
};

}  // namespace kq::devconsole
