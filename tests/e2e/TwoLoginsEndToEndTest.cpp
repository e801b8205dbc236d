// Two logins in a row on one machine, as a user meets them: logged in as demo, thrown out by the server's
// kick-off, the warning answered, the restart back at the login window logs in as the delayed user. The
// first run is this process; the restart starts this binary again for the second run, in a process of its
// own as the terminal's would be (the shell's singletons start once), with the same folders and server.
#include "app/ClassOperations.h"
#include "e2e/LinksStopAtExit.h"
#include "e2e/LocalMarketSession.h"

#include "app/KQQuoteBadgeButton.h"
#include "app/KQWindowToolBarView.h"
#include "app/MainScreens.h"
#include "app/MainViewController.h"
#include "app/core/KickOffMessage.h"
#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/FileManager.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace kq {
namespace {

using namespace std::chrono_literals;
using e2e::pumpUntil;

// Set for the second run: the folder the first run's terminal and server use.
constexpr const char* kSecondRunFolder = "KQ_E2E_SECOND_RUN_FOLDER";
constexpr const char* kSecondRunTest = "TwoLoginsEndToEndTest.SecondRunAfterTheRestart";
// What the first run leaves for the second to tell the users' stores apart.
constexpr const char* kFirstUserFile = "first-user.txt";
// Codes of which the first user adds the first its watchlist lacks.
constexpr const char* kCandidateCodes[] = {"E00388", "E00005", "E02318", "E00939", "E01299"};
constexpr const char* kFirstUsersView = "first user's view";

// A restart: this binary again, running the second run alone, waited for by the first.
class SecondRunLauncher : public AppLauncher {
public:
    explicit SecondRunLauncher(fs::path folder) : m_folder(std::move(folder)) {}
    bool launchNewInstance() override {
        std::string self = fs::read_symlink("/proc/self/exe").string();
        std::string filter = std::string("--gtest_filter=") + kSecondRunTest;
        std::vector<std::string> entries = test::environmentWith({{kSecondRunFolder, m_folder.string()}});
        std::vector<char*> envp;
        for (std::string& entry : entries)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        char* argv[] = {self.data(), filter.data(), nullptr};
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::execve(argv[0], argv, envp.data());
            ::_exit(127);
        }
        return m_pid > 0;
    }
    // The second run's exit status; -1 when it was not started or did not end normally.
    int waitForExit() {
        if (m_pid <= 0) return -1;
        int status = 0;
        const pid_t ended = ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    fs::path m_folder;
    pid_t m_pid = -1;
};

// Every folder under `root` named like the US sector folder, whatever the letter case.
std::vector<fs::path> usSectorFolders(const fs::path& root) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (it->is_directory() && name.starts_with("usgroup")) found.push_back(it->path());
    }
    return found;
}

// The log lines of both runs that hold `text`.
std::string logLinesWith(const fs::path& logs, std::string_view text) {
    std::string lines;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(logs, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path());
        for (std::string line; std::getline(in, line);) {
            if (line.find(text) != std::string::npos) lines += line + "\n";
        }
    }
    return lines;
}

// The message box the kick-off's warning shows, once it is up.
QMessageBox* shownMessageBox() {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    }
    return nullptr;
}

bool watchlistShows(MainScreens& screens, const std::string& code) {
    for (const auto& row : screens.watchlist().allContractModels()) {
        if (row && row->itemCode() == code) return true;
    }
    return false;
}

TEST(TwoLoginsEndToEndTest, AKickOffAndTheRestartLogInTheSecondUser) {
    const fs::path folder = e2e::freshRunFolder("kq-e2e-two-logins-");
    Bundle::setResourcesPath(kq::test::sourceRoot() / "resources");
    const fs::path localMarket = kq::test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str());
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    const std::string api = e2e::pointTerminalAt(folder, ready);

    const auto launcher = std::make_shared<SecondRunLauncher>(folder);
    auto delegate = e2e::startTerminal(launcher);
    bool quitAsked = false;
    delegate->setQuitHandler([&] { quitAsked = true; });
    e2e::logInDemo(*delegate);
    ASSERT_TRUE(pumpUntil([&] { return delegate->mainScreens() != nullptr; }, 60s)) << "no main window";
    MainScreens& screens = *delegate->mainScreens();
    ASSERT_TRUE(pumpUntil([&] { return !screens.watchlist().allContractModels().empty(); }, 30s));
    EXPECT_EQ(AppUser::defaultUser().hkAuthority(), AppUser::kHkAuthorityRealTime);
    EXPECT_TRUE(MainViewController::shareInstance().topContainerView()->vLineView()->isHidden());
    ASSERT_EQ(usSectorFolders(FileManager::blocksPath()).size(), 1u);

    // The first user's own: a code in the watchlist, a view setting.
    const auto& watchlist = shell::JZVFavorContractService::shareInstance();
    const auto* added = std::find_if(std::begin(kCandidateCodes), std::end(kCandidateCodes),
                                     [&](const char* code) { return !watchlist->containContract(code); });
    ASSERT_NE(added, std::end(kCandidateCodes));
    const std::string firstUsersCode = *added;
    std::string refusal;
    ASSERT_TRUE(watchlist->addContractToFavor(firstUsersCode, &refusal)) << refusal;
    EXPECT_TRUE(pumpUntil([&] { return watchlistShows(screens, firstUsersCode); }, 15s));
    watchlist->waitForWrites();
    const auto preference = AppUserPreference::defaultPreference();
    ASSERT_TRUE(preference);
    preference->setMultiView(std::string(kFirstUsersView));
    ASSERT_TRUE(preference->save());
    std::ofstream(folder / kFirstUserFile) << AppUser::defaultUser().UAPID().value_or("") << "\n"
                                           << watchlist->filePath().value_or("").string() << "\n"
                                           << AppUserPreference::pathForCache().value_or("").string() << "\n"
                                           << firstUsersCode << "\n";

    // The admin side throws demo out as a log-in on a phone would.
    HttpClient::Request kick;
    kick.url = "https://" + api + "/localmarket/marketdata/kickoff";
    kick.query = {{"user", "demo"}, {"terminal", "Mobile"}};
    kick.caFile = ready.at("KQ_LOCALMARKET_CA_FILE");
    const auto kicked = HttpClient::perform(kick);
    ASSERT_TRUE(kicked.isSuccess()) << kicked.error.description << " " << kicked.text();
    QMessageBox* warning = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (warning = shownMessageBox()) != nullptr; }, 30s)) << "no warning";
    std::vector<uint8_t> record(KickOffMessage::kRecordSize, 0);
    std::string_view phone = "Mobile";
    std::copy(phone.begin(), phone.end(), record.begin() + KickOffMessage::kTerminalTypeOffset);
    EXPECT_EQ(warning->informativeText().toStdString(),
              KickOffMessage::message({{"info", nlohmann::json::binary(record)}},
                                      AppSetting::kLangSimplifiedChinese));
    ASSERT_FALSE(warning->buttons().isEmpty());
    warning->buttons().front()->click();
    ASSERT_TRUE(pumpUntil([&] { return quitAsked; }, 15s)) << "the warning did not restart the terminal";
    delegate->applicationWillTerminate();

    // The second run logs in and checks its screens; its exit status is its verdict.
    EXPECT_EQ(launcher->waitForExit(), 0) << "the second run failed: see its output above";

    // The second start unpacked the US sectors over the first's lift: one folder, and not a word of a
    // folder it could not list.
    const auto lifted = usSectorFolders(FileManager::blocksPath());
    EXPECT_EQ(lifted.size(), 1u) << (lifted.empty() ? std::string() : lifted.back().string());
    EXPECT_TRUE(usSectorFolders(FileManager::binPath()).empty());
    Log::flush();
    EXPECT_EQ(logLinesWith(folder / "XDG_STATE_HOME", "查找文件子目录失败"), "");
    EXPECT_EQ(logLinesWith(folder / "XDG_STATE_HOME", " [error] "), "");
    EXPECT_TRUE(server.stop());
    e2e::removeRunFolder(folder);
}

// The second run: started by the first's restart alone (ctest leaves it out).
TEST(TwoLoginsEndToEndTest, SecondRunAfterTheRestart) {
    const std::optional<std::string> folderVariable = Environment::variable(kSecondRunFolder);
    if (!folderVariable) {
        // The binary run whole by hand: only the first run's restart gives this case its folder.
        GTEST_SKIP() << "run by the restart of the first run";
    }
    const fs::path folder = *folderVariable;
    std::ifstream first(folder / kFirstUserFile);
    std::string firstUser, firstWatchlist, firstPreference, firstUsersCode;
    std::getline(first, firstUser);
    std::getline(first, firstWatchlist);
    std::getline(first, firstPreference);
    std::getline(first, firstUsersCode);
    ASSERT_FALSE(firstUser.empty());
    Bundle::setResourcesPath(kq::test::sourceRoot() / "resources");

    auto delegate = e2e::startTerminal();
    auto* login = dynamic_cast<LoginViewController*>(delegate->loginWindow()->screen());
    ASSERT_NE(login, nullptr) << "the restart did not come back to the login window";
    e2e::acceptUSAgreementWhenAsked();
    login->loginView()->userNameTextField()->setText("delayed");
    login->loginView()->passwordTextField()->setText("demo1234");
    login->loginButtonClicked();
    ASSERT_TRUE(
        pumpUntil([&] { return delegate->mainScreens() != nullptr && delegate->isMainWindowVisible(); }, 60s))
        << "no main window";
    MainScreens& screens = *delegate->mainScreens();
    ASSERT_TRUE(pumpUntil([&] { return !screens.watchlist().allContractModels().empty(); }, 30s));

    // The stores are the second user's: another user id, its own watchlist and settings files.
    const AppUser& user = AppUser::defaultUser();
    EXPECT_EQ(user.account().value_or(""), "delayed");
    EXPECT_NE(user.UAPID().value_or(""), firstUser);
    const auto& watchlist = shell::JZVFavorContractService::shareInstance();
    EXPECT_NE(watchlist->filePath().value_or("").string(), firstWatchlist);
    EXPECT_FALSE(watchlist->containContract(firstUsersCode));
    EXPECT_FALSE(watchlistShows(screens, firstUsersCode));
    const auto preference = AppUserPreference::defaultPreference();
    ASSERT_TRUE(preference);
    EXPECT_NE(AppUserPreference::pathForCache().value_or("").string(), firstPreference);
    EXPECT_NE(preference->multiView().value_or(""), kFirstUsersView);

    // Its Hong Kong quotes are delayed, as the server's packages say, and the toolbar tells so.
    EXPECT_EQ(user.hkAuthority(), AppUser::kHkAuthorityDelayed);
    KQWindowToolBarView* toolbar = MainViewController::shareInstance().topContainerView();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(toolbar->vLineView()->isHidden());
    EXPECT_NE(toolbar->noticeLabel()->isHidden(), toolbar->trialButton()->isHidden()) << "one badge shows";
    delegate->applicationWillTerminate();
}

}  // namespace
}  // namespace kq
