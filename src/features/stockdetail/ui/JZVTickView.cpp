#include "features/stockdetail/ui/JZVTickView.h"

#include "features/stockdetail/core/JZVTickModel.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "ui/ThemeColors.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace kq {

namespace {

constexpr int kTextHeight = 14;
constexpr int kMarkWidth = 10;
constexpr int kPriceOffset = 46;
// The price stands this much further right when the time shows seconds.
constexpr int kSecondsShift = 14;
constexpr int kTimeGap = 4;

}  // namespace

JZVTickView::JZVTickView(const JZVTickModel* model, const AppUser& user, BlockManager& blockTree,
                         QWidget* parent)
    : KQBaseView(parent), m_model(model), m_user(user), m_blockTree(blockTree) {
    // Every paint fills what it repaints: Qt may move the rows' pixels on screen.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect JZVTickView::flashRect() const {
    return QRect(0, 0, width() / 2, TickListLayout::kRowHeight);
}

QRect JZVTickView::columnBand(int column) const {
    const int half = width() / 2;
    const int bandHeight = TickListLayout::kRowsPerColumn * TickListLayout::kRowHeight;
    // The separator between the columns stays where it is.
    const QRect band =
        column == 0 ? QRect(0, 0, half, bandHeight) : QRect(half + 1, 0, width() - half - 1, bandHeight);
    return band & rect();
}

QRect JZVTickView::placeRect(int place) const {
    const QRect band = columnBand(place / TickListLayout::kRowsPerColumn);
    return QRect(band.x(), (place % TickListLayout::kRowsPerColumn) * TickListLayout::kRowHeight,
                 band.width(), TickListLayout::kRowHeight) &
           band;
}

bool JZVTickView::Place::looksLike(const std::optional<TickListRow>& other) const {
    if (!known || row.has_value() != other.has_value()) {
        return false;
    }
    return !row || row->looksLike(*other);
}

void JZVTickView::reloadData(JZVTickModel& model) {
    repaintChangedPlaces();
    if (model.ticksArray().empty() || !model.isPush()) {
        return;
    }
    model.setPush(false);
    const auto& newest = model.ticksArray().back();
    // The frames repaint the flashing cell alone; the push itself repainted what changed above.
    startFlashByValue(static_cast<int16_t>(TickListLayout::flashValue(newest ? newest->inOutFlag() : 0)),
                      m_flashLayer, flashRect());
}

JZVTickView::Context JZVTickView::currentContext() const {
    Context context;
    context.size = size();
    if (!m_model) {
        return context;
    }
    context.code = m_model->stockCode();
    context.securityType = m_model->SecurityType();
    context.prevClose = m_model->prevClose();
    context.shows = mayShow();
    context.delayedHK = m_user.hkAuthority() == AppUser::kHkAuthorityDelayed;
    return context;
}

void JZVTickView::repaintChangedPlaces() {
    const Context context = currentContext();
    const std::vector<TickListRow> before = m_drawnRows;
    if (context.shows) {
        rowsToDraw(context.delayedHK);
    } else {
        m_drawnRows.clear();
        m_rowsKept = false;
    }
    if (!isVisible() || !updatesEnabled() || context != m_shownContext) {
        update();
        for (Place& place : m_shown) {
            place.known = false;
        }
        return;
    }
    // New ticks push the rows down their columns: Qt moves the pixels and repaints the places it opens.
    const int shift = TickListLayout::shiftOf(before, m_drawnRows);
    // Only the part on screen: Qt moves no pixels of a rectangle a sibling overlaps (the stock page's
    // separator covers the list's left edge) and repaints all of it instead.
    const QRect inView = visibleRegion().boundingRect();
    if (shift > 0) {
        for (int column = 0; column < 2; ++column) {
            const QRect moved = columnBand(column) & inView;
            if (!moved.isEmpty()) {
                scroll(0, shift * TickListLayout::kRowHeight, moved);
            }
        }
    }
    // From the last place back, so each reads what stood a shift before it before that is overwritten.
    for (int place = TickListLayout::kMaxRows - 1; place >= 0; --place) {
        std::optional<TickListRow> row;
        if (place < static_cast<int>(m_drawnRows.size())) {
            row = m_drawnRows[static_cast<size_t>(place)];
        }
        const bool opened = place % TickListLayout::kRowsPerColumn < shift;
        if (!opened && !m_shown[static_cast<size_t>(place - shift)].looksLike(row)) {
            update(placeRect(place));
        }
        m_shown[static_cast<size_t>(place)] = Place{true, std::move(row)};
    }
}

void JZVTickView::notePaintedPlaces(const Context& context, const QRegion& repainted) {
    if (context != m_shownContext) {
        m_shownContext = context;
        for (Place& place : m_shown) {
            place.known = false;
        }
    }
    // What a parent clips or a sibling covers is not on screen; Qt paints it when it comes into view.
    const QRegion visible = visibleRegion();
    for (int place = 0; place < TickListLayout::kMaxRows; ++place) {
        const QRegion shownPart = visible.intersected(placeRect(place));
        if (!shownPart.isEmpty() && !repainted.intersects(shownPart)) {
            continue;
        }
        Place& shown = m_shown[static_cast<size_t>(place)];
        // A place painted in part shows what it showed before beside what it shows now.
        shown.known = shownPart.subtracted(repainted).isEmpty();
        shown.row.reset();
        if (shown.known && place < static_cast<int>(m_drawnRows.size())) {
            shown.row = m_drawnRows[static_cast<size_t>(place)];
        }
    }
}

bool JZVTickView::mayShow() const {
    const std::string& code = m_model->stockCode();
    const MarketDataRights rights(m_user, m_blockTree);
    if (ReportBase::isUS(code) && !rights.hasUSAPermission()) {
        return false;
    }
    return rights.hasOverSeaInFSPermission(code);
}

const std::vector<TickListRow>& JZVTickView::rowsToDraw(bool delayedHK) {
    RowsSource& source = m_scratchSource;
    source.code = m_model->stockCode();
    source.delayedHK = delayedHK;
    source.anpan = m_model->isAnPan();
    source.ticks.clear();
    const auto& ticks = m_model->ticksArray();
    const size_t limit = static_cast<size_t>(TickListLayout::maxRows(source.code, delayedHK, source.anpan));
    for (auto it = ticks.rbegin(); it != ticks.rend() && source.ticks.size() < limit; ++it) {
        if (const ItemTradeTick* tick = it->get()) {
            source.ticks.push_back(
                {tick, tick->time(), tick->type(), tick->price(), tick->shares(), tick->inOutFlag()});
        }
    }
    if (!m_rowsKept || source != m_rowsSource) {
        m_drawnRows = TickListLayout::rows(*m_model, delayedHK);
        ++m_rowLayouts;
        std::swap(m_rowsSource, m_scratchSource);
        m_rowsKept = true;
    }
    return m_drawnRows;
}

void JZVTickView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRegion repainted = event->region();
    const int half = width() / 2;
    const QColor background = ThemeColors::colorWithName("g-background1");
    const bool flashing = m_flashLayer.isRunning(now());
    const QColor flash = flashing ? m_flashLayer.colorAt(now()) : QColor();
    painter.setPen(ThemeColors::colorWithName("g-seperator"));
    // A rectangle at a time: one fill clipped to many is split across Qt's thread pool and waited for.
    for (const QRect& area : repainted) {
        painter.fillRect(area, background);
        if (flashing) {
            painter.fillRect(area & flashRect(), flash);
        }
        if (area.left() <= half && half <= area.right()) {
            painter.drawLine(half, area.top(), half, area.bottom());
        }
    }
    // Only what is painted into the window's backing store stays on screen; a grab leaves it as it was.
    const bool onScreen = backingStore() && redirected(nullptr) == backingStore()->paintDevice();
    const Context context = currentContext();

    m_rowsPainted = 0;
    if (!m_model || !context.shows) {
        m_drawnRows.clear();
        m_rowsKept = false;
        if (onScreen) {
            notePaintedPlaces(context, repainted);
        }
        return;
    }
    const std::string& code = m_model->stockCode();
    rowsToDraw(context.delayedHK);
    const bool seconds = TickListLayout::showsSeconds(code);
    const bool sideMark = TickListLayout::showsSideMark(m_model->SecurityType());
    const float prevClose = m_model->prevClose();

    QFont label = font();
    label.setPixelSize(12);
    QFont bold = label;
    bold.setBold(true);
    QFont small = label;
    small.setPixelSize(11);
    const QColor timeColor = ThemeColors::colorWithName("g-appSecondColor");
    const QColor flat = ThemeColors::colorWithName("g-appColor");

    // A flash frame repaints the newest cell alone, a push the places that changed: rows outside what is
    // repainted are not shaped and drawn only to be clipped away.
    for (const TickListRow& row : m_drawnRows) {
        const int x = row.column == 0 ? 2 : half + 2;
        const int right = row.column == 0 ? half : width();
        const int y = row.line * TickListLayout::kRowHeight;
        // The row's texts stay within its band of the column.
        if (!repainted.intersects(QRect(x - 2, y, right - (x - 2), TickListLayout::kRowHeight))) {
            continue;
        }
        ++m_rowsPainted;
        const QFont& rowFont = row.newest ? bold : label;

        const QFont& timeFont = row.newest ? bold : small;
        const QString time = QString::fromStdString(row.timeText);
        // The price keeps its column, but never closer to the time than a gap: with seconds and the bold
        // newest row, the time can be wider than the column leaves it.
        const int timeRight = x + m_widths.advance(timeFont, time) + kTimeGap;
        painter.setFont(timeFont);
        painter.setPen(timeColor);
        m_texts.draw(painter, QRect(x, y + (row.newest ? 2 : 3), timeRight - x, kTextHeight + 2),
                     Qt::AlignLeft | Qt::AlignTop, time);

        painter.setFont(rowFont);
        painter.setPen(row.price != 0 && prevClose != 0 ? ThemeColors::colorWithValue(row.price - prevClose)
                                                        : flat);
        const int priceX = std::max(x + kPriceOffset + (seconds ? kSecondsShift : 0), timeRight);
        m_texts.draw(painter, QRect(priceX, y + 2, right - priceX, kTextHeight + 2),
                     Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(row.priceText));

        const QString volume = QString::fromStdString(row.volumeText);
        const int volumeWidth = m_widths.advance(rowFont, volume);
        int volumeRight = right - 4;
        if (sideMark) {
            painter.setPen(ThemeColors::toQColor(Preferences::getColourWithInOutFlag(row.inOutFlag)));
            m_texts.draw(painter, QRect(right - 14, y + 2, kMarkWidth, kTextHeight),
                         Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(Preferences::getArrowWithInOutFlag(row.inOutFlag)));
            volumeRight = right - 14;
        }
        painter.setPen(ThemeColors::toQColor(
            Preferences::getColourWithInOutFlag(row.inOutFlag, row.turnover, row.price)));
        m_texts.draw(painter, QRect(volumeRight - volumeWidth, y + 2, volumeWidth, kTextHeight),
                     Qt::AlignRight | Qt::AlignTop, volume);
    }
    if (onScreen) {
        notePaintedPlaces(context, repainted);
    }
}

}  // namespace kq
