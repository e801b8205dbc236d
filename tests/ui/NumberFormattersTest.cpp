/*
 * Tries an amount formatter and a digit formatter, first by direct calls to isPartialStringValid
 * and then as validators of a QLineEdit. The digit filters come from the fixture, which ties their
 * beep to a counter, so a refusal is checked by its sound as well as by its answer. The table
 * tests set that counter to zero again before a row is judged, since it otherwise runs on through
 * the whole test.
 */
#include "ui/controls/NSDigitNumberFormatter.h"
#include "ui/controls/NSOnlyNumberFormatter.h"
#include "ui/controls/SystemBeep.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kq {
namespace {

class NumberFormattersTest : public ::testing::Test {
protected:
    // A digit filter that counts its beeps.
    std::unique_ptr<NSDigitNumberFormatter> digitFilter() {
        auto digits = std::make_unique<NSDigitNumberFormatter>();
        // The callback holds the fixture's pointer. The tests keep the filter in a local variable,
        // so it is gone before the counter is.
        digits->setBeep([this] { ++m_beeps; });
        return digits;
    }

    int m_beeps = 0;
};

struct FormatterCase {
    // UTF-16 up to a terminating zero, so a digit outside the basic plane takes two units here and
    // must still count as one digit.
    const char16_t* text;
    // Digits, commas and full stops pass in any order, even ".,": a partial string need not be a
    // finished number. Signs, spaces and digits of other scripts do not pass.
    bool amountAccepted;
    bool digitsAccepted;
};

TEST_F(NumberFormattersTest, PartialStringsByTable) {
    const FormatterCase cases[] = {
        {u"", true, true},
        {u"12345", true, true},
        {u"1,234.56", true, false},
        {u"1..2", true, false},
        {u".,", true, false},
        {u"-12", false, false},
        {u"12 3", false, false},
        {u"12a", false, false},
        {u"+1", false, false},
        {u"\uFF11\uFF12\uFF13", false, true},  // full-width digits
        {u"\u0661\u0662", false, true},        // Arabic-Indic digits
        {u"\U0001D7CE", false, true},          // a digit outside the basic plane
        {u"\u00B2", false, false},             // a superscript is no decimal digit
    };
    NSOnlyNumberFormatter amount;
    const auto digits = digitFilter();
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        m_beeps = 0;
        EXPECT_EQ(amount.isPartialStringValid(text), c.amountAccepted) << text.toStdString();
        EXPECT_EQ(m_beeps, 0) << "the amount formatter never beeps";
        EXPECT_EQ(digits->isPartialStringValid(text), c.digitsAccepted) << text.toStdString();
        EXPECT_EQ(m_beeps, c.digitsAccepted ? 0 : 1) << text.toStdString();
    }
}

TEST_F(NumberFormattersTest, DigitLimits) {
    struct LimitCase {
        int64_t maxLength;
        const char* text;
        bool accepted;
    };
    // The limit is inclusive and counts characters, not value: twenty digits, more than an int64_t
    // holds, pass without a limit. Zero leaves room for the empty string only, and -1 sets no
    // bound.
    const LimitCase cases[] = {
        {4, "1234", true},
        {4, "12345", false},
        {4, "abcde", false},
        {4, "abcd", false},
        {0, "1", false},
        {0, "", true},
        {-1, "1234567890123", true},
        {NSDigitNumberFormatter::kNoLimit, "12345678901234567890", true},
    };
    for (const auto& c : cases) {
        const auto digits = digitFilter();
        digits->setMaxLength(c.maxLength);
        m_beeps = 0;
        EXPECT_EQ(digits->isPartialStringValid(QString::fromLatin1(c.text)), c.accepted)
            << c.maxLength << " " << c.text;
        // "abcde" under a limit of 4 breaks both rules and still beeps once.
        EXPECT_EQ(m_beeps, c.accepted ? 0 : 1);
    }
}

TEST_F(NumberFormattersTest, DefaultsAndOutValues) {
    const auto digits = digitFilter();
    EXPECT_EQ(digits->maxLength(), NSDigitNumberFormatter::kNoLimit);
    // Filled beforehand, so that finding them empty shows the call cleared them, after a refusal
    // here and after an acceptance below.
    std::optional<QString> replacement = QString("x");
    std::optional<QString> error = QString("y");
    EXPECT_FALSE(digits->isPartialStringValid("a", &replacement, &error));
    EXPECT_FALSE(replacement);
    EXPECT_FALSE(error);
    NSOnlyNumberFormatter amount;
    replacement = QString("x");
    error = QString("y");
    EXPECT_TRUE(amount.isPartialStringValid("1", &replacement, &error));
    EXPECT_FALSE(replacement);
    EXPECT_FALSE(error);
}

TEST_F(NumberFormattersTest, FieldsRefuseKeystrokesAndPaste) {
    QLineEdit phone;
    const auto digits = digitFilter();
    digits->setMaxLength(4);
    phone.setValidator(digits.get());
    // 1 and 2 go in, "a" beeps, 3 and 4 fill the limit, and 5 beeps.
    QTest::keyClicks(&phone, "12a345");
    EXPECT_EQ(phone.text(), "1234");
    EXPECT_EQ(m_beeps, 2);  // the letter and the fifth digit

    QLineEdit money;
    NSOnlyNumberFormatter amount;
    money.setValidator(&amount);
    QTest::keyClicks(&money, "1,0x0.5-");
    EXPECT_EQ(money.text(), "1,00.5");
    // A paste of refused text leaves the field as it was.
    money.selectAll();
    money.insert("12 000");
    EXPECT_EQ(money.text(), "1,00.5");
    // Selected again, so that the paste replaces the text instead of adding to it.
    money.selectAll();
    money.insert("12,000.25");
    EXPECT_EQ(money.text(), "12,000.25");
}

}  // namespace
}  // namespace kq
