/*
 * Builds a subject record from a loosely typed JSON object. Each key goes through SubjectValues,
 * which settles missing keys and wrong kinds, so no checks are needed here beyond those on list
 * elements. The nested stocks and labels are made in the same pass by their own classes.
 */
#include "features/recommend/core/SubjectInList.h"

#include "features/recommend/core/SubjectValues.h"

namespace kq {

void SubjectInList::initWithDictionary(const nlohmann::json& dic) {
    const auto text = [&dic](const char* key) {
        return SubjectValues::text(SubjectValues::member(dic, key));
    };
    const auto value = [&dic](const char* key) -> const nlohmann::json& {
        return SubjectValues::member(dic, key);
    };
    m_serialnoValue = text("serialno");
    m_nameValue = text("name");
    m_descValue = text("desc");
    m_typeValue = text("type");
    m_coverValue = text("cover");
    // Goes through a float and drops the fraction: 3.9 and the text "3.9" both give 3.
    m_priorValue = SubjectValues::truncatedFloat(value("prior"));
    m_ptimeValue = text("ptime");
    m_hitValue = SubjectValues::floatValue(value("hit"));
    m_favorValue = SubjectValues::truncatedFloat(value("favor"));
    m_stockCountValue = SubjectValues::integerValue(value("stockcount"));
    m_topmostValue = static_cast<int32_t>(SubjectValues::integerValue(value("topmost")));
    // Emptied first, so that reading a second dictionary does not append to the stocks of the
    // first.
    m_stocksValue.clear();
    for (const auto& element : SubjectValues::arrayOrEmpty(value("stocks"))) {
        if (element.is_object()) m_stocksValue.push_back(StockInSubject::create(element));
    }
    m_tagsValue.clear();
    for (const auto& element : SubjectValues::arrayOrEmpty(value("labels"))) {
        if (element.is_object()) m_tagsValue.push_back(TagInSubject::create(element));
    }
    m_uidValue = text("id");
}

}  // namespace kq
