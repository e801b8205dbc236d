#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>

class QListWidget;

namespace kq {

class KQMyPopUpButtonTableViewDelegate {
public:
    virtual ~KQMyPopUpButtonTableViewDelegate() = default;
    // The selected row became `index` (by the user).
    virtual void didSelected(const QString& title, int64_t index) = 0;
    // A row was clicked; `selectionRow` is the row selected after the click.
    virtual void clickAtRow(int64_t row, int64_t selectionRow) = 0;
};

// The one-column list of a searchable pop-up's menu: rows of 22 points, one string each. Main thread only.
class KQMyPopUpButtonTableView : public QWidget {
public:
    static constexpr int kRowHeight = 22;

    explicit KQMyPopUpButtonTableView(QWidget* parent = nullptr);

    // Not owned: it must outlive the list or be cleared first.
    void setDelegate(KQMyPopUpButtonTableViewDelegate* delegate) { m_delegate = delegate; }
    QListWidget* tableView() const { return m_tableView; }
    const QStringList& dataSource() const { return m_dataSource; }

    void addItems(const QStringList& items);
    // Selects and shows the row without telling the delegate: opening the list is no choice. A string not
    // in the list selects nothing.
    void selectItem(const QString& title);
    void selectItemAtIndex(int64_t index);
    void focus();

private:
    QListWidget* m_tableView = nullptr;
    QStringList m_dataSource;
    KQMyPopUpButtonTableViewDelegate* m_delegate = nullptr;
    bool m_selectingItself = false;
};

}  // namespace kq
