#pragma once

#include <QColor>
#include <QComboBox>
#include <QImage>

namespace kq {

// A borderless pop-up (the area code before a phone number, a choice on a statistics screen): only the
// current title in its own colour and the arrow image, no face. Main thread only.
class JZVPopUpButton : public QComboBox {
public:
    static constexpr double kTitleFontSize = 13;
    static constexpr int kArrowRoom = 10;

    explicit JZVPopUpButton(QWidget* parent = nullptr);

    void setTitleColor(const QColor& color);
    const QColor& titleColor() const { return m_titleColor; }
    void setArrowImage(const QImage& image);
    const QImage& arrowImage() const { return m_arrowImage; }
    // Left, centred or right.
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_titleColor;
    QImage m_arrowImage;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

}  // namespace kq
