#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/MandarinLatinReader.h"
#include "platform/Transliterator.h"

using kq::MandarinLatinReader;
using kq::Transliterator;

namespace {

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

// The code points of a UTF-8 literal, each as its own text.
std::vector<std::string> charactersOf(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : (lead >= 0xF0 ? 4 : (lead >= 0xE0 ? 3 : 2));
        out.emplace_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// Reads every text with one reader and compares it with the whole-text transliteration, byte for byte.
void expectReadsAsWhole(MandarinLatinReader& reader, const std::vector<std::string>& texts) {
    size_t differ = 0;
    for (const auto& text : texts) {
        const std::string expected = Transliterator::mandarinToLatin(text);
        const std::string read = reader.read(text);
        if (read != expected && ++differ <= 20) {
            ADD_FAILURE() << "\"" << text << "\" read \"" << read << "\", whole \"" << expected << "\"";
        }
    }
    EXPECT_EQ(differ, 0u) << "of " << texts.size();
}

// The benchmark's directory: two of sixteen syllables, "证券" and the firm's number.
std::vector<std::string> benchmarkNames() {
    const std::vector<std::string> syllables = charactersOf("安博辰德丰恒嘉凯朗明启泰源达汇宁");
    std::vector<std::string> names;
    for (size_t i = 0; i < 3000; ++i) {
        names.push_back(syllables[i % 16] + syllables[(i / 16) % 16] + "证券" + std::to_string(i / 256));
    }
    return names;
}

}  // namespace

TEST(MandarinLatinReader, TableFromTheTransformsWordRules) {
    ASSERT_TRUE(MandarinLatinReader::readsByCharacter());
    const std::u32string context = MandarinLatinReader::readInContext();
    EXPECT_FALSE(context.empty());
    // A word rule reads 重 of 重庆 as "chong", alone it is "zhong": the word's first character is in the
    // table; its second, which only follows, reads the same in the word and is not.
    ASSERT_NE(Transliterator::mandarinToLatin("重庆"),
              Transliterator::mandarinToLatin("重") + " " + Transliterator::mandarinToLatin("庆"));
    EXPECT_TRUE(MandarinLatinReader::isReadInContext(U'重'));
    EXPECT_FALSE(MandarinLatinReader::isReadInContext(U'庆'));
    for (const char32_t c : {U'中', U'国', U'证', U'券', U'行', U'长', U' ', U'A', U'1'}) {
        EXPECT_FALSE(MandarinLatinReader::isReadInContext(c)) << utf8(c);
    }
    for (const char32_t c : context) {
        EXPECT_TRUE(MandarinLatinReader::isReadInContext(c));
    }
}

TEST(MandarinLatinReader, BenchmarkDirectoryReadsAsWholeAndByCharacter) {
    MandarinLatinReader reader;
    expectReadsAsWhole(reader, benchmarkNames());
    EXPECT_EQ(reader.wholeReadCount(), 0u);
}

TEST(MandarinLatinReader, SpacingMarksAndWidthsAsWhole) {
    // Where the transform puts spaces (a Han character before a letter, a letter before a Han character or
    // an opening bracket, after closing punctuation), keeps case, removes marks and narrows widths.
    const std::vector<std::string> texts = {
        "",
        "中",
        "中国银行",
        "平安银行ABC",
        "abc中国",
        "腾讯控股00700",
        "Café",
        "CAFÉ中国",
        "e\u0301中",
        "中e\u0301",
        "中\u0301国",
        "ＡＢＣ中国",
        "中国ＡＢＣ",
        "１２３中",
        "中（国）",
        "中(国)",
        "中,国",
        "中，国",
        "中。国",
        "中｡国",
        "中、国",
        "「中国」",
        "中 国",
        "中  国",
        " 中国 ",
        "中\t国",
        "中-国",
        "中&国",
        "中·国",
        "A股",
        "港股通H",
        "H股中",
        "中Ⅱ",
        "㈠中国",
        "中㈠",
        "〇一二",
        "々中",
        "豈中",
        "中豈",
        "𠀀中",
        "中𠀀",
        "가중",
        "중국",
        "\u1100\u1161中",
        "中\u1100\u1161",
        "αβ中",
        "中αβ",
        "中'国",
        "西安",
        "中\xff国",
        "\xe4\xb8",
        "中😀国",
        "ß中",
        "中ß",
        "Ǆ中",
        "中Ǆ",
        "ﬁ中",
        "中ﬁ",
        "ｶﾞ中",
        "中ｶﾞ",
        "重庆",
        "重 庆",
        "大庆",
        "重",
        "重重庆",
        "沈阳证券",
        "藏文",
        "秘鲁",
        "中国重工",
        "重庆A",
    };
    MandarinLatinReader reader;
    expectReadsAsWhole(reader, texts);
}

TEST(MandarinLatinReader, GeneratedNamesReadAsWhole) {
    // The commonest characters of firm and security names, the table's characters, and the other kinds of
    // character names hold.
    const std::vector<std::string> han = charactersOf(
        "中国银行证券基金投资控股集团有限公司股份科技发展实业国际信托保险资产管理华东南西北新海金融平安招商"
        "民生光大兴业浦发交通工农建设广州深圳上海北京天津江苏浙江山东福建湖南湖北四川重庆长城长江地产能源"
        "电力电子信息网络医药生物汽车钢铁煤炭石油化工有色航空港口物流传媒文化旅游食品饮料纺织服装家电机械"
        "安博辰德丰恒嘉凯朗明启泰源达汇宁阳和行乐单解曾朴仇区查翟");
    std::vector<std::string> other = charactersOf("0123456789AZaqHKSZ ,.()-&（）·、，。：ＡＺ１");
    for (const char32_t c : MandarinLatinReader::readInContext()) {
        other.push_back(utf8(c));
    }
    std::mt19937 random(20261220);
    std::vector<std::string> names;
    for (size_t n = 0; n < 20000; ++n) {
        const size_t length = 1 + random() % 12;
        std::string name;
        for (size_t i = 0; i < length; ++i) {
            const bool useHan = random() % 4 != 0;
            const auto& pool = useHan ? han : other;
            name += pool[random() % pool.size()];
        }
        names.push_back(std::move(name));
    }
    MandarinLatinReader reader;
    expectReadsAsWhole(reader, names);
    EXPECT_LT(reader.wholeReadCount(), names.size());
}

TEST(MandarinLatinReader, ReadersOnSeveralThreadsAtOnce) {
    const auto names = benchmarkNames();
    std::vector<std::string> expected;
    for (const auto& name : names) {
        expected.push_back(Transliterator::mandarinToLatin(name));
    }
    std::vector<size_t> differ(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < differ.size(); ++t) {
        threads.emplace_back([&, t] {
            MandarinLatinReader reader;
            for (size_t i = 0; i < names.size(); ++i) {
                differ[t] += reader.read(names[i]) != expected[i];
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(differ, std::vector<size_t>(4, 0));
}
