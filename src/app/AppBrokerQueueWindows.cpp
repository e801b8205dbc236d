/*
 * Owns the manager of the broker-queue windows and lends its opener to the main view. The main
 * window is looked up through the view when asked for, not stored at construction.
 */
#include "app/AppBrokerQueueWindows.h"

#include "app/AppBrokerSeats.h"
#include "app/MainViewController.h"
#include "features/brokerqueue/ui/KQDalishiWindowControllerManager.h"

#include <QWidget>

namespace kq {

AppBrokerQueueWindows::AppBrokerQueueWindows(MainViewController& main,
                                             std::shared_ptr<KQRDSDataManager> manager,
                                             std::function<void()> openLV2)
    : m_main(main), m_windows(AppBrokerSeats::dalishiWindows(std::move(manager), std::move(openLV2), [&main] {
          return main.view()->window();
      })) {
    // The opener holds a bare pointer to the window manager, so it is valid only as long as this
    // object.
    const auto open = [windows = m_windows.get()](const std::string& code) {
        windows->openDalishiWithStockCode(code);
    };
    main.setOpenDalishi(open);
}

// The opener is cleared before the members are destroyed, so the main view is never left with a
// pointer to a dead window manager. The main view must therefore still exist here.
AppBrokerQueueWindows::~AppBrokerQueueWindows() {
    m_main.setOpenDalishi(nullptr);
}

void AppBrokerQueueWindows::openDalishi(const std::string& code) {
    m_windows->openDalishiWithStockCode(code);
}

}  // namespace kq
