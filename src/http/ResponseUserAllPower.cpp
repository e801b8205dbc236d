/*
 * Turns the objects in a reply's "data" → "list" into plain items, in reply order. Each field goes
 * through one of two helpers that give missing and null keys the same default, so a partly filled
 * entry still makes an item.
 */
#include "http/ResponseUserAllPower.h"

namespace kq {

namespace {

std::string textOf(const nlohmann::json& dic, const char* key) {
    const auto it = dic.find(key);
    return it == dic.end() || it->is_null() ? std::string() : Response::stringValue(*it);
}

int32_t numberOf(const nlohmann::json& dic, const char* key) {
    const auto it = dic.find(key);
    // Null is answered as 0 here, so intValue is called only for a value that is present and not
    // null.
    return it == dic.end() || it->is_null() ? 0 : Response::intValue(*it);
}

}  // namespace

void ResponseUserAllPower::reinit() {
    Response::reinit();
    m_listArr.clear();
}

void ResponseUserAllPower::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    // Cleared before the checks, so a reply without a usable list leaves no items from an earlier
    // one.
    m_listArr.clear();
    if (!dic.is_object()) return;
    const auto data = dic.find(kKeyData);
    if (data == dic.end() || !data->is_object()) return;
    const auto list = data->find("list");
    if (list == data->end() || !list->is_array()) return;
    for (const auto& element : *list) {
        // Elements of another type are skipped, since the items are read by key.
        if (element.is_object()) {
            m_listArr.push_back(itemWithDic(element));
        }
    }
}

ResponseUserAllPower::Item ResponseUserAllPower::itemWithDic(const nlohmann::json& dic) {
    Item item;
    // Read first: the package code of 30200 takes it.
    item.chinaUser = textOf(dic, "ChinaUser");
    item.activityTitle = textOf(dic, "ActivityTitle");
    item.expiryDate = textOf(dic, "ExpiryDate");
    item.packageCode = textOf(dic, "PackageCode");
    // With code "30200" and user text "1" the item's code becomes "302001"; with an empty user
    // text it stays "30200". Other codes are kept unchanged.
    if (item.packageCode == kChinaUserPackageCode) {
        item.packageCode += item.chinaUser;
    }
    item.packageName = textOf(dic, "PackageName");
    item.buttonName = textOf(dic, "ActivityButton");
    item.resourcetype = textOf(dic, "resourcetype");
    item.jumpUrl = textOf(dic, "url");
    item.activityDays = numberOf(dic, "ActivityDays");
    item.activityExpiryDays = numberOf(dic, "ActivityExpiryDays");
    item.activityType = numberOf(dic, "ActivityType");
    item.timeStart = textOf(dic, "TimeStart");
    item.timeExpiry = textOf(dic, "TimeExpiry");
    item.resourceUrl = textOf(dic, "resourceurl");
    item.activityDate = textOf(dic, "ActivityDate");
    return item;
}

}  // namespace kq
