#include "ui/HintKeepingHeaderView.h"

#include <QAbstractItemModel>
#include <QEvent>

namespace kq {

HintKeepingHeaderView::HintKeepingHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { forget(); });
    connect(this, &QHeaderView::sortIndicatorChanged, this, [this] { forget(); });
}

HintKeepingHeaderView::~HintKeepingHeaderView() {
    for (const auto& connection : m_modelConnections)
        disconnect(connection);
}

QSize HintKeepingHeaderView::sizeHint() const {
    const Basis now = basis();
    if (!m_hint || !(now == m_basis)) {
        m_hint = QHeaderView::sizeHint();
        m_basis = now;
    }
    return *m_hint;
}

void HintKeepingHeaderView::setModel(QAbstractItemModel* model) {
    forget();
    QHeaderView::setModel(model);
    watch(model);
}

bool HintKeepingHeaderView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
    case QEvent::LayoutDirectionChange:
        forget();
        break;
    default:
        break;
    }
    return QHeaderView::event(event);
}

HintKeepingHeaderView::Basis HintKeepingHeaderView::basis() const {
    return {count(),
            hiddenSectionCount(),
            sortIndicatorSection(),
            sortIndicatorOrder(),
            isSortIndicatorShown(),
            defaultAlignment(),
            font()};
}

void HintKeepingHeaderView::forget() {
    m_hint.reset();
}

void HintKeepingHeaderView::watch(QAbstractItemModel* model) {
    for (const auto& connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    if (!model) return;
    const auto forgetIt = [this] { forget(); };
    m_modelConnections = {
        connect(model, &QAbstractItemModel::headerDataChanged, this, forgetIt),
        connect(model, &QAbstractItemModel::modelReset, this, forgetIt),
        connect(model, &QAbstractItemModel::layoutChanged, this, forgetIt),
        connect(model, &QAbstractItemModel::columnsInserted, this, forgetIt),
        connect(model, &QAbstractItemModel::columnsRemoved, this, forgetIt),
        connect(model, &QAbstractItemModel::columnsMoved, this, forgetIt),
        connect(model, &QAbstractItemModel::rowsInserted, this, forgetIt),
        connect(model, &QAbstractItemModel::rowsRemoved, this, forgetIt),
        connect(model, &QAbstractItemModel::rowsMoved, this, forgetIt),
    };
}

}  // namespace kq
