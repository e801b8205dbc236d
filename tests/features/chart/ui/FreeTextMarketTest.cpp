#include "ChartMarketTest.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/quotes/QuoteKinds.h"
#include "marketdata/reference/KQFreeTextTranslator.h"

#include <QLabel>

#include <chrono>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using Choice = KlineIndicatorChoice;

// The local market sends a teletext message with the first frames of these two securities' channels, and
// none with the third's.
constexpr const char* kWithText = "E00700";
constexpr const char* kOtherWithText = "E00005";
constexpr const char* kWithoutText = "E00001";

// The full chart screen's free-text label on the real market-data chain against the local market's quote
// server: the teletext push of a channel's first frames reaches the label through the cache.
class FreeTextMarketTest : public ChartMarketTest {
protected:
    FreeTextMarketTest() : ChartMarketTest("freetext", 30s, History::Unread) {}

    void connectMarkets() override { setMarkets({{'E', "HK", {kWithText, kOtherWithText, kWithoutText}}}); }

    // The text the cache keeps for the local market's message of `code`.
    QString shownText(const char* code) const {
        const auto message = localmarket::QuoteDesk::teletextOf(code);
        EXPECT_TRUE(message);
        const auto translated = m_manager->referenceTables().freeTextTranslator->translateWithStringValue(
            message ? *message : std::string_view());
        return QString::fromStdString(translated.value_or(std::string()));
    }
    std::string cachedFreeText(const std::string& code) const {
        const auto report = m_manager->quoteReport(code);
        return report ? report->freeText() : std::string();
    }
};

TEST_F(FreeTextMarketTest, OnlyTheShownSecuritysTeletextFillsTheLabel) {
    KlineViewController& screen = openChartScreen(kWithText, nullptr);
    QLabel* label = screen.freeTextLabel();
    ASSERT_TRUE(label);
    const QString expected = shownText(kWithText);
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_TRUE(pumpUntil([&] { return label->text() == expected; })) << label->text().toStdString();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->geometry().right() + 1, screen.view()->width() - 6);

    // Hidden on the other charts, shown again with the text on time-sharing.
    screen.changeTabItem(Choice::kTabDay);
    EXPECT_TRUE(label->isHidden());
    screen.changeTabItem(Choice::kTabTimeSharing);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), expected);

    // A security without a message leaves the label empty.
    screen.setStock(kWithoutText);
    EXPECT_TRUE(label->text().isEmpty());
    ASSERT_TRUE(pumpUntil([&] { return screen.channelCode() == kWithoutText; }));

    // Another security's message, heard by a listener of that security at the pass that would bring it to
    // the screen, leaves the label as it was.
    bool heard = false;
    const KQSubscription listener = m_manager->subscribe({{kOtherWithText}, {kTeletextPushType}, {}},
                                                         [&](const QuoteUpdate&) { heard = true; });
    const KQSubscription channel =
        m_manager->subscribe({{kOtherWithText}, {}, {QuoteChannel::kLevel10}}, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return heard; }));
    EXPECT_EQ(QString::fromStdString(cachedFreeText(kOtherWithText)), shownText(kOtherWithText));
    EXPECT_TRUE(label->text().isEmpty());

    // Its text is the label's once it is the shown security.
    screen.setStock(kOtherWithText);
    EXPECT_EQ(label->text(), shownText(kOtherWithText));
}

}  // namespace
}  // namespace kq::test
