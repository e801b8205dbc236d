#pragma once

#include "ui/QuoteTableView.h"

#include <string>
#include <vector>

namespace kq {

// The quote table of the market lists: the self-drawn table whose rows paint, under their cells, the bands
// of the tinted columns and the selection (MarketTableRowView). Main thread.
class MarketQuoteTableView : public QuoteTableView {
public:
    explicit MarketQuoteTableView(QuoteTableDataSource* dataSource, QWidget* parent = nullptr);

    // The columns whose cells get a band, in painting order (those the table lacks are skipped).
    void setBandIdentifiers(std::vector<std::string> identifiers) { m_bandIdentifiers = std::move(identifiers); }
    const std::vector<std::string>& bandIdentifiers() const { return m_bandIdentifiers; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> m_bandIdentifiers;
};

}  // namespace kq
