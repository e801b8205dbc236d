/*
 * Draws a grid of figures whose contents live in a model and repaints as little of it as it can.
 * Each data call goes to the model and then through afterChange, which starts the flashes the
 * model has waiting and, if the model's revision is not the one last painted, works out which
 * cells differ from those last requested. paintEvent then draws the background, flashes, texts,
 * separator and title band in that order. Cell frames are computed from the cell index and the
 * current width, and fitted texts are cached between paints.
 */
#include "features/stockdetail/ui/StockDetailOfIndicatorsView.h"

#include "features/stockdetail/core/StockDetailOfIndicatorsModel.h"
#include "features/stockdetail/core/StockDetailOfIndicatorsModel_English.h"
#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "ui/AppSettingNotifications.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace kq {

namespace {

using Table = IndicatorsConstraintTable;

QRectF toRect(double x, double y, double width, double height) {
    return QRectF(x, y, width, height);
}

}  // namespace

StockDetailOfIndicatorsView::StockDetailOfIndicatorsView(bool english, const AppUser& user,
                                                         const AppSetting& setting, QWidget* parent)
    : QWidget(parent), m_english(english), m_setting(setting) {
    // m_english is const and picks the model's class here, once. The static casts to
    // StockDetailOfIndicatorsModel further down rest on this: they are reached only when m_english
    // is false.
    if (english) {
        m_model = std::make_unique<StockDetailOfIndicatorsModel_English>(setting, user);
    } else {
        m_model = std::make_unique<StockDetailOfIndicatorsModel>(setting, user);
    }
    // Qt does not erase the background of an opaque widget, so paintEvent has to fill the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    // The callback captures this; the token is kept in a member, so the subscription is tied to
    // the view's life.
    m_skinObserver = NotificationCenter::defaultCenter().addObserver(
        std::string(kChangeSkinNotification), [this](const Notification&) { changeSkin(); });
}

void StockDetailOfIndicatorsView::setupWithStockItem(const StockBaseInfor* record) {
    m_model->setupWithStockItem(record);
    afterChange();
}

void StockDetailOfIndicatorsView::showQuote(std::shared_ptr<const IndicatorsQuote> quote) {
    m_model->showQuote(std::move(quote));
    afterChange();
}

void StockDetailOfIndicatorsView::showRight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night,
                                            const IndicatorsQuote& quote) {
    m_model->showRight(night, quote);
    afterChange();
}

void StockDetailOfIndicatorsView::showQuoteReportData(const std::shared_ptr<const QuoteReport>& report) {
    m_model->showQuoteReportData(report);
    afterChange();
}

void StockDetailOfIndicatorsView::showRight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night,
                                            const QuoteReport& report) {
    m_model->showRight(night, report);
    afterChange();
}

void StockDetailOfIndicatorsView::changeD() {
    m_model->changeD();
    afterChange();
}

void StockDetailOfIndicatorsView::removeDataSource() {
    m_model->removeDataSource();
    afterChange();
}

// Every call that can change the model ends here. Flashes are taken whatever the revision says,
// because a flash asks for its own repaint. The revision is recorded only by paintEvent, so
// several changes before one paint are each compared.
void StockDetailOfIndicatorsView::afterChange() {
    takeFlashes();
    if (m_model->revision() != m_paintedRevision) {
        const QRegion changed = takeChangedRegion();
        if (!changed.isEmpty()) {
            update(changed);
        }
    }
}

// Compares with what was last requested, not with what was last painted. Qt adds up the regions
// passed to update() until the next paint, so a cell changed by an earlier call still gets
// repainted even if this call finds it unchanged.
QRegion StockDetailOfIndicatorsView::takeChangedRegion() {
    const int count = m_model->cellCount();
    // The layout must be compared before m_shown is resized and overwritten below. m_shown.columns
    // starts at -1, so the first call finds a different layout and returns the whole view.
    const bool sameLayout = m_shown.columns == m_model->columns() &&
                            static_cast<int>(m_shown.cells.size()) == count &&
                            m_shown.titleBandHidden == m_model->titleBandHidden() &&
                            m_shown.dottedLineHidden == m_model->dottedLineHidden();
    QRegion changed;
    // Frames are needed only to mark single cells; with a new layout the whole view is returned
    // and the work is spared.
    const std::vector<QRectF> frames = sameLayout ? cellFrames() : std::vector<QRectF>();
    m_shown.cells.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const IndicatorCell& cell = m_model->cellAt(i);
        ShownCell now{cell.text, cell.color, cell.hidden};
        ShownCell& shown = m_shown.cells[static_cast<size_t>(i)];
        if (sameLayout && now != shown) {
            // A pixel of margin: glyphs antialiased at the frame's edge.
            changed += frames[static_cast<size_t>(i)].toAlignedRect().adjusted(-1, -1, 1, 1);
        }
        // Stored even when the layout differs, so that the next call has a full set of cells to
        // compare with.
        shown = std::move(now);
    }
    m_shown.columns = m_model->columns();
    m_shown.titleBandHidden = m_model->titleBandHidden();
    m_shown.dottedLineHidden = m_model->dottedLineHidden();
    return sameLayout ? changed : QRegion(rect());
}

// takeFlash is asked once per overlay, and an overlay with nothing waiting keeps the flash it may
// be showing.
void StockDetailOfIndicatorsView::takeFlashes() {
    for (const int layer : {IndicatorsGridCells::kLayerTrades, IndicatorsGridCells::kLayerRatio}) {
        if (const auto flash = m_model->takeFlash(layer)) {
            startFlash(layer, cellFrame(flash->cell), flash->tone);
        }
    }
}

void StockDetailOfIndicatorsView::changeSkin() {
    // A flash's tint is taken when it starts: one showing would keep the old skin's until it clears.
    for (Flash& flash : m_flash) {
        // An invalid colour marks an overlay as clear; giving it a tint here would make it show
        // with no timer to end it.
        if (flash.color.isValid()) {
            flash.color = flashTint(flash.tone);
        }
    }
    // A push repaints only the cells it changed; the others would keep the old skin's pixels where the new
    // skin's palette did not repaint the whole view.
    update();
}

// The tone is stored with the flash rather than just its colour, so that changeSkin can work out
// the tint again.
QColor StockDetailOfIndicatorsView::flashTint(FlashTone tone) const {
    return tone == FlashTone::rise   ? riseColor(m_setting)
           : tone == FlashTone::fall ? fallColor(m_setting)
                                     : pingColor();
}

// Mirrors fallColor: with isGreenUP a rise is green and a fall red, otherwise the reverse. The two
// must be changed together, or both directions could flash alike.
QColor StockDetailOfIndicatorsView::riseColor(const AppSetting& setting) {
    if (setting.skinType() < 1) {
        return setting.isGreenUP() ? kLightGreen : kLightRed;
    }
    return ThemeColors::colorWithName(setting.isGreenUP() ? "g-green" : "g-red", kThemeAlpha);
}

QColor StockDetailOfIndicatorsView::fallColor(const AppSetting& setting) {
    if (setting.skinType() < 1) {
        return setting.isGreenUP() ? kLightRed : kLightGreen;
    }
    return ThemeColors::colorWithName(setting.isGreenUP() ? "g-red" : "g-green", kThemeAlpha);
}

QColor StockDetailOfIndicatorsView::pingColor() {
    return ThemeColors::colorWithName("stocks-StockDetailOfIndicatorsView-Flsh_Ping");
}

void StockDetailOfIndicatorsView::startFlash(int layer, const QRectF& frame, FlashTone tone) {
    Flash& flash = m_flash[static_cast<size_t>(layer)];
    // The overlay leaves its old cell, if it showed, and colours the new one: only those two repaint.
    QRegion damage(frame.toAlignedRect());
    // The old frame must be read before it is overwritten below, or the cell the overlay leaves
    // would keep its tint on screen.
    if (flash.color.isValid()) {
        damage += flash.frame.toAlignedRect();
    }
    flash.frame = frame;
    flash.tone = tone;
    flash.color = flashTint(tone);
    update(damage);
    // Only the newest flash's clear may end the overlay: an older one would cut the newer flash short.
    OwnerTimers::cancel(flash.clear);
    // The timer captures the overlay's index, not the frame, and looks the overlay up when it
    // fires.
    flash.clear = OwnerTimers::after(kFlashSeconds, this, [this, layer] {
        Flash& done = m_flash[static_cast<size_t>(layer)];
        // The id is spent once the timer has fired; zero keeps the next startFlash from cancelling
        // it again.
        done.clear = 0;
        done.color = QColor();
        // The frame is left in place when the colour is cleared, since it is still needed here to
        // repaint the cell without its tint.
        update(done.frame.toAlignedRect());
    });
}

// Turns a zero-based index, counted along the rows, into the one-based row and column the layouts
// use. With six columns, index 8 gives row 8 / 6 + 1 = 2 and column 8 % 6 + 1 = 3. An index out of
// range gives an empty rectangle.
QRectF StockDetailOfIndicatorsView::cellFrame(int i) const {
    if (i < 0 || i >= m_model->cellCount()) {
        return {};
    }
    const int row = i / m_model->columns() + 1;
    const int column = i % m_model->columns() + 1;
    if (m_english) {
        const auto f = StockDetailOfIndicatorsModel_English::cellFrame(row, column, width());
        return toRect(f.x, f.y, f.width, f.height);
    }
    const auto& model = static_cast<const StockDetailOfIndicatorsModel&>(*m_model);
    // The Chinese grid's frames come from the model's own constraints, while the English ones are
    // computed by static functions from row, column and width alone.
    const auto f = model.constraints().frameOf(Table::cellOf(row, column), width());
    return toRect(f.x, f.y, f.width, f.height);
}

QRectF StockDetailOfIndicatorsView::titleBandFrame() const {
    if (m_english) {
        const auto f = StockDetailOfIndicatorsModel_English::titleBandFrame(width());
        return toRect(f.x, f.y, f.width, f.height);
    }
    const auto& model = static_cast<const StockDetailOfIndicatorsModel&>(*m_model);
    const auto f = model.constraints().frameOf(Table::kTitleBand, width());
    return toRect(f.x, f.y, f.width, f.height);
}

QRectF StockDetailOfIndicatorsView::dottedLineFrame() const {
    if (m_english) {
        const auto f = StockDetailOfIndicatorsModel_English::dottedLineFrame(width());
        return toRect(f.x, f.y, f.width, f.height);
    }
    const auto& model = static_cast<const StockDetailOfIndicatorsModel&>(*m_model);
    const auto f = model.constraints().frameOf(Table::kDottedLine, width());
    return toRect(f.x, f.y, f.width, f.height);
}

// Gives the same frames as calling cellFrame for each index, in index order. For the Chinese grid
// it asks the constraints for all frames in a single call instead of one call per cell.
std::vector<QRectF> StockDetailOfIndicatorsView::cellFrames() const {
    std::vector<QRectF> frames;
    frames.reserve(static_cast<size_t>(m_model->cellCount()));
    if (m_english) {
        for (int i = 0; i < m_model->cellCount(); ++i) {
            frames.push_back(cellFrame(i));
        }
        return frames;
    }
    const auto& model = static_cast<const StockDetailOfIndicatorsModel&>(*m_model);
    const auto all = model.constraints().frames(width());
    for (int i = 0; i < m_model->cellCount(); ++i) {
        const int row = i / m_model->columns() + 1;
        const int column = i % m_model->columns() + 1;
        // The result is indexed by the table's own item numbers, so the row and column go through
        // cellOf; the cell index itself must not be used here.
        const auto& f = all[static_cast<size_t>(Table::cellOf(row, column))];
        frames.push_back(toRect(f.x, f.y, f.width, f.height));
    }
    return frames;
}

StockDetailOfIndicatorsView::PaintedText StockDetailOfIndicatorsView::paintedText(int i) const {
    return fittedText(i, cellFrame(i).width());
}

// Returns the cached fit of the cell or measures a new one. The room has to be the cell's frame
// width: paintEvent passes it from the frames it already has, paintedText looks it up. The index
// must be within the model's cell count.
StockDetailOfIndicatorsView::PaintedText StockDetailOfIndicatorsView::fittedText(int i, double room) const {
    const IndicatorCell& cell = m_model->cellAt(i);
    // A change in the number of cells drops the whole cache. A fresh entry has a room of -1, which
    // no real width equals, so its first use always measures.
    if (m_fits.size() != static_cast<size_t>(m_model->cellCount())) {
        m_fits.assign(static_cast<size_t>(m_model->cellCount()), Fit{});
    }
    Fit& fit = m_fits[static_cast<size_t>(i)];
    // Text, width and widget font decide the fit. Colour is left out because it does not affect
    // the measurement, so a cell that only changes colour is not measured again.
    if (fit.room == room && fit.text == cell.text && fit.base == font()) {
        return fit.painted;
    }
    const int columns = m_model->columns();
    const int row = i / columns + 1;
    const int column = i % columns + 1;
    // These two English cells are drawn in normal weight and the rest in bold. With four columns
    // they are indices 26 (6 * 4 + 2) and 36 (9 * 4 + 0). The weight is set before measuring
    // because bold text is wider.
    const bool plain = m_english && ((row == 7 && column == 3) || (row == 10 && column == 1));
    PaintedText painted{font(), QString::fromStdString(cell.text)};
    painted.font.setBold(!plain);
    bool fits = false;
    // Tries 12, 11, 10 and 9 pixels and stops at the first that fits. If none does, the font is
    // left at 9, and the text is shortened using that font's measurements.
    for (int size = kFontSize; size >= kMinFontSize && !fits; --size) {
        painted.font.setPixelSize(size);
        fits = QFontMetricsF(painted.font).horizontalAdvance(painted.text) <= room;
    }
    if (!fits) {
        painted.text = QFontMetricsF(painted.font).elidedText(painted.text, Qt::ElideRight, room);
    }
    fit = Fit{cell.text, room, font(), painted};
    return painted;
}

void StockDetailOfIndicatorsView::paintDottedLine(QPainter& painter, const QRectF& frame) const {
    // 320 points along the bottom edge whatever the width; only its upper half lies inside the view.
    painter.save();
    // The clip keeps a line longer than the frame from running past it; save and restore keep clip
    // and pen from affecting the title band painted next.
    painter.setClipRect(frame);
    QPen pen(Qt::black, 0.5);
    // Qt counts dash lengths in pen widths. With a pen of 0.5, 5 / 0.5 = 10 widths make a dash of
    // 5 points and 2 / 0.5 = 4 widths a gap of 2 points.
    pen.setDashPattern({5 / 0.5, 2 / 0.5});
    painter.setPen(pen);
    const double y = frame.bottom();
    painter.drawLine(QPointF(frame.left(), y), QPointF(frame.left() + 320, y));
    painter.restore();
}

void StockDetailOfIndicatorsView::paintTitleBand(QPainter& painter, const QRectF& frame) const {
    painter.fillRect(frame, ThemeColors::colorWithName("g-background3"));
    painter.setPen(QPen(ThemeColors::colorWithName("g-seperator"), 1));
    // A pen 1 wide is centred on its path, so moving the path in by 0.5 keeps the whole border
    // inside the frame.
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    QFont font = this->font();
    font.setPixelSize(kFontSize);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(ThemeColors::colorWithName("g-appColor"));
    painter.drawText(frame.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(LocalizedString("香港全市场")));
}

// Handles tool tips and leaves other events to QWidget. The first visible cell that has a tip and
// contains the pointer wins.
bool StockDetailOfIndicatorsView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    for (int i = 0; i < m_model->cellCount(); ++i) {
        const IndicatorCell& cell = m_model->cellAt(i);
        if (!cell.hidden && !cell.toolTip.empty() && cellFrame(i).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), plainToolTip(QString::fromStdString(cell.toolTip)), this);
            return true;
        }
    }
    QToolTip::hideText();
    // Over no such cell an older tip is removed, and ignoring the event lets Qt offer it to the
    // parent widget.
    event->ignore();
    return true;
}

void StockDetailOfIndicatorsView::paintEvent(QPaintEvent* event) {
    // From here on afterChange treats this revision as shown and asks for no repaint until the
    // model moves on.
    m_paintedRevision = m_model->revision();
    const QRegion& exposed = event->region();
    QPainter painter(this);
    // Needed because of the opaque attribute; Qt clips the fill to the exposed region, so cells
    // not being repainted keep their pixels.
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
    // The overlays lie under the texts, so a flashed figure stays readable on the opaque tints.
    for (const Flash& flash : m_flash) {
        if (flash.color.isValid()) {
            painter.fillRect(flash.frame, flash.color);
        }
    }
    const int columns = m_model->columns();
    const std::vector<QRectF> frames = cellFrames();
    for (int i = 0; i < m_model->cellCount(); ++i) {
        const IndicatorCell& cell = m_model->cellAt(i);
        if (cell.hidden || cell.text.empty()) {
            continue;
        }
        // Cells come in pairs, title then value, so even columns hold values: index 1 is column 2,
        // a value. Only the English grid aligns values to the right.
        const bool value = (i % columns + 1) % 2 == 0;
        const QRectF& frame = frames[static_cast<size_t>(i)];
        // A push repaints the cells it changed: the others' texts would be clipped away whole. A fitted text
        // stays within its frame but for antialiased edges, which the margin holds.
        if (!exposed.intersects(
                frame.toAlignedRect().adjusted(-kTextMargin, -kTextMargin, kTextMargin, kTextMargin))) {
            continue;
        }
        ++m_textsDrawn;
        const PaintedText painted = fittedText(i, frame.width());
        painter.setFont(painted.font);
        // The cell carries a theme colour name, looked up at each paint, so a repaint after a skin
        // change picks up the new colour without touching the model.
        painter.setPen(ThemeColors::colorWithName(cell.color));
        const Qt::Alignment align = (m_english && value ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        painter.drawText(frame, align, painted.text);
    }
    if (!m_model->dottedLineHidden()) {
        paintDottedLine(painter, dottedLineFrame());
    }
    // The band fills its frame, so it is painted last and covers whatever lies beneath it.
    if (!m_model->titleBandHidden()) {
        paintTitleBand(painter, titleBandFrame());
    }
}

}  // namespace kq
