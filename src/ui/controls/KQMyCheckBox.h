#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QLabel;

namespace kq {

class NSSelectedButton;

// The program's check box: a 14-point box and a caption beside it (or, compact, at the right edge). A new
// one is ticked; holders read button()->isSelected() when they need the value. Main thread only.
class KQMyCheckBox : public QWidget {
public:
    static constexpr int kBoxSide = 14;
    static constexpr int kCaptionGap = 10;
    // The fill of the drawn ticked box, where the bundle has no picture for it; the same in every skin.
    static inline const QColor kTickedColor{48, 143, 255};

    explicit KQMyCheckBox(bool compact = false, QWidget* parent = nullptr);

    // The ticked box's picture, "remind_password_selected", or one drawn in kTickedColor when the bundle has
    // none, so that a ticked box never looks like an empty one. Also the login form's remember box.
    static QImage tickedBoxImage();

    bool compact() const { return m_compact; }
    // Holders set its text and font.
    QLabel* label() const { return m_label; }
    NSSelectedButton* button() const { return m_button; }

private:
    bool m_compact;
    NSSelectedButton* m_button = nullptr;
    QLabel* m_label = nullptr;
};

}  // namespace kq
