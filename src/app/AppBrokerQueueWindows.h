#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kq {

class KQDalishiWindowControllerManager;
class KQRDSDataManager;
class MainViewController;

// The broker-queue windows, opened from the main window's toolbar and the stock pages' quote headers; their
// settings panels are centred on the main window. Takes the toolbar's opener back when it goes. Main thread
// only.
class AppBrokerQueueWindows {
public:
    AppBrokerQueueWindows(MainViewController& main, std::shared_ptr<KQRDSDataManager> manager,
                          std::function<void()> openLV2);
    ~AppBrokerQueueWindows();
    AppBrokerQueueWindows(const AppBrokerQueueWindows&) = delete;
    AppBrokerQueueWindows& operator=(const AppBrokerQueueWindows&) = delete;

    void openDalishi(const std::string& code);

private:
    MainViewController& m_main;
    std::unique_ptr<KQDalishiWindowControllerManager> m_windows;
};

}  // namespace kq
