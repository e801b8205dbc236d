#include "Console2Fixture.h"

#include "features/news/ui/NewsViewController.h"
#include "features/statusbar/ui/ReConnectServerShowView.h"
#include "foundation/FileManager.h"
#include "localmarket/LocalApiServer.h"
#include "marketdata/transport/STCommunicator.h"
#include "platform/Bytes.h"
#include "platform/HttpClient.h"
#include "ui/controls/KQSuggestionWindow.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kq::test {
namespace {

using Console2ViewsTest = Console2Fixture;

// Editing begins with the first change after the field takes the focus: a red window hangs under the field,
// as wide as it and 200 high, while the keys go on reaching the field; more typing keeps that window, and a
// new editing replaces it.
TEST_F(Console2ViewsTest, TypingInTheCodeFieldHangsTheSuggestionWindowUnderIt) {
    m_console->setItemCode("");
    QLineEdit* field = m_console->itemCodeTextField();
    m_console->activateWindow();
    field->setFocus();
    ASSERT_EQ(m_console->suggestionWindow(), nullptr);

    QTest::keyClicks(field, "E00");
    KQSuggestionWindow* window = m_console->suggestionWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(pumpEventsUntil([&] { return window->isShown(); }, 20s));
    EXPECT_EQ(window->geometry(),
              QRect(field->mapToGlobal(QPoint(0, field->height())), QSize(field->width(), 200)));
    const QImage shot = window->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::red));

    QTest::keyClicks(field, "700");
    EXPECT_EQ(field->text(), "E00700");
    EXPECT_EQ(m_console->suggestionWindow(), window);

    emit field->editingFinished();
    QTest::keyClicks(field, "1");
    ASSERT_NE(m_console->suggestionWindow(), nullptr);
    EXPECT_NE(m_console->suggestionWindow(), window);
}

// The reconnecting indicator floats 70 above the bottom edge, over the views, until a click takes it away;
// the news list is made once, on first call, and never loaded; the console's own traffic client never
// connects.
TEST_F(Console2ViewsTest, TheIndicatorTheNewsListAndTheTrafficClientItKeeps) {
    auto* indicator = findChildOfType<ReConnectServerShowView>(m_console.get());
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->geometry(), QRect(110, m_console->height() - 100, 200, 30));
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(m_console->childAt(indicator->geometry().center()), indicator);
    m_console->resize(1000, 600);
    EXPECT_EQ(indicator->geometry(), QRect(110, 500, 200, 30));
    QTest::mouseClick(indicator, Qt::LeftButton);
    EXPECT_TRUE(
        pumpEventsUntil([&] { return !findChildOfType<ReConnectServerShowView>(m_console.get()); }, 20s));

    NewsViewController* news = m_console->mNewsViewController();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(m_console->mNewsViewController(), news);
    EXPECT_FALSE(news->isViewLoaded());

    ASSERT_NE(m_console->comm(), nullptr);
    EXPECT_FALSE(m_console->comm()->isConnected());
    EXPECT_EQ(m_server->peer().acceptedCount(), 3u);
}

// The server-list download of entry 0 goes over https to the local market's configuration host, under the
// local market's own authority as the settings name it.
TEST_F(Console2ViewsTest, TheServerListDownloadTrustsTheLocalMarketsAuthority) {
    localmarket::LocalApiServer api(localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
    const std::string siteList = "[site]\nname=local\n";
    std::string error;
    ASSERT_TRUE(api.start(0, toBytes(siteList), &error)) << error;
    const std::string previousCaFile = HttpClient::caFile();
    m_settings.configAddress = api.baseUrl();
    m_settings.caFile = api.caCertFile().string();
    m_settings.trustAuthority();
    RDSAPIPlaygroundViewController2 console(m_service, m_requests, m_settings, nullptr, m_managers);
    const auto file = std::filesystem::path(FileManager::binPath()) / "VUV_Internet.ini";
    std::filesystem::remove(file);

    console.testAction(0);
    EXPECT_FALSE(console.progressIndicator()->isHidden());
    EXPECT_TRUE(pumpEventsUntil([&] { return console.progressIndicator()->isHidden(); }, 20s));
    std::ostringstream read;
    read << std::ifstream(file).rdbuf();
    EXPECT_EQ(read.str(), siteList);
    HttpClient::setCaFile(previousCaFile);
    api.stop();
}

}  // namespace
}  // namespace kq::test
