#pragma once

#include "features/navigation/core/SpecialtyTabs.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class QAbstractButton;
class QStackedWidget;

namespace kq {

// The screen of the specialty mode: a strip of tabs over the specialty screens of the market-data side
// (warrants, bull/bear contracts, index futures, broker tracking and search, recommendations in the public
// edition, rankings, sectors, money flow). It switches tabs by index or identifier and passes a stock code,
// or a broker, seat and stock, to the screen that handles it. Main thread only.
class VQSepcialtyTabViewController : public ViewController {
public:
    static constexpr int kStripHeight = 30;
    // The least width of a tab, and the room kept on each side of its title.
    static constexpr int kTabWidth = 90;
    static constexpr int kTitlePadding = 8;

    // The screens by tab identifier (a missing one shows an empty view) and what the screens that take codes
    // do with them.
    struct Environment {
        bool publicEdition = false;
        std::map<std::string, std::unique_ptr<ViewController>, std::less<>> screens;
        std::function<void(const std::string& code)> warrantStockCode;
        std::function<void(const std::string& code)> bullbearStockCode;
        std::function<void(const std::string& seatNo)> brokerSeatNo;
        std::function<void(const std::string& broker, const std::string& seat,
                           const std::optional<std::string>& stockCode)>
            brokerSearch;
    };

    explicit VQSepcialtyTabViewController(Environment environment);
    ~VQSepcialtyTabViewController() override;

    // An index outside the strip is ignored.
    void seleteTabAtIndex(int64_t index);
    int64_t indexOfIdentifier(std::string_view identifier) const {
        return m_tabs.indexOfIdentifier(identifier);
    }
    void selectTabWithIdentifier(std::string_view identifier);
    int64_t selectedIndex() const { return m_selectedIndex; }
    const SpecialtyTabs& tabs() const { return m_tabs; }
    ViewController* viewControllerAtIndex(int64_t index) const;

    // A quick-search pick goes to this screen only on the warrant and bull/bear tabs.
    bool allowSearch() const;
    void onItemChangeWithStockCode(const std::string& code);
    void onItemChangeWithStockCode(const std::string& text, int64_t index);
    // "broker", "seat" and optionally "stockCode"; nothing at all without both "broker" and "seat".
    void onItemChangeWithUserInfo(const nlohmann::json& userInfo, int64_t index);

    QAbstractButton* tabButton(int64_t index) const;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutTabs();

    Environment m_environment;
    SpecialtyTabs m_tabs;
    std::vector<ViewController*> m_screens;
    std::vector<QPointer<QAbstractButton>> m_buttons;
    QPointer<QStackedWidget> m_stack;
    QPointer<QWidget> m_strip;
    int64_t m_selectedIndex = 0;
};

}  // namespace kq
