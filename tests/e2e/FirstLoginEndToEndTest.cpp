// The first log-in of a terminal whose folders are empty, against a local market that holds every reply as a
// distant network would: the login screen tells the user which start-up file is on its way.
#include "e2e/LinksStopAtExit.h"
#include "e2e/LocalMarketSession.h"

#include "app/MainScreens.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace kq {
namespace {

using namespace std::chrono_literals;
using e2e::pumpUntil;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(FirstLoginEndToEndTest, TheLoginScreenShowsEachStartUpStepOfAnEmptyCache) {
    const fs::path folder = e2e::freshRunFolder("kq-e2e-first-login-");
    Bundle::setResourcesPath(kq::test::sourceRoot() / "resources");
    const fs::path localMarket = kq::test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str(), {"--reply-delay", "100"});
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    e2e::pointTerminalAt(folder, ready);

    auto delegate = e2e::startTerminal();
    auto* login = dynamic_cast<LoginViewController*>(delegate->loginWindow()->screen());
    ASSERT_NE(login, nullptr);
    // What the status line shows while the files come, each text once, in the order set. Told by the view:
    // on a loaded machine two steps can be set within one pass of the event loop, and a look between
    // passes would miss the first.
    // Shared with the view, which may outlive this test.
    const auto told = std::make_shared<std::vector<std::string>>();
    login->loginView()->setTipsObserverForTesting([told](const QString& tip) {
        const std::string text = tip.toStdString();
        if (!text.empty() && (told->empty() || told->back() != text)) {
            told->push_back(text);
        }
    });
    e2e::logInDemo(*delegate);
    const bool up =
        pumpUntil([&] { return delegate->mainScreens() != nullptr && delegate->isMainWindowVisible(); }, 60s);
    ASSERT_TRUE(up) << "no main window";
    const std::vector<std::string> seen = *told;

    const std::string downloading = LocalizedString("正在下载");
    const auto firstOf = [&](auto matches) {
        for (size_t i = 0; i < seen.size(); ++i) {
            if (matches(seen[i])) return static_cast<int>(i);
        }
        return -1;
    };
    std::string all;
    for (const auto& text : seen)
        all += text + "\n";
    const int baseFile = firstOf([&](const std::string& text) {
        return text.starts_with(downloading) && endsWith(text, LocalizedString("文件") + "...");
    });
    const int sector = firstOf(
        [&](const std::string& text) { return text.starts_with(downloading) && endsWith(text, "板块..."); });
    const int usSectors = firstOf([&](const std::string& text) {
        return text == downloading + LocalizedString("美股板块文件") + "...";
    });
    EXPECT_GE(baseFile, 0) << all;
    EXPECT_GT(sector, baseFile) << all;
    EXPECT_GT(usSectors, sector) << all;
    delegate->applicationWillTerminate();
    e2e::removeRunFolder(folder);
}

}  // namespace
}  // namespace kq
