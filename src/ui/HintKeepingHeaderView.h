#pragma once

#include <QHeaderView>
#include <QList>
#include <QMetaObject>

#include <QVariant>

#include <optional>
#include <vector>

namespace kq {

// A table header that keeps its size hint until what it is measured from changes: the model's header data,
// columns or rows, the sections shown, the sort mark, the font, style or language. QHeaderView measures
// every section's text anew whenever a section is resized, so a table whose width changes measured its
// whole header at each resize, though the hint (the tallest and widest section's contents) stays the same.
// A model reset or changed header data keeps the hint when the sections' header data read back the same (a
// list reloading its rows resets its model), as reading them is far cheaper than laying their texts out.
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
    // What QHeaderView's measure reads of one section's header data; a decoration by its image's key.
    struct SectionData {
        QVariant text;
        QVariant font;
        QVariant alignment;
        QVariant size;
        int decorationType = 0;
        qint64 decorationKey = 0;
        bool operator==(const SectionData&) const = default;
    };
    Basis basis() const;
    // Empty when a section's decoration is of a kind that cannot be told apart by a key.
    std::optional<std::vector<SectionData>> sectionData() const;
    void forget();
    void recheck();
    void watch(QAbstractItemModel* model);

    mutable std::optional<QSize> m_hint;
    mutable Basis m_basis;
    // Set when the model may have changed the header data: the hint is kept only if they read back the same.
    mutable bool m_recheck = false;
    mutable std::optional<std::vector<SectionData>> m_sectionData;
    QList<QMetaObject::Connection> m_modelConnections;
};

}  // namespace kq
