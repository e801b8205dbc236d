#pragma once

#include "features/moneyflow/core/IndustryMFRanking.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <string>

namespace kq {

// Told the code of each industry the user (or a page that arrives) selects.
class KQMoneyFlow_InsturyViewControllerDelegate {
public:
    virtual ~KQMoneyFlow_InsturyViewControllerDelegate() = default;
    virtual void returnInstyryCode(const std::string& code) = 0;
};

// The industry money-flow ranking table of the industry tab: the server sorts on a header click, pages load
// as the user scrolls to the last row, and the selected industry's code goes to the delegate. Main thread
// only.
class KQMoneyFlow_InsturyViewController : public KQBaseTableViewController {
public:
    static constexpr double kElasticityEnglish = 180;
    static constexpr double kElasticity = 30;
    static constexpr double kRefreshInterval = 4;
    static constexpr double kFontSize = 13;

    KQMoneyFlow_InsturyViewController();

    IndustryMFRanking& ranking() { return m_ranking; }
    void setNumberOfCell(int value) { m_ranking.setNumberOfCell(value); }
    // The host, which outlives the table.
    void setDelegate(KQMoneyFlow_InsturyViewControllerDelegate* delegate) { m_delegate = delegate; }

    void startRequest() override;

protected:
    void initialize() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;
    void sortWithTableColumnIdentifier(const std::string& identifier, bool asc) override;
    void tableViewSelectionDidChangeAtRow(int64_t row) override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

private:
    void rowsChanged();
    void selectRow(int row);

    IndustryMFRanking m_ranking;
    KQMoneyFlow_InsturyViewControllerDelegate* m_delegate = nullptr;
};

}  // namespace kq
