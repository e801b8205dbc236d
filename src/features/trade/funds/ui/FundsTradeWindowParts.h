#pragma once

#include <functional>

#include "features/trade/core/TradeLowerTabs.h"

class QWidget;

namespace kq {

class ReferencePort;
class TradeWindowSelection;

// The funds pages of the trading window's holdings area: cash and stock movements, currency balances, the
// bank-transfer form with its records, and the "存取款通知" tab, whose form is chosen by the broker's
// organisation when the tab list is built. The lists name securities from `reference`'s security master
// (required).
void installFundsTradeWindowParts(std::shared_ptr<const ReferencePort> reference);

// The notice form makers by organisation kind. The default, QJV, WJX, ZVQ and KJQ forms are installed here;
// other areas register theirs (the Ayers-family and QVB forms) with registerNoticeFormMaker(). A kind
// without a maker gets the default form.
using NoticeFormMaker = std::function<QWidget*(QWidget* parent, TradeWindowSelection& selection)>;
void registerNoticeFormMaker(TradeLowerTabs::NoticeForm form, NoticeFormMaker maker);
// The notice form of the organisation, made inside `parent`.
QWidget* makeNoticeFormForOrg(std::string_view org, QWidget* parent, TradeWindowSelection& selection);

// The two-tab bank-transfer window (the transfer form, then its records), made once and shown.
void showBankTransferTabsWindow(std::shared_ptr<const ReferencePort> reference);

}  // namespace kq
