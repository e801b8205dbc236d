#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QStyledItemDelegate>

#include <optional>

namespace kq {

class JZVFavorContractModel;
class JZVFavorContractTableView;

// The two-line watchlist cell: name and last price on the upper line; connect
// badge, code, change and change percent on the lower; a background that
// flashes while the price has just moved. Paints the row's record as the table
// view fills it: unknown codes as delisted, "--" without quote rights or a
// price.
class PortfolioTableCell : public QStyledItemDelegate {
public:
    static constexpr double kFontSize = 12;
    static constexpr int kMargin = 6;
    static constexpr int kTopInset = 4;
    static constexpr int kBadgeSide = 13;
    static constexpr int kBadgeBottomInset = 5;
    static constexpr int kCodeBottomInset = 4;
    static constexpr int kBadgeCodeGap = 5;
    static constexpr int kValueGap = 4;
    static constexpr float kSelectionAlpha = 0.2f;

    // The texts and colours of one row, as the table view fills them.
    struct Texts {
        QString name;
        QString code;
        QString nominal;
        QString zde;
        QString zdf;
        QColor valueColor;
        QString badge;  // image name; empty for none
    };

    explicit PortfolioTableCell(JZVFavorContractTableView* table);

    static Texts textsOf(JZVFavorContractModel& model, bool mayShowQuotes);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct FontSet {
        FontSet(QFont regular, QFont boldFont)
            : font(std::move(regular)), bold(std::move(boldFont)), metrics(font), boldMetrics(bold) {}
        QFont font;
        QFont bold;
        QFontMetrics metrics;
        QFontMetrics boldMetrics;
    };

    JZVFavorContractTableView* m_table;
    mutable std::optional<FontSet> m_fonts;
};

}  // namespace kq
