#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

class QTableWidget;

namespace kq {

class KQLetterButtonView;
class KQLetterCell;

// A compact picker of names grouped under their first letter: one to five columns of 88 points with a
// heading before each group, filled down the columns, and for long lists a strip of letter buttons at the
// right edge that scrolls the grid to a group. It sizes itself from the number of names. A click on a name
// reports that name; the picker keeps no selection. Main thread only.
//
// Group keys: a Latin letter (case kept), "#" for names without a Latin first letter, and "＊" for the
// priority names, which come first.
class KQLetterTableView : public QWidget {
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kColumnWidth = 88;
    static constexpr int kMaxColumns = 5;
    static constexpr int kLetterStripWidth = 15;
    static constexpr qsizetype kSmallListLimit = 10;
    static constexpr qsizetype kLongListStart = 100;
    static inline const QString kPriorityKey = QStringLiteral("＊");
    static inline const QString kOtherKey = QStringLiteral("#");
    // The names and the ground under them come from the skin's table, in the pop-up face's own colours: a
    // fixed dark grey vanished on the dark skins' menus.
    static constexpr std::string_view kNameColorKey = "g-appColor";
    static constexpr std::string_view kBackgroundColorKey = "specialty-controlPopUpButtonNormal";
    static inline const QColor kHeadingColor{48, 143, 255};
    static inline const QColor kHighlightColor{125, 135, 148};
    // Names this long or longer show themselves as the tool tip.
    static constexpr qsizetype kToolTipLength = 7;
    static constexpr int kNotHighlighted = -1;

    using Rows = QList<QStringList>;

    explicit KQLetterTableView(QWidget* parent = nullptr);
    ~KQLetterTableView() override;

    // The action receives the chosen name.
    void addTarget(std::function<void(const QString&)> action) { m_action = std::move(action); }

    void setItems(const QStringList& items);
    void setItems(const QStringList& items, const std::optional<QStringList>& priorityItems);
    void reloadData();

    QTableWidget* tableView() const { return m_tableView; }
    KQLetterButtonView* letterButtonView() const { return m_letterButtonView; }
    const Rows& dataSource() const { return m_dataSource; }
    // (row, column) of the highlighted heading; both kNotHighlighted when none is.
    std::pair<int, int> highlightPosition() const { return {m_highlightRow, m_highlightColumn}; }

    // Scrolls the group's heading to the top and highlights it; an unknown key does nothing.
    void scrollRowToVisiable(const QString& key);
    void letterButtonAction(const std::optional<QString>& letter);
    // The user scrolled by hand: the highlight goes.
    void scrollViewDidLiveScroll();
    void cellViewAction(KQLetterCell* cell);

    QSize sizeHint() const override { return m_frame.size(); }

    // --- Sizing: pure functions of their arguments

    // 0 up to 10 entries, 1 up to 99, 2 from 100.
    static int typeOfTotalCount(qsizetype count);
    static int32_t estimateColumnCountWithTotalCount(qsizetype count, int type);
    static QRect estimateFrameWithTotalCount(qsizetype count, int type);
    static QRect estimateFrameWithColumnCount(int columns);

    // --- Layout

    // Group key → names in their given order; a priority name listed among the items shows only under "＊";
    // a name with no first letter at all is left out.
    static QMap<QString, QStringList> makeupPinYinWithItems(const QStringList& items,
                                                            const std::optional<QStringList>& priorityItems);
    // The keys in plain order, "＊" moved to the front.
    static QStringList sortedKeys(const QMap<QString, QStringList>& groups);
    // Each heading followed by its names, laid down the columns.
    static Rows rowsWithDictionary(const QMap<QString, QStringList>& groups, int columns);
    // The rows, with the letter strip shown (class 2) or hidden.
    Rows createModelWithDictionary(const QMap<QString, QStringList>& groups, int columns, int type);
    void addTableColumnWithCount(int columns);
    // One-character group keys are drawn as headings.
    static bool isHeading(const QString& entry);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintSkinBackground();
    void layoutSubViews();
    void updateCellView(KQLetterCell* cell, int row, int column);
    KQLetterCell* cellAt(int row, int column) const;

    QTableWidget* m_tableView = nullptr;
    KQLetterButtonView* m_letterButtonView = nullptr;
    Rows m_dataSource;
    QRect m_frame;
    int m_highlightRow = kNotHighlighted;
    int m_highlightColumn = kNotHighlighted;
    bool m_scrollingItself = false;
    std::function<void(const QString&)> m_action;
};

}  // namespace kq
