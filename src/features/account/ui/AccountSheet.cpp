/*
 * Shows a controller's view in a window-modal panel and lays a dark shade over the owner's window.
 * begin() first runs end(), so one AccountSheet holds at most one sheet at a time. The panel,
 * shade and controller are kept in QPointers, which turn null if Qt deletes an object first, so
 * end() can be called at any time, also twice.
 */
#include "features/account/ui/AccountSheet.h"

#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/ViewController.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

namespace kq {

namespace {

// Dims the whole of its window and follows the window's size.
class SheetScrim : public QWidget {
public:
    // The shade is a child of the window, so it uses the window's rect(), which starts at 0,0, and
    // not its screen geometry.
    explicit SheetScrim(QWidget* window) : QWidget(window) {
        setObjectName("sheetScrim");
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
        window->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, AccountSheet::kScrimAlpha));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        }
        // False lets the window go on to handle its own resize.
        return false;
    }
};

}  // namespace

void AccountSheet::begin(QWidget* owner, ViewController* controller) {
    end();
    auto panel = Panel::customPanelWithStyle(kSheetStyle);
    panel->hidTitled(true);
    QWidget* content = controller->view();
    // The outline is counted on both sides: a 400 by 300 view gets a 402 by 302 panel.
    const QSize size = content->size() + QSize(2 * kOutlineWidth, 2 * kOutlineWidth);
    panel->setContentView(std::unique_ptr<QWidget>(content));
    // The panel's own background shows only around the content: the outline.
    panel->layout()->setContentsMargins(kOutlineWidth, kOutlineWidth, kOutlineWidth, kOutlineWidth);
    panel->setAutoFillBackground(true);
    QPalette outline = panel->palette();
    outline.setColor(QPalette::Window, ThemeColors::colorWithName("g-appThirdColor"));
    panel->setPalette(outline);
    QWidget* window = owner ? owner->window() : nullptr;
    if (window) {
        panel->setParent(window, panel->windowFlags() | Qt::Sheet);
        auto* scrim = new SheetScrim(window);
        scrim->show();
        scrim->raise();
        m_scrim = scrim;
    }
    // Qt applies a change of modality only when the widget is next shown, so this has to come
    // before show().
    panel->setWindowModality(Qt::WindowModal);
    panel->resize(size);
    if (window) {
        panel->move(window->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
    m_controller = controller;
    m_panel = panel.release();
    // Closing the panel merely hides it; deletion is left to end().
    m_panel->setAttribute(Qt::WA_DeleteOnClose, false);
    m_panel->show();
}

void AccountSheet::end() {
    delete m_scrim;  // never on the stack of the event that ends the sheet
    if (m_panel) {
        // Deletion is deferred because end() is called from completions that the sheet's own
        // controller is still running.
        m_panel->hide();
        m_panel->deleteLater();
    }
    if (m_controller) {
        m_controller->deleteLater();
    }
    m_scrim = nullptr;
    m_panel = nullptr;
    m_controller = nullptr;
}

}  // namespace kq
