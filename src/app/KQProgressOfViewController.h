#pragma once

#include "app/KQProgressOfView.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <string>

namespace kq {

// Hosts a progress panel and passes its stop button on to its own delegate. Its show operations are
// accepted and ignored: the hosted panel is driven through the panel itself.
class KQProgressOfViewController : public ViewController, public KQProgressOfViewDelegate {
public:
    // Non-owning: the delegate outlives the controller or is cleared first.
    void setDelegate(KQProgressOfViewDelegate* delegate) { m_delegate = delegate; }
    // The hosted panel, made on first use with this controller as its delegate.
    KQProgressOfView* mKQProgressOfView();

    void clieckStopAction() override;
    void showActionName(const std::string& name);
    void showProgressIndicatorV(double value);
    void showTestTimeIndicatorV(const std::string& text);
    void showLeftImage(const std::string& imageKey);

protected:
    void viewDidLoad() override;

private:
    KQProgressOfViewDelegate* m_delegate = nullptr;
    QPointer<KQProgressOfView> m_progressView;
};

}  // namespace kq
