/*
 * Hosts the embedded page's widget beneath a progress bar: each resize gives the page the whole
 * area and the bar the top pixel row over it, and load progress drives the bar's value and
 * visibility.
 */
#include "features/login/ui/LoginWebView.h"

#include "features/login/ui/LoginWebPage.h"

#include <QProgressBar>

#include <utility>

namespace kq {

namespace {
constexpr int kProgressSteps = 1000;
}

LoginWebView::LoginWebView(std::unique_ptr<LoginWebPage> page, QWidget* parent)
    : QWidget(parent), m_webView(std::move(page)) {
    if (QWidget* pageView = m_webView ? m_webView->view() : nullptr) {
        pageView->setParent(this);
    }
    // Raised after the page is reparented, or the page could cover it.
    indicator()->raise();
    layoutSubViews();
}

LoginWebView::~LoginWebView() {
    if (m_webView) {
        // The page keeps a bare client pointer, so it is cleared before the page goes.
        m_webView->setClient(nullptr);
    }
}

QProgressBar* LoginWebView::indicator() {
    if (!m_indicator) {
        m_indicator = new QProgressBar(this);  // owned by this view
        m_indicator->setRange(0, kProgressSteps);
        m_indicator->setTextVisible(false);
        m_indicator->setValue(0);
    }
    return m_indicator;
}

void LoginWebView::estimatedProgressChanged(double progress) {
    // Exact comparison works because a finished load reports exactly 1; 0.5 sets the bar to 500.
    if (progress == 1.0) {
        indicator()->setVisible(false);
        indicator()->setValue(0);
        return;
    }
    indicator()->setVisible(true);
    indicator()->setValue(static_cast<int>(progress * kProgressSteps));
}

void LoginWebView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void LoginWebView::layoutSubViews() {
    if (QWidget* pageView = m_webView ? m_webView->view() : nullptr) {
        pageView->setGeometry(rect());
    }
    indicator()->setGeometry(0, 0, width(), kIndicatorHeight);
}

}  // namespace kq
