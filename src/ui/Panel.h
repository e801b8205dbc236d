#pragma once

#include <QDialog>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>

namespace kq {

// An auxiliary window of the screens: pop-up forms, settings sheets, small tools. Its style is a mask of the
// bits below; by default its title is hidden and the whole window body drags it.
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

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyTitle();

    uint64_t m_style = 0;
    QWidget* m_content = nullptr;  // owned as a child
    QString m_title;
    bool m_titleHidden = false;
    bool m_movableByBackground = false;
    bool m_applyingTitle = false;
    std::function<bool()> m_shouldClose;
};

}  // namespace kq
