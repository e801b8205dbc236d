#pragma once

#include <string_view>

class QGridLayout;
class QLayout;
class QWidget;

namespace kq {

// A funds form's page as rows of a caption and its field (an extra control beside it, or a box over the
// remaining columns), its buttons under them and the rest of the height left empty. Main thread.
class FundsCaptionGrid {
public:
    explicit FundsCaptionGrid(QWidget* page);

    void add(std::string_view key, QWidget* field, QWidget* extra = nullptr);
    // A row the form may leave out: added when `shown`, else its controls stay hidden.
    void addIf(bool shown, std::string_view key, QWidget* field, QWidget* extra = nullptr);
    // A caption and a box of controls that takes the remaining columns.
    void addWide(std::string_view key, QWidget* box);
    // A control across the whole width.
    void addAcross(QWidget* widget);
    void finish(QLayout* buttons);

private:
    QWidget* m_page;
    QGridLayout* m_grid;
    int m_row = 0;
};

}  // namespace kq
