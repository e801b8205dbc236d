#pragma once

#include <functional>
#include <string>
#include <vector>

#include "features/trade/ipo/ui/KQDoveVideIPOApplyView.h"

class QComboBox;

namespace kq {

// Broker ZVQ's apply form: the ratio picked from the offer's own list (or the maximum in steps of 5), the
// days from `loan_day` first, and the offer's prospectus and second link, opened through `openLink` (none:
// the desktop's browser) only when they are web addresses. Main thread.
class CommonIPOApplyForZVQView : public KQDoveVideIPOApplyView {
public:
    explicit CommonIPOApplyForZVQView(std::string org,
                                      std::function<bool(const std::string& url)> openLink = nullptr,
                                      QWidget* parent = nullptr);

    void setItemData(std::shared_ptr<TradeStuctData> row) override;

    QComboBox* loanRatePopButton() const { return m_loanRatePop; }
    QPushButton* urlButton1() const { return m_urlButton1; }
    QPushButton* urlButton2() const { return m_urlButton2; }

protected:
    void takeRow(const TradeStuctData&) override {}
    void loanApplyButtonClick() override;
    void caculate() override;

private:
    // Selects the item titled `title`, appending it when there is none.
    void setPopTitle(const QString& title);
    void showLink(QPushButton* button, const std::string& url);
    void openURL(const std::string& url);

    std::vector<std::string> m_ratios;
    std::string m_url1;
    std::string m_url2;
    QComboBox* m_loanRatePop = nullptr;
    QPushButton* m_urlButton1 = nullptr;
    QPushButton* m_urlButton2 = nullptr;
    std::function<bool(const std::string& url)> m_openLink;
};

}  // namespace kq
