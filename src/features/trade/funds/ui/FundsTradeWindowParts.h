#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "features/trade/core/TradeLowerTabs.h"

class QWidget;

namespace kq {

class ReferencePort;
class FundsSession;
class TradeWindowParts;
class TradeWindowSelection;

// A notice form maker reads the broker, its account and its link through the `session` it is handed.
using NoticeFormMaker =
    std::function<QWidget*(QWidget* parent, TradeWindowSelection& selection, FundsSession& session)>;

// The "存取款通知" form makers by organisation kind: the default, QJV, WJX, ZVQ and KJQ forms, and the
// Ayers-family and QVB ones, until another area's maker takes a kind's place. A kind without a maker gets the
// default form.
class FundsNoticeForms {
public:
    FundsNoticeForms();

    void set(TradeLowerTabs::NoticeForm form, NoticeFormMaker maker);
    // The notice form of the organisation, made inside `parent`; the default form reads through `session`.
    QWidget* makeForOrg(std::string_view org, QWidget* parent, TradeWindowSelection& selection,
                        FundsSession& session) const;

private:
    std::map<TradeLowerTabs::NoticeForm, NoticeFormMaker> m_makers;
};

// Adds to `parts` the funds pages of the trading window's holdings area: cash and stock movements, currency
// balances, the bank-transfer form with its records, and the "存取款通知" tab, whose form `forms` chooses by
// the broker's organisation when the tab list is built. The lists name securities from `reference`'s
// security master (required); the pages read the broker, its account and its link through `session`, kept as
// long as they are.
void addFundsTradeWindowPages(TradeWindowParts& parts, std::shared_ptr<const ReferencePort> reference,
                              std::shared_ptr<FundsSession> session, FundsNoticeForms forms = {});

// The two-tab bank-transfer window (the transfer form, then its records) over `session`, shown above `owner`:
// made once for each owner, whose child window it is, so that it goes with it; without one it goes when
// closed.
void showBankTransferTabsWindow(std::shared_ptr<const ReferencePort> reference,
                                std::shared_ptr<FundsSession> session, QWidget* owner);

}  // namespace kq
