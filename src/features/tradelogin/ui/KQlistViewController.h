#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QListWidget;

namespace kq {

// A pick list of short texts (a login form's sites): one row of 22 points each, the marked row shown
// selected. A click on a row other than the marked one marks it and reports it; a click on the marked row
// changes nothing. Main thread only.
class KQlistViewController : public QWidget {
public:
    static constexpr int kRowHeight = 22;

    explicit KQlistViewController(QWidget* parent = nullptr);

    void setListDatas(const QStringList& items);
    const QStringList& listDatas() const { return m_items; }
    void selectRowAtIndex(int row);
    int selectIndex() const { return m_selectIndex; }
    // Called with the picked text after the mark moved.
    void setDidSelectItem(std::function<void(const QString&)> action) { m_didSelectItem = std::move(action); }
    // A click on a row, as the user's.
    void clickRow(int row);
    QListWidget* tableView() const { return m_table; }

private:
    QListWidget* m_table = nullptr;  // a child
    QStringList m_items;
    int m_selectIndex = -1;
    std::function<void(const QString&)> m_didSelectItem;
};

}  // namespace kq
