#include "features/moneyflow/core/StockMFList.h"

#include "features/moneyflow/core/RankingFieldText.h"

#include <string_view>
#include <utility>

namespace kq {

std::optional<StockMFList> StockMFList::initWithDictionary(const nlohmann::json& dic) {
    if (!dic.is_object()) return std::nullopt;
    StockMFList row;
    const std::pair<std::string_view, std::string StockMFList::*> fields[] = {
        {"Day20Chgper", &StockMFList::Day20Chgper},
        {"Day20Netinflow", &StockMFList::Day20Netinflow},
        {"Day3Chgper", &StockMFList::Day3Chgper},
        {"Day3Netinflow", &StockMFList::Day3Netinflow},
        {"Day5Chgper", &StockMFList::Day5Chgper},
        {"Day5Netinflow", &StockMFList::Day5Netinflow},
        {"Code", &StockMFList::Code},
        {"MainNetinflow", &StockMFList::MainNetinflow},
        {"Name", &StockMFList::Name},
        {"NetInFlow", &StockMFList::NetInFlow},
        {"RetailNetinflow", &StockMFList::RetailNetinflow},
        {"Turnover", &StockMFList::Turnover},
    };
    for (const auto& [key, field] : fields) {
        const auto found = dic.find(std::string(key));
        if (found != dic.end()) row.*field = rankingFieldText(*found);
    }
    return row;
}

}  // namespace kq
