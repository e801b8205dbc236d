/*
 * Turns a head page reply into typed models and a list of its raw sections. Both initWithDic
 * overloads go through readReply, which sorts the sections by type into the models, reads the
 * market states, and last copies or moves the sections into m_sectionArr. The models must be read
 * first, because moving a section empties it in the reply.
 */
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
    readReply(dic, nullptr);
}

void ResponseMarketHeadPage::initWithDic(nlohmann::json&& dic) {
    // The reply is passed twice, as the one to read and as the one whose sections may be taken;
    // both name the same object.
    readReply(dic, &dic);
}

std::shared_ptr<ResponseMarketHeadPage> ResponseMarketHeadPage::objectWithReply(nlohmann::json dic) {
    auto reply = std::make_shared<ResponseMarketHeadPage>();
    // The move selects the overload that gives up the reply; without it the sections would be
    // copied.
    reply->initWithDic(std::move(dic));
    return reply;
}

void ResponseMarketHeadPage::readReply(const nlohmann::json& dic, nlohmann::json* movable) {
    Response::initWithDic(dic);
    m_f = Fields();
    const auto* data = HeadPageJson::member(dic, kKeyData);
    if (!data || !HeadPageJson::isNonEmptyObject(*data)) return;
    const auto* sections = HeadPageJson::nonEmptyArray(*data, "sections");
    // Without sections the method ends with m_sectionArr absent; past this point it is present,
    // and empty if each section was an LK_CBBC one.
    if (!sections) return;
    for (const auto& section : *sections) {
        const auto* typeValue = HeadPageJson::member(section, "type");
        // Only the models skip such a section; the loop further down still keeps it in
        // m_sectionArr.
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
            // Rankings and A+H pairs share one list, in the order of the reply.
            m_f.m_blocksSort.push_back(BlockSort::initWithDic(section));
        } else if (type == kTypeTurnoverQuota) {
            appendRecords<JYED>(section, m_f.m_JYEDs);
        } else if (type == MarketOtherSort::kTypeIndividual || type == MarketOtherSort::kTypeCBBC ||
                   type == MarketOtherSort::kTypeCBBCUpper || type == MarketOtherSort::kTypeFuture) {
            // LK_CBBC sections get a model here too, though they are left out of m_sectionArr.
            m_f.m_future.push_back(MarketOtherSort::initWithDic(section));
        }
    }
    const auto* states = HeadPageJson::member(*data, "mkt_sta");
    if (states && HeadPageJson::isNonEmptyObject(*states)) {
        m_f.m_marketInfos.push_back(MarketInfo::initWithDic(*states));
    }

    // The sections as received, less the upper-case CBBC ones; the models above no longer need them.
    auto& kept = m_f.m_sectionArr.emplace();
    kept.reserve(sections->size());
    // The checks above found both keys, so operator[] adds nothing to the reply here.
    auto* movableSections = movable ? &(*movable)[std::string(kKeyData)]["sections"] : nullptr;
    for (size_t i = 0; i < sections->size(); ++i) {
        const auto& section = (*sections)[i];
        // The type is read before the move: when the reply is given up, `section` and the element
        // moved below are the same one, which is null afterwards. The array keeps its length, so
        // the index stays valid.
        const auto* typeValue = HeadPageJson::member(section, "type");
        if (typeValue && typeValue->is_string() &&
            typeValue->get_ref<const std::string&>() == MarketOtherSort::kTypeCBBCUpper) {
            continue;
        }
        // Not one conditional expression: its const prvalue would be copied, not moved.
        if (movableSections) {
            kept.push_back(std::move((*movableSections)[i]));
        } else {
            kept.push_back(section);
        }
    }
}

}  // namespace kq
