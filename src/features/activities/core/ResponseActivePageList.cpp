/*
 * Turns a reply into one page of activities and the list's totals. Both entry points clear the old
 * values first, so a reused object keeps nothing from an earlier reply.
 */
#include "features/activities/core/ResponseActivePageList.h"

#include "foundation/JsonValue.h"

#include <limits>

namespace kq {
namespace {

int32_t activityCount(const nlohmann::json& value) {
    const int64_t number = JsonValue::intValue(value);
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Clamped before the cast, which would otherwise change the value: 3000000000 becomes
    // 2147483647.
    return static_cast<int32_t>(number < kMin ? kMin : number > kMax ? kMax : number);
}

}  // namespace

void ResponseActivePageList::reinit() {
    Response::reinit();
    m_countValue = 0;
    m_pageCountValue = 0;
    m_activeArrValue.clear();
}

void ResponseActivePageList::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_countValue = 0;
    m_pageCountValue = 0;
    m_activeArrValue.clear();
    // Anything but an object leaves zero totals and no activities.
    if (!dic.is_object()) return;
    m_countValue = activityCount(JsonValue::member(dic, "count"));
    m_pageCountValue = activityCount(JsonValue::member(dic, "pageCount"));
    const auto& data = JsonValue::member(dic, "data");
    // The totals read above stay even when the list itself is not an array.
    if (!data.is_array()) return;
    m_activeArrValue.reserve(data.size());
    for (const auto& element : data)
        m_activeArrValue.push_back(ActiveDetailData::initWithDic(element));
}

}  // namespace kq
