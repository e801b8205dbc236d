/*
 * Switches one area between a button, a spinner and a countdown label. startLoading() and
 * stopLoading() swap the button for the spinner and back; startTimer() swaps it for the label,
 * which tick() rewrites until the count runs out and the button returns. The remaining count
 * outlives stopTimer(), so a later startTimer() goes on from there; running out or clean() sets it
 * back to the full count.
 */
#include "ui/controls/JZVVerifyCodeButtonView.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/XQButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>

namespace kq {
namespace {

constexpr int kSpinnerSide = 16;

}  // namespace

JZVVerifyCodeButtonView::JZVVerifyCodeButtonView(QWidget* parent) : QWidget(parent) {
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(Fonts::labelFontOfSize(13));
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_label->hide();
    m_spinner = new KQIndicatorView(this);
    m_spinner->hide();
    m_timer = new QTimer(this);
    m_timer->setInterval(kTickMilliseconds);
    QObject::connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
}

JZVVerifyCodeButtonView::~JZVVerifyCodeButtonView() = default;

std::unique_ptr<QAbstractButton> JZVVerifyCodeButtonView::createButton() {
    return XQButton::highlightButtonWithTitle(localizedText("获取验证码"),
                                              ThemeColors::colorWithName("g-blue"),
                                              TextAttributes{Fonts::systemFontOfSize(13), QColor(Qt::white)});
}

// Made here and not in the constructor, where the virtual createButton() could not reach a
// subclass's override. The new button goes below its siblings, so the label and the spinner stay
// on top.
QAbstractButton* JZVVerifyCodeButtonView::button() {
    if (!m_button) {
        auto made = createButton();
        m_button = made.release();
        m_button->setParent(this);
        m_button->show();
        m_button->lower();
        layoutSubViews();
    }
    return m_button;
}

void JZVVerifyCodeButtonView::layoutSubViews() {
    if (m_button) {
        m_button->setGeometry(rect());
    }
    m_label->setGeometry(rect());
    m_spinner->setGeometry((width() - kSpinnerSide) / 2, (height() - kSpinnerSide) / 2, kSpinnerSide,
                           kSpinnerSide);
}

void JZVVerifyCodeButtonView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void JZVVerifyCodeButtonView::startLoading() {
    m_spinner->show();
    m_spinner->startLoading();
    button()->hide();
}

void JZVVerifyCodeButtonView::stopLoading() {
    m_spinner->stopLoading();
    m_spinner->hide();
    button()->show();
}

bool JZVVerifyCodeButtonView::isLoading() const {
    // Asks whether the spinner would show if this view did, so the answer holds while the view
    // itself is hidden.
    return m_spinner->isVisibleTo(const_cast<JZVVerifyCodeButtonView*>(this));
}

void JZVVerifyCodeButtonView::startTimer() {
    stopTimer();
    m_firstTick = true;
    m_timer->start();
    // The first tick runs at once, so the number appears without an interval's wait.
    tick();
}

void JZVVerifyCodeButtonView::stopTimer() {
    m_timer->stop();
}

bool JZVVerifyCodeButtonView::isCounting() const {
    return m_timer->isActive();
}

void JZVVerifyCodeButtonView::tick() {
    if (m_running > 0) {
        if (m_firstTick) {
            m_firstTick = false;
            m_label->show();
            button()->hide();
        }
        button()->setEnabled(false);
        m_label->setText(QString::number(m_running) + localizedText("Personal_mhcxhq"));
        // The label shows the number before this step and the delegate gets the one after: 60 on
        // the label, 59 to the delegate. A count of 60 ends on the 61st tick, 60 seconds after the
        // start.
        --m_running;
        if (m_delegate) {
            m_delegate->timerCountTo(m_running);
        }
        return;
    }
    stopTimer();
    m_running = fullCount();
    button()->setEnabled(true);
    button()->show();
    m_label->hide();
    if (m_delegate) {
        m_delegate->didFinishedCount();
    }
}

void JZVVerifyCodeButtonView::clean() {
    stopTimer();
    m_label->hide();
    m_label->clear();
    button()->setEnabled(false);
    m_running = fullCount();
    button()->show();
}

}  // namespace kq
