#include "features/login/core/KQApplyLv2Ruler.h"

#include "foundation/AppUser.h"
#include "foundation/DateUtils.h"
#include "foundation/KQAppHaveRead.h"
#include "platform/DispatchQueue.h"

#include <charconv>
#include <string>

namespace kq {

namespace {

int32_t numberOf(const std::optional<std::string>& text) {
    int32_t value = 0;
    if (text) {
        std::from_chars(text->data(), text->data() + text->size(), value);
    }
    return value;
}

// yyyyMM of a yyyyMMdd date.
int32_t monthOf(int32_t date) {
    return date / 100;
}

}  // namespace

KQApplyLv2Ruler& KQApplyLv2Ruler::defaultRuler() {
    static KQApplyLv2Ruler* const ruler = [] {
        static KQApplyLv2Ruler shared(KQAppHaveRead::defaultRead());
        shared.readData();
        return &shared;
    }();
    return *ruler;
}

KQApplyLv2Ruler::KQApplyLv2Ruler(KQAppHaveRead& store, Today today)
    : m_store(store), m_today(today ? std::move(today) : [] { return DateUtils::today(); }) {}

void KQApplyLv2Ruler::readData() {
    const auto uapid = AppUser::defaultUser().UAPID();
    const auto row = m_store.modelForKey(kDayliveKey, uapid ? std::optional<std::string_view>(*uapid) : std::nullopt);
    const int32_t count = row ? numberOf(row->markValue) : 0;
    m_oldDate = row ? numberOf(row->stringValue) : 0;
    setDaylive(count == 0 ? 1 : count);
}

ObserverToken KQApplyLv2Ruler::addDayliveObserver(std::function<void()> handler) {
    return m_observers->addObserver(std::string(kDayliveKey), DispatchQueue::main(),
                                    [handler = std::move(handler)](const Notification&) { handler(); });
}

void KQApplyLv2Ruler::setDaylive(int32_t value) {
    m_daylive = value;
    m_observers->post(std::string(kDayliveKey));
}

int32_t KQApplyLv2Ruler::tongJiDayLive() {
    const int32_t today = m_today();
    if (m_oldDate >= today) {
        return m_daylive;
    }
    // The month with its year: a count left in January of last year does not run on into this January.
    const int32_t count = monthOf(m_oldDate) == monthOf(today) ? m_daylive + 1 : 1;
    m_oldDate = today;
    setDaylive(count);
    const auto uapid = AppUser::defaultUser().UAPID();
    m_store.saveToUserID(uapid ? std::optional<std::string_view>(*uapid) : std::nullopt, kDayliveKey,
                         std::to_string(today), std::to_string(m_daylive));
    return m_daylive;
}

}  // namespace kq
