#pragma once

#include <QColor>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// One notice of the notice bar.
class KQPollingModel {
public:
    using ActionHandle = std::function<void(const std::string& stringValue)>;

    // The notice kinds; the grey-market notice and the notices outrank the headlines in the bar.
    static constexpr int16_t kTypeGreyMarket = -1;
    static constexpr int16_t kTypeNotice = 1;
    static constexpr int16_t kTypeHeadline = 2;
    static constexpr std::string_view kDefaultColorKey = "g-appColor";

    // A new item with those two fields and the theme's default colour.
    static std::shared_ptr<KQPollingModel> objectWithIdentifier(std::string identifier, int16_t type);
    static bool isPriorityType(int16_t type) { return type == kTypeGreyMarket || type == kTypeNotice; }

    int16_t type = 0;
    // A second item with the same identifier replaces the text of the first.
    std::string identifier;
    // The label of the notice kind ("通知：", "公告："); the notice centre shows it, the bar does not.
    std::string title;
    // The one line the bar shows; also the argument of the action.
    std::optional<std::string> stringValue;
    std::optional<std::string> contentString;
    QColor textColor;
    ActionHandle actionHandle;
};

}  // namespace kq
