#pragma once

#include "features/navigation/core/KQHistorySearchedManager.h"
#include "features/navigation/core/SearchMarketFilter.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/controls/SearchPopoverShowViewController.h"
#include "ui/controls/XQSearchField.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace kq {

class Popover;
class StockMasterFile;

// What the embedding screen hears from a stock search field.
class NSSearchStockCodeFieldDelegate {
public:
    // The commands the field does not use itself.
    enum class Command { InsertNewline, MoveUp, MoveDown, InsertTab };

    virtual ~NSSearchStockCodeFieldDelegate() = default;
    // The picked security (for the broker markets a row made from the broker's list, `source` 1).
    virtual void getChooseStockBaseInfor(const StockBaseInfor& security) = 0;
    // Return, the arrows and Tab while no list shows; true when the screen handled it.
    virtual bool doCommandBySelector(Command) { return true; }
};

// A stock picker other screens embed: a search field whose popover lists the securities of one market that
// match what is typed (the saved picks of that market while the field is empty). Up, Down and Tab move
// through the list and Return or a click picks; a pick goes to the delegate, is saved to the search history
// (the broker markets' codes with their "mktAU_"/"mktSG_" prefix) and closes the popover.
//
// The masters must outlive the field. Main thread only.
class NSSearchStockCodeField : public QWidget,
                               private XQTextFieldFocusDetectDelegate,
                               private SearchPopoverShowViewControllerDelegate {
public:
    static constexpr int kPopoverWidth = 210;
    static constexpr int kPopoverHeight = 230;
    static constexpr uint64_t kDefaultMarketType = SearchMarketFilter::kMarketHongKong;

    // `brokerMaster` answers the Australian and Singapore markets (5, 6); `historyPath` is the search
    // history's file (the shared "AppCache.db" when empty).
    NSSearchStockCodeField(const StockBaseInfroManager& master, const StockMasterFile& brokerMaster,
                           std::string historyPath = {}, QWidget* parent = nullptr);
    ~NSSearchStockCodeField() override;

    void setDelegate(NSSearchStockCodeFieldDelegate* delegate) { m_delegate = delegate; }
    // With global the typed text is cleared whenever the popover closes.
    void setGlobal(bool global) { m_global = global; }
    bool global() const { return m_global; }
    // Applies from the next search or history load.
    void setMarketType(uint64_t marketType) { m_marketType = marketType; }
    uint64_t marketType() const { return m_marketType; }

    // Writing the text starts no search.
    void setStringValue(const QString& text);
    QString stringValue() const;
    XQSearchField* textField() const { return m_searchField; }
    // The list under the field, made when first needed: most fields are never searched in.
    Popover* stockSearchPopover() { return &popover(); }
    bool hasMadeStockSearchPopover() const { return m_popover != nullptr; }
    SearchPopoverShowViewController& mSearchPopoverShowViewController() {
        popover();
        return *m_controller;
    }
    // Made on first read: opening its file is the dearest part of making the field.
    KQHistorySearchedManager& historyCache();

    // The typed text changed.
    void searchActionWithText(const QString& text);
    void loadCacheData();
    // Opens the popover under the field; false when it was open.
    bool showSearchPopView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textFieldDidBecomeFirstResponder(XQSearchField*) override;
    void getSelectIndexOfTableView(int64_t row) override;
    void selectStockBaseInfo(const StockBaseInfor& security);
    bool doCommand(NSSearchStockCodeFieldDelegate::Command command);
    void popoverWillClose();
    void showTips(const char* key, bool show);
    Popover& popover();
    bool popoverShown() const;

    const StockBaseInfroManager& m_master;
    const StockMasterFile& m_brokerMaster;
    std::string m_historyPath;
    std::unique_ptr<KQHistorySearchedManager> m_historyCache;
    XQSearchField* m_searchField = nullptr;
    std::unique_ptr<SearchPopoverShowViewController> m_controller;
    std::unique_ptr<Popover> m_popover;
    NSSearchStockCodeFieldDelegate* m_delegate = nullptr;
    bool m_global = false;
    // Why the field last took the focus; its filter sees it before the field's own focus handling.
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
    uint64_t m_marketType = kDefaultMarketType;
};

}  // namespace kq
