// The web engine is a module the terminal loads when a page first must show or load something: a page told
// only what to trust or to remove the cookies starts nothing, and where the module cannot be loaded pages
// open in the desktop's browser, the first one included, and no later page tries again.
#include "app/WebEngineLoader.h"
#include "support/TestSupport.h"
#include "ui/WebPage.h"

#include <gtest/gtest.h>

#include <optional>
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

// An installed program finds the module in the library folder its install chose, whatever the prefix it was
// moved to; a build's program finds it beside itself.
TEST(WebEngineLoaderTest, FindsTheModuleWhereTheInstallsLayoutPutsIt) {
    struct Case {
        std::string name;
        std::optional<std::string> layout;  // the layout file among the resources, when there is one
        std::string module;                 // relative to the root
    };
    const std::vector<Case> cases = {
        {"installed, lib64", "[folders]\nmodules=../lib64/kqterminal\n",
         "prefix/lib64/kqterminal/kqterminal-web.so"},
        {"installed, multiarch", "[folders]\nmodules=../lib/x86_64-linux-gnu/kqterminal\n",
         "prefix/lib/x86_64-linux-gnu/kqterminal/kqterminal-web.so"},
        {"a build's program", std::nullopt, "prefix/bin/kqterminal-web.so"},
        {"a layout that names no folder", "[folders]\n", "prefix/bin/kqterminal-web.so"},
    };
    for (const auto& c : cases) {
        TempDir root;
        const auto resources = root / "prefix/share/kqterminal";
        std::filesystem::create_directories(resources);
        if (c.layout) {
            writeFile(resources / WebEngineLoader::kLayoutFile, *c.layout);
        }
        EXPECT_EQ(WebEngineLoader::modulePath((root / "prefix/bin").string(), resources.string()),
                  (root / c.module).string())
            << c.name;
    }
}

}  // namespace
}  // namespace kq::test
