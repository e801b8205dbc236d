#pragma once

#include "platform/Clock.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QMenu;

namespace kq {

class AppSetting;
class AppUser;
class FavorContractDrags;
class JZVFavorContractModel;
class PortfolioTableCell;
class PortfolioTableView;
class NSTrackingButton;

// What the watchlist table hands on: every user action, and the questions it
// cannot answer itself.
class JZVFavorContractTableViewDelegate {
public:
    virtual ~JZVFavorContractTableViewDelegate() = default;

    virtual void lookReportData(int64_t row) = 0;
    virtual void deletePortfolio(int64_t row) = 0;
    virtual void deleteDelistPortfolio() = 0;
    // `tag`: 1 default order, 2 code, 3 last price, 4 change percent.
    virtual void sortPortfolio(int tag) = 0;
    virtual void downloadPortfolio(bool byUser) = 0;
    virtual void uploadPortfolio() = 0;
    virtual void bringToTopPortfolio(int64_t row) = 0;
    virtual bool exchangeObjectAtIndex(int64_t from, int64_t to) = 0;
    virtual std::string draggingInfoForIndex(int64_t row) = 0;
    virtual void showRecommand(QWidget* button) = 0;
    virtual void startRequest() = 0;
    virtual int16_t sortID() const = 0;
    virtual void tableViewSelectionDidChange() {}
};

// The watchlist's one-column table of two-line quote rows: name and last price
// above, badge, code, change and change percent below, a flash when the price
// moves. It shows the rows its holder gives it, hands every action to its
// delegate, and works out which rows are in view and which to ask quotes for.
class JZVFavorContractTableView : public QWidget {
public:
    using Models = std::vector<std::shared_ptr<JZVFavorContractModel>>;
    // (first row, count).
    struct Range {
        int64_t location = 0;
        int64_t length = 0;
        bool operator==(const Range&) const = default;
    };

    static constexpr int kRowHeight = 40;
    static constexpr int64_t kDefaultRequestRows = 30;
    static constexpr double kScrollSettleSeconds = 0.3;
    static constexpr double kRiseResetSeconds = 0.8;
    static constexpr Clock::Duration kFlashDuration = std::chrono::milliseconds(400);
    static constexpr int kSortMenuTag = 101;
    static constexpr int kTopMenuTag = 10;
    // Drags carry this type only, so a drop from anywhere else is refused.
    static constexpr const char* kDragMimeType = "application/x-kq-watchlist-rows";

    // For `user` (its menus), in the colours of `setting`; both outlive the table.
    JZVFavorContractTableView(const AppUser& user, const AppSetting& setting, QWidget* parent = nullptr);
    ~JZVFavorContractTableView() override;

    void setDelegate(JZVFavorContractTableViewDelegate* delegate) { m_delegate = delegate; }
    JZVFavorContractTableViewDelegate* delegate() const { return m_delegate; }
    // The rows in display order; the holder changes it and reloads.
    Models& dataSoruce() { return m_dataSoruce; }
    void setDataSoruce(Models models) { m_dataSoruce = std::move(models); }
    // Whether the user may see the live quotes of a row; every row unless the
    // holder says otherwise.
    void setQuoteRights(std::function<bool(const JZVFavorContractModel&)> rights) {
        m_rights = std::move(rights);
    }

    PortfolioTableView* tableView() const { return m_tableView; }
    const PortfolioTableCell* cell() const { return m_cell.get(); }
    FavorContractDrags& drags() const { return *m_drags; }
    NSTrackingButton* recommendButton() const { return m_recommendButton; }

    // Refills every row; rows whose price moved flash.
    void reloadData();
    // Refills one row.
    void reloadRow(int64_t row);

    Range makeRequestRange() const;
    Range makePreRequestRange();
    void p_startRequest();
    void scrollViewDidScroll();
    bool scrollRowToVisible(int64_t row);

    // The menu a secondary click at `row` opens (-1: outside the rows); none for
    // the store account.
    std::unique_ptr<QMenu> menuForRow(int64_t row);
    int64_t rightMenuAtRow() const { return m_rightMenuAtRow; }
    // The trailing row actions of a row, as (title, handler).
    std::vector<std::pair<QString, std::function<void()>>> rowActions(int64_t row);

    // Drag and drop, as the table's drags hand them on.
    bool canStartDrag() const;
    bool acceptDrop(int64_t sourceRow, int64_t dropRow);

    // --- Painting, for the cell
    // The flash colour of a row at `now`; invalid when it does not flash.
    QColor flashColorOf(const JZVFavorContractModel& model, Clock::TimePoint now) const;
    bool mayShowQuotes(const JZVFavorContractModel& model) const { return !m_rights || m_rights(model); }
    static QColor riseColor(const AppSetting& setting);
    static QColor fallColor(const AppSetting& setting);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill(const std::shared_ptr<JZVFavorContractModel>& model);
    void startFlash(const JZVFavorContractModel& model, bool rise);

    const AppUser& m_user;
    const AppSetting& m_setting;
    JZVFavorContractTableViewDelegate* m_delegate = nullptr;
    Models m_dataSoruce;
    std::function<bool(const JZVFavorContractModel&)> m_rights;
    PortfolioTableView* m_tableView = nullptr;
    std::unique_ptr<FavorContractDrags> m_drags;
    std::unique_ptr<PortfolioTableCell> m_cell;
    NSTrackingButton* m_recommendButton = nullptr;
    int64_t m_rightMenuAtRow = 0;
    Range m_oldRange;
    int64_t m_oldPos = 0;
    uint64_t m_settleTimer = 0;
    struct Flash {
        Clock::TimePoint start;
        bool rise = true;
    };
    std::unordered_map<const JZVFavorContractModel*, Flash> m_flashes;
};

}  // namespace kq
