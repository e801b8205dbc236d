/*
 * Checks how a broker's contact lines become text and what the trade password check answers for a
 * typed password. Both tests store variants of the demo document under an organisation code and
 * then ask TraderTools about that code, so the record kept in AppUser is the only link between
 * set-up and question. Storing therefore has to come before asking.
 */
#include "BrokerTestEnvironment.h"

#include "trade/brokers/TraderTools.h"

namespace kq {
namespace {

using T = TraderTools;

class ContactAndPasswordTest : public test::BrokerTest {
protected:
    // A broker whose contact lines are exactly `lines`.
    static void storeLines(const std::vector<std::string>& lines) {
        nlohmann::json document = demoDocument();
        // The rest of the demo document stays as it is, so the record is still accepted. Each call
        // stores under the same organisation code, so the newest lines are the ones read back.
        document["data"]["CompanyInfo"]["extra"] = lines;
        ASSERT_TRUE(store(kDemoOrg, document));
    }
};

TEST_F(ContactAndPasswordTest, ContactTextLaysPairsOutOnAtMostThreeLines) {
    const std::string gap = "\u3000\u3000";
    // The lengths sit on both sides of two limits, 16 against 17 and 20 against 21. A 17-long
    // second value moves to a new line after an 8-long first value but stays beside a 20-long one,
    // so its own length alone does not decide the break.
    const std::string v8(8, 'a'), v10(10, 'b'), v16(16, 'c'), v17(17, 'd'), v20(20, 'e'), v21(21, 'f');
    // 20 Chinese characters are 20 UTF-16 units, not 60 bytes.
    const std::string wide20 = "一二三四五六七八九十一二三四五六七八九十";
    // Entries alternate label and value, joined without a separator. A label with no value after
    // it is dropped, so {"L1"} gives empty text. At most four pairs are shown: in the last row L5
    // is left out although just two lines are in use.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"L1"}, ""},
        {{"L1", v8}, "L1" + v8},
        {{"L1", v8, "L2"}, "L1" + v8},
        {{"L1", v8, "L2", v10}, "L1" + v8 + gap + "L2" + v10},
        {{"L1", v8, "L2", v16}, "L1" + v8 + gap + "L2" + v16},
        {{"L1", v8, "L2", v17}, "L1" + v8 + "\nL2" + v17},
        {{"L1", v21, "L2", v10}, "L1" + v21 + "\nL2" + v10},
        {{"L1", v20, "L2", v17}, "L1" + v20 + gap + "L2" + v17},
        {{"L1", wide20, "L2", v17}, "L1" + wide20 + gap + "L2" + v17},
        {{"L1", v8, "L2", v10, "L3", v8}, "L1" + v8 + gap + "L2" + v10 + "\nL3" + v8},
        {{"L1", v8, "L2", v10, "L3", v8, "L4"}, "L1" + v8 + gap + "L2" + v10 + "\nL3" + v8},
        {{"L1", v8, "L2", v10, "L3", v8, "L4", v17}, "L1" + v8 + gap + "L2" + v10 + "\nL3" + v8 + "\nL4" + v17},
        {{"L1", v8, "L2", v10, "L3", v8, "L4", v8, "L5", v8}, "L1" + v8 + gap + "L2" + v10 + "\nL3" + v8 + gap + "L4" + v8},
    };
    for (const auto& [lines, text] : cases) {
        SCOPED_TRACE(lines.size());
        storeLines(lines);
        EXPECT_EQ(T::loadBrokerInfoForOrg(kDemoOrg), text);
    }
}

// Plays the password box of a screen and counts what the check does to it. Clearing empties the
// text as well, so a later read would see the empty field.
class Field : public TraderTools::PasswordField {
public:
    Field(std::string text, bool hidden) : m_text(std::move(text)), m_hidden(hidden) {}
    std::string text() const override { return m_text; }
    bool isHidden() const override { return m_hidden; }
    void focus() override { ++focused; }
    void clear() override {
        m_text.clear();
        ++cleared;
    }
    int focused = 0;
    int cleared = 0;

private:
    std::string m_text;
    bool m_hidden;
};

TEST_F(ContactAndPasswordTest, TradePasswordCheck) {
    // Three situations are needed side by side: OWN, whose record leaves the comparison to the
    // broker, the accepted demo broker, and an organisation with no record.
    nlohmann::json own = demoDocument();
    own["data"]["Permission"]["ownTradePassWord"] = true;
    ASSERT_TRUE(store("OWN", own));
    storeBrokers();
    struct Case {
        const char* name;
        const char* org;
        const char* typed;
        bool hidden;
        bool simulated;
        int16_t answer;
        int focused, cleared;
    };
    // 1 lets the order go on, -1 means nothing was typed and 0 means a wrong password. An empty
    // field is focused but not cleared, a wrong one gets both. Hidden fields and simulated
    // accounts pass even when empty, while OWN with "" still gives -1, so emptiness is judged
    // before the broker's own check counts.
    const Case cases[] = {
        {"same password", kDemoOrg, "123456", false, false, 1, 0, 0},
        {"empty field", kDemoOrg, "", false, false, -1, 1, 0},
        {"other password", kDemoOrg, "654321", false, false, 0, 1, 1},
        {"hidden field", kDemoOrg, "", true, false, 1, 0, 0},
        {"simulated account, empty", kDemoOrg, "", false, true, 1, 0, 0},
        {"broker checks itself", "OWN", "654321", false, false, 1, 0, 0},
        {"broker checks itself, empty still refused", "OWN", "", false, false, -1, 1, 0},
        {"no configuration", kNoneOrg, "654321", false, false, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every pass because the flag lives in the shared AppUser and would otherwise carry
        // over from the simulated case to the next.
        AppUser::defaultUser().setIsSimulatetrade(c.simulated);
        Field field(c.typed, c.hidden);
        EXPECT_EQ(T::checkValidPasswordForOrg(c.org, field, "123456"), c.answer);
        EXPECT_EQ(field.focused, c.focused);
        EXPECT_EQ(field.cleared, c.cleared);
    }
}

}  // namespace
}  // namespace kq
