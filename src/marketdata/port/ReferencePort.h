#pragma once

#include "marketdata/model/records/VQMinutesTime.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class BlockManager;
class CBnFile;
class CGroupFile;
class ItemBaseInfo;
class KQDarkPool;
class StockMasterFile;

// The warrant and CBBC codes the group file links to an underlying.
struct WarrantCodes {
    std::vector<std::string> warrants;
    std::vector<std::string> bullBears;
};

// Reference and calendar look-ups: what a security is, what it links to, and when its market trades.
class ReferencePort {
public:
    virtual ~ReferencePort() = default;

    // The base information, or null.
    virtual std::shared_ptr<const ItemBaseInfo> baseInfo(const std::string& code) const = 0;
    // The security master's rows for what the user typed.
    virtual StockBaseInfroManager::Rows searchSecurities(std::string_view key) const = 0;
    virtual WarrantCodes warrantLinks(const std::string& code) const = 0;
    // The group file the warrant and sector links come from, or null.
    virtual std::shared_ptr<const CGroupFile> groupFile() const = 0;

    // Today's trading sessions of the security's market.
    virtual std::vector<VQMinutesTime> sessions(const std::string& code) const = 0;
    // The trading sessions valid on a past date (yyyymmdd).
    virtual std::vector<VQMinutesTime> sessionsOn(const std::string& code, int64_t date,
                                                  bool greyMarket) const = 0;
    // yyyymmdd of the market's date (today's local date while it has none) and HHmmss of its latest frame.
    virtual int32_t marketDate(const std::string& code) const = 0;
    virtual int32_t marketTime(const std::string& code) const = 0;
    // Whether the security's market is in a session now, `toleranceSeconds` either side counting.
    virtual bool isMarketOpen(const std::string& code, float toleranceSeconds = 0) const = 0;
    // The security trades on the grey market on its market's date.
    virtual bool isGreyMarket(const std::string& code) const = 0;
    // The grey-market calendar of the security's market, or null.
    virtual std::shared_ptr<const KQDarkPool> greyMarketCalendar(const std::string& code) const = 0;

    // The reference tables the look-ups above answer from, for a screen that reads a row, a broker's name or
    // a sector itself: the owner's objects, handed down with the port so that no screen reaches for a global.
    virtual const StockBaseInfroManager& securities() const = 0;
    virtual const CBnFile& brokerNames() const = 0;
    virtual BlockManager& blockTree() const = 0;
    // The trade broker's own list of Australian and Singapore instruments.
    virtual const StockMasterFile& brokerMaster() const = 0;
};

}  // namespace kq
