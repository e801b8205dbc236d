#include "features/trade/funds/ui/AyersQVBNoticeForms.h"

#include "features/trade/funds/core/AyersQVBNoticeRules.h"
#include "features/trade/funds/ui/AyersCashOINoticeViewController.h"
#include "features/trade/funds/ui/CashOINoticeforQVBViewController.h"

namespace kq {

QWidget* makeAyersCashOINoticeForm(QWidget* parent, AyersQVBNoticeLink::SessionSource source) {
    return new AyersCashOINoticeViewController(parent, std::move(source));
}

QWidget* makeQVBCashOINoticeForm(QWidget* parent, AyersQVBNoticeLink::SessionSource source) {
    return new CashOINoticeforQVBViewController(parent, std::move(source));
}

QWidget* makeAyersQVBNoticeFormForOrg(const char* org, QWidget* parent,
                                      AyersQVBNoticeLink::SessionSource source) {
    const std::string_view code = org ? org : "";
    if (AyersQVBNoticeRules::isAyersNoticeOrg(code))
        return makeAyersCashOINoticeForm(parent, std::move(source));
    if (AyersQVBNoticeRules::isQVBNoticeOrg(code)) return makeQVBCashOINoticeForm(parent, std::move(source));
    return nullptr;
}

}  // namespace kq
