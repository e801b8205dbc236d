#pragma once

#include <functional>

#include "features/trade/core/TradeLowerTabs.h"

class QWidget;

namespace kq {

class ReferencePort;
class FundsSession;
class TradeWindowSelection;

// The funds pages of the trading window's holdings area: cash and stock movements, currency balances, the
// bank-transfer form with its records, and the "存取款通知" tab, whose form is chosen by the broker's
// organisation when the tab list is built. The lists name securities from `reference`'s security master
// (required); the pages read the broker, its account and its link through `session`, which outlives every
// page made.
void installFundsTradeWindowParts(std::shared_ptr<const ReferencePort> reference, FundsSession& session);

// The notice form makers by organisation kind. The default, QJV, WJX, ZVQ and KJQ forms are installed here;
// other areas register theirs (the Ayers-family and QVB forms) with registerNoticeFormMaker(). A kind
// without a maker gets the default form. A maker reads the broker, its account and its link through the
// `session` it is handed.
using NoticeFormMaker =
    std::function<QWidget*(QWidget* parent, TradeWindowSelection& selection, FundsSession& session)>;
void registerNoticeFormMaker(TradeLowerTabs::NoticeForm form, NoticeFormMaker maker);
// The notice form of the organisation, made inside `parent`; the default form reads through `session`.
QWidget* makeNoticeFormForOrg(std::string_view org, QWidget* parent, TradeWindowSelection& selection,
                              FundsSession& session);

// The two-tab bank-transfer window (the transfer form, then its records) over `session`, made once and shown.
void showBankTransferTabsWindow(std::shared_ptr<const ReferencePort> reference, FundsSession& session);

}  // namespace kq
