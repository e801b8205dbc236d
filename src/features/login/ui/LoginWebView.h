#pragma once

#include <QWidget>

#include <memory>

class QProgressBar;

namespace kq {

class LoginWebPage;

// The web panel's content: the page with a thin load-progress bar along its top edge, shown while a page
// loads and hidden (and reset) once it has.
class LoginWebView : public QWidget {
public:
    static constexpr int kIndicatorHeight = 1;

    explicit LoginWebView(std::unique_ptr<LoginWebPage> page, QWidget* parent = nullptr);
    ~LoginWebView() override;

    LoginWebPage& webView() { return *m_webView; }
    QProgressBar* indicator();
    void estimatedProgressChanged(double progress);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();

    std::unique_ptr<LoginWebPage> m_webView;
    QProgressBar* m_indicator = nullptr;  // a child, made on first use
};

}  // namespace kq
