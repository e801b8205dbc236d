/*
 * Runs a long download routine off the main thread behind a modal window and holds that window
 * open until the routine returns. runResetDownload puts the controller's view into a panel, makes
 * the controller the panel's event filter and enters the modal loop; viewDidAppear hands the
 * routine to a background queue. Reports come back over the main queue to showProgress, and once
 * the routine has returned, finish is queued there too and ends the loop. m_finished separates the
 * two phases: while it is false eventFilter swallows attempts to close, and finish sets it before
 * closing the window itself.
 */
#include "app/VQDownloadFileViewController.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

// The bar counts in thousandths, so a fraction of 0.25 becomes the value 250.
constexpr int kProgressSteps = 1000;

std::unique_ptr<QLabel> label(double fontSize, double grey) {
    auto text = std::make_unique<QLabel>();
    text->setFont(Fonts::labelFontOfSize(fontSize));
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    const int level = static_cast<int>(std::lround(grey * 255));
    text->setStyleSheet(QStringLiteral("color: rgb(%1, %1, %1); background: transparent;").arg(level));
    return text;
}

}  // namespace

// m_self holds the controller's own address, and queued blocks keep only a weak_ptr to it. It goes
// away with the controller, so a block that runs later locks nothing and does nothing.
VQDownloadFileViewController::VQDownloadFileViewController(int type, DownloadRoutine routine)
    : m_type(type), m_routine(std::move(routine)), m_self(std::make_shared<VQDownloadFileViewController*>(this)) {}

std::unique_ptr<QWidget> VQDownloadFileViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kWindowWidth, kWindowHeight);
    return view;
}

void VQDownloadFileViewController::viewDidLoad() {
    QWidget* root = view();
    m_iconImageView = adoptByParent(std::make_unique<QLabel>(), root);
    m_iconImageView->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName("AppIcon"))
                                   .scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_iconImageView->setGeometry(40, 20, kIconSize, kIconSize);
    m_titleLabel = adoptByParent(label(16, 0.2), root);
    m_promptLabel = adoptByParent(label(14, 0.6), root);
    m_loadingView = adoptByParent(std::make_unique<QProgressBar>(), root);
    m_loadingView->setRange(0, kProgressSteps);
    m_loadingView->setTextVisible(false);
    m_loadingView->setMaximumHeight(12);

    // The title's centre lies 12 above the icon's, 20 right of it; the status 8 below the title; the bar 20
    // below the icon.
    const int titleLeft = 40 + kIconSize + 20;
    // With a 64-pixel icon the title starts at x = 40 + 64 + 20 = 124 and y = 20 + 32 - 12 - 11 =
    // 29. The status then starts at y = 29 + 22 + 8 = 59 and the bar at y = 104.
    const int titleHeight = 22;
    const int titleTop = 20 + kIconSize / 2 - 12 - titleHeight / 2;
    m_titleLabel->setGeometry(titleLeft, titleTop, kWindowWidth - titleLeft - 20, titleHeight);
    m_promptLabel->setGeometry(titleLeft, titleTop + titleHeight + 8, kWindowWidth - titleLeft - 20, 20);
    m_loadingView->setGeometry(40, 20 + kIconSize + 20, kWindowWidth - 40 - 20, 12);

    m_titleLabel->setText(QString::fromStdString(LocalizedString(kTitleText)));
    m_loadingView->setValue(0);
    m_loadingView->show();
    m_promptLabel->show();
}

void VQDownloadFileViewController::viewDidAppear() {
    // The view may appear more than once, but m_started lets the routine start only the first
    // time. With another type the window merely displays.
    if (m_type != kTypeReset || m_started) {
        return;
    }
    m_started = true;
    std::weak_ptr<VQDownloadFileViewController*> self = m_self;
    // Progress and the closing step both travel on the main queue, so the last report is shown before the
    // window closes.
    ProgressHandler progress = [self](const std::string& text, double fraction) {
        MainQueue::shared().async([self, text, fraction] {
            if (const auto alive = self.lock()) {
                (*alive)->showProgress(text, fraction);
            }
        });
    };
    // The block holds its own copy of the routine, so it does not depend on the controller staying
    // alive. An empty routine is skipped and the window goes straight to finish.
    DispatchQueue::blocking()->async([routine = m_routine, progress, self] {
        if (routine) {
            routine(progress);
        }
        MainQueue::shared().async([self] {
            if (const auto alive = self.lock()) {
                (*alive)->finish();
            }
        });
    });
}

void VQDownloadFileViewController::showProgress(const std::string& text, double fraction) {
    // The widgets belong to the view, and these QPointers turn null when it is destroyed.
    if (!m_promptLabel || !m_loadingView) {
        return;
    }
    // Only a fraction of exactly 1.0 swaps in the finished text; the bar is clamped separately. A
    // report of 1.2 therefore fills the bar but keeps its own text.
    m_promptLabel->setText(QString::fromStdString(fraction == 1.0 ? LocalizedString(kFinishedText) : text));
    m_loadingView->setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * kProgressSteps)));
}

void VQDownloadFileViewController::finish() {
    // Must come before window->close() below, whose close event eventFilter would otherwise
    // refuse.
    m_finished = true;
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidResetSystem));
    QWidget* window = isViewLoaded() ? view()->window() : nullptr;
    // The loop is stopped only if this window is the one it runs for, so another window's modal
    // loop is left alone.
    if (window && ModalLoop::isRunning() && ModalLoop::modalWindow() == window) {
        ModalLoop::stop(kModalAnswer);
    }
    if (window) {
        window->close();
    }
}

bool VQDownloadFileViewController::eventFilter(QObject* watched, QEvent* event) {
    // The last test matters when the view has no host: window() then returns the view itself, and
    // its events are not held back.
    if (!m_finished && isViewLoaded() && watched == view()->window() && watched != view()) {
        const bool escape = event->type() == QEvent::KeyPress &&
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (event->type() == QEvent::Close || escape) {
            // Returning true only keeps the event from the window. A close event starts out
            // accepted, so without ignore() Qt would still close the window.
            event->ignore();
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

int VQDownloadFileViewController::runResetDownload(DownloadRoutine routine) {
    auto controller = std::make_unique<VQDownloadFileViewController>(kTypeReset, std::move(routine));
    // A title bar and nothing else: the user cannot close the window while the files are fetched.
    auto panel = std::make_unique<Panel>(Panel::kStyleTitled);
    panel->setWindowTitle(QString::fromStdString(LocalizedString(kWindowTitle)));
    panel->setFixedSize(kWindowWidth, kWindowHeight);
    QWidget* content = controller->view();
    content->setParent(panel.get());
    panel->layout()->addWidget(content);
    panel->installEventFilter(controller.get());
    const int answer = ModalLoop::run(panel.get());
    // The view belongs to the controller, so it is detached before the panel is destroyed;
    // otherwise the panel would delete it as its child.
    content->setParent(nullptr);
    return answer;
}

}  // namespace kq
