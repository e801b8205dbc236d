// Today's classified news as the market-data link delivers it: the input is cut into frames, each offered to
// one joining reply as a packet of the day's list (a refused packet starts a new one, as the parser does)
// and read as a pushed headline; the records of each frame are also read one after another from its start.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "marketdata/messages/quote/KQClassifyNews_TodayResponse.h"
#include "marketdata/messages/quote/KQMSG.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace kq;

KQ_FUZZ_TEST_ONE_INPUT(ClassifyNews) {
    auto reply = std::make_shared<KQClassifyNews_TodayResponse>();
    for (const Bytes& frame : fuzz::framesOf(ByteView(data, size))) {
        const size_t before = reply->msgs().size();
        if (!reply->appendData(frame) || reply->isFinished()) {
            KQ_FUZZ_CHECK(reply->msgs().size() >= before);
            reply = std::make_shared<KQClassifyNews_TodayResponse>();
        }
        if (const auto pushed = KQClassifyNews_TodayResponse::objectWithData(frame)) {
            KQ_FUZZ_CHECK(pushed->msgs().size() <= 1);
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
    return 0;
}
