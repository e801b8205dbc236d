#pragma once

#include "ui/ViewController.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>

class QLabel;
class QListView;
class QPropertyAnimation;

namespace kq {

class KeyboardElvesSearch;
class NSTrackingButton;
class SearchResultListModel;
class XQButton;

// Told which row of the quick-search list the user clicked.
class KeyboardElvesPopoverViewController_FDelegate {
public:
    virtual ~KeyboardElvesPopoverViewController_FDelegate() = default;
    virtual void selectedAtRow(int64_t row) = 0;
};

// The content of the quick-search popover: the search history under a title and a clear button, or the search
// results under five market filter buttons with a sliding bar under the active one; below either, a
// one-column list of securities. It draws the lists of the quick search it is given and re-filters them with
// its buttons; the keyboard stays in the toolbar field, which moves the selection through the owner.
//
// `search` is not owned and must outlive the controller. Main thread only.
class KeyboardElvesPopoverViewController_F : public ViewController {
public:
    static constexpr int kWidth = 250;
    static constexpr int kHeight = 300;
    static constexpr int kButtonWidth = 50;
    static constexpr int kButtonHeight = 26;
    static constexpr int kTrackHeight = 4;
    static constexpr int kBarHeight = 5;
    static constexpr int kHeaderInset = 6;
    static constexpr int kDeleteButtonSide = 14;
    static constexpr int kBarSlideMilliseconds = 100;
    static constexpr int kButtonCount = 5;

    explicit KeyboardElvesPopoverViewController_F(KeyboardElvesSearch& search);
    ~KeyboardElvesPopoverViewController_F() override;

    void setDelegate(KeyboardElvesPopoverViewController_FDelegate* delegate) { m_delegate = delegate; }
    // Without Taiwan quotes at the user's broker the popover is one button narrower, so "台股" falls outside.
    void setSupportsTaiwan(bool supports);
    bool supportsTaiwan() const { return m_supportsTaiwan; }

    // YES: the history layout (title and clear button); NO: the results layout (filter buttons and bar).
    void showCacheView(bool cache);
    // Shows the search's current rows and selection; the selected row is scrolled into view.
    void reloadData();
    // Mirrors the search's selection after a keyboard move.
    void syncSelection();
    // A filter button (tag 1 to 5).
    void buttonAction(int tag);
    // The filter and its bar go back to every market; the lists stay as they are.
    void resetFilter();
    // A click on a row of the list.
    void doubleActionWithTableView(int row);

    XQButton* deleteButton();
    QListView* keyboardElvesTableView();
    NSTrackingButton* filterButton(int tag);
    QLabel* titleLabel();
    QWidget* blueDiSeView();
    // The button under which the bar stands.
    int numberOf() const { return m_numberOf; }
    SearchResultListModel* model() const { return m_model; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear() override;

private:
    void slideBarTo(int tag);
    // The rows the search built beyond those the list holds, appended to it.
    void appendBuiltRows();

    KeyboardElvesSearch& m_search;
    KeyboardElvesPopoverViewController_FDelegate* m_delegate = nullptr;
    bool m_supportsTaiwan = true;
    int m_numberOf = 1;
    SearchResultListModel* m_model = nullptr;
    QPointer<QListView> m_tableView;
    QPointer<XQButton> m_deleteButton;
    QPointer<QLabel> m_titleLabel;
    QPointer<QWidget> m_henggangDiSeView;
    QPointer<QWidget> m_blueDiSeView;
    std::array<QPointer<NSTrackingButton>, kButtonCount> m_buttons;
    QPointer<QPropertyAnimation> m_barAnimation;
};

}  // namespace kq
