#pragma once

#include "devconsole/client/DevConsoleSettings.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {
class KQSmartCommunicator;
class ViewController;
}  // namespace kq

namespace kq::devconsole {

// The terminal's screens that no window of the terminal opens, each opened in a window of its own over the
// terminal's market-data service, logged in once to the console's test server with the console's account.
// Main thread.
class DevConsoleScreens {
public:
    // A screen of the list: its title and how to make its controller for a security code.
    struct Screen {
        std::string title;
        std::function<std::unique_ptr<ViewController>(const std::string& code)> make;
        int width = 300;
        int height = 260;
    };
    static constexpr double kConnectTimeoutSeconds = 3;

    explicit DevConsoleScreens(DevConsoleSettings settings);
    ~DevConsoleScreens();

    static const std::vector<Screen>& screens();
    // The code a screen opens with: the first of the settings' sample codes.
    std::string firstCode() const;
    // Opens screen `index` for `code` (empty: firstCode()) once the service is logged in; `opened` hears the
    // window, or null with the reason.
    void open(size_t index, const std::string& code = {},
              std::function<void(QWidget* window, const std::string& error)> opened = nullptr);
    bool isLoggedIn() const { return m_loggedIn; }

private:
    void logIn(std::function<void(const std::string& error)> done);
    QWidget* show(size_t index, const std::string& code);

    DevConsoleSettings m_settings;
    std::shared_ptr<KQSmartCommunicator> m_link;
    bool m_loggedIn = false;
    bool m_loggingIn = false;
    std::vector<std::function<void(const std::string& error)>> m_waiting;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The window of one screen: it owns the screen's controller, whose view it holds.
class DevConsoleScreenWindow : public QWidget {
public:
    DevConsoleScreenWindow(std::unique_ptr<ViewController> controller, const std::string& title);
    ~DevConsoleScreenWindow() override;

    ViewController* controller() const { return m_controller.get(); }

private:
    std::unique_ptr<ViewController> m_controller;
};

}  // namespace kq::devconsole
