#pragma once

#include "features/navigation/core/KQHistorySearchedManager.h"
#include "features/navigation/core/KeyboardElvesSearch.h"
#include "features/navigation/ui/KeyboardElvesPopoverViewController_F.h"
#include "foundation/SelectionNotifications.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QLineEdit;

namespace kq {

class Popover;

// The quick search of the main window: what is typed into the toolbar's search field is searched in the
// security master and listed in a popover under the field (the saved picks while the field is empty), Up and
// Down move through the list, Return or a click takes a row, Escape closes the popover. The popover never
// takes the keyboard, so typing goes on landing in the field.
//
// A taken security is saved to the search history, then handed on: Return asks the `allowSearch` handler (the
// current mode's screen may take it itself) and otherwise posts "CurrentSelectedStockBaseInfor"; a click
// posts "NotificationTOCloseSearchFiledPopover" and then "CurrentSelectedStockBaseInfor". Both carry the
// security (`const StockBaseInfor*`, alive until the next pick) as object and its code as user info
// "stockCode" on the default notification centre. `securityChosen` hears every pick.
//
// Install it on the toolbar's field with the shared master; the field and the master must outlive it. Main
// thread only.
class KeyboardElvesManager : public QObject, private KeyboardElvesPopoverViewController_FDelegate {
public:
    static constexpr std::string_view kNotificationCloseSearchPopover =
        "NotificationTOCloseSearchFiledPopover";
    static constexpr std::string_view kUserInfoStockCode = "stockCode";

    KeyboardElvesManager(QLineEdit* searchField, const StockBaseInfroManager& master,
                         std::string historyPath);
    // The master asked at each search: the window outlives a run's tables. Takes the search history from
    // "AppCache.db" in the cache folder.
    KeyboardElvesManager(QLineEdit* searchField, KeyboardElvesSearch::MasterSource master);
    KeyboardElvesManager(QLineEdit* searchField, KeyboardElvesSearch::MasterSource master,
                         std::string historyPath);
    ~KeyboardElvesManager() override;

    // Every pick, after it was saved and handed on.
    void setSecurityChosen(std::function<void(const StockBaseInfor&)> handler) {
        m_securityChosen = std::move(handler);
    }
    // Return's pick goes to the current mode's screen when this answers true (it took the code); otherwise it
    // is posted.
    void setAllowSearch(std::function<bool(const StockBaseInfor&)> handler) {
        m_allowSearch = std::move(handler);
    }

    // The field's text changed: searches the upper-cased text and opens the popover when it is closed.
    void searchStockByKey(std::string_view key);
    // Opens the popover under `anchor` unless it shows; with `loadCache` the history is listed. True only
    // when it opened it.
    bool showKeyboardElvesPopover(QWidget* anchor, bool loadCache);
    void loadCacheData();
    void keyboardElvesTableViewUpRow();
    void keyboardElvesTableViewDownRow();
    // The security of the selected row, saved to the history; null for none.
    StockBaseInfroManager::Row getCurrentSelectedStockBaseInfor();
    void deleteButtonAction();
    void closePopover();

    Popover* stockSearchPopover() const { return m_popover.get(); }
    KeyboardElvesPopoverViewController_F& popoverViewController() { return *m_popoverViewController; }
    KeyboardElvesSearch& search() { return m_search; }
    KQHistorySearchedManager& historyCache() { return m_historyCache; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectedAtRow(int64_t row) override;
    void returnPressed();
    void announce(StockBaseInfroManager::Row security);
    void popoverDidClose();
    void fieldTextChanged(const QString& text);

    QPointer<QLineEdit> m_searchField;
    // The field's identity for the event filter: events keep arriving while the field is being destroyed,
    // when it is no longer a QLineEdit and the typed pointer must not be formed.
    const QObject* m_searchFieldObject = nullptr;
    KQHistorySearchedManager m_historyCache;
    KeyboardElvesSearch m_search;
    std::unique_ptr<KeyboardElvesPopoverViewController_F> m_popoverViewController;
    std::unique_ptr<Popover> m_popover;
    StockBaseInfroManager::Row m_lastChosen;
    std::function<void(const StockBaseInfor&)> m_securityChosen;
    std::function<bool(const StockBaseInfor&)> m_allowSearch;
    // Set while the manager itself empties the field, which is no typing.
    bool m_clearing = false;
};

}  // namespace kq
