#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// One ranked stock of the stock money-flow ranking: texts exactly as the server formats them, "" where the
// reply leaves a field out. Keys match the field names exactly, capitals included.
struct StockMFList {
    std::string Day20Chgper;
    std::string Day20Netinflow;
    std::string Day3Chgper;
    std::string Day3Netinflow;
    std::string Day5Chgper;
    std::string Day5Netinflow;
    std::string Code;
    std::string MainNetinflow;
    std::string Name;
    std::string NetInFlow;
    std::string RetailNetinflow;
    std::string Turnover;

    // Nothing for an element that is not an object; unknown keys are ignored.
    static std::optional<StockMFList> initWithDictionary(const nlohmann::json& dic);
};

}  // namespace kq
