// The web engine is a module the terminal loads when a page first must show or load something: a page told
// only what to trust or to remove the cookies starts nothing, and where the module cannot be loaded pages
// open in the desktop's browser, the first one included, and no later page tries again.
#include "app/WebEngineLoader.h"
#include "ui/WebPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq::test {
namespace {

TEST(WebEngineLoaderTest, PagesStartTheEngineToShowElseOpenInTheBrowser) {
    // This test program has no engine's module beside it.
    WebEngineLoader::install([] { return std::vector<std::string>(); }, std::string());
    EXPECT_TRUE(WebPage::showsPagesInPlace()) << "nothing is loaded before a page needs it";
    auto waiting = WebPage::make();
    ASSERT_TRUE(waiting);
    waiting->setTrustedOrigins({"https://example.test"});
    waiting->addScriptMessageHandler("login");
    waiting->deleteCookies();
    EXPECT_EQ(waiting->currentUrl(), "");
    EXPECT_EQ(WebEngineLoader::startsTried(), 0);
    EXPECT_TRUE(WebPage::showsPagesInPlace());

    EXPECT_EQ(waiting->view(), nullptr) << "the desktop browser's page shows nothing in place";
    EXPECT_EQ(WebEngineLoader::startsTried(), 1);
    EXPECT_FALSE(WebEngineLoader::isStarted());
    EXPECT_FALSE(WebPage::showsPagesInPlace());
    const auto later = WebPage::make();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->view(), nullptr);
    EXPECT_EQ(WebEngineLoader::startsTried(), 1) << "no second try";
    WebPage::setFactory(nullptr);
}

}  // namespace
}  // namespace kq::test
