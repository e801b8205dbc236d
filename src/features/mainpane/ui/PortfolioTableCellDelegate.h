#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

class PortfolioEntry;

// Draws a security row of the left pane's lists: name over display code on the
// left, last price over change and change percent on the right, the prices in
// the row's rise or fall colour, under a running flash.
class PortfolioTableCellDelegate : public QStyledItemDelegate {
public:
    static constexpr double kNameFontSize = 13;
    static constexpr double kCodeFontSize = 11;
    static constexpr int kMargin = 8;
    static constexpr std::string_view kSelectionKey = "portfolio-selection";
    static constexpr double kSelectionAlpha = 0.2;
    static constexpr std::string_view kTextKey = "g-appColor";

    static constexpr std::string_view kWithheld = "--";

    // `mayShowQuote` null: every row shows its figures.
    PortfolioTableCellDelegate(std::function<std::shared_ptr<PortfolioEntry>(int row)> entryAt,
                               std::function<QColor(int row)> flashAt,
                               std::function<bool(const PortfolioEntry&)> mayShowQuote = nullptr);

    // The figures a row is drawn with and the theme key of their colour.
    struct Figures {
        QString nominal;
        QString zde;
        QString zdf;
        std::string colorKey;
    };
    Figures figuresOf(const PortfolioEntry& entry) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // One line of a row: the right-hand figure whole, with an optional lead figure kLeadGap left of it (the
    // change before its change percent), and the left-hand text in the room left of them with kGap between,
    // or as little as kSmallestGap before the text is shortened with an ellipsis (a long code never runs into
    // its change).
    static constexpr int kGap = 6;
    static constexpr int kSmallestGap = 2;
    static constexpr int kLeadGap = 4;
    struct Line {
        QString left;
        QRect leftRect;
        QRect rightRect;
        QRect leadRect;
    };
    static Line lineIn(const QRect& rect, const QFontMetrics& metrics, const QString& left,
                       const QString& right, const QString& lead = QString());
    // The entry's name when the row of `cell` in `font` shows it shortened, for the row's tooltip; else
    // nothing.
    static QString cutName(const PortfolioEntry& entry, const QRect& cell, const QFont& font);
    // The entry a row draws; null for none.
    std::shared_ptr<PortfolioEntry> entryAt(int row) const { return m_entryAt ? m_entryAt(row) : nullptr; }

private:
    std::function<std::shared_ptr<PortfolioEntry>(int)> m_entryAt;
    std::function<QColor(int)> m_flashAt;
    std::function<bool(const PortfolioEntry&)> m_mayShowQuote;
};

}  // namespace kq
