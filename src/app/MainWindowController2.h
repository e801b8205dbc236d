#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QMainWindow;
class QMenuBar;

namespace kq {

// The window controller of the main window, the window that holds the program after log-in. The window is
// made once and kept: showing the login window hides it, showing it again brings it back. Its content is
// the one MainViewController; its menu bar is the application's menu. Main thread only.
class KQMiniWindowController;
class KQRDSDataManager;

class MainWindowController2 {
public:
    // The size the window is made at, before it is fitted to the screen.
    static constexpr QSize kLoadedSize{1280, 800};
    static constexpr QSize kMinimumSize{1010, 500};
    // A window narrower than this share of the visible screen is widened to it, at this height-to-width.
    static constexpr double kMinimumWidthShare = 0.7;
    static constexpr double kHeightToWidth = 0.624;
    // A window this close to the visible width, or wider, takes the whole width.
    static constexpr int kFullWidthSlack = 20;

    // `marketData`: the service of the mini window's quote and watchlist.
    explicit MainWindowController2(std::shared_ptr<KQRDSDataManager> marketData);
    ~MainWindowController2();
    MainWindowController2(const MainWindowController2&) = delete;
    MainWindowController2& operator=(const MainWindowController2&) = delete;

    QMainWindow* window() const;
    // The application's menu bar goes onto the window, which owns it from then on.
    void setMenuBar(QMenuBar* menuBar);
    // Asked when the user closes the window; the window itself stays open.
    void setCloseHandler(std::function<void()> handler);

    // The window's title: the content's title, with the badge's count after it while there is one; without a
    // title, the application's display name with the count before it ("(1) KQ Terminal").
    void setTitle(const QString& title);
    void setBadgeLabel(const QString& label);
    static QString composedTitle(const QString& title, const QString& badge);

    // Frameless look, the content, the fitting to the main screen and the centring, in that order.
    void windowDidLoad();
    void changeAppearance();
    // Fits the window to `visible`, the screen area without panels; the minimum size is set too.
    void resizeWindow(const QRect& visible);
    // The size a window loaded at `loaded` takes on a screen whose visible area is `visible`.
    static QSize fittedSize(QSize loaded, QSize visible);

    // Brings the mini window to the front as the key window, making it on the first call.
    void showMiniWindow();
    KQMiniWindowController* miniWindowController() const { return m_miniWindowController.get(); }

private:
    class Window;
    void applyTitle();

    const std::shared_ptr<KQRDSDataManager> m_marketData;
    std::unique_ptr<Window> m_window;
    QString m_title;
    QString m_badge;
    std::unique_ptr<KQMiniWindowController> m_miniWindowController;
};

}  // namespace kq
