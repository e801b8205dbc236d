/*
 * Turns .desktop files into launchable entries and looks an application up by its entry ids. The
 * fixture makes a temporary data folder and names it in XDG_DATA_HOME, so the entries written by
 * entry() are the ones ChatApplications reads back. The id list outlives the fixture, so the test
 * that replaces it puts the former list back at its end.
 */
#include "ui/ChatApplications.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kq::test {
namespace {

class ChatApplicationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir / "data" / "applications");
        m_dataHome = std::make_unique<ScopedVariable>("XDG_DATA_HOME", (m_dir / "data").c_str());
        // This folder is not created, so entries installed on the machine cannot be found.
        m_dataDirs = std::make_unique<ScopedVariable>("XDG_DATA_DIRS", (m_dir / "none").c_str());
    }
    std::string entry(const std::string& name, const std::string& text) {
        const auto path = m_dir / "data" / "applications" / (name + ".desktop");
        std::ofstream(path) << text;
        return path.string();
    }

    TempDir m_dir;
    std::unique_ptr<ScopedVariable> m_dataHome, m_dataDirs;
};

TEST_F(ChatApplicationsTest, TheCommandComesFromTheEntryWithoutFieldCodesOrAShell) {
    // The Exec of the first group must be passed over. In the right one "A B" loses its quotes and
    // stays one argument, 100%% becomes 100%, and %U and %f vanish, which leaves three arguments.
    const auto read = ChatApplications::readDesktopFile(
        entry("chat",
              "[Desktop Action x]\nExec=/bin/false\n[Desktop Entry]\nName=Chat\n"
              "Exec=/usr/bin/env \"A B\" 100%% %U --flag %f\n"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "Chat");
    EXPECT_EQ(read->program, "/usr/bin/env");
    ASSERT_EQ(read->arguments.size(), 3u);
    EXPECT_EQ(read->arguments[0], "A B");
    EXPECT_EQ(read->arguments[1], "100%");
    EXPECT_EQ(read->arguments[2], "--flag");

    EXPECT_FALSE(
        ChatApplications::readDesktopFile(entry("hidden", "[Desktop Entry]\nHidden=true\nExec=env\n")));
    EXPECT_FALSE(
        ChatApplications::readDesktopFile(entry("gone", "[Desktop Entry]\nExec=/no/such/program\n")));
    EXPECT_FALSE(ChatApplications::readDesktopFile(entry("empty", "[Desktop Entry]\nName=x\n")));
    EXPECT_FALSE(ChatApplications::readDesktopFile((m_dir / "missing.desktop").string()));
}

TEST_F(ChatApplicationsTest, AnAppIsFoundByItsEntryIdsInOrderAndNeverByAPath) {
    const auto ids = ChatApplications::entryIds(ChatApplications::App::QQ);
    ChatApplications::setEntryIds(ChatApplications::App::QQ, {"../data/applications/qq", "missing", "qq"});
    EXPECT_FALSE(ChatApplications::installedEntry(ChatApplications::App::QQ));
    // The miss above must not be remembered: the same ids find the entry once its file exists.
    entry("qq", "[Desktop Entry]\nName=QQ\nExec=env\n");
    const auto found = ChatApplications::installedEntry(ChatApplications::App::QQ);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "QQ");
    ChatApplications::setEntryIds(ChatApplications::App::QQ, ids);
}

}  // namespace
}  // namespace kq::test
