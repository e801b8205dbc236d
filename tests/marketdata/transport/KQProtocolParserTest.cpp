/*
 * Feeds hand-built frames to the parser and watches the three ways a result can leave it: the
 * reply parseData returns, the raw frame it copies out on request, and the calls to its delegate.
 * A frame is a 6-byte head, holding the whole length and the type, followed by a body; a frame of
 * type 100 is a bundle whose body is another frame, compressed. Small fake reply classes go into
 * the parser's type tables, and RecordingParserDelegate keeps what is handed over. The fixture's
 * two parsers differ in their tables and report to the same delegate.
 */
#include <gtest/gtest.h>

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/KQProtocolParserDelegate.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "marketdata/transport/VEZ_RelationSetting_Response.h"
#include "net/MarketDataFrame.h"
#include "peers/FrameBuilder.h"
#include "support/TestSupport.h"

#include <zlib.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

using kq::Bytes;
using kq::ByteView;
using kq::KQProtocolParser;
using kq::VEZBaseResponse;
using kq::VEZResponseClass;
using kq::peers::FrameBuilder;
using kq::test::fromHex;
using kq::test::toHex;

// Compares the dynamic type, so a class derived from T does not pass, as it would with
// dynamic_cast. This tells QuoteReply from LadderReply although they add no behaviour of their
// own.
template <class T>
bool isExactly(const VEZBaseResponse& reply) {
    return typeid(reply) == typeid(T);
}

// compressBound gives the worst-case size for the buffer; compress then overwrites size with the
// bytes really written, and the resize cuts off the unused tail. Without it the frame would carry
// bytes after the end of the zlib stream.
Bytes deflated(ByteView bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())), Z_OK);
    out.resize(size);
    return out;
}

// The compressed part is the whole inner frame, its head included, which is why a bundle can
// itself be bundled again.
Bytes bundle(ByteView inner) {
    return FrameBuilder::frame(100, deflated(inner));
}

// Joined from frames whose body starts with a mark: 0 more to come, 1 the last; any other mark, or no
// body, makes the reply inconsistent.
class JoinedReply : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "JoinedReply";
    static std::shared_ptr<JoinedReply> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<JoinedReply>(frame);
    }

    // Byte 6 is the first one after the head, so a frame shorter than 7 bytes has no mark to read.
    // Returning false makes the parser throw away the partial reply, while setFinished(true) makes
    // it pass the reply to the delegate.
    bool appendData(ByteView frame) override {
        if (frame.size() < 7 || frame[6] > 1) return false;
        parts.emplace_back(frame.begin(), frame.end());
        setFinished(frame[6] == 1);
        return true;
    }

    // Full copies of the accepted frames, heads included and in order of arrival. The views passed
    // to appendData need not outlive the call.
    std::vector<Bytes> parts;
};

// Has an entry in joiningTables() but none in testTables(), so m_joining joins frames of this type
// while m_parser treats it as unknown.
constexpr int16_t kJoinedType = 20001;

// The mark lands at byte 6 and steers JoinedReply. The tag lands at byte 7 and has no effect on
// joining; tests use it to tell which frames ended up in a reply.
Bytes joined(int16_t type, uint8_t mark, uint8_t tag = 0) {
    return FrameBuilder(type).u8(mark).u8(tag).build();
}

// One-frame replies standing in for the message classes, which live above the transport.
class QuoteReply : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "QuoteReply";
    static std::shared_ptr<QuoteReply> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<QuoteReply>(frame);
    }
};

class LadderReply : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "LadderReply";
    static std::shared_ptr<LadderReply> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<LadderReply>(frame);
    }
};

// What the parser is made with here: the transport's own entries plus fakes of the registered ones.
KQProtocolParser::Tables testTables() {
    KQProtocolParser::Tables tables = KQProtocolParser::Tables::standard();
    tables.direct[11009] = VEZResponseClass::of<QuoteReply>();
    tables.direct[13002] = VEZResponseClass::of<QuoteReply>();
    tables.direct[11041] = VEZResponseClass::of<LadderReply>();
    tables.packaged[11003] = VEZResponseClass::of<LadderReply>();
    return tables;
}

// The test tables with the watchlist download and one more type joined by JoinedReply.
KQProtocolParser::Tables joiningTables() {
    KQProtocolParser::Tables tables = testTables();
    // Three types share one class on purpose: partial replies are kept by class name, so frames of
    // 30071 and 30072 meet in the same JoinedReply. The casts give the list's elements one common
    // type, which the braces need for deduction.
    for (const int16_t type : {int16_t(30071), int16_t(30072), kJoinedType}) {
        tables.packaged[type] = VEZResponseClass::of<JoinedReply>();
    }
    return tables;
}

// Keeps replies and special frames in order of arrival. The lock is needed because one test parses
// on several threads, and the getters return copies so that callers can look at them without
// holding it.
class RecordingParserDelegate : public kq::KQProtocolParserDelegate {
public:
    void onParserPackagedResponse(const std::shared_ptr<VEZBaseResponse>& response) override {
        {
            std::lock_guard lock(m_mutex);
            m_packaged.push_back(response);
        }
        // Called after the lock is released. The callback may feed the parser again, which comes
        // back into this method on the same thread and would block on m_mutex if it were still
        // held.
        if (onPackaged) onPackaged(response);
    }
    void onParserSpecialData(const Bytes& frame, int16_t type) override {
        std::lock_guard lock(m_mutex);
        m_special.emplace_back(frame, type);
    }

    std::vector<std::shared_ptr<VEZBaseResponse>> packaged() const {
        std::lock_guard lock(m_mutex);
        return m_packaged;
    }
    std::vector<std::pair<Bytes, int16_t>> special() const {
        std::lock_guard lock(m_mutex);
        return m_special;
    }

    // Not guarded by the mutex, so it has to be set before any parsing starts on another thread.
    std::function<void(const std::shared_ptr<VEZBaseResponse>&)> onPackaged;

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<VEZBaseResponse>> m_packaged;  // guarded by m_mutex
    std::vector<std::pair<Bytes, int16_t>> m_special;          // guarded by m_mutex
};

class KQProtocolParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parser.setDelegate(m_delegate);
        m_joining.setDelegate(m_delegate);
    }

    std::shared_ptr<RecordingParserDelegate> m_delegate = std::make_shared<RecordingParserDelegate>();
    KQProtocolParser m_parser{testTables()};
    KQProtocolParser m_joining{joiningTables()};
};

struct DirectRow {
    int16_t type;
    bool (*is)(const VEZBaseResponse&);
};
const DirectRow kDirectRows[] = {
    {30085, isExactly<kq::VEZ_RelationSetting_Response>},
    {11009, isExactly<QuoteReply>},
    {13002, isExactly<QuoteReply>},
    {11041, isExactly<LadderReply>},
};

struct PackagedRow {
    int16_t type;
    std::string_view className;
};
const PackagedRow kPackagedRows[] = {
    {11003, "LadderReply"},
};

TEST_F(KQProtocolParserTest, EveryDirectTypeMakesItsReplyClass) {
    for (const auto& row : kDirectRows) {
        Bytes raw;
        // A direct type answers through the return value alone: raw stays empty because the frame
        // was understood, and the delegate hears nothing.
        const auto reply = m_parser.parseData(FrameBuilder(row.type).hex("0102030405060708").build(), &raw);
        ASSERT_TRUE(reply) << row.type;
        EXPECT_TRUE(row.is(*reply)) << row.type << " made " << typeid(*reply).name();
        EXPECT_EQ(reply->type(), row.type);
        EXPECT_TRUE(raw.empty()) << row.type;
    }
    EXPECT_TRUE(m_delegate->packaged().empty());
    EXPECT_TRUE(m_delegate->special().empty());
}

TEST_F(KQProtocolParserTest, PackagedTypesGoToTheirJoiningClass) {
    for (const auto& row : kPackagedRows) {
        const auto responseClass = m_parser.responseClassOfType(row.type);
        ASSERT_TRUE(responseClass) << row.type;
        EXPECT_EQ(responseClass->name, row.className);
        Bytes raw;
        // A packaged type never answers through the return value, even when its class is known.
        // The empty raw tells this null apart from the one for an unknown type.
        EXPECT_FALSE(m_parser.parseData(FrameBuilder(row.type).hex("0001").build(), &raw)) << row.type;
        EXPECT_TRUE(raw.empty()) << row.type;
    }
    // responseClassOfType looks at packaged entries, so a type without one gives an empty result.
    EXPECT_FALSE(m_parser.responseClassOfType(11015));
}

TEST_F(KQProtocolParserTest, RegisteredClassesReachParsersMadeAfterwards) {
    // Registration lasts for the process: every run takes a type no earlier run registered.
    static int16_t nextType = 21007;
    const int16_t kRegisteredType = nextType++;
    // Made before the registration and asked again after it: a parser keeps the tables it was
    // built with, and later registrations do not reach it.
    KQProtocolParser before;
    EXPECT_FALSE(before.parseData(FrameBuilder(kRegisteredType).hex("01").build()));

    KQProtocolParser::Tables more;
    more.direct[kRegisteredType] = VEZResponseClass::of<QuoteReply>();
    KQProtocolParser::Tables::registerStandard(more);
    more.direct[kRegisteredType] = VEZResponseClass::of<LadderReply>();  // a later entry replaces
    KQProtocolParser::Tables::registerStandard(more);

    KQProtocolParser after;
    const auto reply = after.parseData(FrameBuilder(kRegisteredType).hex("01").build());
    ASSERT_TRUE(reply);
    EXPECT_TRUE(isExactly<LadderReply>(*reply));
    EXPECT_FALSE(before.parseData(FrameBuilder(kRegisteredType).hex("01").build()));
    // The transport's own entries stay.
    EXPECT_TRUE(after.directResponseClassOfType(30085));
}

TEST_F(KQProtocolParserTest, FramesOfUnknownTypesComeBackRawOnlyWhenAsked) {
    const Bytes cases[] = {
        FrameBuilder(13004).hex("0102").build(),  // index request type, not a reply
        FrameBuilder(19003).bytes(Bytes(22, 0)).build(),
        FrameBuilder(-3).hex("ff").build(),
        fromHex("0a0000"),
    };
    // Unknown types and a frame of 3 bytes, too short for a head, are treated alike: null is
    // returned and the whole frame, head included, is copied to raw if the caller passed one.
    for (const auto& frame : cases) {
        Bytes raw;
        EXPECT_FALSE(m_parser.parseData(frame, &raw));
        EXPECT_EQ(toHex(raw), toHex(frame));
        EXPECT_FALSE(m_parser.parseData(frame));
    }
    // Empty input leaves raw as it was instead of clearing it, so a caller that reuses the buffer
    // must clear it before the call.
    Bytes untouched = fromHex("ee");
    EXPECT_FALSE(m_parser.parseData({}, &untouched));
    EXPECT_EQ(toHex(untouched), "ee");
}

TEST_F(KQProtocolParserTest, IgnoredAndControlTypes) {
    // These types are swallowed: no reply, no raw frame and no delegate call. The next group also
    // returns null with raw empty, but its frames go to onParserSpecialData unchanged.
    for (const int16_t type : {10013, 11013, 11081}) {
        Bytes raw;
        EXPECT_FALSE(m_parser.parseData(FrameBuilder(type).hex("01").build(), &raw));
        EXPECT_TRUE(raw.empty()) << type;
    }
    EXPECT_TRUE(m_delegate->special().empty());

    std::vector<std::pair<std::string, int16_t>> expected;
    for (const int16_t type : {11084, 11096, 11102, 30004}) {
        const Bytes frame = FrameBuilder(type).hex("0a0b0c").build();
        Bytes raw;
        EXPECT_FALSE(m_parser.parseData(frame, &raw));
        EXPECT_TRUE(raw.empty()) << type;
        expected.emplace_back(toHex(frame), type);
    }
    // Inside a bundle, the inner frame goes out.
    const Bytes inner = FrameBuilder(30004).hex("77").build();
    EXPECT_FALSE(m_parser.parseData(bundle(inner)));
    expected.emplace_back(toHex(inner), 30004);

    std::vector<std::pair<std::string, int16_t>> got;
    for (const auto& [frame, type] : m_delegate->special()) got.emplace_back(toHex(frame), type);
    EXPECT_EQ(got, expected);

    // Without a delegate a special frame has nowhere to go and is dropped quietly.
    KQProtocolParser alone;
    EXPECT_FALSE(alone.parseData(inner));
}

TEST_F(KQProtocolParserTest, ADirectClassDoesNotOverrideTheTypesRules) {
    // Direct classes for types that other rules take first: those rules still decide.
    KQProtocolParser::Tables tables = testTables();
    // One type from each rule that comes before the direct lookup: bundle, ignored, special and
    // packaged. If the direct table were asked first, each would come back as a QuoteReply.
    for (const int16_t type : {100, 10013, 11084, 11003}) {
        tables.direct[type] = VEZResponseClass::of<QuoteReply>();
    }
    KQProtocolParser parser(tables);
    parser.setDelegate(m_delegate);

    const Bytes inner = FrameBuilder(11041).hex("01").build();
    const auto unpacked = parser.parseData(bundle(inner));
    ASSERT_TRUE(unpacked);
    EXPECT_TRUE(isExactly<LadderReply>(*unpacked));
    EXPECT_FALSE(parser.parseData(FrameBuilder(10013).hex("01").build()));
    EXPECT_FALSE(parser.parseData(FrameBuilder(11003).hex("01").build()));
    // Checked before the 11084 frame is fed, so the single special frame counted afterwards can
    // only be that one.
    EXPECT_TRUE(m_delegate->special().empty());
    EXPECT_FALSE(parser.parseData(FrameBuilder(11084).hex("01").build()));
    EXPECT_EQ(m_delegate->special().size(), 1u);
}

TEST_F(KQProtocolParserTest, ABundleIsParsedInPlaceOfItsInnerFrame) {
    const Bytes inner = FrameBuilder(11009).hex("0102030405060708").build();
    // Unpacking repeats until the frame is no longer a bundle, so one layer and two give the same
    // reply, with the inner type 11009 and not 100.
    for (const Bytes& frame : {bundle(inner), bundle(bundle(inner))}) {
        const auto reply = m_parser.parseData(frame);
        ASSERT_TRUE(reply);
        EXPECT_TRUE(isExactly<QuoteReply>(*reply));
        EXPECT_EQ(reply->type(), 11009);
    }

    const Bytes rawInner = FrameBuilder(13004).hex("0102").build();
    Bytes raw;
    // The raw frame is the unpacked inner one, not the bundle that arrived, so the caller can
    // handle it as if it had come alone.
    EXPECT_FALSE(m_parser.parseData(bundle(rawInner), &raw));
    EXPECT_EQ(toHex(raw), toHex(rawInner));

    // A packaged inner frame joins its partial reply.
    raw.clear();
    EXPECT_FALSE(m_joining.parseData(bundle(joined(kJoinedType, 0)), &raw));
    EXPECT_TRUE(raw.empty());
    EXPECT_EQ(m_joining.classDic().count("JoinedReply"), 1u);
    EXPECT_FALSE(m_joining.parseData(bundle(joined(kJoinedType, 1))));
    ASSERT_EQ(m_delegate->packaged().size(), 1u);
    EXPECT_EQ(static_cast<JoinedReply&>(*m_delegate->packaged()[0]).parts.size(), 2u);
}

// A bundle holds one whole frame, head included: an inner head that claims another length than it holds,
// or more than any frame, or a type the link refuses, is not believed.
TEST_F(KQProtocolParserTest, ABundleWhoseInnerHeadIsNotItsOwnIsDropped) {
    // Six bytes of head and two of body make 8, the one length in the table that is believed.
    const Bytes whole = FrameBuilder(13004).hex("0102").build();
    struct Case {
        const char* what;
        int32_t length;
        int16_t type;
        bool kept;
    };
    const Case cases[] = {
        {"its own", 8, 13004, true},           {"one byte more", 9, 13004, false},
        {"one byte less", 7, 13004, false},    {"less than a head", 5, 13004, false},
        {"1.9 GiB", 2040109465, 13004, false}, {"a type below 100", 8, 99, false},
    };
    for (const Case& c : cases) {
        Bytes inner = whole;
        // Overwrites the length in bytes 0 to 3 and the type in bytes 4 and 5, leaving the body
        // alone. The values are copied in the machine's own byte order, which matches the frame's
        // on a little-endian machine.
        std::memcpy(inner.data(), &c.length, sizeof c.length);
        std::memcpy(inner.data() + 4, &c.type, sizeof c.type);
        Bytes raw;
        EXPECT_FALSE(m_parser.parseData(bundle(inner), &raw)) << c.what;
        // A refused inner frame leaves raw empty; neither it nor the bundle around it is handed
        // back as an unknown frame.
        EXPECT_EQ(raw, c.kept ? inner : Bytes{}) << c.what;
    }
}

TEST_F(KQProtocolParserTest, ABundleAfterALargerOneHoldsOnlyItsOwnFrame) {
    // The inflate buffer is kept between bundles; a smaller bundle must not see what a larger one left.
    const Bytes large = FrameBuilder(13004).bytes(Bytes(20000, 0x5a)).build();
    const Bytes small = FrameBuilder(13004).hex("0102").build();
    // The first bundle fills the buffer with 20006 bytes, the second needs 8 of them, and the
    // third shows that the buffer can be filled again after a small one.
    for (const Bytes& inner : {large, small, large}) {
        Bytes raw;
        EXPECT_FALSE(m_parser.parseData(bundle(inner), &raw));
        EXPECT_EQ(toHex(raw), toHex(inner));
        EXPECT_EQ(m_parser.unCompressPkgWithData(bundle(inner)), inner);
    }
}

TEST_F(KQProtocolParserTest, EveryTypeIsFoundAmongManyRegistered) {
    // Types in a run and spread over the whole range (none the parser handles itself), so that the
    // lookup's slots collide.
    KQProtocolParser::Tables tables;
    std::vector<int16_t> types;
    // Counted in int because the step after the last value, 32692, gives 32789, which int16_t
    // cannot hold. The loop yields 336 types; the run below adds 100, of which 12031 is already
    // there, so the table ends up with 435 entries.
    for (int type = 197; type <= 32767; type += 97) types.push_back(static_cast<int16_t>(type));
    for (int type = 12000; type < 12100; ++type) types.push_back(static_cast<int16_t>(type));
    for (const int16_t type : types) tables.direct[type] = VEZResponseClass::of<QuoteReply>();
    // This type now stands in both tables. Each lookup method answers from its own table, but
    // parseData follows the packaged entry and returns null.
    tables.packaged[12050] = VEZResponseClass::of<JoinedReply>();
    KQProtocolParser parser(tables);
    for (const int16_t type : types) {
        const auto reply = parser.parseData(FrameBuilder(type).hex("01").build());
        if (type == 12050) {
            EXPECT_FALSE(reply);
            EXPECT_EQ(parser.responseClassOfType(type)->name, "JoinedReply");
            EXPECT_EQ(parser.directResponseClassOfType(type)->name, "QuoteReply");
            continue;
        }
        ASSERT_TRUE(reply) << type;
        EXPECT_EQ(reply->type(), type);
        EXPECT_FALSE(parser.responseClassOfType(type));
    }
    // 11999 and 12100 lie just outside the run, where a lookup that stops at a neighbour's slot
    // would give a wrong hit. The others try the low end, the high end and a negative type.
    for (const int16_t type : {int16_t(101), int16_t(11999), int16_t(12100), int16_t(32766), int16_t(-5)}) {
        Bytes raw;
        EXPECT_FALSE(parser.parseData(FrameBuilder(type).hex("01").build(), &raw)) << type;
        EXPECT_FALSE(raw.empty()) << type;
        EXPECT_FALSE(parser.directResponseClassOfType(type));
    }
    // With no entries at all the lookup must still end and find nothing.
    KQProtocolParser empty{KQProtocolParser::Tables{}};
    EXPECT_FALSE(empty.directResponseClassOfType(11009));
}

TEST_F(KQProtocolParserTest, BundlesThatDoNotInflateYieldNothing) {
    const Bytes inner = FrameBuilder(11009).bytes(Bytes(1000, 0x33)).build();
    const Bytes good = deflated(inner);
    Bytes corrupt = good;
    corrupt[good.size() / 2] ^= 0xff;
    corrupt[good.size() / 2 + 1] ^= 0xff;
    Bytes badChecksum = good;
    // A zlib stream ends in a 4-byte Adler-32 checksum. Changing its last byte leaves the
    // compressed data intact, so the failure shows that the checksum is verified too.
    badChecksum.back() ^= 0x01;
    // Five bytes take away the whole checksum and the last byte of the compressed data.
    const Bytes truncated(good.begin(), good.end() - 5);
    const Bytes rawDeflate(good.begin() + 2, good.end());  // no zlib header

    struct Case {
        const char* what;
        Bytes frame;
    };
    const Case cases[] = {
        {"bodiless", FrameBuilder::frame(100, {})},
        {"corrupt", FrameBuilder::frame(100, corrupt)},
        {"bad checksum", FrameBuilder::frame(100, badChecksum)},
        {"truncated", FrameBuilder::frame(100, truncated)},
        {"raw deflate", FrameBuilder::frame(100, rawDeflate)},
        {"not compressed", FrameBuilder::frame(100, inner)},
    };
    for (const auto& c : cases) {
        Bytes raw;
        EXPECT_FALSE(m_parser.parseData(c.frame, &raw)) << c.what;
        EXPECT_TRUE(raw.empty()) << c.what;
        EXPECT_FALSE(m_parser.unCompressPkgWithData(c.frame)) << c.what;
    }
    // An intact bundle still inflates after the failed ones, so an error leaves nothing behind
    // that spoils the next call.
    EXPECT_EQ(m_parser.unCompressPkgWithData(bundle(inner)), inner);
}

TEST_F(KQProtocolParserTest, BundlesAreBoundedInSizeAndDepth) {
    const Bytes inner = FrameBuilder(11009).bytes(Bytes(10000, 0)).build();
    // The inner frame is 10006 bytes. A limit of 10005 refuses it and 10006 accepts it, so the
    // limit is inclusive and counts the inflated frame with its head.
    m_parser.setMaxInflatedSize(inner.size() - 1);
    EXPECT_FALSE(m_parser.parseData(bundle(inner)));
    m_parser.setMaxInflatedSize(inner.size());
    EXPECT_TRUE(m_parser.parseData(bundle(inner)));

    Bytes nested = inner;
    // Wraps the frame kMaxBundleDepth times, the deepest nesting accepted; one more layer is
    // refused. The size limit set above still applies, but the layers in between are far smaller
    // than inner because zeros compress well.
    for (int depth = 0; depth < KQProtocolParser::kMaxBundleDepth; ++depth) nested = bundle(nested);
    EXPECT_TRUE(m_parser.parseData(nested));
    EXPECT_FALSE(m_parser.parseData(bundle(nested)));
}

// A zlib stream of `size` zero bytes, made without ever holding them.
Bytes deflatedZeros(size_t size) {
    // The zeroed struct matters: deflateInit reads the allocator fields, and null there selects
    // zlib's own allocation.
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
    const Bytes zeros(1 << 20, 0);
    Bytes out;
    Bytes chunk(1 << 16);
    size_t left = size;
    int flush = Z_NO_FLUSH;
    do {
        const size_t take = std::min(left, zeros.size());
        left -= take;
        // Z_FINISH goes with the last block only, since it ends the stream. For 256 MiB that is
        // the 256th round of 1 MiB; for a size of 0 the first round finishes at once and gives a
        // valid empty stream.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(take);
        // A completely filled chunk means deflate may hold more output, so it is called again.
        // Space left over means the input is used up. The insert drops that space: with 65000 of
        // 65536 bytes unused, 536 are appended.
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, flush);
            out.insert(out.end(), chunk.begin(), chunk.end() - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// The process's high-water mark, in KiB on Linux. It never goes down, so memory that was taken and
// freed again between two readings still shows.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(KQProtocolParserTest, InflatingStopsAtTheLargestFrame) {
    EXPECT_EQ(m_parser.maxInflatedSize(), 921600u);
    // The head takes 6 of the 921600 bytes. This frame is exactly at the limit and the next one is
    // a single byte over it.
    const Bytes largest = FrameBuilder(11009).bytes(Bytes(921600 - 6, 0x5a)).build();
    EXPECT_TRUE(m_parser.parseData(bundle(largest)));
    const Bytes beyond = FrameBuilder(11009).bytes(Bytes(921601 - 6, 0x5a)).build();
    EXPECT_FALSE(m_parser.parseData(bundle(beyond)));

    // A few hundred kilobytes that would inflate to 256 MiB: dropped, and memory stays where it was.
    const Bytes bomb = FrameBuilder::frame(100, deflatedZeros(size_t{256} << 20));
    // The compressed frame itself must be within the allowed length, so that what is tested is its
    // inflated size.
    ASSERT_LT(bomb.size(), size_t{kq::kMaxFrameLength});
    // Read after the bundle is built, so the test's own buffers are already counted in the
    // baseline.
    const long before = peakResidentKiB();
    EXPECT_FALSE(m_parser.parseData(bomb));
    EXPECT_FALSE(m_parser.unCompressPkgWithData(bomb));
    // The allowance is 64 MiB, well under the 256 MiB that inflating everything would take, with
    // room for ordinary allocations.
    EXPECT_LT(peakResidentKiB() - before, 64 * 1024);
}

TEST_F(KQProtocolParserTest, OneShotInflaterFitsFiveTimesTheBody) {
    Bytes varied;
    // Bytes that vary this much hardly compress, so the 206-byte frame is nowhere near five times
    // its compressed body.
    for (int i = 0; i < 200; ++i) varied.push_back(static_cast<uint8_t>(i * 37 + i / 7));
    const Bytes fits = FrameBuilder(11009).bytes(varied).build();
    EXPECT_EQ(m_parser.unCompressPkgWithSystemZlib(bundle(fits)), fits);

    // 5000 zeros shrink to a few dozen bytes, and five times that is far below the 5006 needed.
    // parseData accepts a bundle of 10000 zeros in another test, so this bound belongs to the
    // one-shot method.
    const Bytes tooLarge = FrameBuilder(11009).bytes(Bytes(5000, 0)).build();
    EXPECT_FALSE(m_parser.unCompressPkgWithSystemZlib(bundle(tooLarge)));
    EXPECT_FALSE(m_parser.unCompressPkgWithSystemZlib(FrameBuilder::frame(100, {})));
    EXPECT_FALSE(m_parser.unCompressPkgWithSystemZlib(FrameBuilder::frame(100, fromHex("0102030405"))));
}

TEST_F(KQProtocolParserTest, SplitTypesJoinIntoOneReplyOfTheRightType) {
    EXPECT_FALSE(m_joining.parseData(joined(30071, 0, 1)));
    EXPECT_FALSE(m_joining.parseData(joined(30072, 0, 2)));
    EXPECT_TRUE(m_delegate->packaged().empty());
    const auto partial = m_joining.classDic();
    ASSERT_EQ(partial.count("JoinedReply"), 1u);
    // The reply keeps the type of the frame that started it, 30071, though a frame of 30072 has
    // been joined since.
    EXPECT_EQ(partial.at("JoinedReply")->type(), 30071);

    EXPECT_FALSE(m_joining.parseData(joined(30072, 1, 3)));
    ASSERT_EQ(m_delegate->packaged().size(), 1u);
    const auto& reply = static_cast<JoinedReply&>(*m_delegate->packaged()[0]);
    EXPECT_EQ(reply.type(), 30071);
    EXPECT_TRUE(reply.isFinished());
    ASSERT_EQ(reply.parts.size(), 3u);
    EXPECT_EQ(reply.parts[2], joined(30072, 1, 3));
    // A finished reply leaves the dictionary when it is delivered; otherwise the next frame would
    // be added to it.
    EXPECT_TRUE(m_joining.classDic().empty());

    // A frame after the finished reply starts a new one.
    EXPECT_FALSE(m_joining.parseData(joined(30071, 0, 4)));
    EXPECT_EQ(m_joining.classDic().count("JoinedReply"), 1u);
}

TEST_F(KQProtocolParserTest, ARejectedFrameOrCleanLosesThePartialReply) {
    m_joining.parseData(joined(kJoinedType, 0, 1));
    // Mark 7 makes appendData return false. The earlier part goes, and the rejected frame does not
    // start a new reply either, so the frame tagged 3 forms a reply of one part.
    m_joining.parseData(joined(kJoinedType, 7, 2));  // inconsistent
    EXPECT_TRUE(m_joining.classDic().empty());
    m_joining.parseData(joined(kJoinedType, 1, 3));

    m_joining.parseData(joined(kJoinedType, 0, 4));
    m_joining.clean();
    EXPECT_TRUE(m_joining.classDic().empty());
    m_joining.parseData(joined(kJoinedType, 1, 5));

    const auto replies = m_delegate->packaged();
    ASSERT_EQ(replies.size(), 2u);
    for (const auto& [reply, tag] : {std::pair{replies[0], 3}, std::pair{replies[1], 5}}) {
        const auto& parts = static_cast<JoinedReply&>(*reply).parts;
        ASSERT_EQ(parts.size(), 1u);
        // Byte 7 is the tag, after the 6-byte head and the mark. Tags 3 and 5 show that nothing
        // sent before the rejection or the clean() survived.
        EXPECT_EQ(parts[0][7], tag);
    }
}

TEST_F(KQProtocolParserTest, TheDelegateMayFeedTheParserFromAFinishedReply) {
    int fed = 0;
    m_delegate->onPackaged = [&](const std::shared_ptr<VEZBaseResponse>&) {
        // Only the first callback feeds the parser; without the counter each reply would cause
        // another without end. The nested parse and clean() run while the first reply is still
        // being delivered, so a non-recursive lock held by the parser during the callback would
        // hang here.
        if (fed++ == 0) {
            m_joining.parseData(joined(kJoinedType, 1, 9));
            m_joining.clean();
        }
    };
    m_joining.parseData(joined(kJoinedType, 1, 8));
    EXPECT_EQ(m_delegate->packaged().size(), 2u);
}

TEST_F(KQProtocolParserTest, ParsesFromSeveralQueuesAtOnce) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 500;
    std::vector<std::thread> threads;
    std::atomic<int> direct{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                if (m_joining.parseData(FrameBuilder(11041).hex("01").build())) ++direct;
                // Mark 1 makes each frame a finished reply by itself. Split frames from several
                // threads would mix in the one partial reply of the class, and the count could not
                // be foreseen. The bundled frame also puts the inflating under contention.
                m_joining.parseData(joined(kJoinedType, 1));
                m_joining.parseData(bundle(joined(30072, 1)));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(direct, kThreads * kRounds);
    // Two joined replies per round, one sent plain and one bundled: 2 * 4 * 500 = 4000. The direct
    // replies come to 2000.
    EXPECT_EQ(m_delegate->packaged().size(), size_t{2 * kThreads * kRounds});
}

// Every prefix of every fixture, through every reader that takes frames from the server.
TEST_F(KQProtocolParserTest, TruncatedFramesAreHandledWithoutFault) {
    std::vector<Bytes> fixtures;
    for (const auto& row : kDirectRows) fixtures.push_back(FrameBuilder(row.type).hex("0102030405").build());
    for (const auto& row : kPackagedRows) fixtures.push_back(FrameBuilder(row.type).hex("000102").build());
    for (const int16_t type : {10013, 11013, 11081, 11084, 11096, 11102, 30004, 13004, 30071, 30072, 20001}) {
        fixtures.push_back(FrameBuilder(type).hex("01000203").build());
    }
    fixtures.push_back(fromHex("1c000000 3b4a 0100 41010000 0c000000 58000000 0000803e 0000003f"));
    const Bytes inner = FrameBuilder(11009).bytes(Bytes(64, 0x44)).build();
    fixtures.push_back(bundle(inner));
    fixtures.push_back(bundle(bundle(inner)));
    fixtures.push_back(bundle(joined(kJoinedType, 1)));
    fixtures.push_back(bundle(FrameBuilder(30004).hex("01").build()));
    // Inflates properly but yields 2 bytes, fewer than a head.
    fixtures.push_back(bundle(fromHex("0a00")));
    // Heads that do not match their frames: this one claims 1000 bytes and has 8, the next claims
    // 2, less than the head itself.
    fixtures.push_back(FrameBuilder::withLength(1000, 11009, fromHex("0102")));
    fixtures.push_back(FrameBuilder::withLength(2, 100, deflated(inner)));

    size_t parsed = 0;
    for (const auto& fixture : fixtures) {
        // Runs from the empty prefix up to and including the whole frame, so the complete fixtures
        // are parsed as well.
        for (size_t length = 0; length <= fixture.size(); ++length) {
            // A copy of exactly this length, so that a read past its end is a fault the sanitizer sees.
            const Bytes prefix(fixture.begin(), fixture.begin() + static_cast<std::ptrdiff_t>(length));
            Bytes raw;
            const auto reply = m_parser.parseData(prefix, &raw);
            if (reply) {
                EXPECT_GE(length, kq::kFrameHeadSize);
                ++parsed;
            }
            // This parser keeps partial replies from one prefix to the next, so frames are also
            // joined to whatever earlier ones left. The results here and below are ignored; what
            // counts is that nothing reads out of bounds.
            m_joining.parseData(prefix, &raw);
            m_parser.unCompressPkgWithData(prefix);
            m_parser.unCompressPkgWithSystemZlib(prefix);
            VEZBaseResponse::objectWithData(prefix);
            kq::VEZTestSpeed2Response::objectWithData(prefix);
            kq::MarketDataFrame::readHead(prefix);
            kq::MarketDataFrame::readHeadPadded(prefix);
        }
    }
    // Guards against a loop that proves nothing because every frame was refused early.
    EXPECT_GT(parsed, 0u);
}

}  // namespace
