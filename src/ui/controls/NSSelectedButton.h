#pragma once

#include "ui/AttributedString.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace kq {

// The two-state button: a tab, a switch or a toolbar toggle. Every look exists in a normal and a selected
// version and only the owner changes the selection (setSelected()); a click is reported at once on
// mouse-down and leaves the selection alone. An optional icon beside the title has an action of its own,
// so that the arrow of a toolbar button can open a menu while the rest of it runs the main action.
// Main thread only.
class NSSelectedButton : public QAbstractButton {
public:
    // Where the icon stands beside the title, as the stored layouts number it.
    enum ImagePosition : int { kNoImage = 0, kImageOnly = 1, kImageLeft = 2, kImageRight = 3 };
    static constexpr double kRedDotSide = 6;
    static inline const QColor kRedDotColor{255, 59, 48};
    static constexpr double kIconTitleGap = 4;
    static constexpr double kLeftIconX = 10;
    static constexpr double kLeftIconTitleGap = 8;

    explicit NSSelectedButton(QWidget* parent = nullptr);

    static std::unique_ptr<NSSelectedButton> buttonWithNormalBackgroundImage(const QImage& normal,
                                                                             const QImage& selected);
    static std::unique_ptr<NSSelectedButton> buttonWithNormalImage(const QImage& normal,
                                                                   const QImage& selected);
    static std::unique_ptr<NSSelectedButton> buttonWithTitle(const QString& title,
                                                             const QColor& normalBackground,
                                                             const QColor& selectedBackground,
                                                             const TextAttributes& normalTitleAttris,
                                                             const TextAttributes& selectedTitleAttris);

    // The state switch: images, titles and background of the state.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setShowRed(bool show);
    bool showRed() const { return m_showRed; }

    void setNormalIcon(const QImage& normalIcon, const QImage& selectedIcon, const QImage& highlightIcon,
                       ImagePosition position, QObject* iconTarget, std::function<void()> iconSelector);
    // The main action, sent on mouse-down outside the icon and by click().
    void addTarget(std::function<void()> action) { m_action = std::move(action); }
    void setIconTarget(QObject* target) { m_iconTarget = target; }
    void setIconSelector(std::function<void()> selector) { m_iconSelector = std::move(selector); }
    void setImagePosition(ImagePosition position) { m_imagePosition = position; }
    ImagePosition imagePosition() const { return m_imagePosition; }
    // Clears the icon's pressed look.
    void reset();

    // These setters only store; setSelected() applies them.
    void setNormalImage(const QImage& image) { m_normalImage = image; }
    void setHighlightImage(const QImage& image) { m_highlightImage = image; }
    void setSelectedImage(const QImage& image) { m_selectedImage = image; }
    void setNormalBackgroundImage(const QImage& image) { m_normalBackgroundImage = image; }
    void setSelectedBackgroundImage(const QImage& image) { m_selectedBackgroundImage = image; }
    void setNormalBackgroundColor(const QColor& color) { m_normalBackgroundColor = color; }
    void setSelectedBackgroundColor(const QColor& color) { m_selectedBackgroundColor = color; }
    void setNormalTitle(const std::optional<QString>& title) { m_normalTitle = title; }
    void setSelectedTitle(const std::optional<QString>& title) { m_selectedTitle = title; }
    void setNormalAttributedTitle(const std::optional<AttributedString>& t) { m_normalAttributedTitle = t; }
    void setSelectedAttributedTitle(const std::optional<AttributedString>& t) {
        m_selectedAttributedTitle = t;
    }
    void setNormalIcon(const QImage& icon) { m_normalIcon = icon; }
    void setSelectedIcon(const QImage& icon) { m_selectedIcon = icon; }
    void setHighlightIcon(const QImage& icon) { m_highlightIcon = icon; }

    // The titles stored for each state, whichever the button shows now.
    const std::optional<AttributedString>& normalAttributedTitle() const { return m_normalAttributedTitle; }
    const std::optional<AttributedString>& selectedAttributedTitle() const {
        return m_selectedAttributedTitle;
    }

    // What the button shows now.
    const QImage& image() const { return m_image; }
    const QString& title() const { return m_title; }
    const std::optional<AttributedString>& attributedTitle() const { return m_attributedTitle; }
    const QColor& layerBackgroundColor() const { return m_layerBackgroundColor; }
    bool isMouseIn() const { return m_mouseIn; }
    const QRectF& iconFrame() const { return m_iconFrame; }
    // The line-break mode of the title (NSLabel's numbering); the tab bar truncates at the tail.
    void setLineBreakMode(uint64_t mode) { m_lineBreakMode = mode; }
    // Rounds the corners of the layer colour.
    void setLayerCornerRadius(double radius) { m_layerCornerRadius = radius; }

    void updateImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setBackground();
    void updateCursor();
    void drawIconTitle(QPainter& painter, const QImage& icon, const std::optional<AttributedString>& title);
    void drawTitleLine(QPainter& painter, const AttributedString& title, const QRectF& frame, bool centred);

    QImage m_normalImage;
    QImage m_highlightImage;
    QImage m_selectedImage;
    QImage m_selectedBackgroundImage;
    QImage m_normalBackgroundImage;
    QColor m_selectedBackgroundColor;
    QColor m_normalBackgroundColor;
    std::optional<QString> m_normalTitle;
    std::optional<QString> m_selectedTitle;
    std::optional<AttributedString> m_normalAttributedTitle;
    std::optional<AttributedString> m_selectedAttributedTitle;
    QImage m_normalIcon;
    QImage m_selectedIcon;
    QImage m_highlightIcon;
    bool m_selected = false;
    QPointer<QObject> m_iconTarget;
    std::function<void()> m_iconSelector;
    std::function<void()> m_action;
    bool m_showRed = false;
    ImagePosition m_imagePosition = kNoImage;
    uint64_t m_lineBreakMode = 4;

    // The platform's share: the image and titles shown, the layer colour.
    QImage m_image;
    QString m_title;
    std::optional<AttributedString> m_attributedTitle;
    QColor m_layerBackgroundColor;
    double m_layerCornerRadius = 0;

    bool m_mouseIn = false;
    QRectF m_iconFrame;
    bool m_clicked = false;
};

}  // namespace kq
