/*
 * Paints a table from callbacks instead of item widgets: reload asks rowCountSource for the number
 * of rows, and painting asks cellSource for each cell it shows. The scroll bars count whole rows
 * and columns, so their values are the first row and column on show, and the geometry methods
 * start from them. The header lies in the margin above the viewport, on the table widget itself,
 * so it is painted and clicked through event() while the rows go through the viewport's handlers.
 * The owner calls reload when the number of rows changes, and updateRows or updateCells when only
 * contents do.
 */
#include "ui/controls/DrawnRowsTable.h"

#include "ui/PixmapCacheKey.h"
#include "ui/controls/DrawnRowsTableAccessible.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace kq {

DrawnRowsTable::DrawnRowsTable(QWidget* parent) : QAbstractScrollArea(parent) {
    // One step of a bar is one column or one row, not one pixel.
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    m_partsPalette = palette();
    DrawnRowsTableAccessible::install();
}

// Models hand out the alignment either as the flag type or as a plain int. An invalid value
// converts to 0, which is no alignment flag at all.
Qt::Alignment DrawnRowsTable::alignmentOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Qt::Alignment>()) {
        return value.value<Qt::Alignment>();
    }
    return Qt::Alignment(value.toInt());
}

// Reads what the model says about each column; the widths are left at their default, since
// setHeaderTitles puts the table's present widths in. A negative count gives an empty list.
std::vector<DrawnColumn> DrawnRowsTable::headerTitlesOf(const QAbstractItemModel& model, int columns) {
    std::vector<DrawnColumn> titles(static_cast<size_t>(std::max(columns, 0)));
    for (int c = 0; c < columns; ++c) {
        DrawnColumn& title = titles[static_cast<size_t>(c)];
        title.title = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        title.titleColor = qvariant_cast<QColor>(model.headerData(c, Qt::Horizontal, Qt::ForegroundRole));
        title.icon = qvariant_cast<QIcon>(model.headerData(c, Qt::Horizontal, Qt::DecorationRole));
        const QVariant alignment = model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        // A model without an alignment for the column leaves the default of DrawnColumn in place,
        // where converting the invalid value would overwrite it with 0.
        if (alignment.isValid()) title.titleAlignment = alignmentOf(alignment);
    }
    return titles;
}

// Bridges an item model to cellSource: one cell's roles gathered into the form paintRow draws. A
// role the model leaves out becomes an invalid colour or a font with nothing set, and paintRow
// then keeps the table's own.
DrawnCell DrawnRowsTable::cellOf(const QAbstractItemModel& model, int row, int column) {
    const QModelIndex index = model.index(row, column);
    DrawnCell cell;
    cell.text = model.data(index, Qt::DisplayRole).toString();
    cell.color = qvariant_cast<QColor>(model.data(index, Qt::ForegroundRole));
    cell.font = qvariant_cast<QFont>(model.data(index, Qt::FontRole));
    cell.alignment = alignmentOf(model.data(index, Qt::TextAlignmentRole));
    cell.background = qvariant_cast<QColor>(model.data(index, Qt::BackgroundRole));
    return cell;
}

void DrawnRowsTable::setColumns(std::vector<DrawnColumn> columns) {
    const bool counted = columns.size() != m_columns.size();
    m_columns = std::move(columns);
    // Measured before the scroll bars are updated: the header's height is the viewport's top
    // margin and so decides how many rows fit.
    measureHeader();
    updateScrollBars();
    update();
    viewport()->update();
    if (counted) DrawnRowsTableAccessible::notifyReload(*this);
}

// Replaces titles, icons, colours and alignments but keeps the widths of the columns that already
// exist, so a refresh of the titles does not undo a width set earlier. When nothing differs it
// returns without a repaint.
void DrawnRowsTable::setHeaderTitles(const std::vector<DrawnColumn>& columns) {
    bool remeasure = columns.size() != m_columns.size();
    bool changed = remeasure;
    std::vector<DrawnColumn> next = columns;
    for (size_t i = 0; i < next.size(); ++i) {
        if (i < m_columns.size()) {
            next[i].width = m_columns[i].width;
            // Only the title and the icon enter the measured height; a new colour or alignment
            // needs a repaint but no measuring.
            remeasure = remeasure || next[i].title != m_columns[i].title ||
                        next[i].icon.cacheKey() != m_columns[i].icon.cacheKey();
            changed = changed || !(next[i] == m_columns[i]);
        }
    }
    if (!changed) {
        return;
    }
    m_columns = std::move(next);
    if (remeasure) {
        measureHeader();
    }
    // The header is on the table widget, so this repaints it; the rows have a widget of their own,
    // the viewport, and are not touched.
    update();
}

void DrawnRowsTable::setColumnWidth(int column, int width) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    // A width of 0 hides the column: columnAt cannot hit it and drawHeader skips its section.
    m_columns[static_cast<size_t>(column)].width = std::max(0, width);
    updateScrollBars();
    update();
    viewport()->update();
}

int DrawnRowsTable::columnWidth(int column) const {
    return column >= 0 && column < columnCount() ? m_columns[static_cast<size_t>(column)].width : 0;
}

// The width the column needs to show each cell's lines unwrapped. It asks cellSource for the
// column's cell in each row, on show or not, so its cost grows with the table.
int DrawnRowsTable::widthOfCells(int column) const {
    if (column < 0 || column >= columnCount()) {
        return 0;
    }
    // The item style's text margin on either side, as a cell is drawn.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int widest = 0;
    for (int row = 0; row < m_rowCount; ++row) {
        const DrawnCell shown = cell(row, column);
        if (shown.text.isEmpty()) {
            continue;
        }
        // Fractional advances: a line a fraction wider than its whole pixels wraps.
        const QFontMetricsF metrics(shown.font.resolve(font()));
        for (const QString& line : shown.text.split(QLatin1Char('\n'))) {
            // With a widest line of 40.3 and a margin of 3 the result is 41 + 1 + 6 = 48.
            widest = std::max(widest, static_cast<int>(std::ceil(metrics.horizontalAdvance(line))) + 1);
        }
    }
    // No text gives 0 rather than the bare margins, so widenColumnToCells leaves such a column as
    // it is.
    return widest > 0 ? widest + 2 * margin : 0;
}

// Only ever widens; a column outside the table measures 0 on both sides and is ignored.
void DrawnRowsTable::widenColumnToCells(int column) {
    const int needed = widthOfCells(column);
    if (needed > columnWidth(column)) {
        setColumnWidth(column, needed);
    }
}

void DrawnRowsTable::setRowHeight(int height) {
    // At least 1, because rowAt and paintRows divide by the row height.
    m_rowHeight = std::max(1, height);
    updateScrollBars();
    viewport()->update();
}

void DrawnRowsTable::setHighlightSections(bool highlight) {
    m_highlightSections = highlight;
    update();
}

// The style applies to the header and the scroll bars, while the cells are still drawn by the
// table's own style. Qt does not take ownership of a style set on a widget, so the caller keeps it
// alive. The header is measured again because its height comes from the style.
void DrawnRowsTable::setPartsStyle(QStyle* style) {
    m_partsStyle = style;
    horizontalScrollBar()->setStyle(style);
    verticalScrollBar()->setStyle(style);
    measureHeader();
}

// Colours do not enter the header's height, so unlike a change of style this needs no measuring.
void DrawnRowsTable::setPartsPalette(const QPalette& palette) {
    m_partsPalette = palette;
    horizontalScrollBar()->setPalette(palette);
    verticalScrollBar()->setPalette(palette);
    update();
}

// Takes the number of rows anew and forgets the selection and the pressed row, since a row number
// may now mean other data. The count is then kept, and the range checks and painting go by it
// until the next reload.
void DrawnRowsTable::reload() {
    m_rowCount = rowCountSource ? std::max(0, rowCountSource()) : 0;
    m_selected = -1;
    m_pressedRow = -1;
    updateScrollBars();
    viewport()->update();
    DrawnRowsTableAccessible::notifyReload(*this);
}

// For changed contents with the same number of rows: the selection and the scroll position stay.
void DrawnRowsTable::updateRows() {
    viewport()->update();
    DrawnRowsTableAccessible::notifyRowsChanged(*this);
}

// Repaints a block of cells given by its first and last row and column, both included. The block
// is cut to the table first, so a caller may pass more than there is; an empty block does nothing.
void DrawnRowsTable::updateCells(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    firstRow = std::max(firstRow, 0);
    firstColumn = std::max(firstColumn, 0);
    lastRow = std::min(lastRow, m_rowCount - 1);
    lastColumn = std::min(lastColumn, columnCount() - 1);
    if (firstRow > lastRow || firstColumn > lastColumn) {
        return;
    }
    // The two corner cells span the block. Cells scrolled out have places outside the viewport,
    // and the intersection drops them.
    const QRect cells = cellRect(firstRow, firstColumn).united(cellRect(lastRow, lastColumn));
    const QRect shown = cells.intersected(viewport()->rect());
    if (!shown.isEmpty()) {
        viewport()->update(shown);
    }
    // Told even when none of the cells is on show.
    DrawnRowsTableAccessible::notifyCellsChanged(*this, firstRow, firstColumn, lastRow, lastColumn);
}

// The checked way to read a cell: an empty one for a place outside the table or without a source.
DrawnCell DrawnRowsTable::cell(int row, int column) const {
    if (!cellSource || row < 0 || row >= m_rowCount || column < 0 || column >= columnCount()) {
        return {};
    }
    return cellSource(row, column);
}

// A row outside the table clears the selection. Selecting the same row again does nothing, so
// neither a repaint nor a notice follows.
void DrawnRowsTable::selectRow(int row) {
    const int next = row >= 0 && row < m_rowCount ? row : -1;
    if (next != m_selected) {
        m_selected = next;
        viewport()->update();
        // Highlighted sections are drawn by whether a row is selected, so the strip above the
        // viewport is repainted too.
        if (m_highlightSections) {
            update(QRect(0, 0, width(), viewport()->geometry().top()));
        }
        DrawnRowsTableAccessible::notifySelection(*this);
    }
}

// Scrolls as little as needed. With rows 0 to 3 on show, row 6 sets the bar to 6 - 4 + 1 = 3,
// which makes it the last one in view; a row above the view becomes the first.
void DrawnRowsTable::scrollToRow(int row) {
    if (row < 0 || row >= m_rowCount) {
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    // The page step is 0 when the viewport is lower than one row.
    const int shown = std::max(1, bar->pageStep());
    if (row < bar->value()) {
        bar->setValue(row);
    } else if (row >= bar->value() + shown) {
        bar->setValue(row - shown + 1);
    }
}

// The column's left edge in the viewport, with the first column on show at 0. With widths 50, 60
// and 70 scrolled to column 2, column 0 lies at -110. A column equal to columnCount() is allowed
// and gives the end of the last one, which contentRight uses.
int DrawnRowsTable::columnX(int column) const {
    int x = 0;
    const int first = horizontalScrollBar()->value();
    if (column >= first) {
        for (int c = first; c < column; ++c) {
            x += m_columns[static_cast<size_t>(c)].width;
        }
    } else {
        for (int c = column; c < first; ++c) {
            x -= m_columns[static_cast<size_t>(c)].width;
        }
    }
    return x;
}

int DrawnRowsTable::contentRight() const {
    return columnCount() == 0 ? -1 : columnX(columnCount()) - 1;
}

// A row or column scrolled out of view still has a place, possibly negative; only one outside the
// table gives an empty rectangle.
QRect DrawnRowsTable::cellRect(int row, int column) const {
    if (row < 0 || row >= m_rowCount || column < 0 || column >= columnCount()) {
        return {};
    }
    const int y = (row - verticalScrollBar()->value()) * m_rowHeight;
    // One pixel less each way leaves room for the grid lines: a 20 high row at y 40 has its cell
    // on 40 to 58 and its line on 59.
    return {columnX(column), y, columnWidth(column) - 1, m_rowHeight - 1};
}

// In the table's coordinates, not the viewport's, since the header is painted on the table widget.
// It has the full column width, as no grid line is taken off.
QRect DrawnRowsTable::headerSectionRect(int column) const {
    if (column < 0 || column >= columnCount()) {
        return {};
    }
    const QRect view = viewport()->geometry();
    return {view.left() + columnX(column), view.top() - m_headerHeight, columnWidth(column), m_headerHeight};
}

int DrawnRowsTable::rowAt(int viewportY) const {
    // Needed because integer division rounds towards zero: -5 / 20 is 0 and would name the first
    // row on show.
    if (viewportY < 0) {
        return -1;
    }
    // The pixel of a row's grid line counts as part of that row.
    const int row = verticalScrollBar()->value() + viewportY / m_rowHeight;
    return row < m_rowCount ? row : -1;
}

// Columns scrolled out on the left lie wholly at negative places, so a point inside the viewport
// cannot match them.
int DrawnRowsTable::columnAt(int viewportX) const {
    for (int c = 0; c < columnCount(); ++c) {
        const int x = columnX(c);
        if (viewportX >= x && viewportX < x + columnWidth(c)) {
            return c;
        }
    }
    return -1;
}

namespace {

// Sections' heights by the style, kept for the process: every order list and holdings table of each trading
// window measures the same few titles again, and the style lays each one out to measure it. The font's key
// and height (which stands for its resolution) and the style's number make the key's prefix; the table's own
// state does not enter a header section's size.
std::unordered_map<QString, int>& keptSectionHeights() {
    static std::unordered_map<QString, int> heights;
    return heights;
}

// Each style seen gets a number of its own, which the kept heights and header strips go by: another style may
// come at a destroyed one's address.
qint64 watchStyle(QStyle* style) {
    struct Watched {
        const QStyle* style;
        qint64 number;
    };
    static std::vector<Watched> watched;
    static qint64 last = 0;
    for (const Watched& seen : watched) {
        // A style already known keeps its number, so calls for the same style build the same cache
        // keys.
        if (seen.style == style) return seen.number;
    }
    watched.push_back({style, ++last});
    // Once the style is destroyed its entry goes, and a new style at that address gets the next
    // number. Numbers are not used twice, so what was kept under the old one is simply not found
    // again.
    QObject::connect(style, &QObject::destroyed, [style] {
        std::erase_if(watched, [style](const Watched& seen) { return seen.style == style; });
    });
    return last;
}

}  // namespace

// Sets the header's height to that of its tallest section, 0 without columns. Needed after a
// change of title, icon or style; each section is asked of the style once and then found in the
// kept heights.
void DrawnRowsTable::measureHeader() {
    // Measured as a header view measures its sections: in the bold font, the tallest section's height.
    QStyle* style = m_partsStyle ? m_partsStyle : this->style();
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QString prefix = QString::number(watchStyle(style)) + QLatin1Char('|') + bold.key() +
                           QLatin1Char('|') + QString::number(metrics.height()) + QLatin1Char('|') +
                           QString::number(int(layoutDirection())) + QLatin1Char('|');
    auto& kept = keptSectionHeights();
    constexpr size_t kKept = 1024;
    int height = 0;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const QString key =
            prefix + QString::number(m_columns[i].icon.cacheKey()) + QLatin1Char('|') + m_columns[i].title;
        auto found = kept.find(key);
        if (found == kept.end()) {
            QStyleOptionHeader option;
            option.initFrom(this);
            option.palette = m_partsPalette;
            option.orientation = Qt::Horizontal;
            option.section = static_cast<int>(i);
            option.fontMetrics = metrics;
            option.text = m_columns[i].title;
            option.icon = m_columns[i].icon;
            // Emptying the map here is harmless to this loop: the heights read so far are in a
            // plain int, and the iterator is replaced by the insertion below.
            if (kept.size() >= kKept) {
                kept.clear();
            }
            found =
                kept.emplace(
                        key,
                        style->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this).height())
                    .first;
        }
        height = std::max(height, found->second);
    }
    // Setting the margins lays the scroll area out again, so an unchanged height skips it.
    if (height != m_headerHeight) {
        m_headerHeight = height;
        setViewportMargins(0, m_headerHeight, 0, 0);
    }
}

// Called after each change to the viewport's size, the row count, the row height or a column
// width, which are what the ranges depend on.
void DrawnRowsTable::updateScrollBars() {
    // By whole rows and columns, as a table view scrolls: the ranges count the rows and columns that do
    // not fit when the last ones are on show.
    const QSize view = viewport()->size();
    // Counts back from the last row how many fit whole. Ten rows of 24 in a viewport 100 high:
    // four fit (96), so the page step is 4 and the range 0 to 6, and at 6 the last row is fully in
    // view.
    int rows = 0;
    for (int height = 0, row = m_rowCount - 1; row >= 0; --row) {
        height += m_rowHeight;
        if (height > view.height()) {
            break;
        }
        ++rows;
    }
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setRange(0, m_rowCount - rows);
    // The same for columns, whose widths differ. When not even the last one fits, the count is 0
    // and the bar can go one past the last column, where nothing is left to draw.
    int columns = 0;
    for (int width = 0, column = columnCount() - 1; column >= 0; --column) {
        width += columnWidth(column);
        if (width > view.width()) {
            break;
        }
        ++columns;
    }
    horizontalScrollBar()->setPageStep(columns);
    horizontalScrollBar()->setRange(0, columnCount() - columns);
}

void DrawnRowsTable::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// The bars' values are rows and columns, so the distances given here are not pixels and the
// viewport's contents cannot be shifted by them; everything is painted again. Only a sideways move
// changes the header.
void DrawnRowsTable::scrollContentsBy(int dx, int) {
    viewport()->update();
    if (dx != 0) {
        update(QRect(0, 0, width(), viewport()->geometry().top()));
    }
}

// Receives what happens on the table widget itself, outside the viewport: its paint events and the
// mouse on the header. The viewport's events reach paintEvent and the mouse handlers by way of the
// scroll area instead.
bool DrawnRowsTable::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint: {
        // The base class draws the frame first, and the header goes on top of it.
        const bool handled = QAbstractScrollArea::event(event);
        QPainter painter(this);
        paintHeader(painter, static_cast<QPaintEvent*>(event)->rect());
        return handled;
    }
    case QEvent::MouseButtonPress:
        headerPressEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        // The second click of a double click on the header sorts nothing more, as a header view's.
        return true;
    case QEvent::MouseButtonRelease:
        headerReleaseEvent(static_cast<QMouseEvent*>(event));
        return true;
    default:
        return QAbstractScrollArea::event(event);
    }
}

// Draws the header either straight onto the widget, cut to the part that needs it, or from a strip
// in the pixmap cache. The key decides: an empty one means the strip cannot be used.
void DrawnRowsTable::paintHeader(QPainter& painter, const QRect& dirty) {
    const QRect view = viewport()->geometry();
    const QRect header(view.left(), view.top() - m_headerHeight, view.width(), m_headerHeight);
    if (header.intersected(dirty).isEmpty()) {
        return;
    }
    const QString key = headerStripKey(painter, header);
    if (key.isEmpty()) {
        drawHeader(painter, header, header.intersected(dirty));
        return;
    }
    // The strip as a whole, kept for the process: every trading window's lists draw the same headers, and
    // each section drawn on its own builds its key, options and painter state again.
    QPixmap strip;
    if (!QPixmapCache::find(key, &strip)) {
        // The new pixmap's contents are undefined until drawHeader fills the whole strip, which is
        // opaque wherever there is a key.
        strip = QPixmap(header.size());
        QPainter drawn(&strip);
        // The strip's painter starts with the state of the widget's painter, so that a style
        // relying on the font, pen or hints it finds draws the same in both ways.
        drawn.setRenderHints(painter.renderHints());
        drawn.setFont(painter.font());
        drawn.setPen(painter.pen());
        drawn.setBrush(painter.brush());
        drawn.setLayoutDirection(painter.layoutDirection());
        // Section rectangles are in the table's coordinates; this moves the header's corner to the
        // pixmap's origin.
        drawn.translate(-header.topLeft());
        drawHeader(drawn, header, header);
        // Painting must have ended before the pixmap is shared with the cache and drawn.
        drawn.end();
        QPixmapCache::insert(key, strip);
    }
    painter.drawPixmap(header.topLeft(), strip);
}

// Empty where the strip cannot come from a pixmap with the very pixels: a painter that does not land on
// whole pixels, a header fill that is not opaque (the strip's text would blend over nothing), or a style
// sheet, whose drawing follows more than the header's own state.
QString DrawnRowsTable::headerStripKey(const QPainter& painter, const QRect& header) const {
    // The same header looks different in a disabled, an active and an inactive window, so the
    // group is part of the key.
    const QPalette::ColorGroup group = !isEnabled()                 ? QPalette::Disabled
                                       : window()->isActiveWindow() ? QPalette::Active
                                                                    : QPalette::Inactive;
    // The strip's own fill, in the palette's current group, under every section.
    const QBrush& fill = m_partsPalette.brush(QPalette::Button);
    if (!paintsLikeAPixmap(painter) || fill.style() != Qt::SolidPattern || fill.color().alpha() != 255 ||
        this->style()->inherits("QStyleSheetStyle")) {
        return {};
    }
    QStyle* style = m_partsStyle ? m_partsStyle : this->style();
    PixmapCacheKey key(u'H');
    key.reserve(256);
    key.add(watchStyle(style)).add(header.width()).add(header.height()).add(static_cast<qint64>(group));
    key.add(static_cast<qint64>(fill.color().rgba()));
    key.add(static_cast<qint64>(painter.renderHints())).add(painter.font()).add(font());
    key.add(static_cast<qint64>(layoutDirection())).add(m_partsPalette, group);
    // What the empty area's option takes from the table besides.
    key.add(hasFocus() ? 1 : 0).add(underMouse() ? 1 : 0);
    key.add(window()->testAttribute(Qt::WA_KeyboardFocusChange) ? 1 : 0).add(isWindow() ? 1 : 0);
    // Only the sections on show enter the key, each with its place, so scrolling or a new width
    // leads to another strip. Whatever drawHeader newly reads has to be added to the key, or an
    // outdated strip would be shown.
    for (int c = horizontalScrollBar()->value(); c < columnCount(); ++c) {
        const QRect section = headerSectionRect(c);
        if (section.left() > header.right()) {
            break;
        }
        const DrawnColumn& column = m_columns[static_cast<size_t>(c)];
        key.add(section.left() - header.left()).add(section.width()).add(sectionState(c));
        key.add(static_cast<qint64>(column.titleAlignment)).add(column.icon.cacheKey());
        // A colour's number is never negative, so -1 stands apart as no colour.
        key.add(column.titleColor.isValid() ? static_cast<qint64>(column.titleColor.rgba()) : -1);
        key.add(column.title);
    }
    // The count decides which section is drawn as the last or as the only one.
    key.add(columnCount());
    return key.text();
}

// The state shared by the drawing and the strip's key. The pressed section wins over the
// highlight, which otherwise marks all the sections at once.
QStyle::State DrawnRowsTable::sectionState(int column) const {
    // A selected row meets every column; a column is selected whole when its one row is.
    const bool marked = m_highlightSections && m_selected >= 0;
    QStyle::State state = QStyle::State_Horizontal;
    if (isEnabled()) state |= QStyle::State_Enabled;
    if (window()->isActiveWindow()) state |= QStyle::State_Active;
    if (column == m_pressedSection) {
        state |= QStyle::State_Sunken;
    } else if (marked) {
        state |= QStyle::State_On;
        if (m_rowCount == 1) state |= QStyle::State_Sunken;
    }
    return state;
}

// Draws the sections that meet the area, then the empty part to their right. All rectangles are in
// the table's coordinates, which the strip's painter is shifted to match.
void DrawnRowsTable::drawHeader(QPainter& painter, const QRect& header, const QRect& area) {
    painter.setClipRect(header);
    painter.fillRect(header, m_partsPalette.brush(QPalette::Button));
    if (m_columns.empty()) {
        return;
    }
    QStyle* style = m_partsStyle ? m_partsStyle : this->style();
    const int count = columnCount();
    // Starts just left of the header, so that with no section on show the empty part begins at the
    // header's left edge.
    int lastRight = header.left() - 1;
    // With one row, selecting it selects each column whole, so neighbouring sections are told they
    // are selected too.
    const bool whole = m_highlightSections && m_selected >= 0 && m_rowCount == 1;
    QStyleOptionHeaderV2 common;
    common.initFrom(this);
    common.palette = m_partsPalette;
    common.orientation = Qt::Horizontal;
    common.iconAlignment = Qt::AlignVCenter;
    common.textElideMode = Qt::ElideRight;
    for (int c = horizontalScrollBar()->value(); c < count; ++c) {
        const QRect section = headerSectionRect(c);
        if (section.left() > area.right()) {
            break;
        }
        // Recorded before the skip below, as sections left of the area still decide where the
        // empty part starts.
        lastRight = section.right();
        if (section.right() < area.left() || section.width() <= 0) {
            continue;
        }
        const DrawnColumn& column = m_columns[static_cast<size_t>(c)];
        QStyleOptionHeaderV2 option = common;
        option.rect = section;
        option.section = c;
        option.state = sectionState(c);
        option.textAlignment = column.titleAlignment;
        option.text = column.title;
        option.icon = column.icon;
        if (column.titleColor.isValid()) {
            option.palette.setBrush(QPalette::ButtonText, column.titleColor);
        }
        option.position = count == 1       ? QStyleOptionHeader::OnlyOneSection
                          : c == 0         ? QStyleOptionHeader::Beginning
                          : c == count - 1 ? QStyleOptionHeader::End
                                           : QStyleOptionHeader::Middle;
        const bool previous = whole && c > 0;
        const bool next = whole && c < count - 1;
        option.selectedPosition = previous && next ? QStyleOptionHeader::NextAndPreviousAreSelected
                                  : previous       ? QStyleOptionHeader::PreviousIsSelected
                                  : next           ? QStyleOptionHeader::NextIsSelected
                                                   : QStyleOptionHeader::NotAdjacent;
        // The style may change the painter's state while drawing; the next section starts from the
        // same one.
        painter.save();
        style->drawControl(QStyle::CE_Header, &option, &painter, this);
        painter.restore();
    }
    if (lastRight < area.right()) {
        QStyleOption option;
        option.initFrom(this);
        option.palette = m_partsPalette;
        option.state |= QStyle::State_Horizontal;
        // With the last section ending at 299 and the area at 399 this is 100 wide, from 300 to
        // 399.
        option.rect = QRect(lastRight + 1, header.top(), area.right() - lastRight, header.height());
        style->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);
    }
}

// Paints the viewport. The options common to the cells are built once here, and paintRow copies
// and completes them for each cell.
void DrawnRowsTable::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (m_rowCount == 0 || m_columns.empty()) {
        return;
    }
    // The options a table view hands its cells: the view's palette and font, active only while focused.
    QStyleOptionViewItem base;
    base.initFrom(this);
    // Mouse and focus belong to the whole widget here, not to a cell; paintRow gives the focus
    // back to the current cell alone.
    base.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (!hasFocus()) {
        base.state &= ~QStyle::State_Active;
    }
    base.font = font();
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    base.decorationSize = QSize(icon, icon);
    base.decorationPosition = QStyleOptionViewItem::Left;
    base.decorationAlignment = Qt::AlignCenter;
    base.textElideMode = Qt::ElideRight;
    base.showDecorationSelected =
        style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    // Long texts wrap within their cell's height before they are elided, as in a table view.
    base.features = QStyleOptionViewItem::WrapText;
    base.locale = locale();
    base.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    base.widget = this;

    // Each of the region's rects on its own, clipped to it: cells changed apart (a flash, a few figures of
    // a row) repaint apart, not the whole span between them.
    const QRegion& region = event->region();
    for (const QRect& area : region) {
        if (region.rectCount() > 1) {
            painter.setClipRect(area);
        }
        paintRows(painter, base, area);
    }
}

// Paints the rows that meet the area, each with the line under it, and the vertical lines last,
// over the finished rows.
void DrawnRowsTable::paintRows(QPainter& painter, const QStyleOptionViewItem& base, const QRect& area) {
    const int first = verticalScrollBar()->value();
    const int lastRow = m_rowCount - 1;
    const int right = contentRight();
    const int bottom = (lastRow - first + 1) * m_rowHeight - 1;
    QRect dirty = area;
    // Cut to the cells, so the space to the right of the last column and below the last row stays
    // as it is.
    dirty.setRight(std::min(dirty.right(), right));
    dirty.setBottom(std::min(dirty.bottom(), bottom));
    if (dirty.isEmpty()) {
        return;
    }
    const QColor grid =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &base, this)));
    // With rows of 20, the first row on show 3 and an area from y 45 to 70, this gives rows 3 + 2
    // = 5 to 3 + 3 = 6.
    const int top = std::max(first, first + dirty.top() / m_rowHeight);
    const int end = std::min(lastRow, first + dirty.bottom() / m_rowHeight);
    for (int row = top; row <= end; ++row) {
        const int y = (row - first) * m_rowHeight;
        paintRow(painter, base, row, y, dirty.left(), dirty.right());
        painter.setPen(QPen(grid, 0));
        painter.drawLine(dirty.left(), y + m_rowHeight - 1, dirty.right(), y + m_rowHeight - 1);
    }
    painter.setPen(QPen(grid, 0));
    for (int c = horizontalScrollBar()->value(); c < columnCount(); ++c) {
        // The column's last pixel, which the cell leaves free: a column at 100 with width 80 has
        // its cell on 100 to 178 and its line on 179.
        const int x = columnX(c) + columnWidth(c) - 1;
        if (x > dirty.right()) {
            break;
        }
        if (x >= dirty.left()) {
            painter.drawLine(x, dirty.top(), x, dirty.bottom());
        }
    }
}

// Draws one row's cells between left and right, both included. For each cell the row's panel comes
// first, then the cell's own font, colours and text are laid over the common options, and the
// contents follow.
void DrawnRowsTable::paintRow(QPainter& painter, const QStyleOptionViewItem& base, int row, int y, int left,
                              int right) {
    for (int c = horizontalScrollBar()->value(); c < columnCount(); ++c) {
        const int x = columnX(c);
        if (x > right) {
            break;
        }
        if (x + columnWidth(c) - 1 < left) {
            continue;
        }
        QStyleOptionViewItem option = base;
        option.rect = QRect(x, y, columnWidth(c) - 1, m_rowHeight - 1);
        // Odd rows are the alternate ones, counted from the table's first row, so the stripes move
        // with the rows when scrolling.
        if (row & 1) {
            option.features |= QStyleOptionViewItem::Alternate;
        }
        if (row == m_selected) {
            option.state |= QStyle::State_Selected;
            if (c == m_currentColumn && hasFocus()) {
                option.state |= QStyle::State_HasFocus;
            }
        }
        if (option.state & QStyle::State_Enabled) {
            option.palette.setCurrentColorGroup(QPalette::Normal);
        }
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
        // What a styled delegate adds from the cell's data.
        const DrawnCell shown = cellSource ? cellSource(row, c) : DrawnCell{};
        // A font with nothing set keeps the table's; otherwise what the cell sets is combined with
        // the table's font, and the metrics have to follow it.
        if (shown.font.resolveMask() != 0) {
            option.font = shown.font.resolve(option.font);
            option.fontMetrics = QFontMetrics(option.font);
        }
        option.displayAlignment = shown.alignment;
        if (shown.color.isValid()) {
            option.palette.setBrush(QPalette::Text, shown.color);
        }
        if (shown.background.isValid()) {
            option.backgroundBrush = shown.background;
        }
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = shown.text;
        // The text layout breaks lines at this character rather than at a newline.
        option.text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        // The hook gets the finished option and may draw the cell itself; when it returns false
        // the style draws it.
        if (!paintCell || !paintCell(painter, option, row, c)) {
            style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
        }
    }
}

// Any mouse button selects the row under it. A press beside the cells leaves the selection alone
// but clears the pressed row, so the release that follows is no click.
void DrawnRowsTable::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int row = columnAt(at.x()) >= 0 ? rowAt(at.y()) : -1;
    m_pressedRow = row;
    m_releaseOfDoubleClick = false;
    if (row >= 0) {
        m_currentColumn = columnAt(at.x());
        selectRow(row);
        // selectRow repaints only when the row changes; the focus mark also moves when another
        // column of the same row is pressed.
        viewport()->update();
    }
}

// A click is a left release on the row that was pressed, in any of its columns, and not the
// release that ends a double click.
void DrawnRowsTable::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int column = columnAt(at.x());
    const int row = column >= 0 ? rowAt(at.y()) : -1;
    // The pressed row is kept: a double click is one on the row last pressed.
    const bool click = row >= 0 && row == m_pressedRow && !m_releaseOfDoubleClick;
    // Cleared on each release, whichever button it was, after its value has been used above.
    m_releaseOfDoubleClick = false;
    if (row < 0 || event->button() != Qt::LeftButton) {
        return;
    }
    // Asked first and on each left release over a cell, click or not; by returning true it takes
    // the release and onRowClicked is not called.
    if (releaseInCell && releaseInCell(row, column, at)) {
        return;
    }
    if (click && onRowClicked) {
        onRowClicked(row);
    }
}

void DrawnRowsTable::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int row = columnAt(at.x()) >= 0 ? rowAt(at.y()) : -1;
    // Two quick clicks on different rows are two presses, not a double click. The same holds when
    // the first click led to a reload, which resets the pressed row to -1.
    if (row < 0 || row != m_pressedRow) {
        mousePressEvent(event);
        return;
    }
    // Qt sends one more release after the double click; this keeps it from counting as a second
    // onRowClicked.
    m_releaseOfDoubleClick = true;
    if (onRowDoubleClicked && event->button() == Qt::LeftButton) {
        onRowDoubleClicked(row);
    }
}

// Keys that do not move the selection, and any key in an empty table, go on to the base class.
void DrawnRowsTable::keyPressEvent(QKeyEvent* event) {
    // The selection moves by a row with the arrow keys, by the rows in view with the page keys and to either
    // end with Home and End, as a focused table view's does; with no row selected End selects the last, any
    // other the first.
    const int page = std::max(1, verticalScrollBar()->pageStep());
    std::optional<int> step;
    switch (event->key()) {
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_PageUp:
        step = -page;
        break;
    case Qt::Key_PageDown:
        step = page;
        break;
    case Qt::Key_Home:
        // A step of the whole table; the clamp below turns it into the first row, or for End the
        // last.
        step = -m_rowCount;
        break;
    case Qt::Key_End:
        step = m_rowCount;
        break;
    default:
        break;
    }
    if (m_rowCount > 0 && step) {
        const int from = m_selected >= 0 ? m_selected : (event->key() == Qt::Key_End ? m_rowCount - 1 : 0);
        // With ten rows, row 7 selected and a page of 4, Page Down gives 11, clamped to 9. Without
        // a selection the step is not applied, so Down selects row 0 and not row 1.
        const int row = m_selected < 0 ? from : std::clamp(from + *step, 0, m_rowCount - 1);
        selectRow(row);
        scrollToRow(row);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// The column under a point of the table widget, or -1 outside the header band or past the last
// column. The band is exactly the margin above the viewport.
int DrawnRowsTable::headerSectionAt(const QPoint& atInTable) const {
    const QRect view = viewport()->geometry();
    if (atInTable.y() < view.top() - m_headerHeight || atInTable.y() >= view.top() ||
        atInTable.x() < view.left() || atInTable.x() > view.right()) {
        return -1;
    }
    return columnAt(atInTable.x() - view.left());
}

void DrawnRowsTable::headerPressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Remembered until the release, and drawn sunken meanwhile through sectionState.
    m_pressedSection = headerSectionAt(event->position().toPoint());
    if (m_pressedSection >= 0) {
        update(headerSectionRect(m_pressedSection));
    }
}

// Any button's release ends the press. It counts as a click only over the section that was
// pressed, so dragging off it cancels.
void DrawnRowsTable::headerReleaseEvent(QMouseEvent* event) {
    const int pressed = m_pressedSection;
    m_pressedSection = -1;
    if (pressed < 0) {
        return;
    }
    update(headerSectionRect(pressed));
    // The callback comes last, when the press is already cleared, so it may change the columns or
    // reload the table.
    if (headerSectionAt(event->position().toPoint()) == pressed && onHeaderClicked) {
        onHeaderClicked(pressed);
    }
}

}  // namespace kq
