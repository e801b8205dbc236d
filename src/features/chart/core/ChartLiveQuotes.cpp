/*
 * Turns quote updates for one security into trade notifications. follow() records the volume known
 * now and subscribes; hear() then compares each pushed volume with that mark and calls the handler
 * when it differs. Replies skip the comparison and notify at once. stop() returns all of this
 * state to its starting values.
 */
#include "features/chart/core/ChartLiveQuotes.h"

#include "marketdata/port/BarsPort.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/quotes/QuoteKinds.h"

#include <algorithm>
#include <vector>

namespace kq {

namespace {

// -1 stands for an unknown volume, which keeps a real volume of 0 usable as a mark.
double sharesOf(const std::shared_ptr<const QuoteSnapshot>& snapshot) {
    return snapshot && snapshot->fieldVersions[QuoteSnapshot::kVolume] != 0
               ? snapshot->value(QuoteSnapshot::kVolume)
               : -1;
}

bool isVolumePush(int16_t kind) {
    return std::find(kVolumePushTypes.begin(), kVolumePushTypes.end(), kind) != kVolumePushTypes.end();
}

}  // namespace

void ChartLiveQuotes::follow(const std::shared_ptr<QuotesPort>& manager, const std::string& code,
                             TradeHandler onTrade, const std::vector<int16_t>& replyKinds) {
    // Resets the mark, the count and the old handler first; the new handler must be stored after
    // this, or it would be cleared.
    stop();
    m_following = true;
    m_onTrade = std::move(onTrade);
    if (!manager || code.empty()) {
        return;
    }
    m_lastShares = sharesOf(manager->quote(code));
    std::vector<int16_t> kinds(kVolumePushTypes.begin(), kVolumePushTypes.end());
    kinds.push_back(kTodayTicksReplyType);
    kinds.insert(kinds.end(), replyKinds.begin(), replyKinds.end());
    m_subscription = manager->subscribe({{code}, std::move(kinds), {}},
                                        [this](const QuoteUpdate& update) { hear(update); });
}

void ChartLiveQuotes::askForMissingTicks(const std::shared_ptr<BarsPort>& manager, const std::string& code,
                                         std::weak_ptr<void> sender) {
    if (manager && !code.empty()) {
        manager->askTodayTicks(code, std::move(sender));
    }
}

void ChartLiveQuotes::stop() {
    m_subscription.reset();
    m_onTrade = nullptr;
    m_lastShares = -1;
    m_updates = 0;
    m_following = false;
}

void ChartLiveQuotes::hear(const QuoteUpdate& update) {
    ++m_updates;
    if (!isVolumePush(update.kind)) {
        // A reply: the cache holds what it brought already.
        if (m_onTrade) {
            m_onTrade();
        }
        return;
    }
    if (!update.sets(QuoteSnapshot::kVolume)) {
        return;
    }
    const double shares = update.snapshot->value(QuoteSnapshot::kVolume);
    if (shares == m_lastShares) {
        return;
    }
    // With no mark yet, a push of 500 only sets it. Another 500 is ignored above, and 700 then
    // notifies.
    const bool first = m_lastShares < 0;
    m_lastShares = shares;
    if (!first && m_onTrade) {
        m_onTrade();
    }
}

}  // namespace kq
