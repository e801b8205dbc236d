/*
 * Starts a local market whose settings name a picture folder and requests broker logos, a head
 * image and an activity picture from it. The fixture builds the settings and the running server;
 * the test then changes files in the folder and compares the replies. Files are looked up at each
 * request, so a picture added while the server runs is served without a restart.
 */
#include "LocalMarketApi.h"
#include "localmarket/AccountSettingsDesk.h"
#include "localmarket/ActivityDesk.h"
#include "localmarket/BrokerLogo.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "platform/HttpClient.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace kq::localmarket {
namespace {

// The local market with [pictures] servedFrom= naming a folder of the test's.
class LocalMarketServedPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_pictures);
        std::string error;
        const std::vector<std::string> arguments{"--data-dir", m_dir.path().string(), "--ready-file",
                                                 (m_dir.path() / "ready").string()};
        // The first reading writes the defaults, to which the section is added.
        ASSERT_TRUE(LocalMarketSettings::fromCommandLine(arguments, &error)) << error;
        // Appending keeps the defaults written by the first reading. The temporary stream closes
        // at the end of this statement, so the section is on disk before the second reading.
        std::ofstream(m_dir.path() / LocalMarketSettings::kSettingsFileName, std::ios::app)
            << "\n[pictures]\nservedFrom=" << m_pictures.string() << "\n";
        auto settings = LocalMarketSettings::fromCommandLine(arguments, &error);
        ASSERT_TRUE(settings) << error;
        ASSERT_EQ(settings->picturesServedFrom, m_pictures);
        m_market = std::make_unique<LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
    }
    void TearDown() override {
        if (m_market) m_market->stop();
    }
    HttpClient::Response get(const std::string& path) const {
        return HttpClient::perform(test::localMarketRequest(*m_market, path));
    }

    // Declared first because m_pictures is built from it and the market must be destroyed before
    // its folder.
    test::TempDir m_dir;
    const std::filesystem::path m_pictures = m_dir.path() / "pictures";
    std::unique_ptr<LocalMarket> m_market;
};

TEST_F(LocalMarketServedPicturesTest, ServesEachRequestTheFolderAsItStands) {
    // The file has no extension, so the image/jpeg expected below has to come from these leading
    // bytes.
    const std::string logo = "\xFF\xD8\xFF whatever follows";
    test::writeFile(m_pictures / "logo", logo);
    // The explicit length keeps the NUL bytes, at which a plain C string would end.
    test::writeFile(m_pictures / "head", std::string("\0\0\1\0 an icon", 11));
    const std::string head = std::string(AccountSettingsDesk::kHeadImagePath) + "?uid=demo";
    const std::string activity = std::string(ActivityDesk::kActivityPicturePath) + "?n=1";

    for (const std::string_view org : {std::string_view("KQLM"), std::string_view("JQW")}) {
        const auto reply = get(BrokerLogo::path(org));
        EXPECT_EQ(reply.text(), logo) << org;
        EXPECT_EQ(reply.header("Content-Type"), "image/jpeg") << org;
    }
    EXPECT_EQ(get(head).text(), std::string("\0\0\1\0 an icon", 11));
    EXPECT_EQ(get(head).header("Content-Type"), "image/x-icon");
    // A picture missing from the folder is not found, until it is there.
    EXPECT_EQ(get(activity).status, 404);
    test::writeFile(m_pictures / "activity", "GIF89a");
    EXPECT_EQ(get(activity).text(), "GIF89a");
}

}  // namespace
}  // namespace kq::localmarket
