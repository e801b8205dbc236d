#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>

class QListWidget;

namespace kq {

// What the saved-account drop-down reports to its host.
class KQLoginAccountSuggestionsTableViewDelegate {
public:
    virtual ~KQLoginAccountSuggestionsTableViewDelegate() = default;
    // The account picked by a click or Return.
    virtual void didSelectionChange(const QString& /*account*/) {}
    // The account removed with its row's delete button, and the row it had.
    virtual void actionFromStringValue(const QString& /*account*/, int64_t /*index*/) {}
};

// The drop-down under a login form's account field: one row of 22 points per saved account, each with a
// delete button at its end. It knows nothing of the store: the host fills it and acts on its reports.
// Main thread only.
class KQLoginAccountSuggestionsTableView : public QWidget {
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kButtonSide = 16;
    static constexpr int kInset = 8;

    explicit KQLoginAccountSuggestionsTableView(QWidget* parent = nullptr);

    // Not owned; it must outlive the list or be cleared first.
    void setDelegate(KQLoginAccountSuggestionsTableViewDelegate* delegate) { m_delegate = delegate; }
    void addItems(const QStringList& items);
    void removeAllItems() { addItems({}); }
    const QStringList& dataSource() const { return m_dataSource; }

    // The row's pick, as a click or Return on it.
    void tableViewAction(int row);
    // The row's delete button.
    void buttonAction(int row);
    void changeSkinNotification();

    QListWidget* tableView() const { return m_tableView; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadData();

    QListWidget* m_tableView = nullptr;  // a child of the list
    QStringList m_dataSource;
    KQLoginAccountSuggestionsTableViewDelegate* m_delegate = nullptr;
};

}  // namespace kq
