#pragma once

#include "foundation/AppUserPreference.h"
#include "foundation/KQBrokerSeatSettingModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// What a right click on a seat offers and what each choice does to the filter list, apart from the menus
// themselves.
class EconomySeatsMenus {
public:
    using Filters = AppUserPreference::BrokerFilters;
    using NameLookup = std::function<std::optional<std::string>(int32_t seat)>;

    enum class Menu {
        kContent,  // "一键追踪", "正选过滤", "反选过滤": the seat has no filter
        kDelete,   // "取消追踪": every filter of the seat
        kCancel,   // "取消过滤": every positive and negative filter (the click fell on a hidden seat)
    };

    // The removal a delete or cancel menu would make: the positions it collected with the filters that stood
    // there, so that a list changed meanwhile loses only what still matches.
    struct Removal {
        std::vector<size_t> indexSet;
        std::vector<KQBrokerSeatSettingModel> collected;
    };
    struct RightClick {
        Menu menu = Menu::kContent;
        Removal removal;
        // The filter the content menu would add (its type set by the choice).
        std::shared_ptr<KQBrokerSeatSettingModel> tempModel;
    };

    // `broker` none: looked up by the seat's number with `names`.
    static RightClick rightClick(const Filters& filters, std::optional<std::string> broker,
                                 const std::string& seat, bool hidden, const NameLookup& names);

    // A copy of the list with the pending filter of `type` appended.
    static Filters added(const Filters& filters, const KQBrokerSeatSettingModel& pending, int16_t type);

    struct Removed {
        Filters filters;
        std::vector<size_t> indexSet;  // positions in the list as it was
    };
    // The list without the collected filters that still stand where they were collected; nothing when none
    // does (nothing to save or announce).
    static std::optional<Removed> removed(const Filters& filters, const Removal& removal);

    // The user info of the notification that follows each change.
    static nlohmann::json addedInfo(const KQBrokerSeatSettingModel& filter);
    static nlohmann::json removedInfo(const std::vector<size_t>& indexSet);
    // The added filter of such a user info; none for a removal or a malformed one.
    static std::shared_ptr<KQBrokerSeatSettingModel> filterOfInfo(const nlohmann::json& info);
};

}  // namespace kq
