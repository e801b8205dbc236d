#pragma once

#include <QWidget>

class QLabel;

namespace kq {

// The broker-queue panel's first-use guide: the guide picture over the dimmed panel. A left click removes it
// for good; key presses and other clicks are taken and go no further.
class KQDalishiGuideView : public QWidget {
public:
    static constexpr int kImageSide = 200;
    static constexpr double kDimAlpha = 0.6;

    explicit KQDalishiGuideView(QWidget* parent = nullptr);

    QLabel* imageView() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_image;
};

}  // namespace kq
