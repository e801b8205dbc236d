/*
 * Draws a row of headlines that slides left by one point per tick and starts again from the right
 * edge once its last headline has passed. Records come in through setDatas, collectionShowDatas
 * lays them end to end, onTimer moves m_x and shifts the shown pixels, and paintEvent fills the
 * uncovered area from cached tiles. Ticks run only while the row is running, has headlines and is
 * visible. A change to any of these three must be followed by syncTicks, which joins or leaves the
 * shared beat.
 */
#include "features/news/ui/MarqueeView.h"

#include "features/news/core/HeadlineFeed.h"
#include "foundation/AppUser.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kq {

MarqueeView::MarqueeView(QWidget* parent) : QWidget(parent) {
    // The row fills its own background (the window colour it inherits), so the 20 ticks a second repaint
    // the row alone and not the bar behind it as well.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setCursor(Qt::PointingHandCursor);
}

// The beat's callback holds a raw this, so the ticks have to end before the members go.
MarqueeView::~MarqueeView() {
    destroyTimer();
}

QString MarqueeView::itemText(const KQMSG& record) {
    return QString::fromStdString(HeadlineFeed::itemTextOf(record));
}

// While headlines are on show, a waiting list only replaces m_datas, so of several lists arriving
// during one pass the last one wins.
void MarqueeView::setDatas(const Records& datas, bool modify) {
    m_datas = datas;
    if (modify || m_showDatas.empty()) {
        collectionShowDatas();
        m_x = static_cast<float>(width()) + kRestartGap;
        m_needUpdate = false;
        update();
        syncTicks();
        return;
    }
    m_needUpdate = true;
}

// Each x is the sum of the widths before it: headlines 100 and 80 wide get x 0 and 100, and
// m_totalWidth becomes 180. Null records take no room. The tiles go first because they picture the
// old list.
void MarqueeView::collectionShowDatas() {
    dropTiles();
    m_showDatas.clear();
    double offset = 0;
    const QColor color = ThemeColors::colorWithName(kColorKey);
    for (const auto& record : m_datas) {
        if (!record) continue;
        const QString text = itemText(*record);
        const QSizeF size = TextMeasure::sizeOfFontSize(text, kFontSize);
        auto item =
            MarqueeModel::objectWithString(text, QRectF(offset, 0, size.width(), size.height()), color);
        item.object = record;
        m_showDatas.push_back(std::move(item));
        offset += size.width();
    }
    m_totalWidth = offset;
}

// Only sets flags; the beat itself is joined in syncTicks once resume has set m_running.
void MarqueeView::createTimer() {
    const auto uapid = AppUser::defaultUser().UAPID();
    if (!uapid || uapid->empty()) {
        return;
    }
    destroyTimer();
    m_hasTimer = true;
    m_running = false;
}

void MarqueeView::resume() {
    if (!m_hasTimer || m_running) {
        return;
    }
    m_running = true;
    syncTicks();
}

void MarqueeView::pause() {
    if (!m_running) {
        return;
    }
    m_running = false;
    syncTicks();
}

// Comparing the wanted state with m_timer makes repeated calls harmless: the beat is neither
// joined twice nor left twice.
void MarqueeView::syncTicks() {
    const bool wanted = m_running && !m_showDatas.empty() && isVisible();
    if (wanted == (m_timer != 0)) {
        return;
    }
    if (!wanted) {
        MotionBeat::leave(m_timer);
        m_timer = 0;
        return;
    }
    // The id must be stored before the first tick: onTimer can swap in an empty list and call
    // syncTicks, which needs the id to leave the beat.
    m_timer = MotionBeat::join(this, 1, [this] { onTimer(); });
    onTimer();  // the first tick comes at once
}

void MarqueeView::startTimer() {
    if (!m_hasTimer) {
        createTimer();
    }
    resume();
}

void MarqueeView::stopTimer() {
    pause();
}

void MarqueeView::destroyTimer() {
    pause();
    m_hasTimer = false;
}

void MarqueeView::onTimer() {
    if (m_showDatas.empty()) {
        return;
    }
    // With a total width of 180 the pass ends when m_x reaches -180. In a view 600 wide the next
    // one starts at 610, just out of sight.
    if (static_cast<double>(m_x) + m_totalWidth <= 0) {
        m_x = static_cast<float>(width()) + kRestartGap;
        if (m_needUpdate) {
            collectionShowDatas();
            m_needUpdate = false;
            syncTicks();  // an empty list waiting ends the ticks
        }
        update();
        return;
    }
    // The start is a whole number and so is the step, which keeps m_x whole and lets paintEvent
    // use the tiles.
    m_x -= 1.0f;
    // The shown pixels move a point to the left; only the column coming in on the right is drawn.
    scroll(-1, 0);
    // Tiles the row has passed are drawn again on its next pass.
    const double passed = -static_cast<double>(m_x);
    // Tile 0 covers points 0 to 511 of the row, so it is dropped once m_x reaches -512.
    while (!m_tiles.empty() && (m_tiles.begin()->first + 1) * kTileWidth <= passed) {
        m_tiles.erase(m_tiles.begin());
    }
}

void MarqueeView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, palette().window());
    const double start = m_x;
    if (m_showDatas.empty() || start != std::floor(start)) {
        paintItems(painter, start, area);
        return;
    }
    // A whole-point position puts the tiles on whole pixels, where they show exactly what drawing the
    // headlines there shows.
    const int origin = static_cast<int>(start);
    // With the origin at -600 and an area from 0 to 799, tiles 1 and 2 are drawn. Rounding must go
    // down, not towards zero: a right edge 110 points before the row's start gives -1, so no tile
    // is drawn.
    const int first = std::max(0, static_cast<int>(std::floor(double(area.left() - origin) / kTileWidth)));
    const int last = static_cast<int>(std::floor(double(area.right() - origin) / kTileWidth));
    const int tiles = static_cast<int>(std::ceil(m_totalWidth / kTileWidth));
    for (int index = first; index <= last && index < tiles; ++index) {
        painter.drawPixmap(origin + index * kTileWidth, 0, tile(index));
    }
}

// The position also advances past headlines outside the area, since later ones depend on it.
void MarqueeView::paintItems(QPainter& painter, double position, const QRectF& area) const {
    for (const MarqueeModel& item : m_showDatas) {
        const QRectF drawn(position, (height() - item.rect.height()) / 2, item.rect.width(),
                           item.rect.height());
        if (drawn.intersects(area)) {
            painter.setPen(item.color);
            painter.drawText(drawn, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, item.string);
        }
        position += item.rect.width();
    }
}

// Tiles are made on first use at device resolution: at a ratio of 2 the pixmap is 1024 pixels wide
// but still counts as 512 points. The reference holds until that tile is erased.
const QPixmap& MarqueeView::tile(int index) {
    auto [it, added] = m_tiles.try_emplace(index);
    if (added) {
        const qreal ratio = devicePixelRatioF();
        QPixmap pixmap(QSize(kTileWidth, height()) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        QPainter painter(&pixmap);
        painter.setFont(font());
        const QRectF area(0, 0, kTileWidth, height());
        painter.fillRect(area, palette().window());
        // Tile 2 draws the row from -1024, so a headline crossing a tile edge is drawn in part
        // into both tiles.
        paintItems(painter, -static_cast<double>(index) * kTileWidth, area);
        painter.end();
        it->second = std::move(pixmap);
    }
    return it->second;
}

void MarqueeView::dropTiles() {
    m_tiles.clear();
}

// Background and font are baked into the tiles, so either change makes them stale.
void MarqueeView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        dropTiles();
        update();
    }
}

void MarqueeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Tiles depend on the height but not on the width, so a purely horizontal resize keeps them.
    if (event->size().height() != event->oldSize().height()) {
        dropTiles();
    }
    m_x = static_cast<float>(width()) + kRestartGap;
}

void MarqueeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncTicks();
}

void MarqueeView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    syncTicks();
}

void MarqueeView::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    pause();
    m_oldLocation = QPointF();
}

void MarqueeView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_oldLocation = QPointF();
    // Resuming a running row does nothing, so a leave without an enter cannot run it twice.
    startTimer();
}

void MarqueeView::mousePressEvent(QMouseEvent* event) {
    m_oldLocation = event->position();
}

// The place of the press decides, not that of the release. With m_x at -50, a press at x 70 is
// point 120 of the row, which falls in a headline spanning 100 to 180. A null location means no
// press since the pointer entered or left.
void MarqueeView::mouseReleaseEvent(QMouseEvent*) {
    if (m_oldLocation.isNull()) {
        return;
    }
    for (const MarqueeModel& item : m_showDatas) {
        if (item.rect.translated(m_x, 0).contains(m_oldLocation)) {
            if (m_selected && item.object) m_selected(item.object);
            return;
        }
    }
}

}  // namespace kq
