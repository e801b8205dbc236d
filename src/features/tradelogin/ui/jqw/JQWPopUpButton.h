#pragma once

#include "features/tradelogin/core/jqw/JQWAreaList.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;

namespace kq {

class AppSetting;
class KQSuggestionWindow;
class XQButton;

// A row of the area-code list: the region's name on the left, its dialling code on the right.
class JQWContentTableViewCell : public QWidget {
public:
    explicit JQWContentTableViewCell(QWidget* parent = nullptr);
    QLabel* lTextField() const { return m_left; }
    QLabel* rTextField() const { return m_right; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_left = nullptr;
    QLabel* m_right = nullptr;
};

// The one-column list of the area picker. It reports a click on any row, headers included; its owner decides
// what may be chosen.
class JQWContentTableView : public QWidget {
public:
    static constexpr int kRowHeight = 22;
    using DidSelect = std::function<void(const JQWContentTableViewModel& model, int64_t index)>;

    explicit JQWContentTableView(QWidget* parent = nullptr);

    void addItems(const JQWAreaRows& rows);
    const JQWAreaRows& dataSource() const { return m_rows; }
    void setDidSelect(DidSelect action) { m_didSelect = std::move(action); }
    QListWidget* tableView() const { return m_table; }
    JQWContentTableViewCell* cellAt(int64_t index) const;
    // A click on a row (also what the table's click does).
    void clickRow(int64_t index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QListWidget* m_table = nullptr;
    JQWAreaRows m_rows;
    DidSelect m_didSelect;
};

// The area-code picker of the phone rows: a title button showing "+<code>" that opens the list under it.
// Only the owner's selectItemAtIndex() and a click on a region row change the choice; nobody is told of it.
class JQWPopUpButton : public QWidget {
public:
    static constexpr int kListWidth = 190;
    static constexpr int kListHeight = 230;

    // The list takes the skin of `setting`, which outlives the button, when it first opens.
    explicit JQWPopUpButton(const AppSetting& setting, QWidget* parent = nullptr);
    ~JQWPopUpButton() override;

    void setItems(JQWAreaRows items);
    const JQWAreaRows& items() const { return m_items; }
    int64_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int64_t index) { m_selectedIndex = index; }
    void selectItemAtIndex(int64_t index);
    void setEnabled(bool enabled);
    bool isEnabled() const;
    QString title() const;

    XQButton* titleButton() const { return m_titleButton; }
    KQSuggestionWindow* suggestionWindow();
    JQWContentTableView* tableView() const { return m_tableView; }
    void rightButtonAction();
    void didSelected(const JQWContentTableViewModel& model, int64_t index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutArrow();

    const AppSetting& m_setting;
    XQButton* m_titleButton = nullptr;
    QLabel* m_arrow = nullptr;
    std::unique_ptr<KQSuggestionWindow> m_window;
    JQWContentTableView* m_tableView = nullptr;  // owned by the window
    JQWAreaRows m_items;
    int64_t m_selectedIndex = 0;
};

}  // namespace kq
