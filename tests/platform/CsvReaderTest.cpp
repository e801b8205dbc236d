/*
 * Checks how CsvReader splits text into lines and fields, through the calls that return all lines
 * and through the one that reports to a delegate while reading. Returned lines are reduced to
 * their fields for comparison; the delegate's calls are recorded as text and compared in order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/CsvReader.h"
#include "support/TestSupport.h"

using kq::CsvReader;

namespace {

using Fields = std::vector<std::string>;

// Leaves out the line numbers, so that a whole result can be compared with nested lists.
std::vector<Fields> fieldsOf(const std::vector<CsvReader::Line>& lines) {
    std::vector<Fields> out;
    for (const auto& line : lines) {
        out.push_back(line.fields);
    }
    return out;
}

// Records the events as text, so their order is checked too.
class Recorder : public CsvReader::Delegate {
public:
    void didBeginLine(std::size_t lineNumber) override {
        events.push_back("begin " + std::to_string(lineNumber));
    }
    // Copies the field, since the viewed text may be gone after the callback returns.
    void didReadField(std::string_view field, std::size_t index) override {
        events.push_back(std::to_string(index) + ":" + std::string(field));
    }
    void didEndLine(std::size_t lineNumber) override {
        events.push_back("end " + std::to_string(lineNumber));
    }
    std::vector<std::string> events;
};

}  // namespace

TEST(CsvReader, FieldsStayAsWritten) {
    struct Case {
        std::string text;
        std::vector<Fields> expected;
    };
    // Quotes stay in the field, doubled ones too, and a separator or line break between them is
    // plain text. Two bare commas make three empty fields. An unclosed quote runs to the end of
    // the text, and blank lines yield nothing.
    const Case cases[] = {
        {"a,b,c", {{"a", "b", "c"}}},
        {"\"2330\",台積電, x ", {{"\"2330\"", "台積電", " x "}}},
        {",,", {{"", "", ""}}},
        {"a,,c,", {{"a", "", "c", ""}}},
        {"\"a,b\",c", {{"\"a,b\"", "c"}}},
        {"\"say \"\"hi\"\"\",x", {{"\"say \"\"hi\"\"\"", "x"}}},
        {"\"two\nlines\",x\ny", {{"\"two\nlines\"", "x"}, {"y"}}},
        {"\"ab\"cd,e", {{"\"ab\"cd", "e"}}},
        {"ab\"cd\",e", {{"ab\"cd\"", "e"}}},
        {"\"open,to\nthe end", {{"\"open,to\nthe end"}}},
        {"", {}},
        {"\n\r\n", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fieldsOf(CsvReader::readLines(c.text)), c.expected) << '"' << c.text << '"';
    }
}

TEST(CsvReader, LineEndsAndNumbers) {
    const std::vector<Fields> expected = {{"code", "name"}, {"0700", "騰訊"}, {"0005", "匯豐"}};
    // The byte order mark has a literal of its own because \xBF would otherwise take the "c" of
    // "code" as another hex digit.
    for (const std::string text : {"code,name\r\n0700,騰訊\r\n0005,匯豐\r\n",
                                   "code,name\n0700,騰訊\n0005,匯豐", "code,name\r0700,騰訊\r0005,匯豐\r",
                                   "\xEF\xBB\xBF"
                                   "code,name\n\n0700,騰訊\r\n\r\n0005,匯豐"}) {
        const auto lines = CsvReader::readLines(text);
        EXPECT_EQ(fieldsOf(lines), expected) << '"' << text << '"';
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].number, 1u);
        // Blank lines are not counted: in the last text this record is on the fifth physical line
        // but has number 3.
        EXPECT_EQ(lines[2].number, 3u);
    }

    Recorder recorder;
    CsvReader::read("h1;h2\r\n1;\"a;b\"\r\n", recorder, ';');
    const std::vector<std::string> events = {"begin 1", "0:h1", "1:h2",      "end 1",
                                             "begin 2", "0:1",  "1:\"a;b\"", "end 2"};
    EXPECT_EQ(recorder.events, events);
}

TEST(CsvReader, ReadsFiles) {
    kq::test::TempDir dir;
    const auto path = dir / "HKBN3.CSV";
    {
        // The inner scope closes the stream, so the bytes are written before readFile opens the
        // path.
        std::ofstream out(path, std::ios::binary);
        out << "1234,A,B,\"short\"\r\n5678,C,D,E";
    }
    kq::Error error;
    const auto lines = CsvReader::readFile(path, &error);
    ASSERT_TRUE(lines.has_value());
    EXPECT_FALSE(error.isSet());
    EXPECT_EQ(fieldsOf(*lines),
              (std::vector<Fields>{{"1234", "A", "B", "\"short\""}, {"5678", "C", "D", "E"}}));

    EXPECT_EQ(CsvReader::readFile(dir / "missing.csv", &error), std::nullopt);
    EXPECT_TRUE(error.isSet());
    EXPECT_NE(error.description.find("missing.csv"), std::string::npos);
}
