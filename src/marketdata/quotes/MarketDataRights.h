#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

class AppUser;
class BlockManager;
class MarketDataPort;

// What the signed-in user may see of a security's quotes, from the user's rights flags, the code's market
// and security type and a few reference look-ups. Every quote table asks these and none repeats the rules.
// The flags are read at every call, so an answer follows the user's packages as they change. Any thread
// that may read the user.
//
// The look-ups the rules need from the reference data and the service layer are held as functions; the
// defaults ask the run's sector tree (the port's, or the one handed), the A+H pair reader and the grey-market
// days of the market-data port the rights are made with. No broker configuration lifts the grey-market limit
// by default: the trade side supplies that switch.
class MarketDataRights {
public:
    // List kinds the quote lists pass.
    static constexpr int64_t kMarketTypeWatchlist = 0;
    static constexpr int64_t kMarketTypeHongKong = 1;
    static constexpr int64_t kMarketTypeUS = 2;
    static constexpr int64_t kMarketTypeAShare = 3;
    static constexpr int64_t kMarketTypeShanghaiConnect = 4;
    static constexpr int64_t kMarketTypeShenzhenConnect = 5;
    static constexpr int64_t kMarketTypeAH = 6;
    static constexpr int64_t kMarketTypeTaiwan = 7;

    struct Lookups {
        // 0 in no connect programme, 1 Shanghai only, 2 Shenzhen only, 3 both.
        std::function<int32_t(const std::string& code)> isTong;
        // The code is one leg of an A+H pair.
        std::function<bool(const std::string& code)> isAHPair;
        // The security trades in the grey market on its market's current day.
        std::function<bool(const std::string& code)> isAnpan;
        // The trading broker's switch that lifts the grey-market limit.
        std::function<bool(const std::string& org)> closeAnpanLimit;
    };

    // The grey-market days come from `port`; none once it is gone.
    static Lookups defaultLookups(std::weak_ptr<const MarketDataPort> port);

    // Rights for the rules that need no grey-market days (US, overseas, list kinds, watchlist rows), the
    // connect look-up asking `blockTree`, the run's sector tree, which outlives the rights. Asking them the
    // live-data rule is a fault of whoever made them (std::logic_error).
    MarketDataRights(const AppUser& user, BlockManager& blockTree);
    // Rights for every rule, the live-data rule asking `port` which securities are grey. A missing port is
    // told at once (std::invalid_argument).
    MarketDataRights(const AppUser& user, std::shared_ptr<const MarketDataPort> port);
    MarketDataRights(const AppUser& user, Lookups lookups);

    // US real-time rights: a US package held and the US terms accepted.
    bool hasUSAPermission() const;
    // Hong Kong real-time rights.
    bool hasRealHkPermissionInMarket() const;
    // May an overseas user see this mainland security's data.
    bool hasOverSeaInFSPermission(const std::string& code) const;
    // May a list of kind `marketType` show this security's quote values.
    bool marketHasPermission(const std::string& code, int64_t marketType) const;
    // May a screen request and subscribe to this security's live data; `stockType` is the security master's
    // type letter ("" when unknown). Needs rights made with a port or look-ups.
    bool hasChannelPermission(const std::string& code, std::string_view stockType) const;
    // May a watchlist row show this security's live values: the live-data rule without its grey-market step.
    bool hasPortfolioPermission(const std::string& code, std::string_view stockType) const;
    // The watchlist skips the market-data custom block and takes the other-organisation path: a
    // market-data-only user with delayed Hong Kong data, or a user whose id is "org.account".
    bool shouldSynchronizePortfolio() const;

private:
    MarketDataRights(const AppUser& user, Lookups lookups, bool asksGreyMarket);

    const AppUser& m_user;
    Lookups m_lookups;
    bool m_asksGreyMarket;
};

}  // namespace kq
