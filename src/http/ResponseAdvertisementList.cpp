/*
 * Fills a list of shared AdsInList objects from a reply's "data" array, or from a keyed archive,
 * and writes it back to such an archive. Either way of filling clears the earlier list first, so
 * an object can be filled again. The filter works on a list handed to it and leaves the object
 * alone.
 */
#include "http/ResponseAdvertisementList.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

namespace kq {

std::shared_ptr<ResponseAdvertisementList> ResponseAdvertisementList::initWithDictionary(
    const nlohmann::json& dic) {
    return Response::objectWithDic<ResponseAdvertisementList>(dic);
}

void ResponseAdvertisementList::reinit() {
    Response::reinit();
    m_adsDataListValue.reset();
}

void ResponseAdvertisementList::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_adsDataListValue.reset();
    if (!dic.is_object()) return;
    const auto data = dic.find(kKeyData);
    // An absent or non-array "data" leaves the list unset, while an empty array gives a list that
    // is set and has no entries.
    if (data == dic.end() || !data->is_array()) return;
    AdsList list;
    list.reserve(data->size());
    for (const auto& element : *data)
        list.push_back(AdsInList::initWithDictionary(element));
    m_adsDataListValue = std::move(list);
}

void ResponseAdvertisementList::encodeWithCoder(KeyedArchiver& coder) const {
    // An unset and an empty list both write no key, so the archive does not tell them apart.
    if (!m_adsDataListValue || m_adsDataListValue->empty()) return;
    coder.encodeObjectArray(*m_adsDataListValue, kKeyAdsDataList);
}

bool ResponseAdvertisementList::initWithCoder(const KeyedUnarchiver& coder) {
    Response::reinit();
    m_adsDataListValue.reset();
    auto items = coder.decodeArrayOfObjectsOfClass<AdsInList>(kKeyAdsDataList);
    if (items) m_adsDataListValue = AdsList(items->begin(), items->end());
    return true;
}

ResponseAdvertisementList::AdsList ResponseAdvertisementList::withoutSubscriptions(
    const std::optional<AdsList>& list) {
    AdsList kept;
    if (!list) return kept;
    for (const auto& ads : *list) {
        // Null entries are dropped too. The match is case-sensitive and may sit anywhere in the
        // link.
        if (ads && ads->m_url().find("MsgSubscribe") == std::string::npos) kept.push_back(ads);
    }
    return kept;
}

}  // namespace kq
