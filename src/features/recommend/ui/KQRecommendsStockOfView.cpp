/*
 * Stacks a brief of fixed height over a table of quotes that takes the rest of the pane. showData
 * reduces the subject's stocks to their codes and passes them to the table alone; the brief is
 * filled through its accessor, while removeDataSource empties both.
 */
#include "features/recommend/ui/KQRecommendsStockOfView.h"

#include "features/recommend/ui/KQRecommendsStockOf_StockView.h"
#include "features/recommend/ui/KQRecommendsStockOf_briefView.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

namespace kq {

KQRecommendsStockOfView::KQRecommendsStockOfView(std::shared_ptr<QuotesPort> port, QWidget* parent)
    : QWidget(parent), m_table(std::make_unique<KQRecommendsStockOf_StockView>(std::move(port))) {
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("g-background1"));
    m_brief = adoptByParent(std::make_unique<KQRecommendsStockOf_briefView>(), this);
    // Only the parent changes here: the controller stays in m_table, and as a member it is
    // destroyed before the QWidget base deletes the remaining children.
    m_table->view()->setParent(this);
}

// The table's view, a child here, goes with its controller.
KQRecommendsStockOfView::~KQRecommendsStockOfView() = default;

void KQRecommendsStockOfView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_brief->setGeometry(0, 0, width(), KQRecommendsStockOf_briefView::kHeight);
    // A pane 80 high gives the table a height of 0, not -20.
    m_table->view()->setGeometry(0, KQRecommendsStockOf_briefView::kHeight, width(),
                                 std::max(0, height() - KQRecommendsStockOf_briefView::kHeight));
}

void KQRecommendsStockOfView::showData(const std::optional<SubjectInList::Stocks>& stocks) {
    if (!stocks) return;
    std::vector<std::string> codes;
    for (const auto& stock : *stocks) {
        // A stock without a code has nothing to show.
        if (stock && stock->m_code()) codes.push_back(*stock->m_code());
    }
    if (!codes.empty()) m_table->onItemStockArray(codes);
}

void KQRecommendsStockOfView::removeDataSource() {
    m_brief->removeDataSource();
    m_table->removeDataSource();
}

}  // namespace kq
