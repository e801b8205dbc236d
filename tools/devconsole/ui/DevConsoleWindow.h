#pragma once

#include <QMainWindow>

#include <memory>

#include "devconsole/client/DevConsoleSettings.h"
#include "devconsole/client/VEZOperationTable.h"
#include "devconsole/client/VEZService.h"
#include "devconsole/client/VEZServiceRequests.h"

namespace kq::devconsole {

class RDSAPIPlaygroudViewController;
class RDSAPIPlaygroundViewController2;

// The console's window: its Window menu opens console 1 and console 2, both driving one test client.
class DevConsoleWindow : public QMainWindow {
    Q_OBJECT

public:
    DevConsoleWindow(VEZService& service, DevConsoleSettings settings, QWidget* parent = nullptr);
    ~DevConsoleWindow() override;

    void showConsole1();
    void showConsole2();
    RDSAPIPlaygroudViewController* console1() const { return m_console1; }
    RDSAPIPlaygroundViewController2* console2() const { return m_console2; }

private:
    VEZService& m_service;
    DevConsoleSettings m_settings;
    VEZServiceRequests m_requests;
    VEZOperationTable m_operations;
    RDSAPIPlaygroudViewController* m_console1 = nullptr;
    RDSAPIPlaygroundViewController2* m_console2 = nullptr;
};

}  // namespace kq::devconsole
