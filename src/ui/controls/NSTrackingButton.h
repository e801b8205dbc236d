#pragma once

#include "ui/AttributedString.h"

#include <QAbstractButton>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>

namespace kq {

// The borderless hover button: another image or another title while the pointer is over it (by default the
// title colour brightened by 14 %), always the pointing hand. In the black and dark skins it keeps its own
// enabled state and greys its title itself instead of handing the state to the desktop. Main thread only.
class NSTrackingButton : public QAbstractButton {
public:
    static constexpr float kHoverHighlightLevel = 0.14f;
    static inline const QColor kDisabledTitleColor{136, 146, 158};

    explicit NSTrackingButton(QWidget* parent = nullptr);

    static std::unique_ptr<NSTrackingButton> buttonWithNormalImage(const QImage& normal,
                                                                   const QImage& tracking);
    static std::unique_ptr<NSTrackingButton> buttonWithTitle(const QString& title,
                                                             const TextAttributes& attris,
                                                             const std::optional<QColor>& backgroundColor);
    static std::unique_ptr<NSTrackingButton> buttonWithTitle(const QString& title, const QColor& titleColor,
                                                             double fontSize);
    static std::unique_ptr<NSTrackingButton> buttonWithTitle(const QString& title, const QColor& titleColor,
                                                             const QFont& font);
    // The colour moved `level` of the way towards white, the desktop's highlight.
    static QColor highlightWithLevel(const QColor& color, float level);

    // In the white skin the desktop's enabled state (dimmed look); otherwise the button's own.
    void setEnabled(bool enabled);
    bool m_enabled() const { return m_ownEnabled; }
    void setM_enabled(bool enabled) { m_ownEnabled = enabled; }

    void setNormalImage(const QImage& image);
    const QImage& normalImage() const { return m_normalImage; }
    void setTrackingImage(const QImage& image) { m_trackingImage = image; }
    void setAttributedNormalString(const std::optional<AttributedString>& title);
    const std::optional<AttributedString>& attributedNormalString() const { return m_attributedNormalString; }
    void setAttributedTrackingString(const std::optional<AttributedString>& t) {
        m_attributedTrackingString = t;
    }
    const std::optional<AttributedString>& attributedTrackingString() const {
        return m_attributedTrackingString;
    }
    void setAttributedDic(const std::optional<TextAttributes>& a) { m_attributedDic = a; }
    void setAttributedTrackingDic(const std::optional<TextAttributes>& a) { m_attributedTrackingDic = a; }

    // New attribute sets replace the stored ones; the text takes them, the normal title shows at once.
    void updateAttributedTitle(const std::optional<QString>& title,
                               const std::optional<TextAttributes>& normal,
                               const std::optional<TextAttributes>& tracking);
    void updateTitle(const QString& title);
    void updateAttributedTitle(const QString& title, const std::optional<TextAttributes>& normal);
    void addTarget(std::function<void()> action);

    // What the button shows now.
    const QImage& image() const { return m_image; }
    const std::optional<AttributedString>& attributedTitle() const { return m_attributedTitle; }
    void setAttributedTitle(const std::optional<AttributedString>& title);
    bool isMouseIn() const { return m_mouseIn; }
    // The size that just holds its title and image, as a button sized to fit: the button has no size hint,
    // and a button left at the size it was made with covers whatever lies under it.
    QSize fittingSize() const;

    // Brings the hover look up to date with where the pointer rests now.
    void ensureTrackingArea();
    void update();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void updateImage();
    void updateColor();
    void updateCursor();

    std::optional<TextAttributes> m_attributedDic;
    std::optional<TextAttributes> m_attributedTrackingDic;
    std::optional<AttributedString> m_attributedTrackingString;
    bool m_ownEnabled = true;
    QImage m_trackingImage;
    QImage m_normalImage;
    std::optional<AttributedString> m_attributedNormalString;

    QImage m_image;
    std::optional<AttributedString> m_attributedTitle;
    bool m_mouseIn = false;
};

}  // namespace kq
