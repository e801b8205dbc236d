#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class CGroupFile;
class CMarket;
class CStock;
struct ReferenceTables;

// The root of the quote model: one market per market of the configuration, each owning the stocks of its
// securities. Every reply and pushed frame reaches its stock through findStockWithStockCode().
//
// Threads: no lock. The markets are built and loaded on one thread and only read afterwards.
class CMarketGroup {
public:
    using MarketList = std::vector<std::shared_ptr<CMarket>>;
    using MarketMap = std::map<std::string, std::shared_ptr<CMarket>, std::less<>>;
    // Cleans the shared history engine; it lives above this target and installs this at start-up.
    using HistoryCleaner = std::function<void()>;

    // The group-configuration and site-list file names in the bin folder.
    static constexpr std::string_view kGroupsFileName = "GroupsMng.ini";

    CMarketGroup();

    static void setHistoryCleaner(HistoryCleaner cleaner);

    // Drops all markets and builds them again from the group configuration and the site list's exchange
    // list: one Hong Kong market per group entry, then the mainland, US and futures markets the exchange
    // list names, then Taiwan. Does not load them.
    void createMarketGroups();
    // Loads every market in list order; `groupFile` is the loaded Hong Kong group file, `tables` the run's
    // reference tables the markets read and fill.
    void loadData(const CGroupFile& groupFile, const ReferenceTables& tables);
    // Appends a market and files it under its name; a later market of the same name replaces the entry.
    void addMarketWithType(char marketType, std::string dataPath, std::string marketName);
    // The first market in list order of that letter.
    std::shared_ptr<CMarket> findMarketWithType(char marketType) const;
    // The market of the code's prefix answers when the group has one of that name, even with none; a code of
    // no known market, or of a market the group lacks, is sought in every market in list order.
    std::shared_ptr<CStock> findStockWithStockCode(std::string_view code) const;
    int64_t getAllMarketsCount() const { return static_cast<int64_t>(m_markets.size()); }
    // Drops every market with its stocks and cleans the history engine.
    void removeAllData();

    const MarketList& markets() const { return m_markets; }
    void setMarkets(MarketList markets) { m_markets = std::move(markets); }
    const MarketMap& marketsMap() const { return m_marketsMap; }
    void setMarketsMap(MarketMap marketsMap) { m_marketsMap = std::move(marketsMap); }

private:
    static constexpr std::size_t kInitialMarketCapacity = 4;

    // The Hong Kong markets of the group configuration; false when no configuration could be read.
    bool addGroupMarkets();
    // The markets of the site list's exchange list; nothing when the list cannot be read.
    void addExchangeMarkets();

    MarketList m_markets;
    MarketMap m_marketsMap;
};

}  // namespace kq
