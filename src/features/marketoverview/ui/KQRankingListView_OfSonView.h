#pragma once

#include "features/marketoverview/core/RankingRow.h"
#include "features/marketoverview/core/RankingRowTexts.h"

#include <QAbstractScrollArea>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

// The rows of one ranking panel, drawn by the panel itself: code, name, price and the ranking value of each
// ranked security in reply order, 21 points a row on alternating backgrounds. A single click selects a row
// without a highlight; a double click hands the selected row's code on. Main thread only.
class KQRankingListView_OfSonView : public QAbstractScrollArea {
public:
    static constexpr int kRowHeight = 21;
    static constexpr int kCodeLeft = 6;
    static constexpr int kCodeWidth = 50;
    static constexpr int kNameGap = 12;
    static constexpr int kPriceGap = 6;
    static constexpr int kValueWidth = 80;
    static constexpr int kValueRight = 6;
    static constexpr double kFontSize = 13;
    static constexpr double kCodeFontSize = 12;

    using Rows = std::vector<RankingRow>;
    // The texts of a row: names from the security master, the edition and the watchlist of the user.
    using RowTextsOf = std::function<RankingRowTexts(const RankingRow& row)>;

    explicit KQRankingListView_OfSonView(QWidget* parent = nullptr);

    // Replaces every row, in the given order, and repaints the rows whose texts changed.
    void showDadasource(Rows rows);
    const Rows& dataSource() const { return m_rows; }
    // The texts row `row` is drawn with; empty texts for a row that is not there.
    RankingRowTexts textsOfRow(int64_t row) const;
    int64_t selectedRow() const { return m_selectedRow; }
    // The code column: kCodeWidth, or wider where a code shown needs more, so every code shows whole.
    int codeWidth() const;
    // Row `row`'s code as drawn.
    QString shownCode(int64_t row) const;
    // How many times the code column was measured: once per reply whose codes differ from the last.
    size_t codeWidthMeasures() const { return m_codeWidthMeasures; }

    std::function<void(const std::string& code)> onOpenStock;
    void setRowTextsOf(RowTextsOf textsOf) { m_textsOf = std::move(textsOf); }

    // Opens the selected row's security; nothing without a selected row.
    void tableViewDoubleAction();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static int codeWidthOf(const std::vector<RankingRowTexts>& texts);
    int64_t rowAt(int y) const;
    QRect rowRect(size_t row) const;
    void updateScrollRange();

    Rows m_rows;
    std::vector<RankingRowTexts> m_texts;
    // codeWidthOf(m_texts), measured when the codes change rather than for each reply or painted row.
    int m_codeWidth = kCodeWidth;
    size_t m_codeWidthMeasures = 0;
    RowTextsOf m_textsOf;
    int64_t m_selectedRow = -1;
};

}  // namespace kq
