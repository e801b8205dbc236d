// Without a window manager (nor on the offscreen platform) nothing hands the keyboard back when a window of
// the terminal goes: the window active before it takes it back, with the field that had the focus there,
// whether the window that went was modal or not, a panel, a tool window or a plain one, closed, hidden or
// destroyed; a window the user went to meanwhile keeps it.
#include "ScreenTest.h"
#include "ui/ActivationReturn.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace kq {
namespace {

using namespace std::chrono_literals;

TEST(ActivationReturnTest, TheWindowActiveBeforeTakesTheKeyboardBack) {
    // As the terminal's own start installs it.
    ActivationReturn::followEveryWindow();
    QMainWindow main;
    auto* field = new QLineEdit;  // the window owns it
    main.setCentralWidget(field);
    main.resize(400, 300);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return main.isActiveWindow(); }));
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(test::pumpEventsUntil([&] { return field->hasFocus(); }));

    const struct {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> make;
        std::function<void(std::unique_ptr<QWidget>&)> end;
    } windows[] = {
        {"a window closed", [] { return std::make_unique<QWidget>(); },
         [](std::unique_ptr<QWidget>& window) { window->close(); }},
        {"a tool window hidden", [] { return std::make_unique<QWidget>(nullptr, Qt::Tool); },
         [](std::unique_ptr<QWidget>& window) { window->hide(); }},
        {"a window destroyed", [] { return std::make_unique<QWidget>(); },
         [](std::unique_ptr<QWidget>& window) { window.reset(); }},
        {"a panel closed by Escape", [] { return std::make_unique<Panel>(Panel::kControllerPanelStyle); },
         [](std::unique_ptr<QWidget>& window) {
             QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                             Qt::Key_Escape);
         }},
    };
    for (const auto& each : windows) {
        SCOPED_TRACE(each.what);
        std::unique_ptr<QWidget> window = each.make();
        window->resize(200, 120);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(test::pumpEventsUntil([&] { return window->isActiveWindow(); }));
        each.end(window);
        EXPECT_TRUE(test::pumpEventsUntil([&] { return main.isActiveWindow(); }, 5s))
            << "the keyboard was not handed back";
        EXPECT_EQ(QApplication::focusWidget(), field);
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &main,
                         QStringLiteral("7"));
        EXPECT_TRUE(field->text().endsWith(QLatin1Char('7'))) << "the key did not reach the field";
    }

    // The user went to another window meanwhile: that one keeps the keyboard.
    QWidget another;
    another.resize(100, 100);
    auto window = std::make_unique<QWidget>();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return window->isActiveWindow(); }));
    another.show();
    another.activateWindow();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return another.isActiveWindow(); }));
    window->close();
    bool handedBackByNow = false;
    QTimer::singleShot(0, &main, [&] { handedBackByNow = true; });
    ASSERT_TRUE(test::pumpEventsUntil([&] { return handedBackByNow; }));
    EXPECT_TRUE(another.isActiveWindow());
}

}  // namespace
}  // namespace kq
