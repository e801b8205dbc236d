/*
 * Decides which menu a right click opens and computes the filter list each choice would produce,
 * without changing the list it is given. rightClick collects what a removal would take or prepares
 * a pending filter; added and removed later apply the choice to the list as it stands by then and
 * return a new one. The info methods turn the change into JSON, and filterOfInfo reads an addition
 * back.
 */
#include "features/brokerqueue/core/EconomySeatsMenus.h"
#include "foundation/JsonNumber.h"

#include "features/brokerqueue/core/BrokerQueueNotifications.h"
#include "features/brokerqueue/core/EconomySeatsTexts.h"

#include <limits>

namespace kq {

EconomySeatsMenus::RightClick EconomySeatsMenus::rightClick(const Filters& filters,
                                                            std::optional<std::string> broker,
                                                            const std::string& seat, bool hidden,
                                                            const NameLookup& names) {
    // Seats are compared as numbers, so "0018" matches a filter on 18. A text with no leading
    // digit gives 0.
    const int32_t seatNo = EconomySeatsTexts::seatValue(seat);
    // An empty but present broker counts as known and is not looked up.
    if (!broker && names) broker = names(seatNo);
    RightClick click;
    for (size_t i = 0; i < filters.size(); ++i) {
        const auto& filter = filters[i];
        if (!filter) continue;
        // On a hidden seat the seat number plays no part: every filter that is not a highlight is
        // collected, whichever seat it belongs to.
        const bool collect = hidden ? filter->type() != KQBrokerSeatSettingModel::kTypeHighlight
                                    : filter->brokerSeatNo() == seatNo;
        if (collect) {
            // The two vectors grow in step, entry n of one belonging to entry n of the other. The
            // filter is copied by value, so removed can compare it with whatever stands at that
            // position later.
            click.removal.indexSet.push_back(i);
            click.removal.collected.push_back(*filter);
        }
    }
    // The cancel menu is chosen even when nothing was collected; removed then returns none.
    if (hidden) {
        click.menu = Menu::kCancel;
    } else if (!click.removal.indexSet.empty()) {
        click.menu = Menu::kDelete;
    } else {
        click.menu = Menu::kContent;
        // The highlight type is provisional, as added sets the type actually chosen.
        click.tempModel = std::make_shared<KQBrokerSeatSettingModel>(
            seatNo, std::move(broker), KQBrokerSeatSettingModel::kTypeHighlight);
    }
    return click;
}

EconomySeatsMenus::Filters EconomySeatsMenus::added(const Filters& filters,
                                                    const KQBrokerSeatSettingModel& pending, int16_t type) {
    Filters out = filters;
    // The type is set on a fresh copy, which leaves the pending filter as it was.
    auto filter = std::make_shared<KQBrokerSeatSettingModel>(pending);
    filter->setType(type);
    out.push_back(std::move(filter));
    return out;
}

std::optional<EconomySeatsMenus::Removed> EconomySeatsMenus::removed(const Filters& filters,
                                                                     const Removal& removal) {
    std::vector<bool> drop(filters.size(), false);
    Removed out;
    for (size_t i = 0; i < removal.indexSet.size() && i < removal.collected.size(); ++i) {
        const size_t index = removal.indexSet[i];
        // The list may have shrunk or shifted since the click, so the bound is tested before the
        // entry is read. If positions 1 and 3 were collected and 1 now holds another filter, only
        // 3 is dropped. A position listed twice is reported once.
        if (index < filters.size() && !drop[index] && filters[index] &&
            filters[index]->isEqual(removal.collected[i])) {
            drop[index] = true;
            out.indexSet.push_back(index);
        }
    }
    if (out.indexSet.empty()) return std::nullopt;
    // The survivors keep their order, null entries among them.
    for (size_t i = 0; i < filters.size(); ++i) {
        if (!drop[i]) out.filters.push_back(filters[i]);
    }
    return out;
}

nlohmann::json EconomySeatsMenus::addedInfo(const KQBrokerSeatSettingModel& filter) {
    nlohmann::json record = {{KQBrokerSeatSettingModel::kKeyBrokerSeatNo, filter.brokerSeatNo()},
                             {KQBrokerSeatSettingModel::kKeyType, filter.type()}};
    // Without a name the key is left out, which filterOfInfo reads back as no name.
    if (filter.brokerName())
        record[std::string(KQBrokerSeatSettingModel::kKeyBrokerName)] = *filter.brokerName();
    return {{kAkeyTrackFilterKey, record}};
}

nlohmann::json EconomySeatsMenus::removedInfo(const std::vector<size_t>& indexSet) {
    return {{kAkeyTrackIndexSetKey, indexSet}};
}

std::shared_ptr<KQBrokerSeatSettingModel> EconomySeatsMenus::filterOfInfo(const nlohmann::json& info) {
    if (!info.is_object()) return nullptr;
    // A removal's info has no filter key and ends here.
    const auto found = info.find(kAkeyTrackFilterKey);
    if (found == info.end() || !found->is_object()) return nullptr;
    const auto seat = found->find(KQBrokerSeatSettingModel::kKeyBrokerSeatNo);
    const auto type = found->find(KQBrokerSeatSettingModel::kKeyType);
    if (seat == found->end() || type == found->end() || !seat->is_number_integer() ||
        !type->is_number_integer())
        return nullptr;
    // Read wide and range-checked before narrowing; a type of 70000 cast straight to 16 bits would
    // turn into 4464.
    const auto seatNo = JsonNumber::of<int64_t>(*seat).value_or(0);
    const auto typeNo = JsonNumber::of<int64_t>(*type).value_or(0);
    if (seatNo < std::numeric_limits<int32_t>::min() || seatNo > std::numeric_limits<int32_t>::max() ||
        typeNo < std::numeric_limits<int16_t>::min() || typeNo > std::numeric_limits<int16_t>::max())
        return nullptr;
    std::optional<std::string> name;
    const auto nameAt = found->find(KQBrokerSeatSettingModel::kKeyBrokerName);
    // A name that is not a string is dropped, while the filter itself is still returned.
    if (nameAt != found->end() && nameAt->is_string()) name = nameAt->get<std::string>();
    return std::make_shared<KQBrokerSeatSettingModel>(static_cast<int32_t>(seatNo), std::move(name),
                                                      static_cast<int16_t>(typeNo));
}

}  // namespace kq
