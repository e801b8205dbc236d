#pragma once

#include "ui/controls/KQLineView.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace kq {

// The header of a foldable section: its title on the left, a caption and the fold arrow on the right and a
// separator along its top. The arrow's selected flag is the section's state, which only the owner changes;
// a click anywhere on the header runs the arrow's action once, as a click on the arrow does.
class HKNSDishRoadFoldControl : public QWidget {
public:
    static constexpr int kHeight = 36;
    static constexpr int kInset = 13;
    static constexpr int kButtonSide = 12;
    static constexpr int kCaptionGap = 8;

    explicit HKNSDishRoadFoldControl(QWidget* parent = nullptr);

    KQLineView* topLine() const { return m_topLine; }
    QLabel* label() const { return m_label; }
    XQButton* foldBtn() const { return m_foldBtn; }
    QLabel* rightLabel() const { return m_rightLabel; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    QPointer<KQLineView> m_topLine;
    QPointer<XQButton> m_foldBtn;
    QPointer<QLabel> m_label;
    QPointer<QLabel> m_rightLabel;
    bool m_pressed = false;
};

}  // namespace kq
