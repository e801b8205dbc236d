#pragma once

#include <QMenuBar>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string_view>

class QAction;
class QMenu;

namespace kq {

class MainWindowController2;

// The application's menu bar. It sets every title from the string tables (so it follows the interface
// language), the two edition-dependent titles, which items work while the login or the main window is up,
// and relays the previous-stock, next-stock and preferences commands to the screens that carry them out.
//
// An item whose command has nowhere to go is disabled, as the menu's own items are until the main window is
// shown. Main thread only.
class AppMenu : public QObject {
public:
    // Tooltips of items that have nowhere to go yet.
    static constexpr std::string_view kNoPreferenceWindowTip = "偏好设置窗口尚未提供";
    static constexpr std::string_view kNoProductPageTip = "未设置产品网页地址";
    static constexpr std::string_view kNoFeedbackFormTip = "未设置意见反馈网页地址";

    // What the items ask of the application shell.
    struct Shell {
        std::function<void()> quit;
        std::function<void()> contactUs;
        std::function<void()> disclaimer;
        std::function<void()> joinUserGroup;
        std::function<void()> openLogs;
        std::function<void()> openRadar;
        // Null before the main window is made.
        std::function<MainWindowController2*()> mainWindow;
    };

    explicit AppMenu(Shell shell);
    ~AppMenu() override;

    // The menu bar, owned by this menu until a window takes it.
    QMenuBar* menuBar() const { return m_menuBar; }
    // Hands the bar to a window, which owns it from then on.
    QMenuBar* takeMenuBar();

    // Every title again, the edition-dependent ones by the running edition.
    void changeLanguageNotification();
    // The two edition-dependent titles: Quit, and User group or Feedback.
    void updateTitleAfterInitSystem();
    // An item "检查更新" directly below Preferences that runs `action`.
    void showCheckForUpdatesWithAction(std::function<void()> action);
    // Main window, Previous and Next stock, Preferences and New broker-queue window work or not.
    void enableMainWindowItem(bool enabled);
    // A preferences window listens for "SystemPreferenceNotification". Until one does, Preferences stays
    // disabled and its tooltip says why.
    void setPreferenceWindowAvailable(bool available);
    // Previous and Next stock work or not (they follow the stock tab).
    void enableDisplayItem(bool enabled);

    QMenu* appNameMenu() const { return m_appNameMenu; }
    QMenu* edittingMenu() const { return m_edittingMenu; }
    QMenu* displayMenu() const { return m_displayMenu; }
    QMenu* windowMenu() const { return m_windowMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }
    QAction* aboutKTHItem() const { return m_aboutKTHItem; }
    QAction* hidKTHItem() const { return m_hidKTHItem; }
    QAction* hidOtherItem() const { return m_hidOtherItem; }
    QAction* showAllItem() const { return m_showAllItem; }
    QAction* quitKTHItem() const { return m_quitKTHItem; }
    QAction* undoItem() const { return m_undoItem; }
    QAction* redoItem() const { return m_redoItem; }
    QAction* cpItem() const { return m_cpItem; }
    QAction* cutItem() const { return m_cutItem; }
    QAction* pasteItem() const { return m_pasteItem; }
    QAction* selectAllItem() const { return m_selectAllItem; }
    QAction* minilizeItem() const { return m_minilizeItem; }
    QAction* zoomWindowItem() const { return m_zoomWindowItem; }
    QAction* orderFrontItem() const { return m_orderFrontItem; }
    QAction* mainWindowItem() const { return m_mainWindowItem; }
    QAction* createDalishiWindowItem() const { return m_createDalishiWindowItem; }
    QAction* radarWindowItem() const { return m_radarWindowItem; }
    QAction* activitiesItem() const { return m_activitiesItem; }
    QAction* competitionItem() const { return m_competitionItem; }
    QAction* contactUsItem() const { return m_contactUsItem; }
    QAction* declaimerItem() const { return m_declaimerItem; }
    QAction* MacUserGroupItem() const { return m_MacUserGroupItem; }
    QAction* prevStockItem() const { return m_prevStockItem; }
    QAction* nextStockItem() const { return m_nextStockItem; }
    QAction* preferenceItem() const { return m_preferenceItem; }
    QAction* openLogs() const { return m_openLogs; }
    QAction* checkForUpdatesItem() const { return m_checkForUpdatesItem; }
    QAction* guidePageItem() const { return m_guidePageItem; }
    // Debug builds only; null otherwise.
    QAction* testScreenItem() const { return m_testScreenItem; }

    // The menu's own commands. About runs a modal panel with the display name and version. Quit, from any
    // window, ends every modal loop first, closing its panel, and then asks the shell to quit.
    static void aboutKTHItemAction();
    void quitKTHItemAction();
    void mainWindowItemAction();
    void createDalishiWindowItemAction();
    void preferenceItemAction();
    void prevStockItemAction();
    void nextStockItemAction();
    void joinMacUserGroup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addItem(QMenu* menu, std::function<void()> action);
    void editCommand(const char* slot);
    // Runs `operation` when the shell gave one.
    static void run(const std::function<void()>& operation);

    const Shell m_shell;

    QPointer<QMenuBar> m_menuBar;
    std::unique_ptr<QMenuBar> m_ownedMenuBar;  // until a window takes it
    QMenu* m_appNameMenu = nullptr;
    QMenu* m_edittingMenu = nullptr;
    QMenu* m_displayMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_aboutKTHItem = nullptr;
    QAction* m_hidKTHItem = nullptr;
    QAction* m_hidOtherItem = nullptr;
    QAction* m_showAllItem = nullptr;
    QAction* m_quitKTHItem = nullptr;
    QAction* m_undoItem = nullptr;
    QAction* m_redoItem = nullptr;
    QAction* m_cpItem = nullptr;
    QAction* m_cutItem = nullptr;
    QAction* m_pasteItem = nullptr;
    QAction* m_selectAllItem = nullptr;
    QAction* m_minilizeItem = nullptr;
    QAction* m_zoomWindowItem = nullptr;
    QAction* m_orderFrontItem = nullptr;
    QAction* m_mainWindowItem = nullptr;
    QAction* m_createDalishiWindowItem = nullptr;
    QAction* m_radarWindowItem = nullptr;
    QAction* m_activitiesItem = nullptr;
    QAction* m_competitionItem = nullptr;
    QAction* m_contactUsItem = nullptr;
    QAction* m_declaimerItem = nullptr;
    QAction* m_MacUserGroupItem = nullptr;
    QAction* m_prevStockItem = nullptr;
    QAction* m_nextStockItem = nullptr;
    QAction* m_preferenceItem = nullptr;
    QAction* m_openLogs = nullptr;
    QAction* m_checkForUpdatesItem = nullptr;
    QAction* m_guidePageItem = nullptr;
    QAction* m_testScreenItem = nullptr;
    bool m_preferenceWindowAvailable = false;

    static constexpr int kAboutMargin = 24;
    static constexpr int kAboutMinimumWidth = 280;
    static constexpr int kAboutNameFontSize = 16;
    static constexpr int kAboutFontSize = 13;
};

}  // namespace kq
