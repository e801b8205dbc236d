#pragma once

#include <QDialog>
#include <QMargins>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>

class QAbstractButton;
class QWindow;

namespace kq {

class PanelTitleBar;

// An auxiliary window of the screens: pop-up forms, settings sheets, small tools. Its style is a mask of the
// bits below; by default its title is hidden and the whole window body drags it.
//
// A closable panel closes with Escape, Ctrl+W and the platform's close keys from anywhere in it (a web page
// inside takes the keys and hands none back), but for those its content answers itself. Where the window
// system draws it no title bar (no window manager), it shows a close control of its own at its top-left
// corner: over the corner of a full-size content view, which reaches under the title bar as the panel's size
// counts it, or in a title bar of the panel's own drawing with its title above any other content, the panel
// growing by the bar's height. A full-size content that shows a control of its own in that corner (a back
// button) gets the own title bar too: the close control never covers one. Both go the way of the close box.
class Panel : public QDialog {
public:
    static constexpr uint64_t kStyleTitled = 1;
    static constexpr uint64_t kStyleClosable = 2;
    static constexpr uint64_t kStyleMiniaturizable = 4;
    static constexpr uint64_t kStyleResizable = 8;
    static constexpr uint64_t kStyleFullSizeContentView = 32768;
    // What panelWithViewController() uses: titled, closable, full-size content.
    static constexpr uint64_t kControllerPanelStyle =
        kStyleTitled | kStyleClosable | kStyleFullSizeContentView;
    // The close control's square and its place from the panel's top-left corner, where the window system's
    // close box would be.
    static constexpr int kCloseControlSide = 16;
    static constexpr int kCloseControlLeft = 7;
    static constexpr int kCloseControlTop = 3;

    // An empty panel of that style, its title hidden and movable by its background.
    static std::unique_ptr<Panel> customPanelWithStyle(uint64_t style);
    // A panel of kControllerPanelStyle with only the close button, showing `content` over its whole body. A
    // null `frame` keeps the size the content gives it; any other is applied and the panel shown.
    static std::unique_ptr<Panel> panelWithViewController(std::unique_ptr<QWidget> content,
                                                          const QRect& frame);

    explicit Panel(uint64_t style);

    uint64_t styleMask() const { return m_style; }
    QWidget* contentView() const { return m_content; }
    void setContentView(std::unique_ptr<QWidget> content);

    // Hides (true) or shows the title; a hidden title also makes the body drag the window.
    void hidTitled(bool hidden);
    bool isTitleHidden() const { return m_titleHidden; }
    bool isMovableByWindowBackground() const { return m_movableByBackground; }
    // Hides (true) or shows the minimise and zoom buttons; the close button stays.
    void closedButtonOnly(bool only);
    // Asked before the close box or Escape closes the panel; false keeps it open (while a request is out,
    // say). The guard may itself end the panel's modal loop when it lets the panel go.
    void setWindowShouldClose(std::function<bool()> shouldClose) { m_shouldClose = std::move(shouldClose); }

    // The close control of a closable panel, shown while the window system draws the panel no title bar;
    // null for a panel that cannot be closed.
    QAbstractButton* closeControl() const;
    // The panel's own title bar while it shows one; null otherwise.
    PanelTitleBar* ownTitleBar() const;
    // Whether a window framed with these margins has a title bar of the window system's: a frame deeper at
    // the top than at the bottom. Without a window manager a window has no frame at all.
    static bool windowSystemDrawsTitleBar(const QMargins& frame);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyTitle();
    // The close control, and the own title bar, as the window system's frame asks.
    void followWindowSystemFrame(bool titleBarOfTheSystem);
    void showOwnTitleBar(bool shown);
    void placeOwnFrame();
    // The close keys close the panel, but for those its content answers itself.
    void takeEscape();
    // Hears the content's widgets come, go and move, to keep the close control clear of their controls.
    void watchContent(QObject* object);
    void keepCloseControlClearLater();
    bool closeControlCoversContent() const;

    uint64_t m_style = 0;
    QWidget* m_content = nullptr;  // owned as a child
    QString m_title;
    bool m_titleHidden = false;
    bool m_movableByBackground = false;
    bool m_applyingTitle = false;
    std::function<bool()> m_shouldClose;
    QAbstractButton* m_closeControl = nullptr;  // owned as a child
    PanelTitleBar* m_ownTitleBar = nullptr;     // owned as a child; made when first needed
    bool m_ownTitleBarShown = false;
    // A control of the content lies in the close control's corner: the own title bar stays.
    bool m_cornerTaken = false;
    bool m_clearingAsked = false;
    bool m_closeKeysTaken = false;
    QPointer<QWindow> m_watchedWindow;
};

}  // namespace kq
