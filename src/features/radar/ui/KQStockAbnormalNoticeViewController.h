#pragma once

#include "features/radar/core/KQRadarManagerDelegate.h"
#include "features/radar/ui/KQStockAbnormalNoticeView.h"
#include "ui/KQWindowFrameView.h"
#include "ui/ViewController.h"
#include "ui/controls/NSTrackingButton.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace kq {

class KQRadarManager;
class ReferencePort;
class Panel;

// The radar window's content: the frame strip with the settings button over the list of alerts. It starts
// the engine with the user's stored settings, lists each alert it passes on, stops the engine while the
// user looks at older alerts away from the top and when the window closes. Main thread only.
class KQStockAbnormalNoticeViewController
    : public ViewController,
      public KQRadarManagerDelegate,
      public std::enable_shared_from_this<KQStockAbnormalNoticeViewController> {
public:
    static constexpr int kFrameStripHeight = 22;
    static constexpr int kWindowSize = 380;
    // The window's bottom edge stands this far above the main window's.
    static constexpr int kAboveMainBottom = 28;
    static constexpr const char* kTitle = "异动雷达运行中...";

    // The alerts are named from `reference`'s security master (required); `hooks` reach the chart beside the
    // list and the stock screen.
    KQStockAbnormalNoticeViewController(std::shared_ptr<KQRadarManager> engine,
                                        std::shared_ptr<const ReferencePort> reference,
                                        KQStockAbnormalNoticeView::Hooks hooks = {});
    ~KQStockAbnormalNoticeViewController() override;

    // The radar window, made at the first call, placed at the lower right of `mainWindow` with its right edge
    // `clearAtRight` in from the main window's (what the main window shows there stays in sight), brought to
    // the front, and the radar started. The shell keeps the one controller while it runs.
    void openRadarWindow(QWidget* mainWindow, int clearAtRight = 0);

    void startRadarAlert();
    void stopLeida();
    void onReceiveNewRadarInfo(const std::shared_ptr<ItemTradeTick>& tick) override;
    void scrollViewDidScroll();
    // The close rule: stops the radar and lets the window close.
    bool windowShouldClose();
    void setButtonAction();

    // Opens the settings in place of the radar's settings window (tests).
    void setOpenSettings(std::function<void()> open) { m_openSettings = std::move(open); }
    // Builds the radar panel around this controller's view (once) and places it by `mainWindow`.
    Panel* radarPanel(QWidget* mainWindow, int clearAtRight = 0);

    KQStockAbnormalNoticeView* noticeView();
    KQWindowFrameView* windowFrameView() const { return m_windowFrameView; }
    NSTrackingButton* setButton() const { return m_setButton; }
    const std::shared_ptr<KQRadarManager>& engine() const { return m_engine; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeSetButton();

    std::shared_ptr<KQRadarManager> m_engine;
    std::shared_ptr<const ReferencePort> m_reference;
    KQStockAbnormalNoticeView::Hooks m_hooks;
    std::function<void()> m_openSettings;
    QPointer<KQWindowFrameView> m_windowFrameView;
    QPointer<NSTrackingButton> m_setButton;
    QPointer<KQStockAbnormalNoticeView> m_noticeView;
    std::unique_ptr<Panel> m_panel;
    QPointer<QWidget> m_mainWindow;
};

}  // namespace kq
