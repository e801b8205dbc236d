#pragma once

#include "features/recommend/core/SubjectInList.h"

#include <QListView>

#include <memory>
#include <string>
#include <vector>

namespace kq {

class KQRecommendsStockViewCell;
class ReferencePort;

// A list of subject rows drawn by one reused cell: the model holds the records, and every row is painted by
// filling the table's one KQRecommendsStockViewCell and rendering it, so ten thousand subjects cost ten
// thousand records and no widgets. Rows are 90 points high, alternately shaded, and the selection is the
// market tables' row selection around the whole row. Its column identifier tells the two lists apart.
// Main thread only.
class SubjectListTable : public QListView {
public:
    using Subjects = std::vector<std::shared_ptr<SubjectInList>>;

    // The cell names the leaders from `reference` (required).
    SubjectListTable(std::shared_ptr<const ReferencePort> reference, std::string identifier,
                     QWidget* parent = nullptr);
    ~SubjectListTable() override;

    const std::string& identifier() const { return m_identifier; }
    const Subjects& subjects() const;
    void setSubjects(Subjects subjects);
    // -1 without a selection.
    int selectedRow() const;
    void selectRow(int row);
    void deselectAll();
    KQRecommendsStockViewCell& stampCell() { return *m_stamp; }
    // The tooltip of the cell's text under `point` of the viewport, as the row drawn there lays it out: the
    // whole of a leader or tag line cut in its row; empty elsewhere.
    QString toolTipAt(const QPoint& point);

private:
    class Model;
    class Delegate;

    std::string m_identifier;
    Model* m_model;  // a child
    std::unique_ptr<KQRecommendsStockViewCell> m_stamp;
};

}  // namespace kq
