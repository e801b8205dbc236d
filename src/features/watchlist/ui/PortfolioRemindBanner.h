#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace kq {

// The quote-rights banner the watchlist tab shows above its table to a user with delayed Hong Kong quotes.
// The strip itself is the one every quote list shows; the host that makes the tab hands one in. The object
// owns its view; the tab makes the view a child of its own, places and collapses it. Main thread.
class PortfolioRemindBanner {
public:
    virtual ~PortfolioRemindBanner() = default;

    virtual QWidget* view() = 0;
    // The text of a banner type.
    virtual void SetRemindTextValue(int32_t type) = 0;

    // The banner's close button.
    std::function<void()> closeAction;
};

}  // namespace kq
