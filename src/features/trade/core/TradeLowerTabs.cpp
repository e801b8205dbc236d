/*
 * Turns a broker code into the lower strip's tabs, its notice form and its refresh button, by
 * asking TraderTools' switches and comparing a few codes directly. Nothing is kept between calls,
 * so a strip built earlier does not follow a switch that changes later.
 */
#include "features/trade/core/TradeLowerTabs.h"

#include "trade/brokers/TraderTools.h"

namespace kq {

std::vector<TradeLowerTabs::Tab> TradeLowerTabs::tabsForOrg(std::string_view org) {
    const bool both = TraderTools::isShowStockAndCashIO(org);
    const bool bank = TraderTools::isShowBankTransfer(org);
    struct Row {
        Tab tab;
        bool present;
    };
    // Row order is strip order. `both` brings in 102 and 103 together, and `bank` does the same
    // for 105 and 106.
    const Row rows[] = {
        {{kHoldingsTag, "holdings", "持仓"}, true},
        {{102, "cashIO", "资金存取"}, both || TraderTools::isShowCashIOItem(org)},
        {{103, "stockIO", "股票往来"}, both || TraderTools::isShowStockItem(org)},
        {{104, "mutipleCCY", "多币种"}, TraderTools::isShowCurrency(org)},
        {{105, "bankTransferCVC", org == kBankTransferOwnTitleOrg ? "存取款通知" : "银证转账"}, bank},
        {{106, "historyBankTransferVC", "提存记录"}, bank},
        {{107, "CashOINotice", "存取款通知"}, TraderTools::isShowCashIO(org)},
    };
    std::vector<Tab> tabs;
    for (const Row& row : rows) {
        if (row.present) {
            tabs.push_back(row.tab);
        }
    }
    return tabs;
}

TradeLowerTabs::NoticeForm TradeLowerTabs::noticeFormForOrg(std::string_view org) {
    if (TraderTools::isAyers(org)) {
        // ZVQ has its own form only while it counts as an Ayers broker; otherwise it falls through
        // to Standard.
        return org == "ZVQ" ? NoticeForm::ZVQ : NoticeForm::Ayers;
    }
    if (org == "WJX") return NoticeForm::WJX;
    if (org == "KJQ") return NoticeForm::KJQ;
    if (org == "QVB") return NoticeForm::QVB;
    if (org == "QJV") return NoticeForm::QJV;
    return NoticeForm::Standard;
}

bool TradeLowerTabs::showsRefresh(std::string_view org, int shownIndex) {
    return shownIndex == 0 && TraderTools::isShowRefesh(org);
}

}  // namespace kq
