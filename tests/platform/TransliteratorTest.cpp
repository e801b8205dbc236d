/*
 * Pins down how Chinese text becomes plain Latin syllables, how a string is reduced to the
 * initials of its words, and how a transform is run by its id. The initials can be taken from the
 * output of the conversion, so they depend on its spaces between syllables. The last test repeats
 * one conversion from eight threads, 400 calls in total, to show that concurrent callers do not
 * disturb each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Transliterator.h"

using kq::Transliterator;

TEST(Transliterator, MandarinToLatinWithoutMarks) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        // One syllable per character, in the character's own reading (行 of 银行 reads xing).
        {"中国银行", "zhong guo yin xing"},
        {"长江实业", "zhang jiang shi ye"},
        {"重庆", "chong qing"},
        {"地产", "de chan"},
        {"绿", "lu"},
        // Latin text and digits are kept; a space separates Han syllables from a following word.
        {"平安银行ABC", "ping an yin xing ABC"},
        {"abc中国", "abc zhong guo"},
        {"腾讯控股00700", "teng xun kong gu00700"},
        {"Café", "Cafe"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Transliterator::mandarinToLatin(c.text), c.expected) << c.text;
    }
}

TEST(Transliterator, WordInitials) {
    EXPECT_EQ(Transliterator::wordInitials("zhong guo ping an"), "ZGPA");
    EXPECT_EQ(Transliterator::wordInitials(Transliterator::mandarinToLatin("中国平安")), "ZGPA");
    // Runs of spaces make no empty words and a digit counts as an initial; ASCII letters are
    // capitalised, while é below stays small.
    EXPECT_EQ(Transliterator::wordInitials("  ping  an 2 Abc"), "PA2A");
    EXPECT_EQ(Transliterator::wordInitials("école"), "é");
    EXPECT_EQ(Transliterator::wordInitials(""), "");
}

TEST(Transliterator, AnyTransformById) {
    kq::Error error;
    EXPECT_EQ(Transliterator::transform("Han-Latin", "中国", &error), "zhōng guó");
    EXPECT_EQ(Transliterator::transform("Latin-ASCII", "Ａß", &error), "Ass");
    EXPECT_FALSE(error.isSet());
    EXPECT_EQ(Transliterator::transform("No-Such-Transform", "中国", &error), std::nullopt);
    EXPECT_TRUE(error.isSet());
}

TEST(Transliterator, ConcurrentCallersGetTheSameAnswer) {
    std::vector<std::thread> threads;
    // One slot per thread, never resized, so the counters need no lock; they are read after the
    // joins.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 50; ++i) {
                if (Transliterator::mandarinToLatin("招商银行") != "zhao shang yin xing") {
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
