/*
 * Moves a label across the view with an endless animation whose values are the label's x
 * positions. setText() sizes the label and starts a run at once, while a resize goes through a
 * short timer. Both end in addAnimation(), which reads the view's width, the label's width and the
 * text afresh.
 */
#include "ui/controls/KQLoopView.h"

#include "ui/QtOwnership.h"
#include "ui/ViewHelpers.h"

#include <QLabel>
#include <QVariantAnimation>

#include <memory>

namespace kq {

KQLoopView::KQLoopView(QWidget* parent) : KQLoopView(std::make_unique<QLabel>(), parent) {}

KQLoopView::KQLoopView(std::unique_ptr<QLabel> label, QWidget* parent) : QWidget(parent) {
    ViewHelpers::setBackgroundColor(this, kBackgroundColor);
    m_contentLabel = adoptByParent(std::move(label), this);
    m_contentLabel->setTextFormat(Qt::PlainText);
    QPalette palette = m_contentLabel->palette();
    palette.setColor(QPalette::WindowText, kTextColor);
    m_contentLabel->setPalette(palette);
    m_animation = adoptByParent(std::make_unique<QVariantAnimation>(), this);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& x) { m_contentLabel->move(qRound(x.toDouble()), m_contentLabel->y()); });
    // A virtual call in a constructor reaches this class's version only; a subclass's override
    // first takes effect at a later resize.
    placeLabel();
}

KQLoopView::~KQLoopView() = default;

void KQLoopView::placeLabel() {
    m_contentLabel->move(width(), kLabelTop);
}

void KQLoopView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLabel();
    // Before the first addAnimation() a resize only moves the waiting label.
    if (m_isAnimating) {
        delayAddAnimation();
    }
}

void KQLoopView::setText(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) {
        return;
    }
    m_contentLabel->setText(*text);
    // Must precede addAnimation(), which takes the end of the run from the label's width.
    m_contentLabel->adjustSize();
    addAnimation();
}

void KQLoopView::delayAddAnimation() {
    // Only the newest timer survives, so the run restarts 0.1 seconds after the last change of a
    // burst.
    OwnerTimers::cancel(m_restart);
    m_restart = OwnerTimers::after(kRestartDelay, this, [this] { addAnimation(); });
}

void KQLoopView::addAnimation() {
    m_isAnimating = true;
    m_animation->stop();
    m_animation->setStartValue(static_cast<double>(width()));
    m_animation->setEndValue(static_cast<double>(-m_contentLabel->width()));
    // Ten characters take 10 / 2.0 * 1000 = 5000 ms, so a wider view makes the label move faster.
    m_animation->setDuration(qRound(m_contentLabel->text().size() / kCharactersPerSecond * 1000.0));
    m_animation->start();
}

}  // namespace kq
