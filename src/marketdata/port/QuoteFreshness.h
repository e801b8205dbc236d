#pragma once

#include "platform/NotificationCenter.h"

#include <functional>
#include <string_view>

namespace kq {

// Whether what a screen shows of the market is current. A lost market-data link makes it stale; the first
// update the screen hears after that makes it current again. The service reopens every live channel after
// the next log-in, but a quiet security may push nothing for long: at the log-in the screen asks for its
// snapshot again (`onLinkBack`), whose reply is that first update and also brings what changed meanwhile.
// Main thread only.
class QuoteFreshness {
public:
    // What a screen says while its data is not back.
    static constexpr std::string_view kTextNotCurrent = "行情连接中断，报价可能不是最新";

    // `onLinkBack` is called at each log-in after a loss, on the main queue.
    QuoteFreshness(NotificationCenter& center, std::function<void()> onLinkBack);
    QuoteFreshness(const QuoteFreshness&) = delete;
    QuoteFreshness& operator=(const QuoteFreshness&) = delete;

    // Called with each change, on the main queue.
    void setOnChange(std::function<void(bool current)> onChange) { m_onChange = std::move(onChange); }
    // An update of the screen's data was heard.
    void noteUpdate();
    bool isCurrent() const { return m_current; }

private:
    void set(bool current);

    std::function<void(bool)> m_onChange;
    std::function<void()> m_onLinkBack;
    bool m_current = true;
    ObserverToken m_lost;
    ObserverToken m_back;
};

}  // namespace kq
