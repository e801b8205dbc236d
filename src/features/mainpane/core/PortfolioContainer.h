#pragma once

#include "features/mainpane/core/PortfolioTabBarControllerDelegate.h"
#include "foundation/SelectionNotifications.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class NotificationCenter;
class SnapShotInternet;
struct Notification;
struct StockBaseInfor;

// The stock screen's current security and its paging list, and the one way any screen shows a security:
// every show tells the right pane (detail page), the middle pane (chart and news) and the left pane (the
// showing list), in that order, and a security another screen asked for (a search pick, a list row, a link)
// is first told as viewed. Paging steps through the list a quote screen handed over, or, without one,
// through the left pane's list. A search pick ("CurrentSelectedStockBaseInfor") becomes a request for the
// stock mode ("CurrentSelectedMainEenu", WindowIndex 0). Main thread only.
class PortfolioContainer : public PortfolioTabBarControllerDelegate {
public:
    using Security = std::shared_ptr<const StockBaseInfor>;
    using Row = std::shared_ptr<SnapShotInternet>;
    using Rows = std::vector<Row>;

    // The stock screen's place among the main modes.
    static constexpr int32_t kStockWindowIndex = 0;

    // Which pane a refresh request came from.
    enum class Pane { None, Left, Middle, Right };

    // The panes as the container reaches them; an empty hook is a pane not made yet.
    struct Panes {
        std::function<void(const Security&)> rightChangeStockItem;
        std::function<void(const Security&, const Row&)> middleChangeStockItem;
        PortfolioLeftPane* left = nullptr;
        std::function<void()> leftRefresh;
        std::function<void()> middleRefresh;
        std::function<void()> rightRefresh;
        std::function<void()> middleInsertNewline;
    };

    // `lookup` finds a code's security-master row (null: none is found).
    explicit PortfolioContainer(std::function<Security(std::string_view code)> lookup);
    ~PortfolioContainer() override;
    PortfolioContainer(const PortfolioContainer&) = delete;
    PortfolioContainer& operator=(const PortfolioContainer&) = delete;

    void setPanes(Panes panes) { m_panes = std::move(panes); }
    const Panes& panes() const { return m_panes; }
    // Hears the code of every security shown at another screen's asking, before the panes do. A row the left
    // pane's own lists chose is not told: that list holds it already, and moving it would move the row
    // under the user's pointer and the list's paging.
    void setSecurityViewed(std::function<void(const std::string& code)> viewed) {
        m_securityViewed = std::move(viewed);
    }

    // --- Showing a security
    void changeStockWithStockCode(const std::string& code);
    void changeStockWithSnapShot(const std::string& code, const Row& snapShot);
    // The left pane's road: a row one of its lists chose (with the row), or its code alone.
    void changeStockWithBaseInfo(const Security& security, const Row& snapShot);

    // --- PortfolioTabBarControllerDelegate: a row chosen in the left pane
    void selectRowForStockCode(const std::string& code) override;
    void selectRowForStockCode(const std::string& code, const Row& snapShot) override;
    using PortfolioTabBarControllerDelegate::selectRowForStockCode;

    // --- Paging
    // Keeps a copy of the rows; shows the row at `index` when it lies in the list.
    void changeStockWithSnapShotArray(const Rows& rows, int64_t index);
    bool canScrollWheelNext(bool forward) const;
    void onScrollWheelNext(bool forward);
    void pageDoneAction() { onScrollWheelNext(true); }
    void pageUpAction() { onScrollWheelNext(false); }

    // --- The rest
    // Sends every pane but `except` its refresh: left, middle, right.
    void refreshChildViewControllersExcept(Pane except);
    void insertNewline();
    // Turns a pick into a request for the stock mode, posted on `center` before returning.
    void currentSelectedStockBaseInforHandle(const Notification& notification, NotificationCenter& center);

    const std::optional<std::string>& selectedCode() const { return m_selectedCode; }
    // The mode bar sets it just before it shows a code.
    void setSelectedCode(std::optional<std::string> code) { m_selectedCode = std::move(code); }
    const std::optional<Rows>& snapShotArray() const { return m_snapShotArray; }
    int64_t currentIndex() const { return m_currentIndex; }

private:
    // Who asked for a show.
    enum class Asker {
        Screen,        // any other screen: the security is viewed, and the left pane follows it
        LeftPaneCode,  // a left-pane list, by code: that list holds it; the pane follows it
        LeftPaneRow,   // a left-pane list, with its row: that list holds it and moved its selection itself
    };

    void showStockCode(const std::string& code, Asker asker);
    void tellPanes(const Security& security, const Row& snapShot, Asker asker);

    std::function<Security(std::string_view)> m_lookup;
    Panes m_panes;
    std::function<void(const std::string&)> m_securityViewed;
    std::optional<std::string> m_selectedCode;
    std::optional<Rows> m_snapShotArray;
    int64_t m_currentIndex = 0;
};

}  // namespace kq
