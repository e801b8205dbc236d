#pragma once

#include "features/ipo/core/FinanceAnalyseSeries.h"

#include <QColor>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kq {

class FinanceAnalyseBaseView;

// The detail of one x position: the balloon's two lines or the table's rows.
using FinanceAlertData = std::variant<FinanceBalloonContent, std::vector<FinancePopupRow>>;

// What a finance bar chart asks its data source, each time it draws or is clicked.
class FinanceAnalyseProtocol {
public:
    virtual ~FinanceAnalyseProtocol() = default;

    // None: only the background; an empty list: the empty-data text.
    virtual std::optional<std::vector<FinanceBarValue>> valuesArrayAtFinanceAnalyseView(
        const FinanceAnalyseBaseView& view) = 0;
    virtual std::vector<std::string> titlesArrayAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) = 0;
    virtual std::vector<QColor> titleColorsArrayAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) = 0;
    virtual std::optional<std::vector<double>> averageValuesArrayAtFinanceAnalyseView(
        const FinanceAnalyseBaseView& view) = 0;
    // The colour of the last legend item when it is the industry average.
    virtual std::optional<QColor> averageLineColorAtFinanceAnalyseView(
        const FinanceAnalyseBaseView& view) = 0;
    virtual std::vector<std::string> xAxisDataSourceAtFinanceAnalyseView(
        const FinanceAnalyseBaseView& view) = 0;
    virtual std::vector<double> yAxisDataSourceAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) = 0;
    virtual std::optional<std::string> unitNameAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) = 0;
    virtual bool showArrowAlertViewAtFinanceAnalyseView(const FinanceAnalyseBaseView& view) = 0;
    virtual FinanceAlertData alertDataSourceIndex(size_t index, const FinanceAnalyseBaseView& view) = 0;
};

}  // namespace kq
