#include "features/stockdetail/ui/KQHisOLTickDataView.h"

#include "features/stockdetail/core/TickListLayout.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/CBnFile.h"
#include "platform/Bundle.h"
#include "ui/ThemeColors.h"

#include <QBackingStore>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>
#include <utility>

namespace kq {

namespace {

constexpr int kTipHeight = 16;
constexpr int kTipMinWidth = 86;
constexpr int kBrokerWidth = 40;
// A row: the time, the price overlapping its field by 2, the volume right-aligned 48 from the row's right
// edge, the side mark after it and the broker number at the right end.
constexpr int kTimeLeft = 2;
constexpr int kTimeWidth = 42;
constexpr int kPriceWidth = 65;
constexpr int kVolumeWidth = 90;
constexpr int kVolumeRightInset = 48;
constexpr int kMarkWidth = 10;
// The least room between the price's text and the volume's.
constexpr int kTextGap = 6;

}  // namespace

// The rows themselves, as tall as the list. A new tick repaints only the rows in view whose look changed: the
// rows keep their pixels as the list grows below them and Qt moves them as the list follows its newest tick.
class KQHisOLTickDataView::Rows : public QWidget {
public:
    explicit Rows(const KQHisOLTickDataView& owner) : m_owner(owner) { setAttribute(Qt::WA_StaticContents); }

    int rowsDrawn() const { return m_rowsDrawn; }
    size_t rowImagesKept() const { return m_images.size(); }

    // Asks for the rows in view that do not show what the list holds now.
    void repaintChangedRows() {
        if (!isVisible() || currentContext() != m_shownContext) {
            update();
            m_shown.clear();
            return;
        }
        const auto [first, last] = rowsInView();
        for (int i = first; i <= last; ++i) {
            const auto shown = m_shown.find(i);
            if (shown == m_shown.end() || shown->second != lookOf(i)) {
                update(rowRect(i));
            }
        }
        forgetRowsOutOfView();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const auto& ticks = m_owner.m_dataSource;
        const auto alternating = ThemeColors::controlAlternatingRowBackgroundColors();
        QFont small = font();
        small.setPixelSize(11);
        QFont label = font();
        label.setPixelSize(12);
        const int w = width();
        const int first = std::max(0, event->rect().top() / kRowHeight);
        const int last = std::min(static_cast<int>(ticks.size()) - 1, event->rect().bottom() / kRowHeight);
        // Only what is painted into the window's backing store stays on screen; a grab leaves it as it was.
        const bool onScreen = backingStore() && redirected(nullptr) == backingStore()->paintDevice();
        const QRegion repainted = event->region();
        // What the scroll area clips is not on screen; Qt paints it when it comes into view.
        const QRegion visible = onScreen ? visibleRegion() : QRegion();
        if (onScreen) {
            noteContext(repainted, visible);
            // Below the last row the background shows.
            for (int i = std::max(first, last + 1); i <= event->rect().bottom() / kRowHeight; ++i) {
                noteRow(i, repainted, visible);
            }
        }
        if (m_imagesContext != currentContext() || m_imagesFont != font()) {
            m_images.clear();
            m_imagesContext = currentContext();
            m_imagesFont = font();
        }
        for (int i = first; i <= last; ++i) {
            const int y = i * kRowHeight;
            const auto& tick = ticks[static_cast<size_t>(i)];
            if (onScreen) {
                noteRow(i, repainted, visible);
            }
            const QColor& background = alternating[static_cast<size_t>(i % 2)];
            if (!tick) {
                painter.fillRect(QRect(0, y, w, kRowHeight), background);
                continue;
            }
            painter.drawPixmap(0, y, rowImage(i, *tick, background, small, label));
        }
        // A day's list read back from end to end keeps no image of every row.
        forgetRowsOutOfView();
    }

private:
    // What a row's pixels are drawn from: below the last row, the background alone.
    struct Look {
        bool inList = false;
        std::string code;
        int32_t time = 0;
        char type = 0;
        float price = 0;
        double shares = 0;
        int16_t inOutFlag = 0;
        int32_t broker = 0;
        bool operator==(const Look&) const = default;
    };
    // What every row's look depends on besides its tick.
    struct Context {
        float prevClose = 0;
        double volumeUnit = 1;
        int width = 0;
        bool operator==(const Context&) const = default;
    };

    std::pair<int, int> rowsInView() const {
        const QRect inView = visibleRegion().boundingRect();
        return {std::max(0, inView.top() / kRowHeight), inView.bottom() / kRowHeight};
    }
    // Rows out of view are painted afresh when they come back into it.
    void forgetRowsOutOfView() {
        const auto [first, last] = rowsInView();
        const auto outOfView = [&](const auto& row) { return row.first < first || row.first > last; };
        std::erase_if(m_shown, outOfView);
        std::erase_if(m_images, outOfView);
    }
    Look lookOf(int row) const {
        const auto& ticks = m_owner.m_dataSource;
        if (row >= static_cast<int>(ticks.size())) {
            return Look{};
        }
        const ItemTradeTick* tick = ticks[static_cast<size_t>(row)].get();
        Look look;
        look.inList = true;
        if (!tick) {
            return look;
        }
        look.code = tick->itemCode().value_or("");
        look.time = tick->time();
        look.type = tick->type();
        look.price = tick->price();
        look.shares = tick->shares();
        look.inOutFlag = tick->inOutFlag();
        look.broker = tick->wBrokerNo();
        return look;
    }
    Context currentContext() const { return {m_owner.m_preClose, m_owner.m_volumeUnit, width()}; }
    QRect rowRect(int row) const { return QRect(0, row * kRowHeight, width(), kRowHeight); }
    void noteContext(const QRegion& repainted, const QRegion& visible) {
        const Context context = currentContext();
        if (context == m_shownContext) {
            return;
        }
        m_shownContext = context;
        std::erase_if(m_shown, [&](const auto& row) {
            return !visible.intersected(rowRect(row.first)).subtracted(repainted).isEmpty();
        });
    }
    // Notes what a paint left in a row on screen: a row painted in part shows some of what it showed before.
    void noteRow(int row, const QRegion& repainted, const QRegion& visible) {
        if (visible.intersected(rowRect(row)).subtracted(repainted).isEmpty()) {
            m_shown[row] = lookOf(row);
        } else {
            m_shown.erase(row);
        }
    }

    // The row drawn once while it shows the same: where Qt cannot move the rows' pixels as the list
    // follows its newest tick (a window's overlay covers the list), a push repaints every row in view.
    struct KeptRow {
        Look look;
        std::array<QColor, 6> colors;
        QPixmap image;
    };

    const QPixmap& rowImage(int row, const ItemTradeTick& tick, const QColor& background, const QFont& small,
                            const QFont& label) {
        const float price = tick.price();
        const std::array<QColor, 6> colors = {
            background,
            ThemeColors::colorWithName("g-appColor"),
            ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(price, m_owner.m_preClose)),
            ThemeColors::toQColor(Preferences::getColourWithInOutFlag(
                tick.inOutFlag(), tick.shares() * static_cast<double>(price), price)),
            ThemeColors::toQColor(Preferences::getColourWithInOutFlag(tick.inOutFlag())),
            ThemeColors::colorWithValue(static_cast<float>(tick.inOutFlag()))};
        const Look look = lookOf(row);
        const qreal ratio = devicePixelRatioF();
        auto& kept = m_images[row];
        if (!kept.image.isNull() && kept.look == look && kept.colors == colors &&
            kept.image.devicePixelRatio() == ratio) {
            return kept.image;
        }
        kept.look = look;
        kept.colors = colors;
        kept.image = QPixmap(QSize(width(), kRowHeight) * ratio);
        kept.image.setDevicePixelRatio(ratio);
        kept.image.fill(background);
        QPainter painter(&kept.image);
        drawRow(painter, tick, colors, small, label);
        ++m_rowsDrawn;
        return kept.image;
    }

    void drawRow(QPainter& painter, const ItemTradeTick& tick, const std::array<QColor, 6>& colors,
                 const QFont& small, const QFont& label) const {
        const int w = width();
        const int y = 0;
        const std::string code = tick.itemCode().value_or("");
        painter.setFont(small);
        painter.setPen(colors[1]);
        painter.drawText(QRect(kTimeLeft, y, kTimeWidth, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(TickListLayout::timeText(tick.time(), tick.type(), false)));
        painter.setFont(label);
        const QFontMetrics metrics(label);
        const int priceLeft = kTimeLeft + kTimeWidth - 2;
        int priceRight = priceLeft;
        painter.setPen(colors[2]);
        if (tick.price() != 0) {
            const QString price = QString::fromStdString(ReportBase::formatPrice(tick.price(), code));
            painter.drawText(QRect(priceLeft, y, kPriceWidth, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             price);
            priceRight = priceLeft + metrics.horizontalAdvance(price);
        }
        const QString volume = QString::fromStdString(
            ReportBase::ZXG_alloc_bigFloatPrecision_2(tick.shares() / m_owner.m_volumeUnit, 0));
        // A narrow list (the broker-queue panel's tick block) moves the volume right rather than run it
        // into the price.
        const int volumeRight =
            std::max(w - kVolumeRightInset, priceRight + kTextGap + metrics.horizontalAdvance(volume));
        // The big-trade colour is judged on the whole shares, whatever unit the volume shows in.
        painter.setPen(colors[3]);
        painter.drawText(QRect(volumeRight - kVolumeWidth, y, kVolumeWidth, kRowHeight),
                         Qt::AlignRight | Qt::AlignVCenter, volume);
        painter.setPen(colors[4]);
        painter.drawText(QRect(volumeRight, y, kMarkWidth, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(Preferences::getArrowWithInOutFlag(tick.inOutFlag())));
        if (tick.wBrokerNo() != 0) {
            char broker[16];
            std::snprintf(broker, sizeof broker, "%04d", tick.wBrokerNo());
            painter.setPen(colors[5]);
            painter.drawText(QRect(w - kBrokerWidth, y, kBrokerWidth - 4, kRowHeight),
                             Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(broker));
        }
    }

    QString brokerTip(const QPoint& at) const {
        const int index = at.y() / kRowHeight;
        const auto& ticks = m_owner.m_dataSource;
        if (at.x() < width() - kBrokerWidth || index < 0 || index >= static_cast<int>(ticks.size()) ||
            !ticks[static_cast<size_t>(index)] || ticks[static_cast<size_t>(index)]->wBrokerNo() == 0) {
            return QString();
        }
        const ItemTradeTick& tick = *ticks[static_cast<size_t>(index)];
        const auto name = m_owner.m_brokerNames.brokerNameOfCode(tick.wBrokerNo());
        if (!name) {
            return QString();
        }
        std::string text = *name;
        if (tick.inOutFlag() == ItemTradeTick::kInner) {
            text += " " + LocalizedString("买入");
        } else if (tick.inOutFlag() == ItemTradeTick::kOuter) {
            text += " " + LocalizedString("卖出");
        }
        return QString::fromStdString(text);
    }

    const KQHisOLTickDataView& m_owner;
    Context m_shownContext;
    std::unordered_map<int, Look> m_shown;      // the rows in view, by index
    std::unordered_map<int, KeptRow> m_images;  // the rows in view, by index
    Context m_imagesContext;
    QFont m_imagesFont;
    int m_rowsDrawn = 0;
};

KQHisOLTickDataView::KQHisOLTickDataView(const CBnFile& brokerNames, QWidget* parent)
    : QWidget(parent),
      m_brokerNames(brokerNames),
      m_scroll(new QScrollArea(this)),  // the parts are owned by the view
      m_rows(new Rows(*this)),
      m_tipsButton(new QPushButton(this)) {
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_rows);  // the scroll area owns the rows
    m_tipsButton->hide();
    m_tipsButton->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: rgba(145, 145, 145, 178); "
                       "border-radius: 8px; font-size: 11px; padding: 0 8px; }"));
    QObject::connect(m_tipsButton, &QPushButton::clicked, this, [this] { scrollNewDataVisiable(); });
    QObject::connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { didScroll(); });
}

int KQHisOLTickDataView::rowsDrawn() const {
    return m_rows->rowsDrawn();
}

size_t KQHisOLTickDataView::rowImagesKept() const {
    return m_rows->rowImagesKept();
}

void KQHisOLTickDataView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    placeTip();
}

void KQHisOLTickDataView::placeTip() {
    const int width = std::max(kTipMinWidth, m_tipsButton->sizeHint().width());
    m_tipsButton->setGeometry((this->width() - width) / 2, height() - 5 - kTipHeight, width, kTipHeight);
    m_tipsButton->raise();
}

bool KQHisOLTickDataView::isReadingBack() const {
    const int visibleBottom = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height();
    return m_rows->height() - 2 * kRowHeight > visibleBottom;
}

void KQHisOLTickDataView::showTickData(CStock::TickList ticks, const std::string& itemCode, float prevClose) {
    // Measured before the rows take the new list.
    const bool readingBack = !m_dataSource.empty() && isReadingBack();
    m_preClose = prevClose;
    m_itemCode = itemCode;
    m_volumeUnit = TickListLayout::volumeUnit(itemCode);
    m_dataSource = std::move(ticks);
    fitRows();
    if (m_tip.showTickData(m_dataSource.size(), readingBack)) {
        scrollNewDataVisiable();
        return;
    }
    if (m_tip.isTipShown()) {
        m_tipsButton->setText(QString::fromStdString(m_tip.tipTitle()));
        m_tipsButton->show();
        placeTip();
    }
}

void KQHisOLTickDataView::scrollNewDataVisiable() {
    m_tip.scrollNewDataVisiable();
    m_tipsButton->hide();
    fitRows();
    m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
}

void KQHisOLTickDataView::didScroll() {
    if (!m_tip.isTipShown()) {
        return;
    }
    const int visibleBottom = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height();
    if (visibleBottom >= m_rows->height() - kRowHeight + 2) {
        m_tip.didScrollToBottom();
        m_tipsButton->hide();
    }
}

void KQHisOLTickDataView::removeDataSource() {
    m_dataSource.clear();
    m_tip.removeDataSource();
    m_tipsButton->hide();
    fitRows();
}

void KQHisOLTickDataView::fitRows() {
    // Resized at once, so the scroll range and the reading-back test see the new list straight away.
    const int height = static_cast<int>(m_dataSource.size()) * kRowHeight;
    m_rows->setMinimumHeight(height);
    m_rows->resize(m_scroll->viewport()->width(), std::max(height, m_scroll->viewport()->height()));
    m_rows->repaintChangedRows();
}

}  // namespace kq
