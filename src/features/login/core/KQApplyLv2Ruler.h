#pragma once

#include "platform/NotificationCenter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace kq {

class KQAppHaveRead;

// Counts on how many days of the current month the user has used the application, one step per day, and
// keeps the count per user in the flag store under "kDaylive" (value: the date of the last count, mark: the
// count). A new month starts the count again at 1; a month is told apart by its year too, so the same month
// of a later year starts afresh. The level-2 trial application it would gate is closed. Main thread only.
class KQApplyLv2Ruler {
public:
    static constexpr std::string_view kDayliveKey = "kDaylive";
    // Today as yyyyMMdd.
    using Today = std::function<int32_t()>;

    // The shared ruler on the shared flag store, loaded at first use.
    static KQApplyLv2Ruler& defaultRuler();
    // A ruler of its own (tests); `today` defaults to the local date.
    explicit KQApplyLv2Ruler(KQAppHaveRead& store, Today today = nullptr);

    // Loads the count and the date of the last count of the signed-in user.
    void readData();
    // Counts today when it was not counted yet and answers the count.
    int32_t tongJiDayLive();
    // The level-2 trial application is closed.
    bool isOpenApplyLv2() const { return false; }
    void tongJiApplyedNum(bool /*applied*/) {}

    int32_t daylive() const { return m_daylive; }
    // Called on the main queue after every assignment of the count, also one that leaves it unchanged, for as
    // long as the token lives.
    [[nodiscard]] ObserverToken addDayliveObserver(std::function<void()> handler);
    int32_t oldDate() const { return m_oldDate; }
    int32_t hasApplyedNum() const { return m_hasApplyedNum; }
    int32_t canApplyNum() const { return m_canApplyNum; }

private:
    void setDaylive(int32_t value);

    KQAppHaveRead& m_store;
    Today m_today;
    int32_t m_daylive = 1;
    int32_t m_oldDate = 0;
    int32_t m_hasApplyedNum = 0;
    int32_t m_canApplyNum = 0;
    const std::shared_ptr<NotificationCenter> m_observers = NotificationCenter::create();
};

}  // namespace kq
