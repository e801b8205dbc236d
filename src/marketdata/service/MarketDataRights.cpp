/*
 * Decides which securities a user may see, from the user's account flags and a few lookups by
 * stock code. The lookups are replaceable functions; the default ones ask the block readers and a
 * market data port that is installed once for the process and held weakly. The channel check
 * handles grey-market codes first and leaves the rest to the portfolio check, which applies the US
 * and overseas rules.
 */
#include "marketdata/service/MarketDataRights.h"

#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/KQCBlock_AHReader.h"

#include <mutex>
#include <utility>

namespace kq {

namespace {

std::mutex& installedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::weak_ptr<const MarketDataPort>& installedPort() {
    static std::weak_ptr<const MarketDataPort> port;
    return port;
}

// Copies the weak pointer under the lock, so callers can use theirs while another thread installs
// a new port.
std::weak_ptr<const MarketDataPort> installed() {
    const std::lock_guard lock(installedMutex());
    return installedPort();
}

}  // namespace

void MarketDataRights::install(std::weak_ptr<const MarketDataPort> port) {
    const std::lock_guard lock(installedMutex());
    installedPort() = std::move(port);
}

// The port is taken at this moment: an object built earlier keeps its old port when another is
// installed later.
MarketDataRights::Lookups MarketDataRights::defaultLookups() {
    return defaultLookups(installed());
}

MarketDataRights::Lookups MarketDataRights::defaultLookups(std::weak_ptr<const MarketDataPort> port) {
    Lookups lookups;
    lookups.isTong = [](const std::string& code) {
        return BlockManager::manager().isTongWithStockCode(code);
    };
    lookups.isAHPair = [](const std::string& code) {
        return KQCBlock_AHReader::reader().isAHitemForStockCode(code);
    };
    lookups.isAnpan = [port = std::move(port)](const std::string& code) {
        const auto quotes = port.lock();
        // Once the port is gone, no code counts as grey market.
        return quotes && quotes->isGreyMarket(code);
    };
    lookups.closeAnpanLimit = [](const std::string&) { return false; };
    return lookups;
}

MarketDataRights::MarketDataRights(const AppUser& user) : MarketDataRights(user, defaultLookups()) {}

MarketDataRights::MarketDataRights(const AppUser& user, std::weak_ptr<const MarketDataPort> port)
    : MarketDataRights(user, defaultLookups(std::move(port))) {}

MarketDataRights::MarketDataRights(const AppUser& user, Lookups lookups)
    : m_user(user), m_lookups(std::move(lookups)) {}

bool MarketDataRights::hasUSAPermission() const {
    return !m_user.isUSBMP() && m_user.isUSCompliance();
}

bool MarketDataRights::hasRealHkPermissionInMarket() const {
    return m_user.hkAuthority() == AppUser::kHkAuthorityRealTime;
}

// Restricts only overseas users, and only for China market codes. For those the isLedrinox refusal
// comes before the lookups, so neither list can lift it; otherwise being on either list is enough.
// An unset lookup counts as not listed.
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
    // For a grey-market code without the user's own right, closeAnpanLimit alone decides and the
    // portfolio rules are not asked. The default lookup answers false, so such a code is then
    // refused.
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
    // An index passes here before the overseas rule, just as it is exempt from the US check above.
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
