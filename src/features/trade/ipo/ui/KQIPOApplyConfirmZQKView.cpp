/*
 * Shows an application in eleven rows with a note below them, and asks the user to confirm it. The
 * texts are worked out by IpoZQKConfirmTexts from the view-model and today's market date; this
 * class only puts them into the rows, matching them by position with kZQKCaptions.
 */
#include "features/trade/ipo/ui/KQIPOApplyConfirmZQKView.h"

#include "features/trade/ipo/core/IpoZQKConfirmTexts.h"
#include "platform/MarketClock.h"
#include "ui/LocalizedText.h"

#include <QLabel>

#include <iterator>

namespace kq {

namespace {

constexpr const char* kZQKCaptions[] = {"股票代码", "股票名称",   "申购数量",    "申购金额",
                                        "申购日期", "申购类型",   "融资比率",    "融资金额",
                                        "利息",     "手  续  费", "用户所需资金"};

}  // namespace

KQIPOApplyConfirmZQKView::KQIPOApplyConfirmZQKView(QWidget* parent)
    : IpoConfirmPanelView({std::begin(kZQKCaptions), std::end(kZQKCaptions)}, QString(),
                          QSize(kWidth, kHeight), parent) {
    // Counted from 0, these are 融资比率, 融资金额 and 利息. They read as not applicable until loadData
    // writes over them.
    for (size_t financing = 6; financing <= 8; ++financing)
        m_values[financing]->setText(localizedText(IpoZQKConfirmTexts::kNotApplicable));
    addNote(localizedText("*以最高参考利率计算，最终收费以结单为准"));
}

void KQIPOApplyConfirmZQKView::loadData(const KQDoveVideIPOApplyViewModel& model) {
    const auto values = IpoZQKConfirmTexts::values(model, MarketClock::today());
    // Stops at the shorter of the two lists, so a row without a value keeps the text the
    // constructor gave it.
    for (size_t i = 0; i < values.size() && i < m_values.size(); ++i) {
        // Only a value marked as localized is looked up as a text; the others, such as figures,
        // are shown unchanged.
        m_values[i]->setText(values[i].localized ? localizedText(values[i].text)
                                                 : QString::fromStdString(values[i].text));
    }
}

bool KQIPOApplyConfirmZQKView::showConfirmView(const KQDoveVideIPOApplyViewModel& model, bool inWUEWindow) {
    auto content = std::make_unique<KQIPOApplyConfirmZQKView>();
    content->loadData(model);
    return runPanel(std::move(content), QSize(kWidth, inWUEWindow ? kHeightInWUEWindow : kHeight));
}

}  // namespace kq
