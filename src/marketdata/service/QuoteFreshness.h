#pragma once

#include "platform/NotificationCenter.h"

#include <functional>
#include <string_view>

namespace kq {

// Whether what a screen shows of the market is current. A lost market-data link makes it stale; the first
// update the screen hears after that makes it current again. The service reopens every live subscription
// after the next log-in, so that first update is the sign the screen's data is back. Main thread only.
class QuoteFreshness {
public:
    // What a screen says while its data is not back.
    static constexpr std::string_view kTextNotCurrent = "行情连接中断，报价可能不是最新";

    // `onChange(current)` is called on each change, on the main queue.
    QuoteFreshness(NotificationCenter& center, std::function<void(bool current)> onChange);
    QuoteFreshness(const QuoteFreshness&) = delete;
    QuoteFreshness& operator=(const QuoteFreshness&) = delete;

    // An update of the screen's data was heard.
    void noteUpdate();
    bool isCurrent() const { return m_current; }

private:
    void set(bool current);

    std::function<void(bool)> m_onChange;
    bool m_current = true;
    ObserverToken m_lost;
};

}  // namespace kq
