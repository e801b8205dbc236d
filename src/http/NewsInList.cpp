#include "http/NewsInList.h"
#include "foundation/JsonNumber.h"

#include "http/Response.h"

namespace kq {

const nlohmann::json& NewsInList::memberOf(const nlohmann::json& object, std::string_view key) {
    static const nlohmann::json kNull;
    if (!object.is_object()) return kNull;
    const auto found = object.find(key);
    return found == object.end() ? kNull : *found;
}

std::string NewsInList::textOf(const nlohmann::json& object, std::string_view key,
                               std::string_view fallback) {
    const nlohmann::json& value = memberOf(object, key);
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) return std::string(fallback);
    return value.get<std::string>();
}

int32_t NewsInList::countOf(const nlohmann::json& value) {
    if (!value.is_number() && !value.is_string()) return 0;
    return Response::intValue(value);
}

NewsInList NewsInList::initWithDictionary(const nlohmann::json& item) {
    NewsInList row;
    const nlohmann::json& nid = memberOf(item, "nid");
    if (nid.is_number_integer()) {
        row.m_nid = nid.is_number_unsigned() ? std::to_string(JsonNumber::of<uint64_t>(nid).value_or(0))
                                             : std::to_string(JsonNumber::of<int64_t>(nid).value_or(0));
    } else {
        row.m_nid = textOf(item, "nid");
    }
    row.m_title = textOf(item, "title");
    row.m_time = textOf(item, "time");
    row.m_views = countOf(memberOf(item, "views"));
    row.m_reviews = countOf(memberOf(item, "reviews"));
    row.m_source = textOf(item, "source");
    row.m_summary = textOf(item, "summary");
    row.m_img = textOf(item, "img");
    return row;
}

}  // namespace kq
