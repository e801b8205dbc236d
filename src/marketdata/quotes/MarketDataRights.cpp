#include "marketdata/quotes/MarketDataRights.h"

#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/KQCBlock_AHReader.h"

#include <stdexcept>
#include <utility>

namespace kq {

MarketDataRights::Lookups MarketDataRights::defaultLookups(std::weak_ptr<const MarketDataPort> port) {
    Lookups lookups;
    lookups.isTong = [port](const std::string& code) {
        const auto quotes = port.lock();
        return quotes ? quotes->blockTree().isTongWithStockCode(code) : 0;
    };
    lookups.isAHPair = [](const std::string& code) {
        return KQCBlock_AHReader::reader().isAHitemForStockCode(code);
    };
    lookups.isAnpan = [port = std::move(port)](const std::string& code) {
        const auto quotes = port.lock();
        return quotes && quotes->isGreyMarket(code);
    };
    lookups.closeAnpanLimit = [](const std::string&) { return false; };
    return lookups;
}

namespace {

std::shared_ptr<const MarketDataPort> requireRightsPort(std::shared_ptr<const MarketDataPort> port) {
    if (!port) {
        throw std::invalid_argument(
            "MarketDataRights for the live-data rule was made without a market-data port");
    }
    return port;
}

// The look-ups of rights that never ask the grey-market days: the connect lists of the tree handed.
MarketDataRights::Lookups treeLookups(BlockManager& blockTree) {
    MarketDataRights::Lookups lookups = MarketDataRights::defaultLookups({});
    lookups.isTong = [&blockTree](const std::string& code) { return blockTree.isTongWithStockCode(code); };
    return lookups;
}

}  // namespace

MarketDataRights::MarketDataRights(const AppUser& user, BlockManager& blockTree)
    : MarketDataRights(user, treeLookups(blockTree), false) {}

MarketDataRights::MarketDataRights(const AppUser& user, std::shared_ptr<const MarketDataPort> port)
    : MarketDataRights(user, defaultLookups(requireRightsPort(std::move(port))), true) {}

MarketDataRights::MarketDataRights(const AppUser& user, Lookups lookups)
    : MarketDataRights(user, std::move(lookups), true) {}

MarketDataRights::MarketDataRights(const AppUser& user, Lookups lookups, bool asksGreyMarket)
    : m_user(user), m_lookups(std::move(lookups)), m_asksGreyMarket(asksGreyMarket) {}

bool MarketDataRights::hasUSAPermission() const {
    return !m_user.isUSBMP() && m_user.isUSCompliance();
}

bool MarketDataRights::hasRealHkPermissionInMarket() const {
    return m_user.hkAuthority() == AppUser::kHkAuthorityRealTime;
}

bool MarketDataRights::hasOverSeaInFSPermission(const std::string& code) const {
    if (!ReportBase::isChinaMarket(code) || !m_user.isOverSea()) {
        return true;
    }
    if (m_user.isLedrinox()) {
        return false;
    }
    if (m_lookups.isTong && m_lookups.isTong(code) > 0) {
        return true;
    }
    return m_lookups.isAHPair && m_lookups.isAHPair(code);
}

bool MarketDataRights::marketHasPermission(const std::string& code, int64_t marketType) const {
    if (ReportBase::isUS(code) && !hasUSAPermission()) {
        return false;
    }
    if (ReportBase::isChinaMarket(code) && m_user.isOverSea()) {
        return !m_user.isLedrinox() &&
               (marketType == kMarketTypeShanghaiConnect || marketType == kMarketTypeShenzhenConnect ||
                marketType == kMarketTypeAH);
    }
    return true;
}

bool MarketDataRights::hasChannelPermission(const std::string& code, std::string_view stockType) const {
    if (!m_asksGreyMarket) {
        throw std::logic_error(
            "MarketDataRights made without a market-data port were asked the live-data rule");
    }
    if (ReportBase::isHK(code) && m_lookups.isAnpan && m_lookups.isAnpan(code) && !m_user.hasAnpanLimit()) {
        return m_lookups.closeAnpanLimit && m_lookups.closeAnpanLimit(m_user.currTradeOrg().value_or(""));
    }
    return hasPortfolioPermission(code, stockType);
}

bool MarketDataRights::hasPortfolioPermission(const std::string& code, std::string_view stockType) const {
    const bool isIndex = ReportBase::isIndex(stockType);
    if (ReportBase::isUS(code) && !isIndex && !hasUSAPermission()) {
        return false;
    }
    if (isIndex) {
        return true;
    }
    return hasOverSeaInFSPermission(code);
}

bool MarketDataRights::shouldSynchronizePortfolio() const {
    if (m_user.loginType() == AppUser::kLoginMarketDataOnly &&
        m_user.hkAuthority() == AppUser::kHkAuthorityDelayed) {
        return true;
    }
    return m_user.specialUAPID();
}

}  // namespace kq
