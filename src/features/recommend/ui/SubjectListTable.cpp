/*
 * Shows subjects as a list whose rows are pictures rather than widgets. The model only holds the
 * subjects; the delegate reads them through the table, has one stamp cell draw a row and keeps the
 * picture for later paints. toolTipAt() lays out the same cell for the row under the pointer and
 * asks the label there for its tooltip. Because the cell is shared, its size and contents must be
 * set before each use.
 */
#include "features/recommend/ui/SubjectListTable.h"

#include "features/recommend/ui/KQRecommendsStockViewCell.h"
#include "ui/MarketTableRowView.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QAbstractListModel>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace kq {

class SubjectListTable::Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent) const override {
        // In a flat list only the invisible root has rows; a valid parent is a row and has no
        // children.
        return parent.isValid() ? 0 : static_cast<int>(subjects.size());
    }
    // The base class demands this method, but the delegate paints from the subjects themselves, so
    // no role has a value.
    QVariant data(const QModelIndex&, int) const override { return {}; }
    void reset(Subjects fresh) {
        // The subjects must change between the two reset calls, so that the view drops its indexes
        // to the old rows. The selection does not survive a reset.
        beginResetModel();
        subjects = std::move(fresh);
        endResetModel();
    }
    Subjects subjects;
};

class SubjectListTable::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(SubjectListTable& table) : QStyledItemDelegate(&table), m_table(table) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), KQRecommendsStockViewCell::kHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto& subjects = m_table.subjects();
        if (index.row() < 0 || index.row() >= static_cast<int>(subjects.size())) return;
        const QRect rect = option.rect;
        MarketTableRowView row;
        row.setIsOther(true);
        const QColor background =
            ThemeColors::colorWithName(index.row() % 2 ? "g-background3" : "g-background1");
        row.drawBackgroundInRect(*painter, rect, background);
        if (option.state & QStyle::State_Selected) row.drawSelectionInRect(*painter, rect);
        // The picture goes on last and is transparent around its texts. Background and selection
        // are not part of it, so selecting a row or moving it to another stripe can reuse the
        // picture.
        painter->drawPixmap(rect.topLeft(), rowPicture(*subjects[static_cast<size_t>(index.row())],
                                                       rect.size(), painter->device()));
    }

    // The rows are pictures of the one cell: a pointer resting on a row reads the tooltip its cell would
    // show.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString tip = m_table.toolTipAt(event->pos());
        // An empty tip also takes away one still showing from a label the pointer has left.
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(event->globalPos(), plainToolTip(tip), view);
        }
        // Reports the event as handled: the default would look for the tip in the model, which has
        // none.
        return true;
    }

private:
    // The row's cell drawn once for its contents and size: laying out its texts costs most of a paint, and
    // appending a page or moving the selection repaints rows whose contents did not change.
    const QPixmap& rowPicture(const SubjectInList& subject, QSize size, const QPaintDevice* device) const {
        const qreal scale = device ? device->devicePixelRatioF() : 1;
        const KQRecommendsStockViewCell::Contents contents =
            KQRecommendsStockViewCell::contentsOf(subject, m_table.stampCell().securities());
        const QString key = contents.key();
        // The key covers the contents only. Size and scale are held once for the whole store, so a
        // change of either empties it, as a picture of another width would not fit.
        if (size != m_picturesSize || scale != m_picturesScale || m_pictures.size() >= kMaxPictures) {
            m_pictures.clear();
            m_picturesSize = size;
            m_picturesScale = scale;
        }
        if (const auto found = m_pictures.find(key); found != m_pictures.end()) return found.value();
        KQRecommendsStockViewCell& cell = m_table.stampCell();
        // The size comes first, because show() places the labels by the cell's current width.
        cell.resize(size);
        cell.show(contents);
        // The picture is made in device pixels: 320 by 90 at scale 2 gives 640 by 180, and the
        // ratio set next makes it draw at 320 by 90 again.
        QPixmap picture(size * scale);
        picture.setDevicePixelRatio(scale);
        // A new pixmap's pixels are undefined until filled.
        picture.fill(Qt::transparent);
        // Rendered apart and then drawn: a widget rendered straight onto another's painter ignores that
        // painter's own offset.
        cell.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        // The reference points into the hash and holds only until the next insert or clear;
        // paint() draws from it at once.
        return m_pictures.insert(key, std::move(picture)).value();
    }

    // Enough for the visible rows of a list on a tall screen; past it the pictures start again.
    static constexpr qsizetype kMaxPictures = 24;
    SubjectListTable& m_table;
    // Mutable because paint() is const and still fills the store.
    mutable QHash<QString, QPixmap> m_pictures;
    mutable QSize m_picturesSize;
    mutable qreal m_picturesScale = 1;
};

SubjectListTable::SubjectListTable(std::shared_ptr<const ReferencePort> reference, std::string identifier,
                                   QWidget* parent)
    : QListView(parent),
      m_identifier(std::move(identifier)),
      m_model(adoptByParent(std::make_unique<Model>(), this)),
      m_stamp(std::make_unique<KQRecommendsStockViewCell>(std::move(reference))) {
    setObjectName(QString::fromStdString(m_identifier));
    setModel(m_model);
    setItemDelegate(adoptByParent(std::make_unique<Delegate>(*this), this));
    // Lets the view measure one row for all of them, which holds because sizeHint() gives the same
    // height for every index.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    setStyleSheet("QListView { background: transparent; }");
    // The stamp cell has no parent and so counts as a window; this keeps it off the screen while
    // it serves as a drawing model.
    m_stamp->setAttribute(Qt::WA_DontShowOnScreen);
}

// A unique_ptr can delete its cell only where the cell's type is complete, as it is here.
SubjectListTable::~SubjectListTable() = default;

QString SubjectListTable::toolTipAt(const QPoint& point) {
    const QModelIndex index = indexAt(point);
    const auto& rows = subjects();
    if (!index.isValid() || index.row() >= static_cast<int>(rows.size())) return QString();
    const QRect rect = visualRect(index);
    m_stamp->resize(rect.size());
    // Filling the cell also sets the tooltips of the labels whose text is cut, which the lookup
    // below reads.
    m_stamp->show(KQRecommendsStockViewCell::contentsOf(*rows[static_cast<size_t>(index.row())],
                                                        m_stamp->securities()));
    // The point is in the viewport's coordinates and is moved into the cell's. With row 2 starting
    // at y 180, a pointer at (100, 250) becomes (100, 70), on the bottom line of texts. Between
    // labels there is no child and the tip is empty.
    const QWidget* under = m_stamp->childAt(point - rect.topLeft());
    return under ? under->toolTip() : QString();
}

const SubjectListTable::Subjects& SubjectListTable::subjects() const {
    return m_model->subjects;
}

void SubjectListTable::setSubjects(Subjects subjects) {
    m_model->reset(std::move(subjects));
}

int SubjectListTable::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    // Single selection allows one row at most; -1 stands for none.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void SubjectListTable::selectRow(int row) {
    // A row outside the list is ignored and the present selection stays.
    if (row < 0 || row >= m_model->rowCount({})) return;
    selectionModel()->select(m_model->index(row), QItemSelectionModel::ClearAndSelect);
}

void SubjectListTable::deselectAll() {
    // selectedRow() gives -1 from here on.
    selectionModel()->clearSelection();
}

}  // namespace kq
