#pragma once

#include "features/marketoverview/core/BlockProfile.h"
#include "features/marketoverview/core/BlockSort.h"
#include "features/marketoverview/core/HeadPageJson.h"
#include "features/marketoverview/core/JYED.h"
#include "features/marketoverview/core/MarketInfo.h"
#include "features/marketoverview/core/MarketOtherSort.h"
#include "features/marketoverview/core/StockInList.h"
#include "http/Response.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// The head page of one market: index rows ("lk_idx"), hot blocks ("lk_ind"), rankings and A+H pairs
// ("lk_rank", "lk_ah"), turnover quotas ("lk_jye"), sort lists of stocks, futures and CBBC ("lk_gg",
// "lk_gjqh", "lk_CBBC", "LK_CBBC") and the markets' states. Section types are matched exactly; an "LK_CBBC"
// section is left out of m_sectionArr, which keeps every other section as received. A reply without sections
// carries no market states either.
class ResponseMarketHeadPage : public Response {
public:
    static constexpr std::string_view kTypeIndex = "lk_idx";
    static constexpr std::string_view kTypeHotBlocks = "lk_ind";
    static constexpr std::string_view kTypeRank = "lk_rank";
    static constexpr std::string_view kTypeAh = "lk_ah";
    static constexpr std::string_view kTypeTurnoverQuota = "lk_jye";

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;
    // The same from a reply the caller gives up: its sections move into m_sectionArr instead of being copied.
    void initWithDic(nlohmann::json&& dic);
    static std::shared_ptr<ResponseMarketHeadPage> objectWithReply(nlohmann::json dic);

    const std::vector<StockInList>& m_index() const { return m_f.m_index; }
    std::vector<StockInList>& m_index() { return m_f.m_index; }
    void setM_index(std::vector<StockInList> value) { m_f.m_index = std::move(value); }
    const HeadPageText& m_hotBlocksName() const { return m_f.m_hotBlocksName; }
    void setM_hotBlocksName(HeadPageText value) { m_f.m_hotBlocksName = std::move(value); }
    const HeadPageText& m_hotBlocksMore() const { return m_f.m_hotBlocksMore; }
    void setM_hotBlocksMore(HeadPageText value) { m_f.m_hotBlocksMore = std::move(value); }
    const std::vector<BlockProfile>& m_hotBlocks() const { return m_f.m_hotBlocks; }
    std::vector<BlockProfile>& m_hotBlocks() { return m_f.m_hotBlocks; }
    void setM_hotBlocks(std::vector<BlockProfile> value) { m_f.m_hotBlocks = std::move(value); }
    const std::vector<BlockSort>& m_blocksSort() const { return m_f.m_blocksSort; }
    std::vector<BlockSort>& m_blocksSort() { return m_f.m_blocksSort; }
    void setM_blocksSort(std::vector<BlockSort> value) { m_f.m_blocksSort = std::move(value); }
    const std::optional<std::vector<BlockSort>>& m_ahBlocksSort() const { return m_f.m_ahBlocksSort; }
    void setM_ahBlocksSort(std::optional<std::vector<BlockSort>> value) {
        m_f.m_ahBlocksSort = std::move(value);
    }
    const std::vector<JYED>& m_JYEDs() const { return m_f.m_JYEDs; }
    std::vector<JYED>& m_JYEDs() { return m_f.m_JYEDs; }
    void setM_JYEDs(std::vector<JYED> value) { m_f.m_JYEDs = std::move(value); }
    const std::vector<MarketInfo>& m_marketInfos() const { return m_f.m_marketInfos; }
    std::vector<MarketInfo>& m_marketInfos() { return m_f.m_marketInfos; }
    void setM_marketInfos(std::vector<MarketInfo> value) { m_f.m_marketInfos = std::move(value); }
    const std::optional<std::vector<nlohmann::json>>& m_sectionArr() const { return m_f.m_sectionArr; }
    void setM_sectionArr(std::optional<std::vector<nlohmann::json>> value) {
        m_f.m_sectionArr = std::move(value);
    }
    const HeadPageText& m_hotCode() const { return m_f.m_hotCode; }
    void setM_hotCode(HeadPageText value) { m_f.m_hotCode = std::move(value); }
    const std::vector<MarketOtherSort>& m_future() const { return m_f.m_future; }
    std::vector<MarketOtherSort>& m_future() { return m_f.m_future; }
    void setM_future(std::vector<MarketOtherSort> value) { m_f.m_future = std::move(value); }
    int64_t marketIndex() const { return m_f.marketIndex; }
    void setMarketIndex(int64_t value) { m_f.marketIndex = value; }

private:
    // Reads the models from `dic`, then keeps its sections, moved out of `movable` when it is given.
    void readReply(const nlohmann::json& dic, nlohmann::json* movable);

    struct Fields {
        std::vector<StockInList> m_index;
        HeadPageText m_hotBlocksName;
        HeadPageText m_hotBlocksMore;
        std::vector<BlockProfile> m_hotBlocks;
        std::vector<BlockSort> m_blocksSort;
        std::optional<std::vector<BlockSort>> m_ahBlocksSort;
        std::vector<JYED> m_JYEDs;
        std::vector<MarketInfo> m_marketInfos;
        std::optional<std::vector<nlohmann::json>> m_sectionArr;
        HeadPageText m_hotCode;
        std::vector<MarketOtherSort> m_future;
        int64_t marketIndex = 0;
    };
    Fields m_f;
};

}  // namespace kq
