// Every top-level window carries the application's icon: the installed theme's, else the bundled image (a
// test machine has no theme icon of the terminal's, as a copy run from its build folder has none).
#include "app/AppDesktopEntry.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace kq::test {
namespace {

TEST(AppDesktopEntryTest, EveryWindowCarriesTheApplicationIconAndTheEntrysName) {
    ASSERT_TRUE(QApplication::windowIcon().isNull()) << "no icon before it is set";
    AppDesktopEntry::install();
    EXPECT_EQ(QApplication::desktopFileName().toStdString(), AppDesktopEntry::kName);
    QWidget window;
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_FALSE(window.windowIcon().pixmap(48, 48).isNull()) << "the bundled image, read";
    EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    QApplication::setWindowIcon(QIcon());
}

}  // namespace
}  // namespace kq::test
