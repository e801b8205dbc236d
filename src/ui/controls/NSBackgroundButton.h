#pragma once

#include "ui/AttributedString.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>

#include <optional>

namespace kq {

// A flat button: a rounded background colour, a title at the left or in the middle and an image at the left
// or right edge; the face of the background pop-up buttons. Main thread only.
class NSBackgroundButton : public QAbstractButton {
public:
    static constexpr double kCornerRadius = 3;
    static constexpr double kEdgeInset = 5;
    static inline const QColor kWhiteSkinOutline =
        QColor::fromRgbF(0.9254901960784314f, 0.9254901960784314f, 0.9254901960784314f);
    enum ImagePosition : int { kImageLeft = 2, kImageRight = 3 };

    explicit NSBackgroundButton(QWidget* parent = nullptr);

    // Store only: the owner redraws.
    void setNormalColor(const QColor& color) { m_normalColor = color; }
    const QColor& normalColor() const { return m_normalColor; }
    // Kept for the owner; the button's drawing does not use it.
    void setHighlightColor(const QColor& color) { m_highlightColor = color; }
    const QColor& highlightColor() const { return m_highlightColor; }

    void setImage(const QImage& image);
    void setImagePosition(ImagePosition position);
    // Left (the title at the left edge) or centred.
    void setAlignment(Qt::Alignment alignment);
    void setAttributedTitle(const std::optional<AttributedString>& title);
    const std::optional<AttributedString>& attributedTitle() const { return m_attributedTitle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_normalColor;
    QColor m_highlightColor;
    QImage m_image;
    ImagePosition m_imagePosition = kImageLeft;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    std::optional<AttributedString> m_attributedTitle;
};

}  // namespace kq
