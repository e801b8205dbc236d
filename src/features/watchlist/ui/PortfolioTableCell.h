#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRegion>
#include <QStyleOptionViewItem>

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace kq {

class JZVFavorContractModel;
class JZVFavorContractTableView;

// The two-line watchlist cell: name and last price on the upper line; connect
// badge, code, change and change percent on the lower; a background that
// flashes while the price has just moved. Paints the row's record as the table
// view fills it: unknown codes as delisted, "--" without quote rights or a
// price.
class PortfolioTableCell {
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
        bool operator==(const Texts&) const = default;
    };

    explicit PortfolioTableCell(JZVFavorContractTableView* table);

    static Texts textsOf(JZVFavorContractModel& model, bool mayShowQuotes);
    // Paints `row` over its panel in the option's rectangle; selected by the option's state.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, int64_t row) const;

    // What a reload of `row` (at `cell` in the viewport) must repaint for the row to show `model` now: the
    // parts whose text or colour changed since the row was last painted whole, the whole row when its
    // background (flash, selection, band) changed or it is not known to show the record, nothing when
    // nothing changed.
    QRegion damageOfRow(const JZVFavorContractModel& model, int64_t row, const QRect& cell,
                        bool selected) const;
    // Forgets what the rows showed (they moved).
    void forgetPainted() { m_painted.clear(); }
    // What the row of `model` showed when last painted whole, if it was.
    std::optional<Texts> paintedTexts(const JZVFavorContractModel& model) const {
        const auto found = m_painted.find(&model);
        return found != m_painted.end() ? std::optional<Texts>(found->second.texts) : std::nullopt;
    }

private:
    // What a row showed when last painted whole.
    struct Painted {
        int64_t row = -1;
        QRect cell;
        QColor flash;
        bool selected = false;
        Texts texts;
    };
    // The parts of the row at `cell` whose look differs between the two texts.
    QRegion partsBetween(const QRect& cell, const Texts& shown, const Texts& now) const;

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
    // By record: a record moves with its row when the list is sorted.
    mutable std::unordered_map<const JZVFavorContractModel*, Painted> m_painted;
};

}  // namespace kq
