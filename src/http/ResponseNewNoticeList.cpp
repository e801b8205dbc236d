/*
 * Reads the mixed list of articles and announcements in two steps. The reply is first copied into
 * models that keep each JSON value in the type it was sent in; a caller then asks isNews and
 * converts an item with toNewsList or toNoticeList. Types are evened out only in that second step,
 * where texts and counts get their plain form.
 */
#include "http/ResponseNewNoticeList.h"

namespace kq {
namespace {

// Null becomes unset, and any other value is copied, so the models do not depend on the reply
// staying alive.
std::optional<nlohmann::json> newNoticeValueOf(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& value = NewsInList::memberOf(object, key);
    return value.is_null() ? std::nullopt : std::optional(value);
}

// A value kept as sent, read as text: numbers become their decimal text.
std::string newNoticeTextOf(const std::optional<nlohmann::json>& value) {
    // The text "12" and the number 12 both give "12"; an unset value, a boolean, an array or an
    // object gives an empty text.
    if (!value) return std::string();
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number()) return value->dump();
    return std::string();
}

}  // namespace

NewNoticeListModel NewNoticeListModel::fromJson(const nlohmann::json& item) {
    NewNoticeListModel model;
    model.source = newNoticeValueOf(item, "source");
    model.img = newNoticeValueOf(item, "img");
    model.time = newNoticeValueOf(item, "time");
    model.summary = newNoticeValueOf(item, "summary");
    model.title = newNoticeValueOf(item, "title");
    model.reviews = newNoticeValueOf(item, "reviews");
    model.nid = newNoticeValueOf(item, "nid");
    model.type = newNoticeValueOf(item, "type");
    model.views = newNoticeValueOf(item, "views");
    model.atta = newNoticeValueOf(item, "atta");
    model.atta_url = newNoticeValueOf(item, "atta_url");
    return model;
}

NewsInList NewNoticeListModel::toNewsList() const {
    NewsInList row;
    row.m_nid = newNoticeTextOf(nid);
    row.m_title = newNoticeTextOf(title);
    row.m_time = newNoticeTextOf(time);
    // Counts go through countOf instead of the text helper, and an unset count is 0.
    row.m_views = views ? NewsInList::countOf(*views) : 0;
    row.m_reviews = reviews ? NewsInList::countOf(*reviews) : 0;
    row.m_source = newNoticeTextOf(source);
    row.m_summary = newNoticeTextOf(summary);
    row.m_img = newNoticeTextOf(img);
    return row;
}

NoticeInList NewNoticeListModel::toNoticeList() const {
    NoticeInList row;
    row.m_nid = newNoticeTextOf(nid);
    row.m_title = newNoticeTextOf(title);
    row.m_time = newNoticeTextOf(time);
    row.m_atta = newNoticeTextOf(atta);
    row.m_atta_url = newNoticeTextOf(atta_url);
    return row;
}

bool NewNoticeListModel::isNews() const {
    // The type is checked before get, which throws on a value that is not text. An unset or
    // numeric type therefore counts as an announcement.
    return type && type->is_string() && type->get<std::string>() == "news";
}

NewNoticeListDataModel NewNoticeListDataModel::fromJson(const nlohmann::json& data) {
    NewNoticeListDataModel model;
    model.countIZ = newNoticeValueOf(data, "count");
    if (data.is_object() && data.contains("list")) {
        // The list is set before its type is looked at: a "list" that is null or no array gives an
        // empty list, and only a missing key leaves it unset.
        model.list.emplace();
        const nlohmann::json& list = data["list"];
        if (list.is_array()) {
            for (const auto& item : list) {
                // Elements that are not objects are dropped, so the model can hold fewer items
                // than the array.
                if (item.is_object()) model.list->push_back(NewNoticeListModel::fromJson(item));
            }
        }
    }
    const nlohmann::json& code = NewsInList::memberOf(data, "code");
    // Only text is taken as the code; a numeric one leaves it unset, unlike the count, which is
    // kept in whatever type it has.
    if (code.is_string()) model.code = code.get<std::string>();
    return model;
}

void ResponseNewNoticeList::reinit() {
    Response::reinit();
    m_data.reset();
}

void ResponseNewNoticeList::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    if (dic.is_object() && dic.contains("data")) {
        m_data = NewNoticeListDataModel::fromJson(dic["data"]);
    }
}

}  // namespace kq
