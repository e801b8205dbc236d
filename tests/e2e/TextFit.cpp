#include "e2e/TextFit.h"
#include "features/mainpane/core/PortfolioEntry.h"
#include "features/mainpane/ui/PortfolioTableCellDelegate.h"

#include "ui/AttributedString.h"
#include "ui/DrawnCaptions.h"
#include "ui/Fonts.h"
#include "ui/KQMyHeaderCell.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/KQTableHeaderView.h"
#include "ui/QuoteTableView.h"
#include "ui/controls/DrawnRowsTable.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/KQMyPopUpButton.h"
#include "ui/controls/KQMyPopUpButtonTableView.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSMyPopUpButton.h"
#include "ui/controls/NSSelectedButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <typeinfo>

namespace kq::test {
namespace {

constexpr QChar kEllipsis(0x2026);
// Texts taller than their box by this much are cut; less is the font's leading below the last line.
constexpr int kHeightSlack = 3;

QString className(const QObject& object) {
    int status = 0;
    const char* mangled = typeid(object).name();
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    name.remove(QStringLiteral("kq::"));
    return name;
}

// Qt's own widgets are named only when a developer named them; the project's always.
QString pathStep(const QWidget& widget, bool always) {
    const QString name = className(widget);
    const QString objectName = widget.objectName();
    const bool qtInternal = objectName.startsWith(QStringLiteral("qt_"));
    if (!always && name.startsWith(QLatin1Char('Q')) && (objectName.isEmpty() || qtInternal)) {
        return {};
    }
    return objectName.isEmpty() || qtInternal ? name : name + QLatin1Char('#') + objectName;
}

QString windowName(const QWidget& window) {
    return pathStep(window, true);
}

QString pathOf(const QWidget& window, const QWidget& widget) {
    QStringList steps;
    for (const QWidget* at = &widget; at != nullptr && at != &window; at = at->parentWidget()) {
        const QString step = pathStep(*at, at == &widget);
        if (!step.isEmpty()) {
            steps.prepend(step);
        }
    }
    return steps.join(QLatin1Char('/'));
}

// The scroll area whose viewport `widget` is, if any.
const QAbstractScrollArea* scrollAreaOfViewport(const QWidget& widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget.parentWidget());
    return area != nullptr && area->viewport() == &widget ? area : nullptr;
}

// The part of `rect` (in `widget`'s coordinates) that its ancestors up to the window leave on the screen.
// `throughScrolling`: the part they leave once each scroll area on the way has scrolled it into view as far
// as it can, as a text scrolled out of one, or partly, is brought whole by scrolling; only its size counts
// then.
QRect shownPart(const QWidget& widget, QRect rect, bool throughScrolling = false) {
    QPoint offset(0, 0);
    for (const QWidget* at = &widget; at != nullptr; at = at->parentWidget()) {
        const QRect bounds(-offset, at->size());
        if (const QAbstractScrollArea* area = throughScrolling ? scrollAreaOfViewport(*at) : nullptr) {
            const auto into = [](int low, int high, int boundLow, int boundHigh) {
                if (low < boundLow) return boundLow - low;
                return high > boundHigh ? std::max(boundHigh - high, boundLow - low) : 0;
            };
            const QScrollBar* across = area->horizontalScrollBar();
            const QScrollBar* down = area->verticalScrollBar();
            if (across->maximum() > across->minimum())
                rect.translate(into(rect.left(), rect.right(), bounds.left(), bounds.right()), 0);
            if (down->maximum() > down->minimum())
                rect.translate(0, into(rect.top(), rect.bottom(), bounds.top(), bounds.bottom()));
        }
        rect = rect.intersected(bounds);
        if (at->isWindow()) {
            break;
        }
        offset += at->pos();
    }
    return rect;
}

int longestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\n\u2028]")))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

bool endsElided(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.endsWith(kEllipsis) || trimmed.contains(QString(kEllipsis) + QLatin1Char('\n'));
}

class Walk {
public:
    Walk(QWidget& window, const TextFitOptions& options)
        : m_window(window), m_options(options), m_windowName(windowName(window)) {}

    std::vector<TextFitFinding> run() {
        visit(m_window);
        return std::move(m_findings);
    }

private:
    void visit(QWidget& widget) {
        if (!widget.isVisible() || widget.width() <= 0 || widget.height() <= 0) {
            return;
        }
        if (&widget != &m_window && shownPart(widget, widget.rect()).isEmpty()) {
            return;
        }
        measure(widget);
        for (QObject* child : widget.children()) {
            auto* childWidget = qobject_cast<QWidget*>(child);
            if (childWidget != nullptr && !childWidget->isWindow()) {
                visit(*childWidget);
            }
        }
    }

    void measure(QWidget& widget) {
        if (auto* label = qobject_cast<QLabel*>(&widget)) {
            measureLabel(*label);
        } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
            measureButton(*button);
        } else if (auto* tabs = qobject_cast<QTabBar*>(&widget)) {
            measureTabs(*tabs);
        } else if (auto* header = qobject_cast<QHeaderView*>(&widget)) {
            measureHeader(*header);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(&widget)) {
            measureCells(*view);
        } else if (auto* field = qobject_cast<QLineEdit*>(&widget)) {
            measureField(*field);
        } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
            measureCombo(*combo);
        } else if (auto* table = dynamic_cast<DrawnRowsTable*>(&widget)) {
            measureDrawnTable(*table);
        } else if (auto* drawn = dynamic_cast<NSLabel*>(&widget)) {
            measureDrawnLabel(*drawn);
        }
        if (DrawnCaptions::isHost(&widget)) {
            for (const DrawnCaptions* captions : DrawnCaptions::ofHost(&widget)) {
                measureCaptions(widget, *captions);
            }
        }
    }

    // A text drawn left-aligned (or centred) in `box` of `widget`: cut when its widest line needs more than
    // the part of the box left on the screen.
    // `clip` false: a part of a scrolled view (a section, a cell, a tab), measured only when it is wholly
    // within the view, against its own rectangle.
    // `elides`: the widget draws a text too long for its box elided at its tail, which a tooltip holding the
    // whole text makes good.
    void check(const QWidget& widget, const QString& column, const QString& text, const QFontMetrics& metrics,
               QRect box, int extra, bool hasTip, bool clip = true, bool elides = false) {
        if (text.trimmed().isEmpty()) {
            return;
        }
        const QString named =
            column.isNull() ? text : QLatin1Char('[') + column + QStringLiteral("] ") + text;
        if (m_options.english && hasHan(text)) {
            add(TextFitFinding::Kind::Han, widget, named, 0, 0);
        }
        const QRect shown = clip ? shownPart(widget, box, true) : box;
        const int needed = longestLine(metrics, text) + extra;
        const int available = std::min(shown.width(), box.width());
        if (needed > available) {
            if (!(elides && hasTip)) {
                add(TextFitFinding::Kind::Cut, widget, named, needed, available);
            }
        } else if (!hasTip && endsElided(text) && !m_options.ownEllipses.count(text.trimmed())) {
            add(TextFitFinding::Kind::Elided, widget, named, needed, available);
        }
    }

    // A text wrapped at `box`'s width: cut when its lines need more height than the box shows.
    // `elides`: a text its place cuts keeps the whole in its tooltip, which makes it good.
    void checkWrapped(const QWidget& widget, const QString& column, const QString& text,
                      const QFontMetrics& metrics, QRect box, bool hasTip, bool clip = true,
                      bool elides = false) {
        if (text.trimmed().isEmpty()) {
            return;
        }
        const QString named =
            column.isNull() ? text : QLatin1Char('[') + column + QStringLiteral("] ") + text;
        if (m_options.english && hasHan(text)) {
            add(TextFitFinding::Kind::Han, widget, named, 0, 0);
        }
        const QRect shown = clip ? shownPart(widget, box, true) : box;
        const QRect laid = metrics.boundingRect(QRect(0, 0, std::max(box.width(), 1), 1 << 20),
                                                Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        if (elides && hasTip &&
            (laid.width() > std::min(shown.width(), box.width()) ||
             laid.height() > std::min(shown.height(), box.height()) + kHeightSlack)) {
            return;
        }
        if (laid.width() > std::min(shown.width(), box.width())) {
            add(TextFitFinding::Kind::Cut, widget, named, laid.width(), shown.width());
        } else if (laid.height() > std::min(shown.height(), box.height()) + kHeightSlack) {
            // Heights are reported for a wrapped text: its width is the box's.
            add(TextFitFinding::Kind::Cut, widget, named, laid.height(), shown.height());
        } else if (!hasTip && endsElided(text) && !m_options.ownEllipses.count(text.trimmed())) {
            add(TextFitFinding::Kind::Elided, widget, named, laid.width(), shown.width());
        }
    }

    void add(TextFitFinding::Kind kind, const QWidget& widget, const QString& text, int needed,
             int available) {
        TextFitFinding finding;
        finding.kind = kind;
        finding.window = m_windowName;
        finding.path = pathOf(m_window, widget);
        finding.text = text;
        const QString plain =
            text.startsWith(QLatin1Char('[')) ? text.mid(text.indexOf(QStringLiteral("] ")) + 2) : text;
        finding.own = m_options.ownTexts.empty() || m_options.ownTexts.count(plain.trimmed()) > 0;
        finding.needed = needed;
        finding.available = available;
        m_findings.push_back(std::move(finding));
    }

    static bool hasTip(const QWidget& widget) { return !widget.toolTip().trimmed().isEmpty(); }

    void measureLabel(const QLabel& label) {
        if (!label.pixmap().isNull() || label.movie() != nullptr) {
            return;
        }
        const QString text = shownText(label.text(), label.textFormat());
        QRect box = label.contentsRect();
        const int margin = label.margin();
        box.adjust(margin, margin, -margin, -margin);
        if (label.indent() > 0) {
            box.setLeft(box.left() + label.indent());
        }
        if (label.wordWrap()) {
            checkWrapped(label, QString(), text, label.fontMetrics(), box, hasTip(label));
        } else {
            check(label, QString(), text, label.fontMetrics(), box, 0, hasTip(label));
        }
    }

    // The project's own label draws its text (or attributed text) itself: one line cut by its line-break mode
    // (elided at the tail unless it clips), or wrapped by words with no line limit.
    void measureDrawnLabel(const NSLabel& label) {
        const std::optional<AttributedString>& attributed = label.attributedText();
        const QString text = attributed ? attributed->string() : label.text().value_or(QString());
        if (text.trimmed().isEmpty()) {
            return;
        }
        const QFont font = attributed && attributed->length() > 0 ? attributed->fontAt(0) : label.font();
        const QRect box = label.rect().adjusted(label.paddingLeft(), 0, 0, 0);
        const bool wholeTip = label.toolTip().contains(text.trimmed());
        if (label.numberOfLines() == 0) {
            // A wrapped text its fixed place cuts is made good by the whole in its tooltip.
            checkWrapped(label, QString(), text, QFontMetrics(font), box, wholeTip, true, wholeTip);
        } else {
            const bool elides = label.lineBreakMode() >= NSLabel::kLineBreakByTruncatingHead;
            check(label, QString(), text, QFontMetrics(font), box, 0, wholeTip, true, elides);
        }
    }

    // A tab on the document of a title strip (KQTitleTabBarView), which scrolls inside the strip's clip view.
    static bool tabOfTitleStrip(const QWidget& button) {
        const QWidget* document = button.parentWidget();
        const QWidget* clip = document != nullptr ? document->parentWidget() : nullptr;
        const auto* bar =
            clip != nullptr ? dynamic_cast<const KQTitleTabBarView*>(clip->parentWidget()) : nullptr;
        return bar != nullptr && bar->documentView() == document && bar->clipView() == clip;
    }

    // The project's tab button draws its title (or the state's) itself, in the title's own font, elided at
    // the tail, beside an optional icon.
    void measureSelectedButton(const NSSelectedButton& button) {
        const auto& stateTitle =
            button.isSelected() ? button.selectedAttributedTitle() : button.normalAttributedTitle();
        std::optional<AttributedString> shown = button.attributedTitle();
        if (!shown && !button.title().isEmpty()) {
            shown = AttributedString(button.title());
        }
        if (!shown) {
            shown = stateTitle;
        }
        if (!shown || shown->string().trimmed().isEmpty()) {
            return;
        }
        const int icon = button.iconFrame().isEmpty() ? 0 : static_cast<int>(button.iconFrame().width());
        const bool wholeTip = button.toolTip().contains(shown->string());
        // A tab of a title strip that reaches past the strip's visible part is not cut: the strip's arrows
        // scroll it in whole, and its shades mark that more is there. A tab in view is measured whole.
        const bool strip = tabOfTitleStrip(button);
        if (strip) {
            const auto* clip = button.parentWidget()->parentWidget();
            const QRect inClip = button.geometry().translated(button.parentWidget()->pos());
            if (!clip->rect().contains(inClip)) {
                return;
            }
        }
        check(button, QString(), shown->string(), QFontMetrics(shown->fontAt(0)), button.rect(), icon,
              wholeTip, !strip, true);
    }

    void measureButton(const QAbstractButton& button) {
        if (const auto* tab = dynamic_cast<const NSSelectedButton*>(&button)) {
            measureSelectedButton(*tab);
            return;
        }
        const QString text = withoutMnemonics(button.text());
        if (text.trimmed().isEmpty()) {
            return;
        }
        const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
        const std::type_info& type = typeid(button);
        QRect box = button.rect();
        int extra = icon;
        // Qt's own buttons draw their text within their style's contents; the project's draw it themselves
        // over their whole face.
        if (type == typeid(QPushButton)) {
            QStyleOptionButton option;
            option.initFrom(&button);
            box = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        } else if (type == typeid(QCheckBox) || type == typeid(QRadioButton)) {
            QStyleOptionButton option;
            option.initFrom(&button);
            box = button.style()->subElementRect(
                type == typeid(QCheckBox) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                &option, &button);
            extra = icon;
        } else if (type == typeid(QToolButton)) {
            const auto& tool = static_cast<const QToolButton&>(button);
            if (tool.toolButtonStyle() == Qt::ToolButtonIconOnly && !button.icon().isNull()) {
                return;
            }
            if (tool.toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
                extra = 0;
            }
        }
        check(button, QString(), text, button.fontMetrics(), box, extra, hasTip(button));
    }

    void measureTabs(const QTabBar& tabs) {
        const int space = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs);
        for (int i = 0; i < tabs.count(); ++i) {
            if (!tabs.isTabVisible(i)) {
                continue;
            }
            const QString text = withoutMnemonics(tabs.tabText(i));
            const int icon = tabs.tabIcon(i).isNull() ? 0 : tabs.iconSize().width() + 4;
            QRect box = tabs.tabRect(i);
            const bool inStrip = box.left() >= 0 && box.right() < tabs.width();
            if (!inStrip && tabs.usesScrollButtons()) {
                continue;  // scrolled out of the strip: its scroll buttons bring it
            }
            // The text's share of the tab: the style keeps half its spacing clear on either side.
            box.adjust(space / 2, 0, -space / 2, 0);
            check(tabs, QString(), text, tabs.fontMetrics(), box, icon,
                  !tabs.tabToolTip(i).trimmed().isEmpty());
        }
    }

    void measureHeader(const QHeaderView& header) {
        if (const auto* drawn = dynamic_cast<const KQTableHeaderView*>(&header)) {
            measureDrawnHeader(*drawn);
            return;
        }
        const QAbstractItemModel* model = header.model();
        if (model == nullptr) {
            return;
        }
        const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        const int count = header.count();
        for (int visual = 0; visual < count; ++visual) {
            const int logical = header.logicalIndex(visual);
            if (logical < 0 || header.isSectionHidden(logical) || header.sectionSize(logical) <= 0) {
                continue;
            }
            const int position = header.sectionViewportPosition(logical);
            const int size = header.sectionSize(logical);
            const bool horizontal = header.orientation() == Qt::Horizontal;
            const QRect viewportBox = horizontal ? QRect(position, 0, size, header.viewport()->height())
                                                 : QRect(0, position, header.viewport()->width(), size);
            if (!header.viewport()->rect().contains(viewportBox)) {
                continue;  // scrolled out of the view, or partly: the view's scroll bar brings it whole
            }
            const QVariant title = model->headerData(logical, header.orientation(), Qt::DisplayRole);
            if (!title.canConvert<QString>()) {
                continue;
            }
            QFont font = header.font();
            if (const QVariant own = model->headerData(logical, header.orientation(), Qt::FontRole);
                own.canConvert<QFont>()) {
                font = qvariant_cast<QFont>(own).resolve(font);
            }
            int extra = 2 * margin;
            if (header.isSortIndicatorShown() && header.sortIndicatorSection() == logical) {
                extra += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
            }
            const QVariant tip = model->headerData(logical, header.orientation(), Qt::ToolTipRole);
            const QRect box = viewportBox.translated(header.viewport()->pos());
            check(header, QString(), title.toString(), QFontMetrics(font), box, extra,
                  !tip.toString().trimmed().isEmpty(), false);
        }
    }

    // The self-drawn tables' header, measured as its cells draw their titles: a narrow column gives up the
    // title's insets down to one point before the title loses its end, which the style's header margins
    // would not show.
    void measureDrawnHeader(const KQTableHeaderView& header) {
        for (int visual = 0; visual < header.count(); ++visual) {
            const int logical = header.logicalIndex(visual);
            const TableColumn* column = header.column(logical);
            if (column == nullptr || header.isSectionHidden(logical) || header.sectionSize(logical) <= 0) {
                continue;
            }
            const QRect viewportBox(header.sectionViewportPosition(logical), 0, header.sectionSize(logical),
                                    header.viewport()->height());
            if (!header.viewport()->rect().contains(viewportBox)) {
                continue;  // scrolled out of the view, or partly: the view's scroll bar brings it whole
            }
            if (column->title.trimmed().isEmpty()) {
                continue;
            }
            if (m_options.english && hasHan(column->title)) {
                add(TextFitFinding::Kind::Han, header, column->title, 0, 0);
            }
            if (KQMyHeaderCell::shownTitle(viewportBox, *column) != column->title) {
                const int needed = QFontMetrics(Fonts::systemFontOfSize(KQMyHeaderCell::kTitleFontSize))
                                       .horizontalAdvance(column->title) +
                                   2 * KQMyHeaderCell::kSmallestTitleInset;
                add(TextFitFinding::Kind::Cut, header, column->title, needed, viewportBox.width());
            }
        }
    }

    // What the view's delegate shows of a cell; null when the delegate draws it its own way.
    static QString displayOf(const QAbstractItemView& view, const QModelIndex& index) {
        const QVariant value = index.data(Qt::DisplayRole);
        if (!value.isValid()) {
            return {};
        }
        if (const auto* delegate =
                qobject_cast<const QStyledItemDelegate*>(view.itemDelegateForIndex(index))) {
            return delegate->displayText(value, view.locale());
        }
        return value.toString();
    }

    static QString columnTitle(const QAbstractItemModel& model, int column) {
        const QString title = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        return title.isEmpty() ? QStringLiteral("column %1").arg(column) : title;
    }

    void measureCells(const QAbstractItemView& view) {
        const QAbstractItemModel* model = view.model();
        if (model == nullptr) {
            return;
        }
        const QRect area = view.viewport()->rect();
        // The quote tables paint their cells themselves, their texts a point in from either side; other
        // views keep the style's text margin.
        const int margin = dynamic_cast<const QuoteTableView*>(&view) != nullptr
                               ? static_cast<int>(KQTableCellViewLayer::kTextInset)
                               : view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        const int rows = model->rowCount(view.rootIndex());
        const int columns = model->columnCount(view.rootIndex());
        const QModelIndex first = view.indexAt(area.topLeft() + QPoint(1, 1));
        for (int row = first.isValid() ? first.row() : 0; row < rows; ++row) {
            bool rowShown = false;
            for (int column = 0; column < columns; ++column) {
                const QModelIndex index = model->index(row, column, view.rootIndex());
                const QRect cell = view.visualRect(index);
                if (cell.top() > area.bottom()) {
                    return;
                }
                if (cell.isEmpty() || !cell.intersects(area)) {
                    continue;
                }
                rowShown = true;
                if (cell.left() < area.left() || cell.right() > area.right()) {
                    continue;
                }
                if (view.indexWidget(index) != nullptr) {
                    continue;
                }
                measureCell(view, index, cell, margin);
            }
            if (!rowShown && row > first.row() + 1) {
                return;
            }
        }
    }

    // The left pane's lists draw a security's name over its code themselves: the name line is measured as
    // drawn, in the room the price beside it leaves, and a shortened name needs the row's tooltip.
    void measureSecurityRow(const QAbstractItemView& view, const PortfolioTableCellDelegate& delegate,
                            const QModelIndex& index, const QRect& cell) {
        const auto entry = delegate.entryAt(index.row());
        if (!entry || entry->isHiden()) {
            return;
        }
        QFont font = view.font();
        font.setPointSizeF(PortfolioTableCellDelegate::kNameFontSize);
        const QRect inner =
            cell.adjusted(PortfolioTableCellDelegate::kMargin, 2, -PortfolioTableCellDelegate::kMargin, -2);
        const QRect top(inner.left(), inner.top(), inner.width(), inner.height() / 2);
        const QString name = QString::fromStdString(entry->stockName());
        const auto line = PortfolioTableCellDelegate::lineIn(top, QFontMetrics(font), name,
                                                             QString::fromStdString(entry->strNominal()));
        const bool tip = !index.data(Qt::ToolTipRole).toString().trimmed().isEmpty();
        check(view, QStringLiteral("name"), line.left, QFontMetrics(font),
              line.leftRect.translated(view.viewport()->pos()), 0, tip, false);
    }

    void measureCell(const QAbstractItemView& view, const QModelIndex& index, const QRect& cell, int margin) {
        if (const auto* security =
                dynamic_cast<const PortfolioTableCellDelegate*>(view.itemDelegateForIndex(index))) {
            measureSecurityRow(view, *security, index, cell);
            return;
        }
        const QString text = displayOf(view, index);
        if (text.trimmed().isEmpty()) {
            return;
        }
        QFont font = view.font();
        if (const QVariant own = index.data(Qt::FontRole); own.canConvert<QFont>()) {
            font = qvariant_cast<QFont>(own).resolve(font);
        }
        int extra = 2 * margin;
        if (const QVariant icon = index.data(Qt::DecorationRole); icon.isValid() && !icon.isNull()) {
            extra += view.iconSize().isValid() ? view.iconSize().width() + margin
                                               : view.style()->pixelMetric(QStyle::PM_SmallIconSize) + margin;
        }
        const bool tip = !index.data(Qt::ToolTipRole).toString().trimmed().isEmpty();
        const QString column = columnTitle(*index.model(), index.column());
        const QRect box = cell.translated(view.viewport()->pos());
        const auto* table = qobject_cast<const QTableView*>(&view);
        const auto* list = qobject_cast<const QListView*>(&view);
        const auto* tree = qobject_cast<const QTreeView*>(&view);
        const bool wraps =
            (table && table->wordWrap()) || (list && list->wordWrap()) || (tree && tree->wordWrap());
        if (wraps) {
            checkWrapped(view, column, text, QFontMetrics(font), box.adjusted(extra / 2, 0, -extra / 2, 0),
                         tip);
        } else {
            check(view, column, text, QFontMetrics(font), box, extra, tip);
        }
    }

    void measureField(const QLineEdit& field) {
        if (field.echoMode() != QLineEdit::Normal && !field.text().isEmpty()) {
            return;
        }
        const QString text = field.text().isEmpty() ? field.placeholderText() : field.text();
        const QMargins margins = field.textMargins();
        // A frame's two pixels and the cursor's margin on either side, as the line edit keeps them.
        const int frame = field.hasFrame() ? 2 : 0;
        const QRect box =
            field.contentsRect().adjusted(margins.left() + frame, 0, -margins.right() - frame, 0);
        // A pop-up's title too long for its field is drawn by the pop-up's face, elided before the arrow,
        // while the field hides its own: the user reads the face, and the whole title in the tooltip.
        if (const auto* popUp = dynamic_cast<const NSMyPopUpButton*>(field.parentWidget());
            popUp != nullptr && !popUp->elidedTitle().isEmpty()) {
            check(field, QString(), popUp->elidedTitle(), field.fontMetrics(), box, 2,
                  field.toolTip().contains(text));
            return;
        }
        check(field, QString(), text, field.fontMetrics(), box, 2, hasTip(field));
    }

    void measureCombo(const QComboBox& combo) {
        if (combo.isEditable()) {
            return;  // its line edit is measured as a field
        }
        if (const auto* popUp = dynamic_cast<const KQMyPopUpButton*>(&combo)) {
            measureThemedPopUp(*popUp);
            return;
        }
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = false;
        const QRect box =
            combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
        const int icon = combo.itemIcon(combo.currentIndex()).isNull() ? 0 : combo.iconSize().width() + 4;
        check(combo, QString(), combo.currentText(), combo.fontMetrics(), box, icon, hasTip(combo));
    }

    // The project's pop-up draws its own title, not the current item, in its own font and frame, cut by its
    // line-break mode.
    void measureThemedPopUp(const KQMyPopUpButton& popUp) {
        const auto& title = popUp.attributedTitle();
        if (!title || title->string().trimmed().isEmpty()) {
            return;
        }
        const bool wholeTip = popUp.toolTip().contains(title->string().trimmed());
        check(popUp, QString(), title->string(), QFontMetrics(popUp.font()), popUp.titleFrame().toRect(), 0,
              wholeTip, true, popUp.lineBreakMode() != Qt::ElideNone);
    }

    void measureDrawnTable(const DrawnRowsTable& table) {
        QStyleOptionHeader header;
        const int headerMargin = table.style()->pixelMetric(QStyle::PM_HeaderMargin, &header, &table);
        const int cellMargin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
        const auto& columns = table.columns();
        if (table.headerHeight() > 0) {
            for (int c = 0; c < table.columnCount(); ++c) {
                const QRect section = table.headerSectionRect(c);
                const QRect view = table.viewport()->geometry();
                if (section.width() <= 0 || section.left() < view.left() || section.right() > view.right()) {
                    continue;
                }
                const int icon = columns[static_cast<size_t>(c)].icon.isNull() ? 0 : 16 + headerMargin;
                check(table, QString(), columns[static_cast<size_t>(c)].title, table.fontMetrics(), section,
                      2 * headerMargin + icon, false, false);
            }
        }
        const QRect area = table.viewport()->rect();
        const int firstRow = table.rowAt(0);
        if (firstRow < 0) {
            return;
        }
        for (int row = firstRow; row < table.rowCount(); ++row) {
            if (table.cellRect(row, 0).top() > area.bottom()) {
                break;
            }
            for (int c = 0; c < table.columnCount(); ++c) {
                const QRect cell = table.cellRect(row, c);
                if (cell.isEmpty() || cell.left() < area.left() || cell.right() > area.right() ||
                    !cell.intersects(area)) {
                    continue;
                }
                const DrawnCell shown = table.cell(row, c);
                const QFont font = shown.font.resolve(table.font());
                // The table wraps a long text within its row's height before it elides it.
                const QRect box =
                    cell.translated(table.viewport()->pos()).adjusted(cellMargin, 0, -cellMargin, 0);
                QString text = shown.text;
                text.replace(QLatin1Char('\n'), QChar::LineSeparator);
                checkWrapped(table, columns[static_cast<size_t>(c)].title, text, QFontMetrics(font), box,
                             false, false);
            }
        }
    }

    void measureCaptions(const QWidget& host, const DrawnCaptions& captions) {
        for (size_t i = 0; i < captions.size(); ++i) {
            const DrawnCaptions::Text& caption = captions.at(i);
            if (!caption.shown || caption.rect.isEmpty()) {
                continue;
            }
            const QFont font = caption.font.resolve(host.font());
            // A caption shortened to its place keeps the whole text as its own tooltip.
            const bool wholeTip = !caption.toolTip.trimmed().isEmpty();
            check(host, QString(), caption.value, QFontMetrics(font), caption.rect, 0, wholeTip, true,
                  wholeTip);
        }
    }

    QWidget& m_window;
    const TextFitOptions& m_options;
    const QString m_windowName;
    std::vector<TextFitFinding> m_findings;
};

QString kindName(TextFitFinding::Kind kind) {
    switch (kind) {
    case TextFitFinding::Kind::Cut:
        return QStringLiteral("cut");
    case TextFitFinding::Kind::Elided:
        return QStringLiteral("elided");
    case TextFitFinding::Kind::Han:
        return QStringLiteral("Han");
    }
    return {};
}

}  // namespace

QString TextFitFinding::key() const {
    QString steady = own ? text : QStringLiteral("(data)");
    // A cell's figures and words change with the market: its column is the fault's place.
    if (text.startsWith(QLatin1Char('['))) {
        steady = text.left(text.indexOf(QLatin1Char(']')) + 1);
    }
    steady.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return window + QStringLiteral(" | ") + path + QStringLiteral(" | ") + kindName(kind) +
           QStringLiteral(" | ") + steady.trimmed();
}

QString TextFitFinding::describe() const {
    QString line = window + QStringLiteral(" | ") + path + QStringLiteral(" | ") + kindName(kind) +
                   QStringLiteral(" | ") + text;
    if (kind != Kind::Han) {
        line += QStringLiteral(" (needs %1, has %2)").arg(needed).arg(available);
    }
    return line;
}

bool hasHan(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
            (c >= 0x20000 && c <= 0x2FA1F)) {
            return true;
        }
    }
    return false;
}

QString shownText(const QString& text, Qt::TextFormat format) {
    QString shown = text;
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        shown = document.toPlainText();
    }
    return shown;
}

QString withoutMnemonics(const QString& text) {
    // A mnemonic mark is not drawn; a doubled one is a literal ampersand.
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QChar(0xE000));
    shown.remove(QLatin1Char('&'));
    shown.replace(QChar(0xE000), QLatin1Char('&'));
    return shown;
}

std::set<QString> ellipsisValuesOf(const std::filesystem::path& table) {
    std::set<QString> values;
    for (const QString& text : textsOf(table)) {
        if (endsElided(text)) {
            values.insert(text);
        }
    }
    return values;
}

std::set<QString> textsOf(const std::filesystem::path& table) {
    std::set<QString> values;
    std::ifstream in(table);
    static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    for (std::string line; std::getline(in, line);) {
        auto matches = quoted.globalMatch(QString::fromStdString(line));
        while (matches.hasNext()) {
            QString value = matches.next().captured(1);
            value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
            values.insert(value.trimmed());
        }
    }
    return values;
}

std::vector<TextFitFinding> textFitFindings(QWidget& window, const TextFitOptions& options) {
    return Walk(window, options).run();
}

}  // namespace kq::test
