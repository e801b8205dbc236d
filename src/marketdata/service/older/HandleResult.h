#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// One caller waiting for one reply of the older data manager: who asked (kept alive until answered), which
// operation asked (the request kind), for which security, and what to call with the reply (null when none).
class HandleResult {
public:
    // The request kinds that wait through the registry.
    enum class Selector {
        requestItemReportData,
        requestItemTodayTradeTicks,
        requestItemHisDataMinute,
        requestItemHisDataDay,
    };
    // The reply as its operation made it (a quote report, a tick reply, a history-bar reply), null when none.
    using Reply = std::shared_ptr<void>;
    using Completion = std::function<void(Reply)>;

    HandleResult(std::shared_ptr<void> sender, Selector selector, std::optional<std::string> itemCode,
                 Completion completion);

    // The same sender object; a null sender equals nothing.
    bool isEqualToSender(const HandleResult& other) const;
    bool isEqualToSelector(const HandleResult& other) const { return m_selector == other.m_selector; }
    // Equal codes; a null code equals nothing.
    bool isEqualToItemCode(const HandleResult& other) const;
    bool isEqualToHandle(const HandleResult& other) const;

    Selector selector() const { return m_selector; }
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    const Completion& mVEZCompletionBlock() const { return m_completion; }

private:
    std::shared_ptr<void> m_sender;
    Selector m_selector;
    std::optional<std::string> m_itemCode;
    Completion m_completion;
};

}  // namespace kq
