#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace kq {

// The content of a hint popover: one white label that wraps its words at 100 points, 12 points inside the
// popover on every side. Main thread only.
class VQPopoverContentViewController : public QWidget {
public:
    static constexpr int kMargin = 12;
    static constexpr int kLabelWidth = 100;
    static constexpr double kFontSize = 14;

    explicit VQPopoverContentViewController(QWidget* parent = nullptr);

    QLabel* contentLabel() const { return m_contentLabel; }
    // No string keeps the text there is.
    void setStringValue(const std::optional<QString>& text);

private:
    QLabel* m_contentLabel = nullptr;
};

}  // namespace kq
