#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace kq {

// The push transition from below of a quote that changes security: the content is drawn `offset()` points
// lower, from the view's height up to 0, easing in and out. Main thread only.
class SlideIn {
public:
    SlideIn(QWidget* view, int milliseconds) : m_view(view), m_animation(new QVariantAnimation(view)) {
        m_animation->setDuration(milliseconds);
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        QObject::connect(m_animation, &QVariantAnimation::valueChanged, view, [this](const QVariant& value) {
            m_offset = value.toInt();
            m_view->update();
        });
    }
    // The view outlives this member and deletes the animation: it must call back into nothing.
    ~SlideIn() {
        m_animation->stop();
        QObject::disconnect(m_animation, nullptr, m_view, nullptr);
    }
    SlideIn(const SlideIn&) = delete;
    SlideIn& operator=(const SlideIn&) = delete;

    void start() {
        m_animation->stop();
        m_animation->setStartValue(m_view->height());
        m_animation->setEndValue(0);
        m_animation->start();
    }
    int offset() const { return m_offset; }

private:
    QWidget* m_view;
    QVariantAnimation* m_animation;  // owned by the view
    int m_offset = 0;
};

}  // namespace kq
