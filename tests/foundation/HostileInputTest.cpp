#include <gtest/gtest.h>

#include "foundation/INIParser.h"
#include "foundation/JsonValue.h"
#include "foundation/StringUtils.h"
#include "platform/AtomicFile.h"
#include "platform/NestingLimit.h"
#include "support/SingleThreadCases.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// JSON documents and INI files a bad or compromised server could hand the readers: each is refused with an
// error or read correctly, never a crash. The small ones live in fixtures/hostile/ (written by
// tests/make_hostile_fixtures.py) so fuzzing can seed from them; the big ones are made here.

namespace kq {
namespace {

namespace fs = std::filesystem;

const fs::path kHostile = kq::test::sourceFile(__FILE__).parent_path() / "fixtures" / "hostile";
constexpr size_t kLevels[] = {1'000, 10'000, 100'000, 1'000'000};

std::string fixture(const std::string& name) {
    Error error;
    const auto bytes = AtomicFile::readAll(kHostile / name, &error);
    EXPECT_TRUE(bytes) << name << ": " << error.description;
    return bytes ? std::string(asText(*bytes)) : std::string();
}

std::string repeat(std::string_view text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

TEST(HostileJson, FixturesAreRefusedOrReadWhole) {
    struct Case {
        const char* file;
        std::optional<JsonValue::ErrorCode> code;  // absent: read
    };
    const std::vector<Case> cases = {
        {"arrays-1000.json", JsonValue::kTooDeep},
        {"objects-1000.json", JsonValue::kTooDeep},
        {"msg-1000.json", JsonValue::kTooDeep},
        {"unclosed-10000.json", JsonValue::kTooDeep},
        {"brackets-in-strings-accepted.json", std::nullopt},
        {"deep-512-accepted.json", std::nullopt},
    };
    for (const auto& c : cases) {
        Error error;
        const auto value = JsonValue::parse(fixture(c.file), &error);
        EXPECT_EQ(value.has_value(), !c.code) << c.file << ": " << error.description;
        if (c.code) {
            EXPECT_EQ(error.domain, JsonValue::kErrorDomain) << c.file;
            EXPECT_EQ(error.code, *c.code) << c.file;
        }
    }
}

TEST(HostileJson, DeepNestingIsRefusedBeforeAnythingIsBuilt) {
    for (const size_t levels : kLevels) {
        const std::vector<std::string> documents = {
            repeat("[", levels) + repeat("]", levels),
            repeat(R"({"a":)", levels) + "1" + repeat("}", levels),
            R"({"result":1,"msg":)" + repeat("[", levels) + repeat("]", levels) + "}",
            R"({"result":1,"data":{"list":)" + repeat(R"([{"x":)", levels / 2) + "0" +
                repeat("}]", levels / 2) + "}}",
        };
        for (const auto& text : documents) {
            Error error;
            EXPECT_FALSE(JsonValue::parse(text, &error)) << levels;
            EXPECT_EQ(error.code, JsonValue::kTooDeep) << levels;
            EXPECT_FALSE(StringUtils::toDicFromString(text)) << levels;
        }
    }
}

TEST(HostileJson, TheDeepestAcceptedReplyReadsAndPrints) {
    // A reply with "msg" as deep as the limit allows: the dump that shows it to the user must cope.
    const size_t inner = NestingLimit::kMaxJsonDepth - 1;
    const std::string text = R"({"result":0,"msg":)" + repeat("[", inner) + repeat("]", inner) + "}";
    Error error;
    const auto reply = JsonValue::parse(text, &error);
    ASSERT_TRUE(reply) << error.description;
    EXPECT_EQ(reply->at("msg").dump(), repeat("[", inner) + repeat("]", inner));
    EXPECT_EQ(JsonValue::parse(reply->dump())->dump(), reply->dump());

    EXPECT_FALSE(JsonValue::parse("[" + text + "]", &error));
    EXPECT_EQ(error.code, JsonValue::kTooDeep);
}

TEST(HostileJson, MalformedTextIsAnErrorNotAnException) {
    for (const std::string text : {"", "{", "[1,]", "{\"a\" 1}", "\"\\u12\"", "nul", "[\"\xff\"]"}) {
        Error error;
        EXPECT_FALSE(JsonValue::parse(text, &error)) << text;
        EXPECT_EQ(error.code, JsonValue::kMalformed) << text;
        EXPECT_FALSE(error.description.empty()) << text;
    }
}

class HostileIni : public ::testing::Test {
protected:
    int32_t parseText(INIParser& parser, std::string_view text) {
        const fs::path path = m_dir / "hostile.ini";
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        return parser.parse(path.string());
    }

    test::TempDir m_dir;
};

TEST_F(HostileIni, FixturesReadAsTheServerReaderDoes) {
    INIParser brackets;
    EXPECT_EQ(brackets.parse((kHostile / "brackets-1000.ini").string()), INIParser::kStatusOK);
    EXPECT_NE(brackets.getSection(std::string(999, '[')), nullptr);
    EXPECT_NE(brackets.getSection(std::string(999, '[') + "="), nullptr);

    // A 10,000-byte line reads as 4,094-byte pieces: the first is the assignment, the second has no
    // separator and stops the file there.
    INIParser longLine;
    EXPECT_EQ(longLine.parse((kHostile / "long-line.ini").string()), INIParser::kStatusNoSeparator);
    EXPECT_EQ(longLine.get("KEY", "S"), std::string(INIParser::kMaxPieceLength - 4, 'v'));
}

TEST_F(HostileIni, BracketRunsOfEveryLengthAreSectionsOrRefused) {
    for (const size_t levels : kLevels) {
        INIParser parser;
        const int32_t status = parseText(parser, std::string(levels, '[') + "]\nKEY=1\n");
        if (levels < INIParser::kMaxPieceLength) {
            EXPECT_EQ(status, INIParser::kStatusOK) << levels;
            EXPECT_EQ(parser.get("KEY", std::string(levels - 1, '[')), "1") << levels;
        } else {
            // The line is cut into pieces and the first has no closing bracket.
            EXPECT_EQ(status, INIParser::kStatusBadSection) << levels;
        }
    }
}

TEST_F(HostileIni, TheLargestFileReadsWhole) {
    KQ_SKIP_UNDER_THREAD_SANITIZER();
    // A hundred thousand sections of ten keys each.
    std::string text;
    for (int s = 0; s < 100'000; ++s) {
        text += "[S" + std::to_string(s) + "]\n";
        for (int k = 0; k < 10; ++k) {
            text += "K" + std::to_string(k) + "=" + std::to_string(s * 10 + k) + "\n";
        }
    }
    INIParser parser;
    EXPECT_EQ(parseText(parser, text), INIParser::kStatusOK);
    EXPECT_EQ(parser.getInt("K9", "s99999"), 999'999);
}

}  // namespace
}  // namespace kq
