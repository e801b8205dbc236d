#include "ui/controls/ViewDisappearance.h"

#include "ui/OwnerTimers.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>

namespace kq {

double ViewDisappearance::easeOut(double t) {
    // The desktop's ease-out timing: the cubic Bézier (0, 0) (0.58, 1) (1, 1).
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

void ViewDisappearance::run(QWidget* view, double seconds, double curveSeconds, double travel,
                            std::function<void()> done) {
    if (!view) {
        return;
    }
    // The view's own effect (a shadow) gives way to the fading.
    auto opacity = std::make_unique<QGraphicsOpacityEffect>();
    opacity->setOpacity(1);
    // The view takes the effect and ends it with itself or with the next effect.
    view->setGraphicsEffect(opacity.release());
    const QPoint origin = view->pos();
    const auto start = OwnerTimers::clock()->now();
    auto id = std::make_shared<OwnerTimers::Id>(0);
    QPointer<QWidget> guard(view);
    *id = OwnerTimers::every(kFrameSeconds, view, [=] {
        if (!guard) {
            return;
        }
        const double elapsed = std::chrono::duration<double>(OwnerTimers::clock()->now() - start).count();
        const double progress = easeOut(std::min(elapsed, seconds) / curveSeconds);
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(guard->graphicsEffect())) {
            effect->setOpacity(1 - progress);
        }
        guard->move(origin + QPoint(0, static_cast<int>(travel * progress)));
        if (elapsed >= seconds) {
            OwnerTimers::cancel(*id);
            if (done) {
                done();
            }
        }
    });
}

}  // namespace kq
