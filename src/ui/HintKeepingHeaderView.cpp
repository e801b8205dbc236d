/*
 * Caches the size QHeaderView measures and returns it until something marks it stale. Changes take
 * one of two paths: forget() drops the hint at once, while recheck() sets a flag that makes the
 * next sizeHint() compare the sections' header data with a stored snapshot. The basis, which holds
 * the other inputs of the measure, is compared on each call. Hint, basis and snapshot are stored
 * together when a measure is taken.
 */
#include "ui/HintKeepingHeaderView.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <functional>

namespace kq {

HintKeepingHeaderView::HintKeepingHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { forget(); });
    connect(this, &QHeaderView::sortIndicatorChanged, this, [this] { forget(); });
}

HintKeepingHeaderView::~HintKeepingHeaderView() {
    // QObject's destructor would cut these connections too, but by then the members their lambdas
    // write to are gone.
    for (const auto& connection : m_modelConnections)
        disconnect(connection);
}

QSize HintKeepingHeaderView::sizeHint() const {
    const Basis now = basis();
    // The snapshot is read back only for a flagged change while the basis still holds; a changed
    // basis leads to a new measure anyway.
    if (m_hint && m_recheck && now == m_basis) {
        auto data = sectionData();
        // Data without a value cannot show that a decoration stayed the same, so it counts as
        // changed.
        if (!data || data != m_sectionData) m_hint.reset();
        m_sectionData = std::move(data);
    }
    m_recheck = false;
    if (!m_hint || !(now == m_basis)) {
        m_hint = QHeaderView::sizeHint();
        m_basis = now;
        m_sectionData = sectionData();
    }
    return *m_hint;
}

void HintKeepingHeaderView::setModel(QAbstractItemModel* model) {
    // The basis does not record which model was measured, so the hint goes before the new one is
    // set, and a sizeHint() call made during the switch cannot return the old size.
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

std::optional<std::vector<HintKeepingHeaderView::SectionData>> HintKeepingHeaderView::sectionData() const {
    const QAbstractItemModel* source = model();
    std::vector<SectionData> sections;
    // No model gives an empty list, which can be compared; nullopt stands for data that cannot.
    if (!source) return sections;
    const Qt::Orientation along = orientation();
    sections.reserve(static_cast<size_t>(count()));
    for (int section = 0; section < count(); ++section) {
        SectionData data{source->headerData(section, along, Qt::DisplayRole),
                         source->headerData(section, along, Qt::FontRole),
                         source->headerData(section, along, Qt::TextAlignmentRole),
                         source->headerData(section, along, Qt::SizeHintRole)};
        const QVariant decoration = source->headerData(section, along, Qt::DecorationRole);
        data.decorationType = decoration.typeId();
        switch (decoration.typeId()) {
        case QMetaType::UnknownType:
            break;
        case QMetaType::QIcon:
            // A cache key tells images apart without comparing pixels. The same picture loaded
            // again may get another key, which costs one more measure but gives no wrong size.
            data.decorationKey = decoration.value<QIcon>().cacheKey();
            break;
        case QMetaType::QPixmap:
            data.decorationKey = decoration.value<QPixmap>().cacheKey();
            break;
        case QMetaType::QImage:
            data.decorationKey = decoration.value<QImage>().cacheKey();
            break;
        case QMetaType::QColor:
            data.decorationKey = static_cast<qint64>(quint64(decoration.value<QColor>().rgba64()));
            break;
        default:
            return std::nullopt;
        }
        sections.push_back(std::move(data));
    }
    return sections;
}

void HintKeepingHeaderView::forget() {
    m_hint.reset();
}

void HintKeepingHeaderView::recheck() {
    // Only a mark, so several signals before the next sizeHint() cost one comparison.
    m_recheck = true;
}

void HintKeepingHeaderView::watch(QAbstractItemModel* model) {
    for (const auto& connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    if (!model) return;
    const auto forgetIt = [this] { forget(); };
    const auto recheckIt = [this] { recheck(); };
    // Sections along the header are measured from; rows of a column header (columns of a row header) only
    // read their header data again.
    const bool columns = orientation() == Qt::Horizontal;
    const auto along = [&](bool ofColumns) {
        // For a horizontal header, inserted columns forget the hint and inserted rows recheck it.
        // std::function gives the two lambdas the common type that the conditional needs.
        return ofColumns == columns ? std::function<void()>(forgetIt) : std::function<void()>(recheckIt);
    };
    m_modelConnections = {
        connect(model, &QAbstractItemModel::headerDataChanged, this, recheckIt),
        connect(model, &QAbstractItemModel::modelReset, this, recheckIt),
        connect(model, &QAbstractItemModel::layoutChanged, this, recheckIt),
        connect(model, &QAbstractItemModel::columnsInserted, this, along(true)),
        connect(model, &QAbstractItemModel::columnsRemoved, this, along(true)),
        connect(model, &QAbstractItemModel::columnsMoved, this, along(true)),
        connect(model, &QAbstractItemModel::rowsInserted, this, along(false)),
        connect(model, &QAbstractItemModel::rowsRemoved, this, along(false)),
        connect(model, &QAbstractItemModel::rowsMoved, this, along(false)),
    };
}

}  // namespace kq
