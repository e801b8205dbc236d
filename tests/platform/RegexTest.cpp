/*
 * Checks the static Regex calls: matching whole texts, searching with captures, replacing, and how
 * each behaves when a pattern does not compile. Texts go in as UTF-8; patterns count whole
 * characters, while match offsets come back in bytes. A broken pattern is explained by isValid(),
 * and the other calls then find nothing or hand the text back unchanged. The last test calls
 * matches() from six threads at once and expects the same answers as from one.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Regex.h"

using kq::Regex;

TEST(Regex, WholeTextMatches) {
    struct Case {
        std::string pattern;
        std::string text;
        bool expected;
    };
    // An optional 0, a three-digit prefix from the list, then eight more digits: 139 12345678
    // passes, while 146 12345678 fails because 14 must be followed by 5 or 7.
    const std::string mobile = "^0?(13[0-9]|15[012356789]|18[012356789]|17[012356789]|14[57])[0-9]{8}$";
    const Case cases[] = {
        {"^[0-9]*$", "", true},
        {"^[0-9]*$", "12345", true},
        {"^[0-9]*$", "12a45", false},
        {"^[A-Za-z]+$", "", false},
        {"^[A-Za-z]+$", "abcXYZ", true},
        {"^[5689]\\d{7}$", "51234567", true},
        {"^[5689]\\d{7}$", "41234567", false},
        {"^[5689]\\d{7}$", "5123456", false},
        {mobile, "13912345678", true},
        {mobile, "013912345678", true},
        {mobile, "14612345678", false},
        // Without anchors the pattern must still cover the whole text.
        {"[0-9]+", "123", true},
        {"[0-9]+", "123a", false},
        {"a|ab", "ab", true},
        // Chinese: classes and counts take whole characters, not bytes.
        {"^[一-龥]+$", "长江实业", true},
        {"^[一-龥]+$", "长江A", false},
        {"^[一-龥]+$", "", false},
        {"^.{4}$", "长江实业", true},
        {"^.{12}$", "长江实业", false},
        {"中国.*", "中国平安", true},
    };
    // The row with a|ab needs care: a plain search would settle for the first branch, a, so a
    // whole match has to go on to the second branch to cover the text.
    for (const auto& c : cases) {
        EXPECT_EQ(Regex::matches(c.pattern, c.text), c.expected) << c.pattern << " vs \"" << c.text << '"';
    }
    EXPECT_TRUE(Regex::matches("abc", "ABC", Regex::kCaseInsensitive));
    EXPECT_FALSE(Regex::matches("abc", "ABC"));
}

TEST(Regex, SearchAndCaptures) {
    const auto match = Regex::search("(\\d{4})年(\\d+)月(日)?", "上市日期2020年12月15");
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->text(), "2020年12月");
    // Offsets count UTF-8 bytes: four Chinese characters of three bytes each come first.
    EXPECT_EQ(match->begin, 12u);
    EXPECT_EQ(match->end, 12u + 4 + 3 + 2 + 3);
    ASSERT_EQ(match->groups.size(), 4u);
    EXPECT_EQ(match->groups[1], "2020");
    EXPECT_EQ(match->groups[2], "12");
    // The text goes on with 15 after 月, so the optional (日)? took no part; nullopt tells that
    // apart from a group that matched an empty string.
    EXPECT_EQ(match->groups[3], std::nullopt);

    EXPECT_TRUE(Regex::contains("\\d+", "abc123"));
    EXPECT_FALSE(Regex::contains("\\d+", "abc"));
    EXPECT_EQ(Regex::search("x", "abc"), std::nullopt);

    const auto whole = Regex::wholeMatch("(\\w+)@(\\w+)", "user@host");
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->groups[2], "host");
    EXPECT_EQ(Regex::wholeMatch("(\\w+)@(\\w+)", "user@host!"), std::nullopt);

    const auto all = Regex::findAll("[0-9]+", "a1bb22ccc333");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].text(), "1");
    EXPECT_EQ(all[2].text(), "333");
    EXPECT_EQ(all[2].begin, 9u);

    EXPECT_TRUE(Regex::contains("^b", "a\nb", Regex::kMultiline));
    EXPECT_FALSE(Regex::contains("^b", "a\nb"));
}

TEST(Regex, ReplaceAll) {
    EXPECT_EQ(Regex::replaceAll("\\\\", "data\\base\\SH.dat", "/"), "data/base/SH.dat");
    EXPECT_EQ(Regex::replaceAll("(\\d{4})(\\d{2})(\\d{2})", "日期20201215", "$1-$2-$3"), "日期2020-12-15");
    EXPECT_EQ(Regex::replaceAll("银行", "中国银行和招商银行", "Bank"), "中国Bank和招商Bank");
    EXPECT_EQ(Regex::replaceAll("x", "abc", "y"), "abc");
    // The replacement reaches the call as \$, an escaped dollar that stands for itself and not for
    // a group.
    EXPECT_EQ(Regex::replaceAll("a", "banana", "\\$"), "b$n$n$");
    // A replacement naming a group the pattern lacks leaves the text as it was.
    EXPECT_EQ(Regex::replaceAll("a", "banana", "$3"), "banana");
}

TEST(Regex, InvalidPatternMatchesNothing) {
    for (const std::string pattern : {"[0-9", "(abc", "a{2,1}", "*"}) {
        kq::Error error;
        EXPECT_FALSE(Regex::isValid(pattern, &error)) << pattern;
        EXPECT_TRUE(error.isSet()) << pattern;
        EXPECT_FALSE(Regex::matches(pattern, "123")) << pattern;
        // This text contains the first pattern letter for letter, so a fallback to plain substring
        // search would show up here.
        EXPECT_FALSE(Regex::contains(pattern, "[0-9")) << pattern;
        EXPECT_EQ(Regex::search(pattern, "abc"), std::nullopt) << pattern;
        EXPECT_TRUE(Regex::findAll(pattern, "abc").empty()) << pattern;
        EXPECT_EQ(Regex::replaceAll(pattern, "abc", "x"), "abc") << pattern;
    }
    EXPECT_TRUE(Regex::isValid("^[0-9]*$"));
}

TEST(Regex, SharedBetweenThreads) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(6, 0);
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&wrong, t] {
            const std::string lead = std::to_string(t + 1);
            for (int i = 0; i < 300; ++i) {
                // Thread 2 at i = 7 checks 3007号 against its own pattern 3[0-9]{3}号; i stays below
                // 300, so the leading digit never changes.
                const std::string text = std::to_string((t + 1) * 1000 + i) + "号";
                // Each thread also uses a pattern of its own while the common ones are in use.
                const bool ok = Regex::matches("^[0-9]+号$", text) &&
                                Regex::matches(lead + "[0-9]{3}号", text) &&
                                !Regex::matches("^[0-9]+$", text);
                if (!ok) {
                    // Each thread writes only its own element of a vector sized beforehand, and
                    // the elements are read after the joins, so no lock is needed.
                    ++wrong[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (int count : wrong) {
        EXPECT_EQ(count, 0);
    }
}
