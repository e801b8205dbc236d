#pragma once

#include <string_view>

namespace kq {

// The one-line prompt a chart shows instead of an empty pane, and the rules of its purchase text: which text
// a US chart shows for the user's rights, and that only the right end of the purchase text (the link words)
// answers a click.
class KlinePrompt {
public:
    enum class Kind { None, Error, Nothing, Building, USCompliance, Buy };

    static constexpr std::string_view kErrorText = "发生错误了，请稍后再试！";
    static constexpr std::string_view kNothingKey = "暂无数据";
    static constexpr std::string_view kUnknownSecurityKey = "代码表中暂无该证券";
    static constexpr std::string_view kBuildingText = "努力开发中，敬请期待！";
    static constexpr std::string_view kUSComplianceKey = "USComplianceString";
    static constexpr std::string_view kBuyKey = "USLimit";
    static constexpr std::string_view kBuyLinkKey = "立即购买";
    // The link words as measured for the live end, whatever the language.
    static constexpr std::string_view kBuyLinkMeasured = "立即购买";
    static constexpr double kFontSize = 16;
    static constexpr double kBuyFontSize = 14;

    // The text of a US chart the user lacks real-time rights for: without the basic-price flag and without
    // the agreement, the compliance notice; else the purchase offer.
    static Kind buyViewKind(bool isUSBMP, bool isUSCompliance) {
        return (!isUSBMP && !isUSCompliance) ? Kind::USCompliance : Kind::Buy;
    }
    // The special store account sees no purchase offer while purchases are closed.
    static bool purchaseHidden(bool specialAccount, bool openPurchase) {
        return specialAccount && !openPurchase;
    }
    // Whether a click `x` points from the label's left edge opens the purchase page: only on the last
    // `linkWidth` points of a shown purchase text.
    static bool isLiveClick(Kind shown, bool hidden, double x, double labelWidth, double linkWidth) {
        return shown == Kind::Buy && !hidden && x >= labelWidth - linkWidth && x <= labelWidth;
    }
};

}  // namespace kq
