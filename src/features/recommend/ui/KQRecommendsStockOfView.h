#pragma once

#include "features/recommend/core/SubjectInList.h"
#include "features/recommend/ui/KQRecommendsStockOf_StockView.h"
#include "features/recommend/ui/KQRecommendsStockOf_briefView.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace kq {

// The right-hand pane of the recommendations screen: one subject's brief over the live table of its
// constituents. The host fills the two halves apart: the brief with a subject record, the table with the
// subject's stocks. Main thread only.
class KQRecommendsStockOfView : public QWidget {
public:
    // The constituents' table asks through the quotes of `port`.
    explicit KQRecommendsStockOfView(std::shared_ptr<QuotesPort> port, QWidget* parent = nullptr);
    ~KQRecommendsStockOfView() override;

    // Hands the stocks' codes, in order, to the table; no list, or no code among them, changes nothing.
    void showData(const std::optional<SubjectInList::Stocks>& stocks);
    void removeDataSource();

    KQRecommendsStockOf_briefView* mKQRecommendsStockOf_briefView() const { return m_brief; }
    KQRecommendsStockOf_StockView& mKQRecommendsStockOf_StockView() const { return *m_table; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<KQRecommendsStockOf_briefView> m_brief;
    std::unique_ptr<KQRecommendsStockOf_StockView> m_table;
};

}  // namespace kq
