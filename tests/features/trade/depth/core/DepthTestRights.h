#pragma once

#include "features/trade/depth/core/TradingQuoteRights.h"
#include "marketdata/model/records/ReportBase.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace kq::test {

// Rights a test sets field by field, over a small security master of its own: type letters and names by code.
struct DepthTestUser {
    bool usRealTime = true;
    bool usPackage = true;
    int64_t hkAuthority = TradingQuoteRights::kHkRealTime;
    std::set<std::string> noTimeSharing;
    std::set<std::string> noChannel;
    std::map<std::string, std::string> types;
    std::map<std::string, std::string> names;

    TradingQuoteRights rights() const {
        // The rights read the user at every call, as the defaults read AppUser.
        TradingQuoteRights out;
        out.hasUSRealTime = [this] { return usRealTime; };
        out.hasUSAPermission = [this] { return usPackage; };
        out.hkAuthority = [this] { return hkAuthority; };
        out.hasOverSeaInFSPermission = [this](const std::string& code) {
            return !noTimeSharing.contains(code);
        };
        out.hasChannelPermission = [this](const std::string& code, const std::string&) {
            return !noChannel.contains(code);
        };
        out.securityType = [this](const std::string& code) {
            const auto found = types.find(code);
            return found == types.end() ? std::string() : found->second;
        };
        out.stockName = [this](const std::string& code) {
            const auto found = names.find(code);
            return found == names.end() ? std::string() : found->second;
        };
        out.stockType = [this](const std::string& code) -> int32_t {
            if (code.empty()) return -1;
            const auto found = types.find(code);
            return ReportBase::typeOfStockWithStockCode(code, found == types.end() ? '\0' : found->second[0]);
        };
        return out;
    }
};

}  // namespace kq::test
