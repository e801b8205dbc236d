/*
 * Draws the bid half and the ask half of a quote, with a bar for the bid share, and an optional
 * badge behind the figures. setReportData() turns a quote into texts for the labels and requests a
 * repaint of the bar when the share changed; the labels repaint themselves. The figure labels
 * carry their own background, which fillFigureLabels() has to set again whenever the layout, the
 * palette or the badge changes. Background, bar and badge are painted by the widget itself, so
 * they lie beneath its child labels.
 */
#include "features/brokerqueue/ui/KQDalishiBidAskView.h"

#include "features/brokerqueue/ui/FigureLabels.h"
#include "features/brokerqueue/ui/FilledLabels.h"
#include "ui/AnpanBadge.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace kq {

namespace {

QLabel* bidAskLabel(QWidget* parent, const QString& text, const QFont& font, const char* colour) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(colour));
    label->setPalette(palette);
    return label;
}

QString bidAskText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

KQDalishiBidAskView::KQDalishiBidAskView(QWidget* parent) : QWidget(parent) {
    const QFont caption = Fonts::labelFontOfSize(11);
    m_bidLabel = bidAskLabel(this, localizedText("买"), caption, "g-appSecondColor");
    m_askLabel = bidAskLabel(this, localizedText("卖"), caption, "g-appSecondColor");
    // Shows this caption until the first quote replaces it with the price step.
    m_diffPrice = bidAskLabel(this, localizedText("价差"), caption, "g-appSecondColor");
    m_bidPrice = bidAskLabel(this, QString(), Fonts::boldSystemFontOfSize(20), "g-appColor");
    m_askPrice = bidAskLabel(this, QString(), Fonts::boldSystemFontOfSize(20), "g-appColor");
    for (int level = 0; level < kLevels; ++level) {
        m_bidRows[static_cast<size_t>(level)] =
            bidAskLabel(this, QString(), Fonts::boldSystemFontOfSize(12), "g-red");
    }
    for (int level = 0; level < kLevels; ++level) {
        m_askRows[static_cast<size_t>(level)] =
            bidAskLabel(this, QString(), Fonts::boldSystemFontOfSize(12), "g-blue");
    }
    // The figures end at their half's right edge, wherever their widths take their left.
    m_bidPrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_askPrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* row : m_bidRows)
        row->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* row : m_askRows)
        row->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The fill style and the fill come last in the constructor because both go through
    // figureLabels(), which needs the labels to exist.
    for (QLabel* figure : figureLabels())
        useFilledLabelStyle(*figure);
    fillFigureLabels();
}

// Lists the labels that get a filled background: the best prices and the level rows. The captions
// stay out, and so does the price step, whose range spans both halves.
std::vector<QLabel*> KQDalishiBidAskView::figureLabels() const {
    std::vector<QLabel*> figures{m_bidPrice, m_askPrice};
    figures.insert(figures.end(), m_bidRows.begin(), m_bidRows.end());
    figures.insert(figures.end(), m_askRows.begin(), m_askRows.end());
    return figures;
}

// The figures that move with the prices stand each on its half's plain colour: filled with it, a new figure
// repaints its label alone, not the block and the panel beneath. Over the grey-market badge they let it show.
void KQDalishiBidAskView::fillFigureLabels() {
    // Both parts are needed: a badge that is switched on but has no image leaves the plain colours
    // in place.
    const bool overBadge = m_showAnpan && !m_image.isNull();
    const QColor buy = overBadge ? QColor(Qt::transparent) : ThemeColors::colorWithName("jjdl-buybackground");
    const QColor sell =
        overBadge ? QColor(Qt::transparent) : ThemeColors::colorWithName("jjdl-sellbackground");
    const int half = width() / 2;
    // The side is told by the label's left edge, so this has to run after the labels are placed.
    // In a view 300 wide, a figure starting at 120 gets the buy colour and one starting at 200 the
    // sell colour.
    for (QLabel* figure : figureLabels()) {
        paintFilledLabel(figure, figure->palette().color(QPalette::WindowText),
                         figure->x() < half ? buy : sell);
    }
}

void KQDalishiBidAskView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A change of skin comes as a new application palette.
    if (event->type() == QEvent::PaletteChange) fillFigureLabels();
}

// A quote without a bid share keeps the bar as it was. The best prices and the price step are
// updated for delayed quotes too.
void KQDalishiBidAskView::setReportData(const DalishiQuote& quote, bool delayed) {
    const auto texts = DalishiBlockTexts::bidAsk(quote);
    m_diffPrice->setText(bidAskText(texts.priceStep));
    m_bidPrice->setText(bidAskText(texts.bestBid));
    m_askPrice->setText(bidAskText(texts.bestAsk));
    if (texts.bidShare && *texts.bidShare != m_bidShare) {
        m_bidShare = *texts.bidShare;
        // toAlignedRect() rounds outwards, so the repainted area covers the whole bar.
        update(barRect().toAlignedRect());
    }
    // For a delayed quote the level rows keep their former texts, unless the badge mode is on.
    if (!delayed || m_showAnpan) {
        for (int level = 0; level < kLevels; ++level) {
            m_bidRows[static_cast<size_t>(level)]->setText(
                bidAskText(texts.bidRows[static_cast<size_t>(level)]));
            m_askRows[static_cast<size_t>(level)]->setText(
                bidAskText(texts.askRows[static_cast<size_t>(level)]));
        }
    }
    // The labels repaint what of them changed in the places they keep; the block's own drawing is the bar,
    // repainted above.
}

void KQDalishiBidAskView::clean() {
    const QString empty = bidAskText(std::string(DalishiBlockTexts::kEmpty));
    m_bidPrice->setText(empty);
    m_askPrice->setText(empty);
    // With a share of 0 the bar is drawn wholly in the fall colour.
    m_bidShare = 0;
    for (auto* row : m_bidRows)
        row->setText(empty);
    for (auto* row : m_askRows)
        row->setText(empty);
    update();
}

// Without info the image from an earlier call is kept and only the switch changes. With info, an
// open time selects the drawing that shows it, and otherwise the info itself is drawn.
void KQDalishiBidAskView::showAnPan(bool show, const std::optional<std::string>& info,
                                    const std::optional<std::string>& openTime) {
    m_showAnpan = show;
    if (info) {
        const double width = this->width();
        // Below a width of 400 the badge has a fixed size; from there it grows with the view, so a
        // width of 500 gives 460 by 149.5.
        const QSizeF size = width < 400 ? QSizeF(150, 54) : QSizeF(width - 40, (width - 40) * 0.325);
        const auto badge =
            openTime ? AnpanBadge::drawAnpanopenTime(openTime, size) : AnpanBadge::drawAnpanLogo(info, size);
        // A drawing that yields nothing leaves the former image in place.
        if (badge) m_image = *badge;
    }
    // Comes after the switch and the image are set, since the choice between transparent and plain
    // fills reads both.
    fillFigureLabels();
    update();
}

void KQDalishiBidAskView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

// Places the labels from top to bottom. The captions go before the best prices, because each
// price's range begins at its caption's right edge.
void KQDalishiBidAskView::layoutSubViews() {
    const int centre = width() / 2;
    placeFigureLabel(*m_diffPrice, 4, width() - 4, 4);
    const int priceTop = kBarTop + kBarHeight + 2;
    const int priceHeight = figureLabelHeight(*m_bidPrice);
    // The captions stand left of the best prices, centred on their line.
    m_bidLabel->adjustSize();
    m_bidLabel->move(4, priceTop + (priceHeight - m_bidLabel->height()) / 2);
    m_askLabel->adjustSize();
    m_askLabel->move(centre + 4, priceTop + (priceHeight - m_askLabel->height()) / 2);
    placeFigureLabel(*m_bidPrice, m_bidLabel->geometry().right() + 1, centre - 5, priceTop);
    placeFigureLabel(*m_askPrice, m_askLabel->geometry().right() + 1, width() - 5, priceTop);
    int bidTop = priceTop + m_bidPrice->height() + 2;
    int askTop = priceTop + m_askPrice->height() + 2;
    for (int level = 0; level < kLevels; ++level) {
        QLabel* bid = m_bidRows[static_cast<size_t>(level)];
        QLabel* ask = m_askRows[static_cast<size_t>(level)];
        placeFigureLabel(*bid, 4, centre - 5, bidTop);
        placeFigureLabel(*ask, centre + 4, width() - 5, askTop);
        // Each side advances by its own label's height plus a gap of 6, so a row 15 high puts the
        // next one 21 lower.
        bidTop += bid->height() + 6;
        askTop += ask->height() + 6;
    }
    // The labels may have moved to new positions, and the fill depends on them.
    fillFigureLabels();
}

// Shared by the painting and by the partial repaint in setReportData(), so the two cannot
// disagree. A view 300 wide gets a bar from 1 to 299.
QRectF KQDalishiBidAskView::barRect() const {
    return QRectF(1, kBarTop, width() - 2, kBarHeight);
}

void KQDalishiBidAskView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = width() / 2;
    painter.fillRect(QRect(0, 0, half, height()), ThemeColors::colorWithName("jjdl-buybackground"));
    // The right half takes what the integer division leaves: a width of 301 splits into 150 and
    // 151, with no uncovered column.
    painter.fillRect(QRect(half, 0, width() - half, height()),
                     ThemeColors::colorWithName("jjdl-sellbackground"));
    // The ratio bar: the bid share of the five best levels in the rise colour, the rest in the fall colour.
    const QRectF bar = barRect();
    // The clamp keeps both parts inside the bar for a share outside 0 to 1. On a bar 298 wide, a
    // share of 0.6 gives 178.8 to the bid side and 119.2 to the rest.
    const double bidWidth = bar.width() * static_cast<double>(std::clamp(m_bidShare, 0.0f, 1.0f));
    painter.fillRect(QRectF(bar.x(), bar.y(), bidWidth, bar.height()), ThemeColors::colorWithValue(1));
    painter.fillRect(QRectF(bar.x() + bidWidth, bar.y(), bar.width() - bidWidth, bar.height()),
                     ThemeColors::colorWithValue(-1));
    if (m_showAnpan && !m_image.isNull()) {
        // The image is scaled into this rectangle whatever size it was drawn at: a view 300 wide
        // shows it at 260 by 84.5.
        const double w = width() - 40;
        const double h = w * 0.325;
        // 6 points above the bottom edge, behind the rows.
        painter.drawImage(QRectF(20, height() - 6 - h, w, h), m_image);
    }
}

}  // namespace kq
