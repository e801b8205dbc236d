#pragma once

#include "ui/AttributedString.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace kq {

class XQButton;

// The press-feedback button: a darker fill or a pressed image while the mouse button is held, the action on
// release (wherever the pointer is then). It draws its own rounded fill, outline and centred title, and a
// veil when disabled. Main thread only.
class NSHighLightButton : public QAbstractButton {
public:
    static constexpr double kDefaultCornerRadius = 3.0;
    static constexpr float kPressedDarken = 0.12f;
    static constexpr std::string_view kOutlineKey = "g-seperator";
    static inline const QColor kDisabledVeil = QColor::fromRgbF(1, 1, 1, 0.3f);

    explicit NSHighLightButton(QWidget* parent = nullptr);

    // These answer themed buttons, as the themed button's factories of the same names do.
    static std::unique_ptr<XQButton> buttonWithNormalImage(const QImage& normal, const QImage& highlight);
    static std::unique_ptr<XQButton> buttonWithTitle(const std::optional<QString>& title,
                                                     const std::optional<QColor>& normalBackgroundColor,
                                                     const std::optional<TextAttributes>& titleAttris);

    // Also makes the pressed fill this colour darkened by 0.12.
    void setNormalColor(const QColor& color);
    const QColor& normalColor() const { return m_normalColor; }
    void setHighlightColor(const QColor& color) { m_highlightColor = color; }
    const QColor& highlightColor() const { return m_highlightColor; }
    void setNormalImage(const QImage& image);
    void setHighlightImage(const QImage& image) { m_highlightImage = image; }
    void setDrawBoard(bool draw) { m_drawBoard = draw; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    void setAttributedDic(const std::optional<TextAttributes>& a) { m_attributedDic = a; }
    void updateAttributedTitle(const std::optional<QString>& title,
                               const std::optional<TextAttributes>& attributes);
    void addTarget(std::function<void()> action) { m_action = std::move(action); }
    void doAction();

    const QImage& image() const { return m_image; }
    const std::optional<AttributedString>& attributedTitle() const { return m_attributedTitle; }
    bool isMouseDown() const { return m_mouseDown; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void update();

    std::optional<TextAttributes> m_attributedDic;
    QColor m_highlightColor;
    QColor m_normalColor;
    QImage m_highlightImage;
    QImage m_normalImage;
    bool m_drawBoard = false;
    double m_cornerRadius = kDefaultCornerRadius;
    std::function<void()> m_action;

    QImage m_image;
    std::optional<AttributedString> m_attributedTitle;
    bool m_mouseDown = false;
};

}  // namespace kq
