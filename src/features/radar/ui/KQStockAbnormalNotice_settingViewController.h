#pragma once

#include "features/radar/ui/KQStockAbnormalNotice_settedView.h"
#include "features/radar/ui/KQStockAbnormalNotice_settingView.h"
#include "platform/NotificationCenter.h"
#include "ui/KQWindowFrameView.h"
#include "ui/ViewController.h"
#include "ui/controls/NSSelectedButton.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace kq {

class KQRadarManager;
class Panel;

// The radar settings window's content: two tabs, "异动条件" (the condition page) and "雷达设置" (the basic
// page), under the frame strip. It stores nothing itself; the pages do. The window ends at its close button
// or when the basic page posts "stopAbnormalNoticeSttedWindow".
class KQStockAbnormalNotice_settingViewController : public ViewController {
public:
    static constexpr int64_t kTagCondition = 101;
    static constexpr int64_t kTagBasic = 102;
    static constexpr int kTabWidth = 100;
    static constexpr int kTabWidthEnglish = 130;
    static constexpr int kTabHeight = 20;
    static constexpr int kFrameStripHeight = 22;
    static constexpr int kPanelWidth = 520;
    static constexpr int kPanelHeight = 560;
    // The panel's bottom edge stands this far above the main window's.
    static constexpr int kAboveMainBottom = 30;

    explicit KQStockAbnormalNotice_settingViewController(std::shared_ptr<KQRadarManager> engine);
    ~KQStockAbnormalNotice_settingViewController() override;

    // A new panel with a new controller, at the main window's lower right, run modally until it ends.
    static void runSettingsPanel(std::shared_ptr<KQRadarManager> engine, QWidget* mainWindow);
    // The same panel, not run: the caller shows it (tests).
    static std::unique_ptr<Panel> makeSettingsPanel(
        std::unique_ptr<KQStockAbnormalNotice_settingViewController>& controller,
        std::shared_ptr<KQRadarManager> engine, QWidget* mainWindow);

    void buttonAction(int64_t tag);
    void stopAbnormalNoticeSttedWindow();

    KQWindowFrameView* windowFrameView() {
        view();
        return m_windowFrameView;
    }
    NSSelectedButton* leftButton() {
        view();
        return m_leftButton;
    }
    NSSelectedButton* rightButton() {
        view();
        return m_rightButton;
    }
    KQStockAbnormalNotice_settingView* conditionPage() {
        view();
        return m_conditionPage;
    }
    KQStockAbnormalNotice_settedView* basicPage() {
        view();
        return m_basicPage;
    }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<NSSelectedButton> buttonOfTitle(const char* title, int64_t tag);
    void layoutSettings();

    std::shared_ptr<KQRadarManager> m_engine;
    QPointer<KQWindowFrameView> m_windowFrameView;
    QPointer<NSSelectedButton> m_leftButton;
    QPointer<NSSelectedButton> m_rightButton;
    QPointer<KQStockAbnormalNotice_settingView> m_conditionPage;
    QPointer<KQStockAbnormalNotice_settedView> m_basicPage;
    std::vector<QPointer<QWidget>> m_lines;
    ObserverToken m_stopObserver;
};

}  // namespace kq
