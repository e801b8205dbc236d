#include "features/trade/core/TradeWindowSelection.h"

namespace kq {

namespace {
constexpr const char* kChanged = "changed";
}

TradeWindowSelection::TradeWindowSelection() : m_center(NotificationCenter::create()) {}

void TradeWindowSelection::setBroker(std::string org, bool simulated) {
    if (org == m_org && simulated == m_simulated) return;
    m_org = std::move(org);
    m_simulated = simulated;
    changed();
}

void TradeWindowSelection::setStockCode(std::string code) {
    if (code == m_stockCode) return;
    m_stockCode = std::move(code);
    changed();
}

ObserverToken TradeWindowSelection::observe(std::function<void()> onChange) {
    return m_center->addObserver(kChanged, [onChange = std::move(onChange)](const Notification&) { onChange(); });
}

void TradeWindowSelection::changed() { m_center->post(kChanged); }

}  // namespace kq
