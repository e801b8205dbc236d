#include "features/trade/funds/ui/AyersQVBNoticeForms.h"

#include "features/trade/funds/core/AyersQVBNoticeRules.h"
#include "features/trade/funds/ui/AyersCashOINoticeViewController.h"
#include "features/trade/funds/ui/CashOINoticeforQVBViewController.h"

namespace kq {

QWidget* makeAyersCashOINoticeForm(QWidget* parent, TradeWindowSelection& /*selection*/) {
    return new AyersCashOINoticeViewController(parent);
}

QWidget* makeQVBCashOINoticeForm(QWidget* parent, TradeWindowSelection& /*selection*/) {
    return new CashOINoticeforQVBViewController(parent);
}

QWidget* makeAyersQVBNoticeFormForOrg(const char* org, QWidget* parent, TradeWindowSelection& selection) {
    const std::string_view code = org ? org : "";
    if (AyersQVBNoticeRules::isAyersNoticeOrg(code)) return makeAyersCashOINoticeForm(parent, selection);
    if (AyersQVBNoticeRules::isQVBNoticeOrg(code)) return makeQVBCashOINoticeForm(parent, selection);
    return nullptr;
}

}  // namespace kq
