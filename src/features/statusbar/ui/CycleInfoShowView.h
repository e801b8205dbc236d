#pragma once

#include "features/statusbar/core/CycleInfoItem.h"
#include "ui/KeptTextLayouts.h"
#include "ui/TextWidthCache.h"

#include <QColor>
#include <QFont>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kq {

class AppSetting;

// The index ticker's row: every item's name, price, arrow, change, change percentage and turnover (or the
// future's premium and contract count) drawn side by side, up to the last text that fits whole. The item
// under the pointer is underlined; resting on one is told once per item, leaving the view once, and a click
// on an item's span (name to turnover) is told with the item. Clicks and hovering are tested against the
// layout of the last drawing, the one the user saw. Pushes are laid out once a frame, whatever came since the
// one before; only the items whose figures changed are turned into texts and measured again, a frame repaints
// only the texts whose drawing changed (all after one that grew or shrank move), and pushes that change no
// text drawn lay out nothing. The row fills its background with its palette's window colour (the bar's,
// inherited), so a repaint of it leaves the bar beneath alone. Main thread only.
class CycleInfoShowView : public QWidget {
public:
    static constexpr int kStartX = 12;
    static constexpr int kGap = 8;
    static constexpr int kItemGap = 20;
    static constexpr int kFontSize = 13;
    // Kept clear at the right edge: the row ends with the last text that fits whole before it.
    static constexpr int kEndRoom = kGap;

    struct Delegate {
        std::function<void(const CycleInfoItem&)> mouseClicked;
        // The point: the middle of the underline in window coordinates, at the height of the view's top.
        std::function<void(const CycleInfoItem&, QPoint)> mouseChoosed;
        std::function<void()> mouseExit;
    };

    // The colours and the smoothing follow `setting` (the settings, which outlive the view).
    explicit CycleInfoShowView(const AppSetting& setting, QWidget* parent = nullptr);

    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }
    // Copied into the items kept, in place: a push to a row of the same items allocates nothing.
    void setUpInfos(const std::vector<CycleInfoItem>& items);
    const std::vector<CycleInfoItem>& items() const { return m_items; }
    const CycleInfoItem* getInfoItemWithStockCode(const std::string& code) const;
    void updateData() { update(); }

    // The spans of the last drawing: the underline [startX, endX) and the click span of each item.
    struct Span {
        std::string code;
        int startX = 0;
        int endX = 0;
        int clickStart = 0;
        int clickEnd = 0;
        int underlineY = 0;
    };
    const std::vector<Span>& spans() const { return m_spans; }
    std::optional<std::string> hoveredCode() const { return m_hovered; }
    // Texts laid out to be drawn (each a text shaped); a text drawn before is drawn from its kept layout.
    size_t textsLaidOut() const { return m_texts.laidOutCount(); }
    // How many times the row was laid out (its texts placed and measured).
    size_t rowLayouts() const { return m_rowLayouts; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Glyphs may stand a little outside their advance; the gaps between texts leave room for it.
    static constexpr int kOverhang = kGap / 2;

    // What one text of an item shows, before it is placed: what a push can change.
    struct Piece {
        enum class Role { Title, Price, Arrow, Change, Percent, Turnover, Extra };
        QString text;
        Role role = Role::Extra;
        bool measureTitle = false;
        bool drawTitle = false;
        QColor colour;
        int gap = 0;
        bool operator==(const Piece&) const = default;
    };
    struct ItemContent {
        std::string code;
        QColor trend;
        std::vector<Piece> pieces;
        bool operator==(const ItemContent&) const = default;
    };
    struct Segment {
        QRect rect;
        QString text;
        bool titleFont = false;
        QColor colour;
        bool operator==(const Segment&) const = default;
    };
    // One item as drawn: its texts, its spans and the columns it covers, glyphs' overhang included.
    struct ItemDrawing {
        std::vector<Segment> segments;
        Span span;
        QColor trend;
        int left = 0;
        int right = 0;
        // Where the next item starts; a cut item ends the row.
        int nextX = 0;
        bool cut = false;
    };
    // What the items' colours and labels come from besides their figures: a change of skin, of the rise
    // colour or of language changes every item's texts.
    struct RowStyle {
        QColor appColor;
        QColor rise;
        QColor fall;
        QColor flat;
        QString premium;
        QString discount;
        QString contracts;
        bool operator==(const RowStyle&) const = default;
    };
    struct LineHeights {
        int title = 0;
        int number = 0;
    };

    // The fonts' smoothing follows the skin (the white skin draws its figures crisp).
    // True when it changed the fonts.
    bool followSkinSmoothing();
    // True when the style changed since the last look.
    bool followStyle();
    static RowStyle currentStyle();
    static ItemContent contentOf(const CycleInfoItem& item, const RowStyle& style);
    // `reuse`: an item whose texts and place are those of the last layout keeps its drawing.
    std::vector<ItemDrawing> layOut(const std::vector<ItemContent>& contents, bool reuse);
    // Null when not even the item's first text fits before `limit`.
    std::optional<ItemDrawing> layOutItem(const ItemContent& content, int x, int limit,
                                          const LineHeights& heights);
    // Lays the row out again when what it shows changed, and marks what moved or changed for repainting.
    // `painting`: what the paint under way covers, which needs no other.
    void refreshLayout(const QRegion& painting);
    void scheduleRefresh();
    int widthOf(const QString& text, bool titleFont);
    // The columns a text's glyphs may cover, over the row's height.
    QRect columnsOf(const QRect& textRect) const;
    void hoverAt(std::optional<QPoint> location);
    void exitView();

    std::vector<CycleInfoItem> m_items;
    std::vector<Span> m_spans;
    const AppSetting& m_setting;
    Delegate m_delegate;
    QFont m_titleFont;
    QFont m_numberFont;
    bool m_smooth = true;
    TextWidthCache m_widths;  // the items' texts: prices wander, names and labels repeat
    KeptTextLayouts m_texts;
    // The row as laid out, from these items' contents in this style at this height with these fonts.
    std::vector<CycleInfoItem> m_laidOutItems;
    RowStyle m_style;
    std::optional<std::tuple<int64_t, bool, uint64_t>>
        m_styleKey;  // the skin, whether green rises, the texts
    std::vector<ItemContent> m_contents;
    std::vector<ItemDrawing> m_drawn;
    QSize m_laidOutSize{-1, -1};
    bool m_fontsChanged = false;
    bool m_painted = false;
    bool m_refreshPosted = false;
    size_t m_rowLayouts = 0;
    std::optional<QPoint> m_location;
    std::optional<std::string> m_hovered;
};

}  // namespace kq
