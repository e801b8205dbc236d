#pragma once

#include "marketdata/model/records/StockMarket.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class BlockManager;
class CGroupFile;
class CRCLFile;
class CStock;
class KQDarkPool;
class StockBaseInfroManager;
struct ReferenceTables;

// One market of the quote model: the stocks of its securities, found by code, and the trading day and clock
// of the latest data of the market, which tell the service layer when a new trading day starts.
//
// Threads: the stocks are made on the thread that builds and loads the market group; afterwards a reload of
// the grey-market file may still add copies while the receive queues and screens look stocks up, so the
// stock map and list sit behind a reader-writer lock, and a stock is filed only once its base information
// is whole. The day and clock are advanced by stocks of the market from several receive queues at once; each
// stock holds only its own lock then, so the market keeps a small lock of its own around the two fields.
class CMarket : public StockMarket, public std::enable_shared_from_this<CMarket> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    using StockMap = std::map<std::string, std::shared_ptr<CStock>, std::less<>>;
    using StockArray = std::vector<std::shared_ptr<CStock>>;

    // Markets are always shared: their stocks link back to them weakly.
    static std::shared_ptr<CMarket> initWithMarketType(char marketType, std::string dataPath,
                                                       std::string marketName);
    CMarket(Passkey, char marketType, std::string dataPath, std::string marketName);
    CMarket(const CMarket&) = delete;
    CMarket& operator=(const CMarket&) = delete;

    // The stock of the whole, case-sensitive code; null when the market has none.
    std::shared_ptr<CStock> findStockWithStockCode(std::string_view code) const;

    // True exactly when the market already had a day and `day` is a later one. The day only moves forward.
    bool setToday(int32_t day) override;
    // Also the clock: it moves forward within a day and starts again with the first data of a later day.
    bool setToday(int32_t day, int32_t time) override;

    // The stock that copies `source` under `code` on a grey market: made (or, when `code` is already there,
    // refreshed) with the source's base-information record and lot size, answering to its own code.
    void addToStockCopyFromStock(const std::string& code, const std::shared_ptr<CStock>& source);

    // Grey-market copies: reads the market's grey-market file and, when it is dated the market's trading day
    // (today while the market has none), copies every listed security onto every venue under the venue's
    // code, with a master row for each copy. Only the Hong Kong market has a grey market; copies made before
    // stay, and a copy made again only gets its base information refreshed. The copies' rows go to
    // `securities`.
    void loadDarkPool(StockBaseInfroManager& securities);

    // Drops every stock.
    void removeAllData();

    // Loads the market: its securities, then, when they could be read, the ex-rights data of its market
    // (none for Taiwan). `groupFile` is the loaded Hong Kong group file; `tables` the run's reference tables,
    // which the names, the board lists and the grey-market rows come from and go to. True when the
    // securities were read.
    bool LoadData(const CGroupFile& groupFile, const ReferenceTables& tables);
    // The securities by market letter: the base-information file for 'A', 'B' and 'C', the futures file for
    // 'F', the group file for every other letter.
    bool loadBaseInfo(const CGroupFile& groupFile, const ReferenceTables& tables);

    // --- Securities. Each loader makes the stock of every code it reads, or refreshes the base information
    // of a stock made before, and answers whether its source could be read.

    // `marketName` + "BaseInfo.DAT" in the data folder (Shenzhen, Shanghai, third board); with the English
    // interface the mainland names come from `securities` where it has the security.
    bool loadBaseInfoFromFile(const StockBaseInfroManager& securities);
    // "USBaseInfo.DAT": only codes of the US market, each with a lot of 1; names as above.
    bool loadNYBaseInfo(const StockBaseInfroManager& securities);
    // "GFSecurity.def" in the data folder.
    bool loadGFBaseInfo();
    // Hong Kong: the item records of `groupFile` with the fundamentals of the same index, stock types refined
    // by the Hong Kong classification file; the main-board and growth-enterprise codes go to `blocks`.
    // False outside Hong Kong and while the group file holds no items.
    bool loadBaseInfoFromIGP(const CGroupFile& groupFile, BlockManager& blocks);
    // The Taiwan rows of `blocks`; a code already held keeps its stock unchanged.
    bool loadTWBaseInfo(const BlockManager& blocks);

    // --- Ex-rights data, read right after the securities. Each list replaces the stock's earlier one; an
    // entry of a code the market has no stock of is dropped. A file cut short keeps the entries before the
    // cut.

    // By market letter: the mainland file for 'A' and 'B', nothing for 'C', the Hong Kong file otherwise.
    void loadPowerData();
    // "power.dat" of the code-table folder, which both mainland markets read.
    void loadPowerDataFromFile();
    // "USWeight.DAT" of the code-table folder.
    void loadUSPowerDataFromFile();
    // "hkstock.rcl" of the bin folder.
    void loadPowerDataFromRCL();
    void convertPowerDataFromRCL(const CRCLFile& file);

    // The ticks that count for the time-sharing chart, minute bars and intraday money flow.
    static bool isChartingTradeType(char tradeType) { return tradeType == ' ' || tradeType == 'U'; }
    // The ticks that count towards the inner and outer volume.
    static bool IsTradeType_NeiWaiPan(char tradeType) { return tradeType != '*'; }

    char marketType() const { return m_marketType; }
    void setMarketType(char marketType) { m_marketType = marketType; }
    const std::string& dataPath() const { return m_dataPath; }
    void setDataPath(std::string dataPath) { m_dataPath = std::move(dataPath); }
    const std::string& marketName() const { return m_marketName; }
    void setMarketName(std::string marketName) { m_marketName = std::move(marketName); }
    int32_t date() const override;
    void setDate(int32_t date);
    int32_t time() const override;
    void setTime(int32_t time);
    // The grey-market calendar, kept for the market's life; only the Hong Kong market fills it.
    std::shared_ptr<KQDarkPool> darkPool() const override { return m_darkPool; }
    // Copies: a reload may add stocks meanwhile.
    StockMap stockMap() const;
    StockArray stockArray() const;

private:
    // Makes the stock of `code`, or answers the one there; the loaders add stocks only through here, so a
    // code is in both the map and the list, once.
    std::shared_ptr<CStock> stockForCode(const std::string& code);
    // Callers hold m_stockMutex.
    std::shared_ptr<CStock> findStockLocked(std::string_view code) const;
    // Callers hold m_dayMutex.
    bool advanceDayLocked(int32_t day);
    // The records of a base-information file, each given to the stock of its code; `usOnly` for the US file.
    // `englishNames`: the master whose names replace the file's; null keeps the file's.
    void loadBaseInfoRecords(ByteView data, const StockBaseInfroManager* englishNames, bool usOnly);

    static constexpr std::size_t kInitialStockCapacity = 16;
    // Both base-information files and the futures file open with a header of this size.
    static constexpr size_t kBaseInfoHeaderSize = 64;
    static constexpr size_t kGFRecordSize = 119;
    // The magic of both ex-rights files.
    static constexpr std::string_view kPowerFileMagic = "ZWPD";

    char m_marketType;
    mutable std::mutex m_dayMutex;  // guards m_time and m_date only
    int32_t m_time = 0;
    int32_t m_date = 0;
    std::string m_dataPath;
    std::string m_marketName;
    mutable std::shared_mutex m_stockMutex;  // guards m_stockMap and m_stockArray
    StockMap m_stockMap;
    StockArray m_stockArray;
    std::shared_ptr<KQDarkPool> m_darkPool;
};

}  // namespace kq
