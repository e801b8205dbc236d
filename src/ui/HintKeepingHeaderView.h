#pragma once

#include <QHeaderView>
#include <QList>
#include <QMetaObject>

#include <optional>

namespace kq {

// A table header that keeps its size hint until what it is measured from changes: the model's header data,
// columns or rows, the sections shown, the sort mark, the font, style or language. QHeaderView measures
// every section's text anew whenever a section is resized, so a table whose width changes measured its
// whole header at each resize, though the hint (the tallest and widest section's contents) stays the same.
class HintKeepingHeaderView : public QHeaderView {
public:
    // As a table view makes its own header: clickable sections that highlight with the selection.
    HintKeepingHeaderView(Qt::Orientation orientation, QWidget* parent);
    ~HintKeepingHeaderView() override;

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

protected:
    bool event(QEvent* event) override;

private:
    // What QHeaderView's measure reads besides the model's header data.
    struct Basis {
        int count = 0;
        int hidden = 0;
        int sortSection = -1;
        Qt::SortOrder sortOrder = Qt::AscendingOrder;
        bool sortShown = false;
        Qt::Alignment alignment;
        QFont font;
        bool operator==(const Basis&) const = default;
    };
    Basis basis() const;
    void forget();
    void watch(QAbstractItemModel* model);

    mutable std::optional<QSize> m_hint;
    mutable Basis m_basis;
    QList<QMetaObject::Connection> m_modelConnections;
};

}  // namespace kq
