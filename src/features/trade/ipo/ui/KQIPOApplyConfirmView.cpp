/*
 * Shows an application as eight rows of caption and value and asks the user to confirm it. The
 * captions go to the base panel in display order and loadData writes the values by the same
 * indices, so the two must change together. showConfirmView builds a new panel on each call, fills
 * it before it is run, and returns what runPanel returns.
 */
#include "features/trade/ipo/ui/KQIPOApplyConfirmView.h"

#include "ui/LocalizedText.h"

#include <QLabel>

#include <iterator>

namespace kq {

namespace {

constexpr const char* kCaptions[] = {"股票代码", "股票名称", "申购数量",   "用户所需现金",
                                     "融资比例", "融资利息", "申购手续费", "应缴款项"};
// Counted from 0 in kCaptions. loadData writes both the caption and the value of this row, so a
// row inserted above it shifts this index too.
constexpr size_t kFinancingRow = 4;

// Absent and empty text both become "--".
QString confirmValue(const std::optional<std::string>& text) {
    return text && !text->empty() ? QString::fromStdString(*text) : QStringLiteral("--");
}

}  // namespace

KQIPOApplyConfirmView::KQIPOApplyConfirmView(QWidget* parent)
    : IpoConfirmPanelView({std::begin(kCaptions), std::end(kCaptions)}, QStringLiteral("--"),
                          QSize(kWidth, kHeight), parent) {}

void KQIPOApplyConfirmView::loadData(const KQDoveVideIPOApplyViewModel& model) {
    m_values[0]->setText(confirmValue(model.stockCode));
    m_values[1]->setText(confirmValue(model.stockName));
    m_values[2]->setText(confirmValue(model.applyQty));
    m_values[3]->setText(confirmValue(model.userNeedCash));
    // "2" shows the ratio and "1" the amount, each under its own caption. Any other kind, and an
    // absent one, which turns into an empty string here, shows "--".
    const std::string type = model.loanType.value_or("");
    if (type == "2") {
        m_captions[kFinancingRow]->setText(localizedText("融资比例"));
        m_values[kFinancingRow]->setText(confirmValue(model.loanRate));
    } else if (type == "1") {
        m_captions[kFinancingRow]->setText(localizedText("融资金额"));
        m_values[kFinancingRow]->setText(confirmValue(model.loanAmount));
    } else {
        m_values[kFinancingRow]->setText(QStringLiteral("--"));
    }
    m_values[5]->setText(confirmValue(model.loanInterest));
    m_values[6]->setText(confirmValue(model.applyHandingFee));
    m_values[7]->setText(confirmValue(model.payable));
}

bool KQIPOApplyConfirmView::showConfirmView(const KQDoveVideIPOApplyViewModel& model) {
    auto content = std::make_unique<KQIPOApplyConfirmView>();
    content->loadData(model);
    return runPanel(std::move(content), QSize(kWidth, kHeight));
}

}  // namespace kq
