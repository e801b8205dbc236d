#pragma once

#include "features/ipo/core/FinanceAnalyseSeries.h"
#include "features/ipo/core/ResponseNewStockBrief.h"
#include "features/ipo/ui/FinanceAnalyseBaseView.h"
#include "features/ipo/ui/FinanceAnalyseProtocol.h"
#include "features/ipo/ui/HKNSDishRoadFoldControl.h"
#include "ui/KQBaseViewController.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class ReferencePort;
// The financial analysis of a new stock under the analysis tab: a header naming the industry with the
// link to its stocks, and five foldable bar charts (ROE, PE, revenue, gross and net margin) of the company
// against its peers and the industry average; a folded section shows the latest year's figure. ROE opens
// at the start. A reply for a code no longer shown is dropped. Main thread only.
class KQFinanceAnalyseViewController : public KQBaseViewController, public FinanceAnalyseProtocol {
public:
    static constexpr int kHeaderHeight = 25;
    static constexpr int kInset = 13;
    static constexpr size_t kSectionCount = 5;
    static inline const std::array<QColor, 4> kCompanyColors{QColor(48, 142, 255), QColor(176, 91, 232),
                                                             QColor(22, 186, 112), QColor(245, 67, 69)};
    // The industry's stocks in a panel of their own: its id in the sector tree and the panel's title. By
    // default the table `blockStocks` makes over the sector tree of the screen's `reference`, run modally.
    using ShowIndustry = std::function<void(const std::string& industryCode, const std::string& title)>;

    // `blockStocks` makes the table of an industry's stocks; none: no industry panel opens.
    explicit KQFinanceAnalyseViewController(const ReferencePort& reference,
                                            BlockStocksTableMaker blockStocks = {});
    ~KQFinanceAnalyseViewController() override;

    // The same non-empty code again changes nothing; another cleans the screen and asks for its data.
    void onItemChangeWithStockCode(const std::string& code);
    void onBrifeResponseHandle(const std::shared_ptr<ResponseNewStockBrief>& reply);
    void clean() override;
    void requestFromServer();
    // Takes a reply map for `code` (none when the call failed), as the request's completion does.
    void acceptReply(const std::string& code, const std::optional<nlohmann::json>& reply);

    void foldControlAction(size_t tag);
    void industryButtonAction();
    void setShowIndustry(ShowIndustry show) { m_showIndustry = std::move(show); }

    const std::string& stockCode() const { return m_stockCode; }
    const std::string& industry() const { return m_industry; }
    const std::string& industrycode() const { return m_industrycode; }
    const FinanceAnalyseSeries& series() const { return m_series; }
    const std::optional<std::vector<FinanceAnalyseData>>& dataArray() const { return m_dataArray; }
    QWidget* header() const { return m_header; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* industryLabel() const { return m_industryLabel; }
    QPushButton* industryButton() const { return m_industryButton; }
    HKNSDishRoadFoldControl* foldControl(FinanceMetric metric) const;
    FinanceAnalyseBaseView* chart(FinanceMetric metric) const;
    bool isOpen(FinanceMetric metric) const;
    // The height the sections take: the header, five headers and every open chart.
    int contentHeight() const;

    // FinanceAnalyseProtocol
    std::optional<std::vector<FinanceBarValue>> valuesArrayAtFinanceAnalyseView(
        const FinanceAnalyseBaseView& view) override;
    std::vector<std::string> titlesArrayAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) override;
    std::vector<QColor> titleColorsArrayAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) override;
    std::optional<std::vector<double>> averageValuesArrayAtFinanceAnalyseView(
        const FinanceAnalyseBaseView& view) override;
    std::optional<QColor> averageLineColorAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) override;
    std::vector<std::string> xAxisDataSourceAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) override;
    std::vector<double> yAxisDataSourceAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) override;
    std::optional<std::string> unitNameAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) override;
    bool showArrowAlertViewAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) override;
    FinanceAlertData alertDataSourceIndex(size_t index, const FinanceAnalyseBaseView& view) override;

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void viewDidLoad() override;

private:
    static FinanceMetric metricOf(const FinanceAnalyseBaseView& view);
    void tapFoldControl(HKNSDishRoadFoldControl* fold, FinanceAnalyseBaseView* chart);
    void updateFoldControlTitle();
    void handleResponseData();

    std::string m_stockCode;
    std::string m_industry;
    std::string m_industrycode;
    std::optional<std::vector<FinanceAnalyseData>> m_dataArray;
    FinanceAnalyseSeries m_series;
    ShowIndustry m_showIndustry;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QPointer<QVBoxLayout> m_stackView;
    QPointer<QWidget> m_header;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_industryLabel;
    QPointer<QPushButton> m_industryButton;
    std::array<QPointer<HKNSDishRoadFoldControl>, kSectionCount> m_folds;
    std::array<QPointer<FinanceAnalyseBaseView>, kSectionCount> m_charts;
};

}  // namespace kq
