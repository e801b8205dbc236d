#include "features/statusbar/ui/CycleInfoShowView.h"

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "platform/BundleGeneration.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace kq {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

CycleInfoShowView::CycleInfoShowView(const AppSetting& setting, QWidget* parent)
    : QWidget(parent),
      m_setting(setting),
      m_titleFont(Fonts::labelFontOfSize(kFontSize)),
      m_numberFont(Fonts::systemFontOfSize(kFontSize)) {
    m_numberFont.setStyleHint(QFont::Monospace);
    setMouseTracking(true);
    // Opaque: Qt then repaints the row alone, never the bar it lies on.
    setAutoFillBackground(true);
}

void CycleInfoShowView::setUpInfos(const std::vector<CycleInfoItem>& items) {
    m_items = items;
    scheduleRefresh();
}

void CycleInfoShowView::scheduleRefresh() {
    // A burst of pushes between two frames is laid out once, before the frame.
    if (m_refreshPosted) {
        return;
    }
    m_refreshPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshPosted = false;
            refreshLayout(QRegion());
        },
        Qt::QueuedConnection);
}

void CycleInfoShowView::refreshLayout(const QRegion& painting) {
    const bool fontsChanged = followSkinSmoothing();
    const bool whole = !m_painted || fontsChanged || m_laidOutSize != size();
    const bool restyled = followStyle();
    if (!whole && !restyled && m_items == m_laidOutItems) {
        return;
    }
    // Only the items whose figures changed are turned into texts again.
    std::vector<ItemContent> contents;
    contents.reserve(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) {
        const bool same = !restyled && i < m_laidOutItems.size() && i < m_contents.size() &&
                          m_items[i] == m_laidOutItems[i];
        contents.push_back(same ? m_contents[i] : contentOf(m_items[i], m_style));
    }
    m_laidOutItems = m_items;
    if (!whole && contents == m_contents) {
        return;
    }
    std::vector<ItemDrawing> next = layOut(contents, !whole);
    ++m_rowLayouts;
    QRegion changed;
    if (whole) {
        changed = rect();
    } else {
        // Only the texts whose drawing changed, old place and new; an item that changed colour (its underline
        // too) whole.
        const auto columns = [this](const ItemDrawing& drawing) {
            return QRect(drawing.left, 0, drawing.right - drawing.left, height());
        };
        for (size_t i = 0; i < std::max(next.size(), m_drawn.size()); ++i) {
            const ItemDrawing* before = i < m_drawn.size() ? &m_drawn[i] : nullptr;
            const ItemDrawing* after = i < next.size() ? &next[i] : nullptr;
            if (before && after && before->trend == after->trend && before->span.code == after->span.code &&
                before->segments.size() == after->segments.size()) {
                for (size_t s = 0; s < after->segments.size(); ++s) {
                    if (before->segments[s] != after->segments[s]) {
                        changed += columnsOf(before->segments[s].rect);
                        changed += columnsOf(after->segments[s].rect);
                    }
                }
                continue;
            }
            if (before) {
                changed += columns(*before);
            }
            if (after) {
                changed += columns(*after);
            }
        }
    }
    m_contents = std::move(contents);
    m_drawn = std::move(next);
    m_laidOutSize = size();
    // What the paint under way covers needs no other.
    changed -= painting;
    if (!changed.isEmpty()) {
        update(changed);
    }
}

const CycleInfoItem* CycleInfoShowView::getInfoItemWithStockCode(const std::string& code) const {
    for (const CycleInfoItem& item : m_items) {
        if (item.itemCode == code) {
            return &item;
        }
    }
    return nullptr;
}

bool CycleInfoShowView::followSkinSmoothing() {
    // Qt treats the painter's hint as a wish only; the fonts' own strategy is what turns smoothing off.
    const bool smooth = m_setting.skinType() > 0;
    const QFont::StyleStrategy strategy = smooth ? QFont::PreferDefault : QFont::NoAntialias;
    if (smooth == m_smooth && m_titleFont.styleStrategy() == strategy) {
        return false;
    }
    m_smooth = smooth;
    m_titleFont.setStyleStrategy(strategy);
    m_numberFont.setStyleStrategy(strategy);
    return true;
}

int CycleInfoShowView::widthOf(const QString& shown, bool titleFont) {
    // Kept by font: a change of smoothing is another font, measured afresh.
    return m_widths.advance(titleFont ? m_titleFont : m_numberFont, shown);
}

bool CycleInfoShowView::followStyle() {
    // The colours follow the live skin and colour convention, the labels the string tables (the quick setup
    // changes the language live): looked up again only when one of them changed.
    const AppSetting& setting = m_setting;
    const std::tuple key{setting.skinType(), setting.isGreenUP(), bundleTextsGeneration()};
    if (key == m_styleKey) {
        return false;
    }
    m_styleKey = key;
    RowStyle style = currentStyle();
    if (style == m_style) {
        return false;
    }
    m_style = std::move(style);
    return true;
}

CycleInfoShowView::RowStyle CycleInfoShowView::currentStyle() {
    return {ThemeColors::colorWithName("g-appColor"),
            ThemeColors::colorWithValue(1),
            ThemeColors::colorWithValue(-1),
            ThemeColors::colorWithValue(0),
            text(LocalizedString(CycleInfoItem::kPremiumKey)),
            text(LocalizedString(CycleInfoItem::kDiscountKey)),
            text(LocalizedString(CycleInfoItem::kContractsKey))};
}

CycleInfoShowView::ItemContent CycleInfoShowView::contentOf(const CycleInfoItem& item,
                                                            const RowStyle& style) {
    using Role = Piece::Role;
    const QColor& appColor = style.appColor;
    ItemContent content;
    content.code = item.itemCode;
    content.trend = ThemeColors::colorWithValue(item.textColorValue());
    // Each piece is measured with one font and drawn with another where the arrow asks for it.
    const auto piece = [&content](const std::optional<std::string>& value, Role role, bool measureTitle,
                                  bool drawTitle, const QColor& colour, int gap) {
        if (value) {
            content.pieces.push_back({text(*value), role, measureTitle, drawTitle, colour, gap});
        }
    };
    const auto label = [&content, &appColor](const QString& shown) {
        content.pieces.push_back({shown, Role::Extra, true, true, appColor, kGap});
    };
    const QColor& trend = content.trend;
    piece(item.title, Role::Title, true, true, appColor, kGap);
    piece(item.strPrice(), Role::Price, false, false, trend, kGap);
    piece(item.strArrow(), Role::Arrow, false, true, trend, kGap);
    piece(item.strZd(), Role::Change, false, false, trend, kGap);
    piece(item.strZdf(), Role::Percent, false, false, trend, kGap);
    piece(item.strTurnover(), Role::Turnover, false, false, appColor, 0);
    if (const auto premium = item.strHlflow()) {
        label(std::string_view(item.hlflowLabelKey()) == CycleInfoItem::kPremiumKey ? style.premium
                                                                                    : style.discount);
        piece(premium, Role::Extra, false, false, ThemeColors::colorWithValue(item.hlflowColorValue()), kGap);
    }
    if (const auto contracts = item.strTotalZhang()) {
        label(style.contracts);
        piece(contracts, Role::Extra, false, false, ThemeColors::colorWithValue(item.totalZColorValue()),
              kGap);
    }
    return content;
}

std::vector<CycleInfoShowView::ItemDrawing> CycleInfoShowView::layOut(
    const std::vector<ItemContent>& contents, bool reuse) {
    const LineHeights heights{QFontMetrics(m_titleFont).height(), QFontMetrics(m_numberFont).height()};
    // The row ends with the last text that fits whole, clear of whatever stands at the view's right.
    const int limit = width() - kEndRoom;
    int x = kStartX;
    std::vector<ItemDrawing> drawings;
    drawings.reserve(contents.size());
    for (size_t i = 0; i < contents.size(); ++i) {
        // The same texts at the same place draw the same: the item is not measured again.
        if (reuse && i < m_drawn.size() && !m_drawn[i].cut && m_drawn[i].span.clickStart == x &&
            m_contents[i] == contents[i]) {
            drawings.push_back(m_drawn[i]);
        } else if (std::optional<ItemDrawing> drawing = layOutItem(contents[i], x, limit, heights)) {
            drawings.push_back(std::move(*drawing));
        } else {
            break;
        }
        if (drawings.back().cut) {
            break;
        }
        x = drawings.back().nextX;
    }
    return drawings;
}

std::optional<CycleInfoShowView::ItemDrawing> CycleInfoShowView::layOutItem(const ItemContent& content, int x,
                                                                            int limit,
                                                                            const LineHeights& heights) {
    using Role = Piece::Role;
    const int h = height();
    ItemDrawing drawing;
    Span& span = drawing.span;
    span.code = content.code;
    span.clickStart = x;
    drawing.trend = content.trend;
    // The click span ends after the turnover: the premium and contract count after it take no click.
    bool clickEnded = false;
    bool& cut = drawing.cut;
    std::vector<bool> labels;
    for (const Piece& piece : content.pieces) {
        const int w = widthOf(piece.text, piece.measureTitle);
        if (x + w > limit) {
            cut = true;
            break;
        }
        labels.push_back(piece.measureTitle);
        if (piece.role == Role::Extra && !clickEnded) {
            span.clickEnd = x;
            clickEnded = true;
        }
        const int lineHeight = piece.measureTitle ? heights.title : heights.number;
        const int top = (h - lineHeight) / 2;
        drawing.segments.push_back(
            {QRect(x, top, w + 1, lineHeight), piece.text, piece.drawTitle, piece.colour});
        const int right = x + w;
        x += w + piece.gap;
        switch (piece.role) {
        case Role::Price:
            span.startX = right - w;
            span.underlineY = top + lineHeight - 2;
            span.clickEnd = right;
            break;
        case Role::Arrow:
        case Role::Change:
            span.clickEnd = right;
            break;
        case Role::Percent:
            span.endX = right;
            span.clickEnd = right;
            break;
        case Role::Turnover:
            span.clickEnd = x;
            clickEnded = true;
            break;
        case Role::Title:
        case Role::Extra:
            break;
        }
    }
    if (cut) {
        // A name or a label never stands alone at the end: its figure did not fit.
        while (!labels.empty() && labels.back()) {
            labels.pop_back();
            drawing.segments.pop_back();
        }
        if (drawing.segments.empty()) {
            return std::nullopt;
        }
        const int end = drawing.segments.back().rect.right();
        x = end;
        span.clickEnd = std::min(span.clickEnd, end);
        if (span.endX == 0 || span.endX > end) {
            span.endX = end;
        }
    }
    if (!clickEnded && !cut) {
        span.clickEnd = x;
    }
    // Glyphs may stand a little outside their advance; the gaps between items leave room for it.
    drawing.left = span.clickStart - kOverhang;
    drawing.right = x + kOverhang;
    drawing.nextX = x + kItemGap;
    return drawing;
}

QRect CycleInfoShowView::columnsOf(const QRect& textRect) const {
    // From the advance (the rectangle holds a pixel more): a text's columns then end where its neighbour's
    // begin, a gap away, and a change of one leaves the next undrawn.
    const int advance = textRect.width() - 1;
    return QRect(textRect.left() - kOverhang, 0, advance + 2 * kOverhang, height());
}

void CycleInfoShowView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Pushes not yet laid out, or a change of skin or size: laid out now, what this paint misses marked.
    refreshLayout(event->region());
    m_painted = true;
    painter.setRenderHint(QPainter::TextAntialiasing, m_smooth);
    // The region, not its bounding rectangle: two texts changed at both ends leave those between alone.
    const QRegion& dirty = event->region();
    std::vector<Span> spans;
    spans.reserve(m_drawn.size());
    bool hovering = false;
    for (const ItemDrawing& drawing : m_drawn) {
        const Span& span = drawing.span;
        for (const Segment& segment : drawing.segments) {
            if (dirty.intersects(columnsOf(segment.rect))) {
                painter.setFont(segment.titleFont ? m_titleFont : m_numberFont);
                painter.setPen(segment.colour);
                m_texts.draw(painter, segment.rect, Qt::AlignLeft | Qt::AlignVCenter, segment.text);
            }
        }
        if (m_location && span.startX != 0 && span.endX != 0 && span.startX <= m_location->x() &&
            m_location->x() < span.endX) {
            painter.fillRect(QRect(span.startX, span.underlineY, span.endX - span.startX, 1), drawing.trend);
            hovering = true;
        }
        spans.push_back(span);
    }
    m_spans = std::move(spans);
    if (hovering) {
        setCursor(Qt::PointingHandCursor);
    } else if (m_location) {
        setCursor(Qt::ArrowCursor);
    }
}

void CycleInfoShowView::hoverAt(std::optional<QPoint> location) {
    m_location = location;
    std::optional<std::string> now;
    const Span* over = nullptr;
    if (location) {
        for (const Span& span : m_spans) {
            if (span.startX != 0 && span.endX != 0 && span.startX <= location->x() &&
                location->x() < span.endX) {
                now = span.code;
                over = &span;
                break;
            }
        }
    }
    if (now && now != m_hovered) {
        m_hovered = now;
        const CycleInfoItem* item = getInfoItemWithStockCode(*now);
        if (item && m_delegate.mouseChoosed) {
            const QPoint middle = mapTo(window(), QPoint((over->startX + over->endX) / 2, 0));
            m_delegate.mouseChoosed(*item, middle);
        }
    }
    update();
}

void CycleInfoShowView::enterEvent(QEnterEvent* event) {
    hoverAt(event->position().toPoint());
}

void CycleInfoShowView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (rect().contains(at)) {
        hoverAt(at);
    }
}

void CycleInfoShowView::exitView() {
    m_location.reset();
    m_hovered.reset();
    unsetCursor();
    update();
    if (m_delegate.mouseExit) {
        m_delegate.mouseExit();
    }
}

void CycleInfoShowView::leaveEvent(QEvent* /*event*/) {
    exitView();
}

void CycleInfoShowView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at)) {
        exitView();
        return;
    }
    for (const Span& span : m_spans) {
        if (span.clickStart != 0 && span.clickEnd != 0 && span.clickStart <= at.x() &&
            at.x() < span.clickEnd) {
            const CycleInfoItem* item = getInfoItemWithStockCode(span.code);
            if (item && m_delegate.mouseClicked) {
                const CycleInfoItem copy = *item;
                m_delegate.mouseClicked(copy);
            }
            return;
        }
    }
}

}  // namespace kq
