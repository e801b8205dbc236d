#pragma once

#include "ui/ViewController.h"
#include "ui/controls/SearchResultListModel.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QListView;

namespace kq {

// Told which row of a search result list the user picked.
class SearchPopoverShowViewControllerDelegate {
public:
    virtual ~SearchPopoverShowViewControllerDelegate() = default;
    virtual void getSelectIndexOfTableView(int64_t row) = 0;
};

// The content of a stock search field's popover: a one-column list of securities, each as code, name and
// market. It shows what its owner puts in and reports the row the user clicks; the owner searches, moves the
// selection and acts on the pick. Main thread only.
class SearchPopoverShowViewController : public ViewController {
public:
    static constexpr int kColumnWidth = 200;

    SearchPopoverShowViewController();
    ~SearchPopoverShowViewController() override;

    void setDelegate(SearchPopoverShowViewControllerDelegate* delegate) { m_delegate = delegate; }
    // Replaces the rows; `exchangeCodes` for rows of the broker's own list (see SearchResultListModel).
    void setArry(SearchResultListModel::Rows rows, std::vector<std::string> exchangeCodes = {});
    const SearchResultListModel& arry() const { return *m_model; }
    QListView* tableView();
    // -1 when no row is selected.
    int64_t selectedRow();
    // Selects the row alone and scrolls it into view; a row outside the list clears the selection.
    void selectRow(int64_t row);
    // Reports the selected row to the delegate (a click, or Return inside the list); nothing without one.
    void doubleActionWithTableView();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    SearchPopoverShowViewControllerDelegate* m_delegate = nullptr;
    SearchResultListModel* m_model = nullptr;
    QPointer<QListView> m_tableView;
};

}  // namespace kq
