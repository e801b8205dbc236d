#include "app/KQProgressOfViewController.h"

#include "ui/QtOwnership.h"
#include "ui/ViewHelpers.h"

namespace kq {

KQProgressOfView* KQProgressOfViewController::mKQProgressOfView() {
    QWidget* host = view();  // loading the view may make the panel already
    if (!m_progressView) {
        auto panel = std::make_unique<KQProgressOfView>();
        panel->setDelegate(this);
        m_progressView = adoptByParent(std::move(panel), host);
    }
    return m_progressView;
}

void KQProgressOfViewController::viewDidLoad() {
    ViewHelpers::addFullSubview(view(), mKQProgressOfView());
}

void KQProgressOfViewController::clieckStopAction() {
    if (m_delegate) {
        m_delegate->clieckStopAction();
    }
}

void KQProgressOfViewController::showActionName(const std::string& /*name*/) {}

void KQProgressOfViewController::showProgressIndicatorV(double /*value*/) {}

void KQProgressOfViewController::showTestTimeIndicatorV(const std::string& /*text*/) {}

void KQProgressOfViewController::showLeftImage(const std::string& /*imageKey*/) {}

}  // namespace kq
