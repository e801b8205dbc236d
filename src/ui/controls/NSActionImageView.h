#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace kq {

// An image that acts as a button: a click runs its action, the pointer becomes a pointing hand, and a hover
// image can lie over it while the pointer is inside. Disabled, it does nothing. Main thread only.
class NSActionImageView : public QWidget {
public:
    explicit NSActionImageView(QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    // Store only: it shows from the next hover.
    const QImage& trackImage() const { return m_trackImage; }
    void setTrackImage(const QImage& image) { m_trackImage = image; }
    void addTarget(std::function<void()> action) { m_action = std::move(action); }
    bool isMouseInside() const { return m_mouseInside; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateCursor();

    QImage m_image;
    QImage m_trackImage;
    bool m_mouseInside = false;
    std::function<void()> m_action;
};

}  // namespace kq
