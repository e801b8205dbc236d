#pragma once

#include "features/tradelogin/core/KQBrokerCerefListReader.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;

namespace kq {

class AppSetting;
class KQBrokerCerefListRecordViewController;
class KQLetterButtonView;

class KQBrokerCerefListRecordViewControllerDelegate {
public:
    virtual ~KQBrokerCerefListRecordViewControllerDelegate() = default;
    virtual void listViewController(KQBrokerCerefListRecordViewController* pane,
                                    int64_t didSelectedAtIndex) = 0;
    virtual void listViewControllerRemoveAtRow(KQBrokerCerefListRecordViewController* pane, int64_t row) = 0;
};

// One pane of CE-listed brokerages: a row of 50 points per record with its CE number and two name lines.
// Its modes: a letter index down the right edge, a delete item in a context menu, and the results mode,
// which dims brokerages the system cannot trade through and says so when nothing was found. Rows are picked
// with the mouse; the pane keeps no selection. Main thread only.
class KQBrokerCerefListRecordViewController : public QWidget {
public:
    using Records = KQBrokerCerefListReader::Records;
    static constexpr int kRowHeight = 50;

    // The hint of the history pane while it holds no pick.
    static constexpr std::string_view kEmptyHistoryKey = "无历史记录";

    struct Mode {
        bool alphabetLocation = false;
        bool deleted = false;
        bool showResult = false;
    };

    // The rows' names and colours follow the language and the skin of `setting`, which outlives the list.
    KQBrokerCerefListRecordViewController(Mode mode, const AppSetting& setting, QWidget* parent = nullptr);

    void setDelegate(KQBrokerCerefListRecordViewControllerDelegate* delegate) { m_delegate = delegate; }
    void setDataSource(Records records);
    const Records& dataSource() const { return m_records; }
    void clean();
    void startLoading();
    void stopLoading();
    void setDeleted(bool deleted);
    bool deleted() const { return m_mode.deleted; }
    void letterButtonAction(const QString& letter);
    // A click on a row, and the delete item chosen on one.
    void tableViewAction(int row);
    void menuItemAction(int row);

    QListWidget* tableView() const { return m_table; }
    KQLetterButtonView* letterButtonView() const { return m_letters; }
    QString hintText() const;
    // The colour a row's texts are drawn in.
    QColor rowColor(const KQBrokerCerefRecord& record) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showHint(const QString& text);
    void reload();
    void layoutControls();

    Mode m_mode;
    const AppSetting& m_setting;
    Records m_records;
    KQBrokerCerefListRecordViewControllerDelegate* m_delegate = nullptr;
    QListWidget* m_table = nullptr;           // a child
    KQLetterButtonView* m_letters = nullptr;  // a child, with the letter index only
    QLabel* m_hint = nullptr;                 // a child
};

}  // namespace kq
