// Today's classified news as the market-data link delivers it: the input is cut into frames, each offered to
// one joining reply as a packet of the day's list (a refused packet starts a new one, as the parser does)
// and read as a pushed headline; the records of each frame are also read one after another from its start.
// The headlines go on to the marquee's rules as the headline line reads them: the day's list, a pushed
// headline put in front, the security a bracket names and the columns' keywords; the headline line's feed
// hears each joined list and each pushed headline as the port hands them on.

#include "FuzzPort.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/news/core/HeadlineFeed.h"
#include "features/news/core/KQMSGNewsManager.h"
#include "features/news/core/MarqueeRules.h"
#include "marketdata/messages/quote/KQClassifyNews_TodayResponse.h"
#include "marketdata/messages/quote/KQMSG.h"
#include "marketdata/reference/ReferenceTables.h"
#include "platform/ManualClock.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

using namespace kq;

namespace {

// What the headline line reads of a record: the code its bracket names, and whether it is pushed.
void readAsMarquee(const KQMSG& record) {
    const std::string headline = record.msgHeadLine().value_or(std::string());
    if (const auto code = MarqueeRules::bracketCodeOf(headline)) {
        KQ_FUZZ_CHECK(!code->empty());
    }
    (void)MarqueeRules::hasNewsKeywords(headline);
    (void)MarqueeRules::shouldPush(
        headline, [](const std::string& code) { return std::optional<std::string>(code); },
        [](const std::string& code) { return code.size() % 2 == 0; });
}

void readAsMarquee(const MarqueeRules::Records& records) {
    for (const auto& record : records) {
        if (record) readAsMarquee(*record);
    }
    (void)MarqueeRules::fullList(records);
    // Pushed one after another, the line never holds more than it shows.
    MarqueeRules::Records shown;
    for (const auto& record : records) {
        if (record) MarqueeRules::pushOnto(shown, record);
        KQ_FUZZ_CHECK(shown.size() <= MarqueeRules::kMaxCount);
    }
}

// The headline line's feed over a port that knows no security, its store in a scratch folder, its timers
// on a clock that never moves; its watch list is the codes of an even length.
HeadlineFeed& headlineFeed() {
    static KQMSGNewsManager store((fuzz::scratchCacheFolder("kq-fuzz-headlines") / "AppCache.db").string());
    static const auto feed = [] {
        auto port =
            std::make_shared<fuzz::FuzzPort>(std::make_shared<KQCacheManager>(ReferenceTables::make()));
        auto made = HeadlineFeed::create(port, store, std::make_shared<ManualClock>());
        HeadlineFeed::Hooks hooks;
        hooks.showList = [](const HeadlineFeed::Records& records, bool) {
            KQ_FUZZ_CHECK(records.size() <= MarqueeRules::kMaxCount);
        };
        hooks.resolve = [](const std::string& code) { return std::optional<std::string>(code); };
        hooks.isWatched = [](const std::string& code) { return code.size() % 2 == 0; };
        hooks.userID = [] { return std::string("fuzz"); };
        made->setHooks(std::move(hooks));
        return made;
    }();
    return *feed;
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(ClassifyNews) {
    auto reply = std::make_shared<KQClassifyNews_TodayResponse>();
    for (const Bytes& frame : fuzz::framesOf(ByteView(data, size))) {
        const size_t before = reply->msgs().size();
        if (!reply->appendData(frame) || reply->isFinished()) {
            KQ_FUZZ_CHECK(reply->msgs().size() >= before);
            readAsMarquee(reply->msgs());
            headlineFeed().onReceive(*reply);
            reply = std::make_shared<KQClassifyNews_TodayResponse>();
        }
        if (const auto pushed = KQClassifyNews_TodayResponse::objectWithData(frame)) {
            KQ_FUZZ_CHECK(pushed->msgs().size() <= 1);
            readAsMarquee(pushed->msgs());
            headlineFeed().onReceive(*pushed);
        }
        size_t offset = 0;
        KQMSG::Outcome outcome = KQMSG::Outcome::Returned;
        while (outcome != KQMSG::Outcome::Malformed) {
            const size_t at = offset;
            const auto record = KQMSG::objectWithData(frame, &offset, &outcome);
            KQ_FUZZ_CHECK(offset <= frame.size());
            KQ_FUZZ_CHECK(outcome == KQMSG::Outcome::Malformed ? offset == at : offset > at);
            KQ_FUZZ_CHECK((record != nullptr) == (outcome == KQMSG::Outcome::Returned));
        }
    }
    readAsMarquee(reply->msgs());
    headlineFeed().onReceive(*reply);
    return 0;
}
