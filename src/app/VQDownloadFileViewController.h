#pragma once

#include "foundation/MarketLinkNotifications.h"
#include "ui/ViewController.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

// The small modal window of a new trading day: it runs the market-data manager's full download of the
// reference files once it is on screen, shows each step and the progress, and when the download routine
// returns it announces the finished reset to the whole application and closes. It offers no button and no
// close control: it stays until the routine returns, whatever the routine met on the way.
class VQDownloadFileViewController : public ViewController {
public:
    static constexpr int kTypeReset = 1;
    static constexpr int kWindowWidth = 480;
    static constexpr int kWindowHeight = 180;
    static constexpr int kIconSize = 64;
    static constexpr int kModalAnswer = 1000;
    static constexpr std::string_view kTitleText = "正在下载码表，请稍后...";
    static constexpr std::string_view kFinishedText = "下载完成，请继续使用";
    static constexpr std::string_view kWindowTitle = "提示";

    // Reports a step: its text and the fraction done, 0 to 1. Callable from any thread.
    using ProgressHandler = std::function<void(const std::string& text, double fraction)>;
    // The data manager's download of every file; returns when the download and the reload are over.
    using DownloadRoutine = std::function<void(const ProgressHandler& progress)>;

    VQDownloadFileViewController(int type, DownloadRoutine routine);

    int type() const { return m_type; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* promptLabel() const { return m_promptLabel; }
    QProgressBar* loadingView() const { return m_loadingView; }

    // The window the data manager runs: a titled panel without other controls, run application-modally.
    // Returns once the reset is announced and the window closed.
    static int runResetDownload(DownloadRoutine routine);
    // A report, on the main thread.
    void showProgress(const std::string& text, double fraction);

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    // Keeps the window open until the routine has returned.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    int m_type;
    DownloadRoutine m_routine;
    bool m_started = false;
    bool m_finished = false;
    QPointer<QLabel> m_iconImageView;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_promptLabel;
    QPointer<QProgressBar> m_loadingView;
    std::shared_ptr<VQDownloadFileViewController*> m_self;
};

}  // namespace kq
