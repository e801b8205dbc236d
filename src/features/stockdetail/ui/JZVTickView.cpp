#include "features/stockdetail/ui/JZVTickView.h"

#include "features/stockdetail/core/JZVTickModel.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "ui/ThemeColors.h"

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

JZVTickView::JZVTickView(const JZVTickModel* model, QWidget* parent) : KQBaseView(parent), m_model(model) {}

QRect JZVTickView::flashRect() const {
    return QRect(0, 0, width() / 2, TickListLayout::kRowHeight);
}

void JZVTickView::reloadData(JZVTickModel& model) {
    update();
    if (model.ticksArray().empty() || !model.isPush()) {
        return;
    }
    model.setPush(false);
    const auto& newest = model.ticksArray().back();
    // The frames repaint the flashing cell alone; the push itself repainted the list above.
    startFlashByValue(static_cast<int16_t>(TickListLayout::flashValue(newest ? newest->inOutFlag() : 0)),
                      m_flashLayer, flashRect());
}

bool JZVTickView::mayShow() const {
    const std::string& code = m_model->stockCode();
    const MarketDataRights rights(AppUser::defaultUser());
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
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
    const int half = width() / 2;
    if (m_flashLayer.isRunning(now())) {
        painter.fillRect(flashRect(), m_flashLayer.colorAt(now()));
    }
    painter.setPen(ThemeColors::colorWithName("g-seperator"));
    painter.drawLine(half, 0, half, height());

    m_rowsPainted = 0;
    if (!m_model || !mayShow()) {
        m_drawnRows.clear();
        m_rowsKept = false;
        return;
    }
    const std::string& code = m_model->stockCode();
    rowsToDraw(AppUser::defaultUser().hkAuthority() == AppUser::kHkAuthorityDelayed);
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

    // A flash frame repaints the newest cell alone: rows outside what is repainted are not shaped and drawn
    // only to be clipped away.
    const QRegion repainted = event->region();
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
}

}  // namespace kq
