/*
 * Archives small test classes with KeyedArchiver and reads them back with KeyedUnarchiver, then
 * does the same with missing, mistyped, foreign and damaged data. A class writes its fields under
 * string keys in encodeWithCoder() and fetches them by the same keys in initWithCoder(), whose
 * result decides whether the object is accepted. The name from classNameForCoder() is stored with
 * each object and checked on reading, which is why several classes here call themselves
 * "Preference": they write or read each other's archives. Problems inside a field give a default
 * or an absent value, while a bad root gives no object and an error code.
 */
#include <gtest/gtest.h>

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/PropertyList.h"
#include "support/TestSupport.h"

#include <limits>
#include <random>

namespace kq {
namespace {

// The object nested inside Preference, both alone and in an array. A missing code reads as an
// empty string, so this class does not tell the two apart.
class Alert : public KeyedCoding {
public:
    std::string code;
    double price = 0.0;

    std::string classNameForCoder() const override { return "Alert"; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        coder.encodeString(code, "code");
        coder.encodeDouble(price, "price");
    }
    bool initWithCoder(const KeyedUnarchiver& coder) override {
        code = coder.decodeString("code").value_or("");
        price = coder.decodeDouble("price");
        return true;
    }
};

// One field of every kind the archiver carries.
class Preference : public KeyedCoding {
public:
    bool flag = false;
    int32_t small = 0;
    int64_t large = 0;
    double ratio = 0.0;
    float scale = 0.0f;
    // The optionals keep "no key in the archive" apart from "key with an empty value"; the plain
    // numbers above cannot, as a missing one reads as zero.
    std::optional<std::string> name;
    std::optional<Bytes> blob;
    std::optional<std::vector<std::string>> brokers;
    std::optional<std::vector<int64_t>> counts;
    std::optional<std::vector<double>> levels;
    std::optional<std::map<std::string, std::string>> labels;
    std::optional<PlistValue> leftDays;
    std::shared_ptr<Alert> lastAlert;
    std::optional<std::vector<std::shared_ptr<Alert>>> alerts;
    // What the reader saw, for the tests.
    bool sawName = false;
    // Set when the archive holds the extra key that NewerPreference writes. It shows that such a
    // key stays visible to containsKey() without disturbing the decoding.
    bool sawUnknown = false;

    std::string classNameForCoder() const override { return "Preference"; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        coder.encodeBool(flag, "flag");
        coder.encodeInt32(small, "small");
        coder.encodeInt64(large, "large");
        coder.encodeDouble(ratio, "ratio");
        coder.encodeFloat(scale, "scale");
        // An optional without a value writes no key at all, so it reads back as absent.
        if (name) coder.encodeString(*name, "name");
        if (blob) coder.encodeBytes(*blob, "blob");
        if (brokers) coder.encodeStringArray(*brokers, "brokers");
        if (counts) coder.encodeInt64Array(*counts, "counts");
        if (levels) coder.encodeDoubleArray(*levels, "levels");
        if (labels) coder.encodeStringDictionary(*labels, "labels");
        if (leftDays) coder.encodeValue(*leftDays, "leftDays");
        // Passed on even when null, unlike the optionals around it.
        coder.encodeObject(lastAlert, "lastAlert");
        if (alerts) coder.encodeObjectArray(*alerts, "alerts");
    }
    // The keys must be spelled exactly as in encodeWithCoder(). A misspelled one is no error: the
    // field just reads as zero or absent, which the round trip test catches only because
    // fullPreference() fills the fields with other values.
    bool initWithCoder(const KeyedUnarchiver& coder) override {
        flag = coder.decodeBool("flag");
        small = coder.decodeInt32("small");
        large = coder.decodeInt64("large");
        ratio = coder.decodeDouble("ratio");
        scale = coder.decodeFloat("scale");
        name = coder.decodeString("name");
        blob = coder.decodeBytes("blob");
        brokers = coder.decodeStringArray("brokers");
        counts = coder.decodeInt64Array("counts");
        levels = coder.decodeDoubleArray("levels");
        labels = coder.decodeStringDictionary("labels");
        leftDays = coder.decodeValue("leftDays");
        lastAlert = coder.decodeObjectOfClass<Alert>("lastAlert");
        alerts = coder.decodeArrayOfObjectsOfClass<Alert>("alerts");
        sawName = coder.containsKey("name");
        sawUnknown = coder.containsKey("addedInALaterRelease");
        return true;
    }
};

// A later release of Preference with a key this one does not know.
class NewerPreference : public Preference {
public:
    void encodeWithCoder(KeyedArchiver& coder) const override {
        // The class name is inherited, so the archive still says "Preference" and the older class
        // accepts it.
        Preference::encodeWithCoder(coder);
        coder.encodeString("something new", "addedInALaterRelease");
    }
};

// Writes whatever keys a test hands it under a chosen class name.
class RawObject : public KeyedCoding {
public:
    // The default name lets the archive pass the class check of Preference, so a test can put any
    // type of value under that class's keys.
    std::string className = "Preference";
    PlistValue values = PlistValue::dictionary();

    std::string classNameForCoder() const override { return className; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        for (const auto& [key, value] : values.entries()) {
            coder.encodeValue(value, key);
        }
    }
    bool initWithCoder(const KeyedUnarchiver&) override { return true; }
};

// Shares the name "Preference" so that its archive gets past the class check and initWithCoder()
// is reached. It then accepts values of "small" above 0 and refuses the rest.
class Picky : public KeyedCoding {
public:
    std::string classNameForCoder() const override { return "Preference"; }
    void encodeWithCoder(KeyedArchiver&) const override {}
    bool initWithCoder(const KeyedUnarchiver& coder) override { return coder.decodeInt32("small") > 0; }
};

// An object that can hold another of its own class, and so itself. Encoding and decoding both
// recurse through child.
class Node : public KeyedCoding {
public:
    std::shared_ptr<Node> child;
    std::string classNameForCoder() const override { return "Node"; }
    void encodeWithCoder(KeyedArchiver& coder) const override { coder.encodeObject(child, "child"); }
    bool initWithCoder(const KeyedUnarchiver& coder) override {
        child = coder.decodeObjectOfClass<Node>("child");
        return true;
    }
};

std::shared_ptr<Alert> makeAlert(std::string code, double price) {
    auto alert = std::make_shared<Alert>();
    alert->code = std::move(code);
    alert->price = price;
    return alert;
}

// Picks values that a careless encoding would lose: the limits of both integer types, a count
// beyond 32 bits, a zero byte in the blob, text outside ASCII with quotes, an empty string as the
// last broker, a zero among the days and a null among the alerts. Tests that need a realistic
// archive start from this one too.
Preference fullPreference() {
    Preference p;
    p.flag = true;
    p.small = std::numeric_limits<int32_t>::min();
    p.large = std::numeric_limits<int64_t>::max();
    p.ratio = -1234.5678;
    p.scale = 0.1f;
    p.name = "自选股 \"一\"";
    p.blob = Bytes{0x00, 0xFF, 0x10};
    p.brokers = std::vector<std::string>{"KTH", "中银", ""};
    p.counts = std::vector<int64_t>{-1, 0, 1LL << 40};
    p.levels = std::vector<double>{0.5, -2.25};
    p.labels = std::map<std::string, std::string>{{"港股", "HK"}, {"us", "美股"}};
    p.leftDays = PlistValue::dictionary({{"servicePackage_7", 30}, {"servicePackage_9", 0}});
    p.lastAlert = makeAlert("00700", 350.2);
    p.alerts =
        std::vector<std::shared_ptr<Alert>>{makeAlert("09988", 80.5), nullptr, makeAlert("AAPL", 1.25)};
    return p;
}

TEST(KeyedArchive, RoundTripsEveryKeyType) {
    const Preference original = fullPreference();
    const Bytes data = KeyedArchiver::archivedDataWithRootObject(original);
    ASSERT_FALSE(data.empty());

    Error error;
    const auto back = KeyedUnarchiver::unarchiveObjectWithData<Preference>(data, &error);
    ASSERT_TRUE(back) << error.description;
    EXPECT_TRUE(back->flag);
    EXPECT_EQ(back->small, original.small);
    EXPECT_EQ(back->large, original.large);
    EXPECT_DOUBLE_EQ(back->ratio, original.ratio);
    EXPECT_FLOAT_EQ(back->scale, original.scale);
    EXPECT_EQ(back->name, original.name);
    EXPECT_EQ(back->blob, original.blob);
    EXPECT_EQ(back->brokers, original.brokers);
    EXPECT_EQ(back->counts, original.counts);
    EXPECT_EQ(back->levels, original.levels);
    EXPECT_EQ(back->labels, original.labels);
    EXPECT_EQ(back->leftDays, original.leftDays);
    ASSERT_TRUE(back->lastAlert);
    EXPECT_EQ(back->lastAlert->code, "00700");
    EXPECT_DOUBLE_EQ(back->lastAlert->price, 350.2);
    ASSERT_TRUE(back->alerts);
    // Three elements went in and two come out, so positions are not kept: "AAPL" moves from index
    // 2 to index 1.
    ASSERT_EQ(back->alerts->size(), 2u) << "the null element is left out";
    EXPECT_EQ((*back->alerts)[0]->code, "09988");
    EXPECT_EQ((*back->alerts)[1]->code, "AAPL");
    EXPECT_TRUE(back->sawName);
    EXPECT_FALSE(back->sawUnknown);
}

TEST(KeyedArchive, IsABinaryPropertyListNamingItsClass) {
    const Bytes data = KeyedArchiver::archivedDataWithRootObject(fullPreference());
    // Starts as Xml so that the Binary expected below can only have been set by fromBytes().
    PropertyList::Format format = PropertyList::Format::Xml;
    const auto plist = PropertyList::fromBytes(data, nullptr, &format);
    ASSERT_TRUE(plist);
    EXPECT_EQ(format, PropertyList::Format::Binary);
    EXPECT_EQ(plist->get("$class").asString(), "Preference");
    // A nested object has the same shape as the root: its own "$class" next to the values, stored
    // under the key in the parent's "$values".
    EXPECT_EQ(plist->get("$values").get("lastAlert").get("$class").asString(), "Alert");

    // The unarchiver can also be opened without decoding an object, to look at the class name and
    // the keys first.
    const auto coder = KeyedUnarchiver::fromData(data);
    ASSERT_TRUE(coder);
    EXPECT_EQ(coder->className(), "Preference");
    EXPECT_TRUE(coder->containsKey("lastAlert"));
    EXPECT_FALSE(coder->containsKey("nothing"));
}

// A RawObject without values gives an archive that has the right class and no keys, so whatever
// Preference holds afterwards is the default of each decode call.
TEST(KeyedArchive, MissingKeysDecodeAsZeroOrAbsent) {
    const auto back = KeyedUnarchiver::unarchiveObjectWithData<Preference>(
        KeyedArchiver::archivedDataWithRootObject(RawObject{}));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->flag);
    EXPECT_EQ(back->small, 0);
    EXPECT_EQ(back->large, 0);
    EXPECT_EQ(back->ratio, 0.0);
    EXPECT_EQ(back->scale, 0.0f);
    EXPECT_FALSE(back->name);
    EXPECT_FALSE(back->blob);
    EXPECT_FALSE(back->brokers);
    EXPECT_FALSE(back->labels);
    EXPECT_FALSE(back->leftDays);
    EXPECT_FALSE(back->lastAlert);
    EXPECT_FALSE(back->alerts);
    EXPECT_FALSE(back->sawName);

    // Present but empty is not the same as absent.
    Preference blank;
    // Both are set but empty, so their keys are written and must come back as empty values, not as
    // nullopt.
    blank.name = "";
    blank.brokers = std::vector<std::string>{};
    const auto read = KeyedUnarchiver::unarchiveObjectWithData<Preference>(
        KeyedArchiver::archivedDataWithRootObject(blank));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, std::string());
    EXPECT_EQ(read->brokers, std::vector<std::string>{});
}

TEST(KeyedArchive, IgnoresKeysItDoesNotKnow) {
    NewerPreference newer;
    newer.small = 5;
    const auto back = KeyedUnarchiver::unarchiveObjectWithData<Preference>(
        KeyedArchiver::archivedDataWithRootObject(newer));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->small, 5);
    EXPECT_TRUE(back->sawUnknown);
}

// A value of another type never fails the whole object. Numbers are converted to the type asked
// for; for example 1 << 40 read as 32 bits gives 2147483647, not the 0 that dropping the high bits
// would leave. What cannot be converted reads as absent or is skipped in its array.
TEST(KeyedArchive, ToleratesNumericTypeMismatches) {
    RawObject raw;
    raw.values = PlistValue::dictionary({
        {"ratio", 7},                      // integer read as double
        {"large", 2.75},                   // real read as integer: truncated
        {"small", int64_t{1} << 40},       // too big for 32 bits: clamped
        {"flag", 1},                       // integer read as boolean
        {"scale", 1e300},                  // too big for float: infinity
        {"name", 42},                      // a number where a string belongs reads as absent
        {"brokers", PlistValue::array({"KTH", 3, "ABC"})},  // non-strings skipped
        {"lastAlert", "not an object"},
        {"alerts", PlistValue::array({"junk", KeyedArchiver::encodedObject(*makeAlert("X", 1.0))})},
    });
    const auto back =
        KeyedUnarchiver::unarchiveObjectWithData<Preference>(KeyedArchiver::archivedDataWithRootObject(raw));
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->ratio, 7.0);
    EXPECT_EQ(back->large, 2);
    EXPECT_EQ(back->small, std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(back->flag);
    EXPECT_EQ(back->scale, std::numeric_limits<float>::infinity());
    EXPECT_FALSE(back->name);
    EXPECT_EQ(back->brokers, (std::vector<std::string>{"KTH", "ABC"}));
    EXPECT_FALSE(back->lastAlert);
    ASSERT_TRUE(back->alerts);
    // "junk" is dropped and the real object after it is kept, so one bad element does not cost the
    // rest of the array.
    ASSERT_EQ(back->alerts->size(), 1u);
    EXPECT_EQ((*back->alerts)[0]->code, "X");
}

// The check is strict at the root, where a wrong class yields no object and kWrongClass, and
// lenient below it, where just the nested value is lost.
TEST(KeyedArchive, ChecksClassNames) {
    Error error;
    EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData<Preference>(
        KeyedArchiver::archivedDataWithRootObject(*makeAlert("A", 1)), &error));
    EXPECT_EQ(error.code, KeyedUnarchiver::kWrongClass);

    // A nested object of the wrong class reads as absent, and so does an element of an object array.
    RawObject raw;
    raw.values.set("lastAlert", KeyedArchiver::encodedObject(Node{}));
    raw.values.set("alerts", PlistValue::array({KeyedArchiver::encodedObject(Node{})}));
    const auto back =
        KeyedUnarchiver::unarchiveObjectWithData<Preference>(KeyedArchiver::archivedDataWithRootObject(raw));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->lastAlert);
    // The array itself was there, so the result is an empty vector and not nullopt.
    ASSERT_TRUE(back->alerts);
    EXPECT_TRUE(back->alerts->empty());
}

// The archive is sound and the class name matches; the refusal comes from initWithCoder()
// returning false. The second half changes small from 0 to 1 and nothing else, which shows that
// this value decides.
TEST(KeyedArchive, AnObjectCanRejectItsArchive) {
    Preference p;
    p.small = 0;
    Error error;
    EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData<Picky>(KeyedArchiver::archivedDataWithRootObject(p),
                                                                 &error));
    EXPECT_EQ(error.code, KeyedUnarchiver::kRejected);
    p.small = 1;
    EXPECT_TRUE(
        KeyedUnarchiver::unarchiveObjectWithData<Picky>(KeyedArchiver::archivedDataWithRootObject(p)));
}

TEST(KeyedArchive, CorruptOrForeignDataDecodesToNothing) {
    const Bytes valid = KeyedArchiver::archivedDataWithRootObject(fullPreference());
    // Covers each proper prefix, from no bytes to all but the last. A binary property list keeps
    // its trailer at the end, so even a cut of one byte must make it unreadable.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData<Preference>(ByteView(valid.data(), length)))
            << "prefix of " << length << " bytes";
    }

    // The fixed seed gives the same noise on each run, so a failure can be repeated. The lengths
    // run from 0 to 511 bytes.
    std::mt19937 random(1102);
    for (int round = 0; round < 200; ++round) {
        Bytes noise(random() % 512);
        for (auto& b : noise) {
            b = static_cast<uint8_t>(random());
        }
        EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData<Preference>(noise));
    }

    // Damage anywhere may or may not survive parsing, but must never crash the reader.
    for (std::size_t i = 0; i < valid.size(); ++i) {
        Bytes damaged = valid;
        // Flips all eight bits of one byte, so the copy differs from the valid archive at exactly
        // this position.
        damaged[i] ^= 0xFF;
        (void)KeyedUnarchiver::unarchiveObjectWithData<Preference>(damaged);
    }

    // Property lists that are not our archives.
    const auto foreign = {
        PlistValue::dictionary({{"a", 1}}),
        PlistValue::array({"Preference"}),
        PlistValue::dictionary({{"$archiver", "KQKeyedArchiver"}, {"$class", "Preference"}, {"$values", 3}}),
        PlistValue::dictionary(
            {{"$archiver", "Other"}, {"$class", "Preference"}, {"$values", PlistValue::dictionary()}}),
    };
    // These are well-formed property lists, so parsing succeeds and the refusal has to come from
    // the check of the archive's own entries: none at all, an array as the root, "$values" that is
    // not a dictionary, and another archiver's name.
    for (const auto& value : foreign) {
        const auto bytes = PropertyList::toBytes(value, PropertyList::Format::Binary);
        ASSERT_TRUE(bytes);
        Error error;
        EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData<Preference>(*bytes, &error));
        EXPECT_EQ(error.code, KeyedUnarchiver::kNotAnArchive);
    }
}

// The archiver follows child without end unless it limits the depth, so the cycle is written out
// as a chain of copies and cut at kMaxNesting.
TEST(KeyedArchive, AnObjectThatHoldsItselfStillArchives) {
    auto node = std::make_shared<Node>();
    node->child = node;
    const Bytes data = KeyedArchiver::archivedDataWithRootObject(*node);
    // The node owns itself through child, so without this its count would never reach zero and it
    // would leak. It has to come after archiving, which needs the cycle.
    node->child.reset();  // break the cycle before the test ends
    ASSERT_FALSE(data.empty());
    auto back = KeyedUnarchiver::unarchiveObjectWithData<Node>(data);
    ASSERT_TRUE(back);
    int depth = 0;
    // The copy read back is a finite chain, so following child ends at a null pointer.
    for (auto n = back; n; n = n->child) {
        ++depth;
    }
    // The root is not counted as nesting: a limit of 3 would give the root and three children, 4
    // nodes in all.
    EXPECT_EQ(depth, KeyedArchiver::kMaxNesting + 1);
}

// A missing file gives no object, just as unreadable data does, so a caller needs no check of its
// own that the file exists.
TEST(KeyedArchive, FilesRoundTripAndMissingFilesDecodeToNothing) {
    test::TempDir dir;
    const auto path = dir / "42AppUserPreference";
    ASSERT_TRUE(KeyedArchiver::archiveRootObjectToFile(fullPreference(), path));
    const auto back = KeyedUnarchiver::unarchiveObjectWithFile<Preference>(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->brokers, fullPreference().brokers);
    EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithFile<Preference>(dir / "absent"));
}

}  // namespace
}  // namespace kq
