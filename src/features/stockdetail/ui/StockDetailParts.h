#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

class AppSetting;
class AppUser;
class DetailPanel;
class UserDefaults;

// What a detail page takes from other parts of the terminal, handed in by the page's owner and on to the
// panels that use it. Where a part is left empty the page shows a titled card or row of the part's height
// instead, or the button is hidden or does nothing.
struct StockDetailParts {
    // Makes the panel of one grey-market venue row; `showCode` makes a code the page's stock.
    using DarkPoolPanelMaker =
        std::function<std::unique_ptr<DetailPanel>(std::function<void(const std::string& code)> showCode)>;
    // Makes a chart card ("KLineView", "RelatedShares"); null for an id it does not know.
    using ChartCardMaker = std::function<std::unique_ptr<DetailPanel>(std::string_view cardId)>;

    // The signed-in user whose rights and packages the page and its panels follow, and the settings whose
    // language and skin they take; both required by the page (std::invalid_argument), both outlive it.
    AppUser* user = nullptr;
    const AppSetting* setting = nullptr;
    DarkPoolPanelMaker darkPoolPanel;
    ChartCardMaker chartCard;
    // The tick card's link to today's top-ten brokers of its stock.
    std::function<void(const std::string& code)> openBrokerTracking;
    // The quote header's broker-queue button: the broker-queue window on the page's security.
    std::function<void(const std::string& code)> openDalishi;
    // The header's connect, margin, short-sell and STAR badges: a block of the market lists.
    std::function<void(const std::string& block)> openMarketBlock;
    // Where the fund-distribution card keeps the user's choices; it must outlive the page.
    UserDefaults* cardDefaults = nullptr;
};

}  // namespace kq
