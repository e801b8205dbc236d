#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

class QAbstractItemView;
class QAbstractScrollArea;
class QLabel;
class QWidget;

namespace kq {

// Table operations the screens share: reloading without losing the selected row, and the tip label shown
// over a table (typically while it has no rows). Main thread.
//
// A tip lives beside the table, in the table's parent widget, centred on the table, and is found again by a
// tag derived from the table's identity: -100 − ((address ÷ 567) mod 15), so two tables in one parent can
// share a tag and then share one tip.
class TableHelpers {
public:
    static constexpr double kTipFontSize = 14;
    static constexpr int kTipRed = 135;
    static constexpr int kTipGreen = 146;
    static constexpr int kTipBlue = 159;
    // The widget property that carries a tip's tag.
    static constexpr const char* kTagProperty = "kqViewTag";

    // Reads the model afresh and selects the same row index again, alone (not the same item: after a
    // reordering the same position stays selected). No row is selected when none was, or when the index no
    // longer exists.
    static void reloadDataKeepingSelection(QAbstractItemView* table);
    // Selects that row alone; an index outside the model clears the selection.
    static void selectRow(QAbstractItemView* table, int64_t row);

    // For tables whose rows draw their own selection: the style's highlight would cover the rows' fill and
    // the texts' colours.
    static void hideStyleSelection(QAbstractItemView* table);

    static int tipTagForTable(const QAbstractScrollArea* table);
    // Shows the tip with `text`, making the label on first use; nothing for absent text or a table without a
    // parent. The label found is given its text only when it is exactly a QLabel.
    static QLabel* showTipsWithString(QAbstractScrollArea* table, const std::optional<QString>& text);
    static void updateTipsWithString(QAbstractScrollArea* table, const std::optional<QString>& text);
    // Removes the tip, when there is one.
    static void removeTips(QAbstractScrollArea* table);
    // The widget carrying the table's tag in its parent, when there is one.
    static QWidget* tipView(const QAbstractScrollArea* table);
};

}  // namespace kq
