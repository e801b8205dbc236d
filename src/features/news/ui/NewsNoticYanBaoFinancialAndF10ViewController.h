#pragma once

#include "features/news/core/StockInfoTabRules.h"
#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPushButton;

namespace kq {

class KQTabView;
class MarketInformationViewController;
class ReferencePort;
struct StockBaseInfor;

// The stock information pane under the chart: the information tab (news and announcements), the industry
// tab and the broker-seats tab, shown by the kind of security with the last chosen tab remembered for
// indices, stocks and Hong Kong stocks, and the "F10资料" button (also the F10 key) that opens the company
// page. The industry and broker-seats tabs are other screens', made by makers the shell sets; without one a
// titled blank page stands in its place.
class NewsNoticYanBaoFinancialAndF10ViewController : public ViewController {
public:
    using Security = std::shared_ptr<const StockBaseInfor>;

    // One tab of another screen.
    struct TabChild {
        std::unique_ptr<ViewController> controller;
        std::function<void(const Security&)> changeStockItem;
        std::function<void()> clean;
    };
    using TabMaker = std::function<TabChild()>;
    struct Makers {
        TabMaker industry;
        TabMaker brokerSeats;
    };
    // What the pane needs of its surroundings; each has a default.
    struct Hooks {
        // The base addresses of the F10 page; the default reads EmbedWeb.ini.
        std::function<std::optional<F10Address::UrlMap>()> readF10Map;
        // Opens the F10 page; the default runs it in a modal panel, or the desktop's browser.
        std::function<void(const std::string& url, const std::string& title)> showF10;
        // Tells the user why there is no page; the default is an error prompt.
        std::function<void(const std::string& message)> showError;
        // Plays a named alert sound; the default is the desktop's.
        std::function<void(std::string_view name)> playSound;
    };

    static constexpr int64_t kTagInformation = 101;
    static constexpr int64_t kTagIndustry = 102;
    static constexpr int64_t kTagBrokerSeats = 103;
    static constexpr int kF10PanelWidth = 983;
    static constexpr int kF10PanelHeight = 662;
    // Room left at the right of the tab row for the container's fold button.
    static constexpr int kFoldButtonRoom = 30;

    // `reference` (required): the security master a code is looked up in. `stockType` the category until the
    // first security; `center` null: the process-wide centre.
    NewsNoticYanBaoFinancialAndF10ViewController(std::shared_ptr<const ReferencePort> reference,
                                                 int stockType, Makers makers, Hooks hooks = {},
                                                 NotificationCenter* center = nullptr);
    ~NewsNoticYanBaoFinancialAndF10ViewController() override;

    // Repeated and empty codes are ignored.
    void changeStockItem(const Security& security);
    // The security of that code in the reference's security master, or a bare one when it is not there.
    void changeStockItemWithCode(const std::string& code);
    void refreshViewController() {}
    void f10ButtonAction();
    std::optional<std::string> makeUpf10Url(const std::string& code);
    void clean();

    int stockType() const { return m_stockType; }
    const Security& currentSecurity() const { return m_security; }
    KQTabView* tabView();
    QPushButton* f10Button();
    MarketInformationViewController* informationTab() const { return m_information; }
    const StockInfoTabRules& rules() const { return m_rules; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    void configTabview();
    void tabViewAction();
    void sendSecurityToChildren();
    void layoutControls();

    std::shared_ptr<const ReferencePort> m_reference;
    int m_stockType;
    Makers m_makers;
    Hooks m_hooks;
    NotificationCenter* m_center;
    Security m_security;
    StockInfoTabRules m_rules;
    std::optional<F10Address::UrlMap> m_f10URLMap;
    MarketInformationViewController* m_information = nullptr;  // child controller
    TabChild m_industry;
    TabChild m_brokerSeats;
    KQTabView* m_tabView = nullptr;
    QPushButton* m_f10Button = nullptr;
    std::vector<ObserverToken> m_observers;
};

}  // namespace kq
