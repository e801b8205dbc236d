#pragma once

#include "features/stockdetail/core/TickListLayout.h"
#include "ui/FlashAnimation.h"
#include "ui/KQBaseView.h"
#include "ui/TextWidthCache.h"

#include <vector>

namespace kq {

class JZVTickModel;

// The live tick list: the newest ticks of the model, newest first, ten to a column in two columns of 20-point
// rows (time, price, volume and side mark), drawn directly; the newest cell flashes in its side's colour when
// the model says a pushed tick arrived. It reads the model only and requests nothing.
class JZVTickView : public KQBaseView {
public:
    // `model` is owned by the list's data and outlives the view.
    explicit JZVTickView(const JZVTickModel* model, QWidget* parent = nullptr);

    // Redraws, and flashes the newest tick once when the model holds a push not flashed yet.
    void reloadData(JZVTickModel& model);
    // The rows the last paint laid out (none when the user may not see the security).
    const std::vector<TickListRow>& drawnRows() const { return m_drawnRows; }
    // How many of them it drew: those in the region it repainted.
    int rowsPainted() const { return m_rowsPainted; }
    // How many texts its paints have measured so far rather than found measured.
    size_t textsMeasured() const { return m_widths.measuredCount(); }
    const FlashAnimation& flashLayer() const { return m_flashLayer; }
    // The cell of the newest tick, where the flash shows.
    QRect flashRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool mayShow() const;

    const JZVTickModel* m_model;
    FlashAnimation m_flashLayer;
    std::vector<TickListRow> m_drawnRows;
    int m_rowsPainted = 0;
    TextWidthCache m_widths;  // of the times and volumes: a push repaints every row, most of them again
};

}  // namespace kq
