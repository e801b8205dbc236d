#pragma once

#include "features/ipo/core/ResponseSpoHisProjects.h"
#include "ui/KQWindowFrameView.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <string>

namespace kq {

class StockBaseInfroManager;
// The earlier Hong Kong projects of one sponsor, underwriter or bookrunner, one row a project in the order
// the server sends them: serial number, code, name, grey-market, first-day and cumulative changes, listing
// date and latest price. No sorting, no paging, no refresh: the rows are the server's at the time asked.
// In window mode it is a panel's content with a 22-point title strip. Main thread only.
class KQIPO_BaoBitchDetailViewController : public KQBaseTableViewController {
public:
    static constexpr int kWindowFrameHeight = 22;
    static constexpr int kPanelWidth = 735;
    static constexpr int kPanelHeight = 662;
    static constexpr std::string_view kMarket = "mkt_hk";

    // English names come from `securities`, which outlives the table.
    explicit KQIPO_BaoBitchDetailViewController(const StockBaseInfroManager& securities);
    ~KQIPO_BaoBitchDetailViewController() override;

    bool isWindow() const { return m_isWindow; }
    void setIsWindow(bool window) { m_isWindow = window; }
    KQWindowFrameView* windowFrameView();

    // `type`: "0" sponsor, "1" underwriter, "2" bookrunner, sent as given.
    void onItemChangeWithBaoJianRen(const std::string& name, const std::string& type);
    // Answers received, good or not.
    int64_t answers() const { return m_answers; }
    const SpoHisProjectsModel* rowAt(int64_t row) const;

    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

    // Opens the panel of `name`'s projects modally; returns when it closes.
    static void runPanel(const StockBaseInfroManager& securities, const std::string& name,
                         const std::string& type);

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;

private:
    void initSort();
    void placeWindowParts();

    const StockBaseInfroManager& m_securities;
    bool m_isWindow = false;
    int64_t m_answers = 0;
    QPointer<KQWindowFrameView> m_windowFrameView;
};

}  // namespace kq
