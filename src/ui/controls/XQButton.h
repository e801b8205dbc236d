#pragma once

#include "ui/AttributedString.h"
#include "ui/controls/XQButtonCell.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>

namespace kq {

class NSTrackingButton;

// The system's standard button: a themed rounded fill drawn by its XQButtonCell, hover feedback (another
// fill or another image while the pointer is inside), a pointing-hand cursor on plain title buttons and a
// red dot that marks news on image buttons. Screens build it through the factories and pass theme colours;
// after a change of skin they call updateNormalBackgroundColor() and updateAttributedTitle() again.
// Main thread only.
class XQButton : public QAbstractButton {
public:
    static constexpr double kDefaultCornerRadius = 3.0;
    static constexpr float kHoverLighten = 0.02f;
    static constexpr double kRedDotSide = 6;
    // The desktop's standard red, for the news dot.
    static inline const QColor kRedDotColor{255, 59, 48};
    // Room around a title when the button sizes itself.
    static constexpr int kTitleHorizontalPadding = 12;
    static constexpr int kTitleVerticalPadding = 6;

    explicit XQButton(QWidget* parent = nullptr);

    // Image buttons: image only, no bezel, the image swaps for the pressed state.
    static std::unique_ptr<XQButton> highlightButtonWithImage(const QImage& image);
    static std::unique_ptr<XQButton> highlightButtonWithImage(const QImage& image,
                                                              const QImage& trackingImage);
    static std::unique_ptr<XQButton> highlightButtonWithNormalImage(const QImage& image,
                                                                    const QImage& highlightImage);
    static std::unique_ptr<XQButton> highlightButtonWithNormalImage(const QImage& image,
                                                                    const QImage& highlightImage,
                                                                    const QImage& trackingImage);
    // A momentary push button; with a colour it fills with it and lightens it by 0.02 under the pointer; with
    // a title and attributes it shows the title so.
    static std::unique_ptr<XQButton> highlightButtonWithTitle(
        const std::optional<QString>& title, const std::optional<QColor>& normalBackgroundColor,
        const std::optional<TextAttributes>& titleAttris);
    // A link-like title button: the hover-tracking button, not a themed one.
    static std::unique_ptr<NSTrackingButton> buttonWithTitle(const QString& title, const QColor& titleColor,
                                                             const QFont& font);
    static std::unique_ptr<XQButton> selectedButtonWithNormalImage(const QImage& image,
                                                                   const QImage& selectedImage);
    // A toggle button: a click changes its checked state, never `selected`.
    static std::unique_ptr<XQButton> selectedButtonWithTitle(
        const std::optional<QString>& title, const std::optional<QColor>& normalBackgroundColor,
        const std::optional<QColor>& selectedBackgroundColor,
        const std::optional<TextAttributes>& normalTitleAttris,
        const std::optional<QColor>& selectedTitleColor);

    XQButtonCell& cell() { return m_cell; }
    const XQButtonCell& cell() const { return m_cell; }

    // Each setter below redraws the button.
    void setShowRed(bool show);
    bool showRed() const { return m_showRed; }
    void setBackgroundColor(const QColor& color);
    const QColor& backgroundColor() const { return m_backgroundColor; }
    void setCornerRadius(double radius);
    void setBorder(bool border);
    void setBordered(bool bordered);
    bool isBordered() const { return m_bordered; }
    void setHighlightImage(const QImage& image);
    void setSelectedBackgroundColor(const QColor& color);
    void setSelectedImage(const QImage& image);
    void setSelectedTitleColor(const QColor& color);
    void setSelected(bool selected);
    bool isSelected() const { return m_cell.selected; }
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    void setAttributedTitle(const AttributedString& title);
    const AttributedString& attributedTitle() const { return m_title; }
    // These three only store: they take effect at the next hover change or title update.
    void setTrackingImage(const QImage& image) { m_trackingImage = image; }
    const QImage& trackingImage() const { return m_trackingImage; }
    void setTrackingBackgroundColor(const QColor& color) { m_trackingBackgroundColor = color; }
    const QColor& trackingBackgroundColor() const { return m_trackingBackgroundColor; }
    void setAttributedDic(const std::optional<TextAttributes>& attributes) { m_attributedDic = attributes; }
    const std::optional<TextAttributes>& attributedDic() const { return m_attributedDic; }

    // With a colour: the normal fill and the hover fill (lightened by 0.02); nil clears both.
    void updateNormalBackgroundColor(const std::optional<QColor>& color);
    // New attributes replace the stored ones; the title takes the string with the stored attributes.
    void updateAttributedTitle(const std::optional<QString>& title,
                               const std::optional<TextAttributes>& attributes);
    // Runs `action` on every click, for the button's life.
    void addTarget(std::function<void()> action);

    bool isMouseIn() const { return m_mouseIn; }
    // The hover steps, run on enter and exit.
    void updateHover();
    void updateImage();
    void updateColor();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateCursor();

    XQButtonCell m_cell;
    QColor m_backgroundColor;
    QImage m_image;
    QImage m_imageBeforeTracking;
    QImage m_trackingImage;
    QColor m_trackingBackgroundColor;
    AttributedString m_title;
    std::optional<TextAttributes> m_attributedDic;
    bool m_showRed = false;
    bool m_bordered = true;
    bool m_mouseIn = false;
    bool m_showingTrackingImage = false;
};

}  // namespace kq
