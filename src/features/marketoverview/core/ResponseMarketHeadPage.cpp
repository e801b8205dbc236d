#include "features/marketoverview/core/ResponseMarketHeadPage.h"

namespace kq {

namespace {

// Appends one record per element of `list` that is an object with members.
template <class Record, class List>
void appendRecords(const nlohmann::json& section, List& records) {
    const auto* list = HeadPageJson::nonEmptyArray(section, "list");
    if (!list) return;
    for (const auto& element : *list) {
        if (HeadPageJson::isNonEmptyObject(element)) records.push_back(Record::initWithDic(element));
    }
}

}  // namespace

void ResponseMarketHeadPage::reinit() {
    Response::reinit();
    m_f = Fields();
}

void ResponseMarketHeadPage::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_f = Fields();
    const auto* data = HeadPageJson::member(dic, kKeyData);
    if (!data || !HeadPageJson::isNonEmptyObject(*data)) return;
    const auto* sections = HeadPageJson::nonEmptyArray(*data, "sections");
    if (!sections) return;
    auto& kept = m_f.m_sectionArr.emplace();
    kept.reserve(sections->size());
    for (const auto& section : *sections) {
        const auto* typeValue = HeadPageJson::member(section, "type");
        const bool upperCBBC = typeValue && typeValue->is_string() &&
                               typeValue->get_ref<const std::string&>() == MarketOtherSort::kTypeCBBCUpper;
        if (!upperCBBC) kept.push_back(section);
        if (!HeadPageJson::isNonEmptyObject(section) || !typeValue || !typeValue->is_string()) continue;
        const std::string& type = typeValue->get_ref<const std::string&>();
        if (type == kTypeIndex) {
            appendRecords<StockInList>(section, m_f.m_index);
        } else if (type == kTypeHotBlocks) {
            // A later hot-block section takes the captions; the blocks of both are kept.
            m_f.m_hotBlocksName = HeadPageJson::text(section, "name");
            m_f.m_hotBlocksMore = HeadPageJson::text(section, "more");
            m_f.m_hotCode = HeadPageJson::text(section, "code");
            appendRecords<BlockProfile>(section, m_f.m_hotBlocks);
        } else if (type == kTypeRank || type == kTypeAh) {
            m_f.m_blocksSort.push_back(BlockSort::initWithDic(section));
        } else if (type == kTypeTurnoverQuota) {
            appendRecords<JYED>(section, m_f.m_JYEDs);
        } else if (type == MarketOtherSort::kTypeIndividual || type == MarketOtherSort::kTypeCBBC ||
                   type == MarketOtherSort::kTypeCBBCUpper || type == MarketOtherSort::kTypeFuture) {
            m_f.m_future.push_back(MarketOtherSort::initWithDic(section));
        }
    }
    const auto* states = HeadPageJson::member(*data, "mkt_sta");
    if (states && HeadPageJson::isNonEmptyObject(*states))
        m_f.m_marketInfos.push_back(MarketInfo::initWithDic(*states));
}

}  // namespace kq
