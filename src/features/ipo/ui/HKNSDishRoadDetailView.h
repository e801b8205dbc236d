#pragma once

#include "features/ipo/core/HKNSDishRoadCellModel.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <array>

namespace kq {

// The read-out box of one listing over a board: its name, its code and four caption/value rows (change,
// subscription multiple, industry, date). The owner gives it its size, place, background and visibility.
class HKNSDishRoadDetailView : public QWidget {
public:
    static constexpr int kFontSize = 9;
    static constexpr int kLineGap = 4;
    static constexpr int kSideInset = 2;
    static constexpr int kTitleTop = 6;

    explicit HKNSDishRoadDetailView(QWidget* parent = nullptr);

    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* codeLabel() const { return m_codeLabel; }
    // Rows 1 to 4.
    QLabel* label(int row) const { return m_captions[static_cast<size_t>(row - 1)]; }
    QLabel* valueLabel(int row) const { return m_values[static_cast<size_t>(row - 1)]; }

    // The listing's lines in the grey-market (`anpan`) or first-day view: the change in its sign's colour,
    // the multiple, the industry and the date.
    void showListing(const HKNSDishRoadCellModel& listing, bool anpan);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutLabels();

    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_codeLabel;
    std::array<QPointer<QLabel>, 4> m_captions;
    std::array<QPointer<QLabel>, 4> m_values;
};

}  // namespace kq
