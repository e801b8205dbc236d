#include "features/recommend/ui/SubjectListTable.h"

#include "features/recommend/ui/KQRecommendsStockViewCell.h"
#include "ui/MarketTableRowView.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace kq {

class SubjectListTable::Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(subjects.size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    void reset(Subjects fresh) {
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
        KQRecommendsStockViewCell& cell = m_table.stampCell();
        cell.resize(rect.size());
        cell.reloadDataByHotViewSubjectArr(subjects[static_cast<size_t>(index.row())], true);
        // Rendered apart and then drawn: a widget rendered straight onto another's painter ignores that
        // painter's own offset.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        if (m_picture.size() != rect.size() * scale) {
            m_picture = QPixmap(rect.size() * scale);
            m_picture.setDevicePixelRatio(scale);
        }
        m_picture.fill(Qt::transparent);
        cell.render(&m_picture, QPoint(), QRegion(), QWidget::DrawChildren);
        painter->drawPixmap(rect.topLeft(), m_picture);
    }

private:
    SubjectListTable& m_table;
    // One row's picture, kept between rows of the same size.
    mutable QPixmap m_picture;
};

SubjectListTable::SubjectListTable(std::string identifier, QWidget* parent)
    : QListView(parent),
      m_identifier(std::move(identifier)),
      m_model(adoptByParent(std::make_unique<Model>(), this)),
      m_stamp(std::make_unique<KQRecommendsStockViewCell>()) {
    setObjectName(QString::fromStdString(m_identifier));
    setModel(m_model);
    setItemDelegate(adoptByParent(std::make_unique<Delegate>(*this), this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    setStyleSheet("QListView { background: transparent; }");
    m_stamp->setAttribute(Qt::WA_DontShowOnScreen);
}

SubjectListTable::~SubjectListTable() = default;

const SubjectListTable::Subjects& SubjectListTable::subjects() const {
    return m_model->subjects;
}

void SubjectListTable::setSubjects(Subjects subjects) {
    m_model->reset(std::move(subjects));
}

int SubjectListTable::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void SubjectListTable::selectRow(int row) {
    if (row < 0 || row >= m_model->rowCount({})) return;
    selectionModel()->select(m_model->index(row), QItemSelectionModel::ClearAndSelect);
}

void SubjectListTable::deselectAll() {
    selectionModel()->clearSelection();
}

}  // namespace kq
