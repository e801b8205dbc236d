#pragma once

#include <functional>
#include <string>

#include "features/trade/ipo/ui/IpoFormParts.h"
#include "features/trade/ipo/ui/IpoScreenHooks.h"
#include "features/trade/ipo/ui/KQDoveVideIPOApplyView.h"

class QRadioButton;

namespace kq {

// Broker ZQK's apply form: financing by loan amount or by ratio, interest from the first loan range that
// holds the loan (a yearly rate or a flat fee) over the offer's own days, the shares the usable cash buys,
// the broker's minimum and maximum ratio, and the exchange's two prospectus pages. Main thread.
class CommonIPOApplyForZQKView : public KQDoveVideIPOApplyView {
public:
    static constexpr std::string_view kMainBoardPath = "/reports/newlisting/prospectus_c.htm";
    static constexpr std::string_view kGemPath = "/newlistings/tc_prospectusespage.htm";
    // The exchange's prospectus pages open on `hosts`, through `opener` (none: the desktop's browser).
    CommonIPOApplyForZQKView(std::string org, IpoScreenHooks::ProspectusHosts hosts,
                             std::function<bool(const std::string& url)> opener = nullptr,
                             QWidget* parent = nullptr);

    void selectTier(int row) override;

    QLineEdit* canApplyAmountTextField() const { return m_canApplyAmount; }
    QLineEdit* minLoanRateTextField() const { return m_minLoanRate; }
    QTableWidget* loanTableView() const { return m_loanTiers; }
    QPushButton* zhubanButton() const { return m_zhuban; }
    QPushButton* chuangyebanButton() const { return m_chuangyeban; }

protected:
    void takeRow(const TradeStuctData& row) override;
    bool copiesLoanDay() const override { return false; }
    std::string fundsOf(const TradeStuctData* cash) const override;
    void takeDetail(const ResEIpoDetailList& detail) override;
    void loanApplyButtonClick() override;
    void caculate() override;

private:
    void radioButtonAction(QRadioButton* sender);
    void openLink(const std::string& host, std::string_view path, bool secure);

    IpoScreenHooks::ProspectusHosts m_hosts;
    std::function<bool(const std::string& url)> m_openLink;
    ResEIpoDetailList::Tiers m_dataSourceRate;
    QLineEdit* m_canApplyAmount = nullptr;
    QLineEdit* m_minLoanRate = nullptr;
    QLineEdit* m_maxApplyCount = nullptr;
    QLineEdit* m_lots = nullptr;
    QTableWidget* m_loanTiers = nullptr;
    QPushButton* m_zhuban = nullptr;
    QPushButton* m_chuangyeban = nullptr;
};

}  // namespace kq
