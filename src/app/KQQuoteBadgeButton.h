#pragma once

#include "ui/controls/XQButton.h"

namespace kq {

// The toolbar's Hong Kong quote badge: a rounded title button whose image stands to the right of the title
// rather than under it, as the themed button draws it.
class KQQuoteBadgeButton : public XQButton {
public:
    static constexpr int kHeight = 20;
    static constexpr double kCornerRadius = 4;
    // Room at each end of the badge and between its title and its image.
    static constexpr int kPadding = 6;
    static constexpr int kImageGap = 4;

    explicit KQQuoteBadgeButton(QWidget* parent = nullptr);

    // Where the title and the image are drawn in a badge of the current size.
    QRectF titleFrame() const;
    QRectF imageFrame() const;
    // The title as drawn: elided at its end when the badge is narrower than its natural width.
    QString drawnTitle() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kq
