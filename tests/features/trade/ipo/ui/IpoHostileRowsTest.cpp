/*
 * Drives the real apply window with malformed server data and checks what it displays and what it
 * passes on. hostileCases supplies the rows; ipoRecord and hostileDetail turn a row into the
 * record, detail and cash reply that the form takes, and the unreadable helpers judge the
 * resulting texts. The first test runs each case against six broker codes, clicks through tiers
 * and loan choices, and collects the confirmed models in a callback for checking. The second test
 * looks at one field alone: how a long stock name is shortened, kept in the model and restored
 * when there is room.
 */
#include "EnglishScreens.h"
#include "IpoScreensFixture.h"

#include "features/trade/ipo/ui/IpoFormParts.h"
#include "trade/messages/ResEIpoDetailList.h"

#include <QGridLayout>

#include <QRegularExpression>
#include <QTextDocument>

#include <cmath>

namespace kq::test {
namespace {

using Fields = std::map<std::string, std::string>;

// One malformed reply, split the way the form receives it. The tiers and rates are vectors and not
// maps, so the order, and duplicates, reach the form as written.
struct HostileCase {
    const char* name;
    Fields row;
    std::vector<std::pair<std::string, std::string>> tiers;  // quantity, amount
    std::vector<std::pair<std::string, std::string>> rates;  // loan range, rate
    Fields cash;
};

// Quantity tiers and loan-rate tiers share one record type and differ in the setters used. The
// flag picks the pair, and the other two fields stay unset.
std::shared_ptr<TradeEIPOData> hostileTier(const std::string& first, const std::string& second, bool rate) {
    auto tier = std::make_shared<TradeEIPOData>();
    if (rate) {
        tier->setLoan_amount(first);
        tier->setLoan_interest(second);
    } else {
        tier->setApply_qty(first);
        tier->setApply_amount(second);
    }
    return tier;
}

ResEIpoDetailList hostileDetail(const HostileCase& c) {
    ResEIpoDetailList detail;
    // A row without a stock code gives the detail an empty one, since at() would throw on the
    // missing key.
    detail.setStock_code(c.row.count("stock_code") ? c.row.at("stock_code") : std::string());
    detail.setMarket_code("HKG");
    ResEIpoDetailList::Tiers tiers;
    for (const auto& [qty, amount] : c.tiers)
        tiers.push_back(hostileTier(qty, amount, false));
    // An empty list is not set at all, so "nothing at all" leaves the tiers absent, while "fields
    // without values" sends one tier with two empty texts. The rates below follow the same rule.
    if (!c.tiers.empty()) detail.setRecordsqty(tiers);
    ResEIpoDetailList::Tiers rates;
    for (const auto& [range, rate] : c.rates)
        rates.push_back(hostileTier(range, rate, true));
    if (!c.rates.empty()) detail.setRecordsrate(rates);
    return detail;
}

// What no field and no handed-over figure may show.
bool unreadable(const QString& text) {
    // The word boundaries matter: "finance" contains "nan" and "information" contains "inf", and
    // both are fine on a label. "-inf" still matches, because the minus sign is not a word
    // character.
    static const QRegularExpression kNotANumber(QStringLiteral("\\b(inf|nan)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    return kNotANumber.match(text).hasMatch();
}

// An absent figure passes, as there is nothing to read.
bool unreadable(const std::optional<std::string>& text) {
    return text && unreadable(QString::fromStdString(*text));
}

const std::vector<HostileCase>& hostileCases() {
    // The huge values aim at double's range, which ends near 1.8e308. 1e400 is beyond it and can
    // turn into infinity when parsed; 1e308 fits, but multiplying it by 10 overflows, and
    // subtracting one infinity from another gives NaN. The out-of-order case has valid numbers and
    // tests only the sequence, plus a rate range with a single bound.
    static const std::vector<HostileCase> cases = {
        {"nothing at all", {}, {}, {}, {}},
        {"fields without values",
         {{"stock_code", ""}, {"loanpercentage", ""}, {"loaninterest", ""}, {"loan_day", ""}},
         {{"", ""}},
         {{"", ""}},
         {{"balance", ""}, {"usable_bal", ""}}},
        {"words for numbers",
         {{"stock_code", "08017"},
          {"loanpercentage", "ninety"},
          {"loaninterest", "rate"},
          {"loanamount", "fee"},
          {"cashamount", "fee"},
          {"loan_day", "seven"},
          {"stoptime", "soon"},
          {"tradedate", "later"},
          {"other_loan_ratio", "some,more"},
          {"margin_rate_min", "low"}},
         {{"many", "lots"}, {"1000", "a lot"}},
         {{"big - bigger", "Rate cheap"}, {"FLAT AMOUNT none", "none"}},
         {{"balance", "plenty"}, {"usable_bal", "plenty"}}},
        {"huge and negative values",
         {{"stock_code", "08017"},
          {"loanpercentage", "1e308"},
          {"loaninterest", "1e308"},
          {"loanamount", "-99999999999999999999999999"},
          {"cashamount", "-100"},
          {"loan_day", "99999999999999999999"},
          {"other_loan_ratio", "-5,1e300"},
          {"margin_rate_min", "-1e308"}},
         {{"1e300", "1e308"}, {"-1000", "-5050.50"}, {"0", "0"}},
         {{"0 - 1e308", "Rate 1e308"}, {"-5 - -1", "FLAT AMOUNT -100"}},
         {{"balance", "1e400"}, {"usable_bal", "-1e400"}, {"ipo_balance", "1e308"}}},
        {"markup and other schemes",
         {{"stock_code", "<b>08017</b>"},
          {"stock_name", "<img src=x onerror=alert(1)>"},
          {"loanpercentage", "<i>90</i>"},
          {"loan_day", "<7>"},
          {"url", "javascript:alert(1)"},
          {"other_url", "file:///etc/passwd"}},
         {{"<b>1000</b>", "<b>5050.50</b>"}},
         {{"<a href=x>0 - 10000</a>", "<script>Rate 3.8</script>"}},
         {{"balance", "<b>1</b>"}}},
        {"tiers out of order",
         {{"stock_code", "08017"}, {"loanpercentage", "90"}, {"loaninterest", "3.5"}, {"loan_day", "7"}},
         {{"4000", "20202.00"}, {"1000", "5050.50"}, {"2000", "10101.00"}},
         {{"100000 - 1000000", "Rate 3.0"}, {"0 - 100000", "Rate 3.8"}, {"50000", "Rate 2.0"}},
         {{"balance", "100000"}, {"usable_bal", "100000"}}},
    };
    return cases;
}

class IpoHostileRowsTest : public ScreenTest {};

// Every form of the apply window takes each hostile row, detail and cash reply through the window's protocol:
// nothing it shows or hands over is no number, markup is never rendered, and what reaches the window is a
// checked application.
TEST_F(IpoHostileRowsTest, EveryFormShowsAndHandsOverOnlyReadableFigures) {
    for (const std::string org : {"KQLM", "WJX", "XKQ", "ZVQ", "ZQK", "WUE"}) {
        for (const auto& c : hostileCases()) {
            SCOPED_TRACE(org + ": " + c.name);
            // A new session and window for each pair of broker and case, so no selection or text
            // carries over from the case before.
            TestIpoSession session;
            session.org = org;
            KQIPOApplyViewController window(session,
                                            std::make_shared<IpoScreenHooks>(IpoScreenHooks::screens()));
            KQIPOApplyFormView* form = window.IPOApplyView();
            ASSERT_TRUE(form);
            std::vector<KQDoveVideIPOApplyViewModel> handed;
            // The model is copied at the click. The form passes a reference, and later clicks may
            // change what it refers to.
            form->confirmButtonClick = [&](KQDoveVideIPOApplyViewModel& model) { handed.push_back(model); };
            window.show();
            form->setItemData(ipoRecord(c.row));
            // The form gets a raw pointer, so this local keeps the record alive for the rest of
            // the round, through the clicks below.
            const auto cash = ipoRecord(c.cash);
            form->setEIPODetailItemData(hostileDetail(c), cash.get());
            const auto tryEverything = [&] {
                // Starts one below the first row and ends one past the last: with three tiers it
                // tries -1, 0, 1, 2 and 3. The two outer values are no rows, and selecting them
                // must not lead to a bad application.
                for (int tier = -1; tier <= form->tableView()->rowCount(); ++tier) {
                    form->selectTier(tier);
                    // A disabled confirm button is a valid answer to bad data. A form that refuses
                    // a case throughout hands over nothing, and only its texts are checked.
                    if (form->confirmButton()->isEnabled()) form->confirmButton()->click();
                }
            };
            // The first round is without a loan, before the check box is touched.
            tryEverything();
            if (form->loanApplyCheckButton()->isEnabled()) {
                form->loanApplyCheckButton()->click();
                for (auto* radio : form->findChildren<QRadioButton*>()) {
                    // The state is read just before each click, because an earlier click may have
                    // enabled or disabled this choice.
                    if (radio->isEnabled()) radio->click();
                    tryEverything();
                }
                // Also covers a form that has the loan check box but no radio buttons, where the
                // loop above does nothing.
                tryEverything();
            }
            for (const auto* edit : form->findChildren<QLineEdit*>())
                EXPECT_FALSE(unreadable(edit->text())) << edit->text().toStdString();
            for (const auto* label : form->findChildren<QLabel*>()) {
                EXPECT_FALSE(unreadable(label->text())) << label->text().toStdString();
                // A plain-text label shows tags as characters, so it may contain them. Under Qt's
                // automatic format, text that mightBeRichText accepts is rendered as markup, so a
                // label holding '<' must not pass that test.
                if (label->textFormat() != Qt::PlainText && label->text().contains('<')) {
                    EXPECT_FALSE(Qt::mightBeRichText(label->text())) << label->text().toStdString();
                }
            }
            for (const auto& model : handed) {
                // Pointers to the model's fields, so the loop reads them without copying the
                // optionals.
                for (const auto* figure :
                     {&model.applyQty, &model.applyAmount, &model.loanRate, &model.loanAmount,
                      &model.loanInterest, &model.userNeedCash, &model.payable, &model.applyHandingFee})
                    EXPECT_FALSE(unreadable(*figure)) << figure->value_or("");
                const double qty = IpoFormNumbers::number(model.applyQty);
                // Strictly above zero, so the tiers with quantity 0 or -1000 must never be
                // confirmed. NaN would fail as well, since it compares false with everything. The
                // amount below may be zero but not negative.
                EXPECT_GT(qty, 0) << "handed over without a quantity: " << model.applyQty.value_or("");
                EXPECT_GE(IpoFormNumbers::number(model.applyAmount), 0) << model.applyAmount.value_or("");
            }
        }
    }
}

// An apply form's name field is narrower than a long name: it shows the name's start, ending in an ellipsis,
// the whole name in its tooltip, and the whole name again once the field is wide enough. A name that fits
// has no tooltip.
TEST_F(IpoHostileRowsTest, TheNameFieldShowsALongNameFromItsStart) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        // Declared before the widgets, so it is destroyed after them and the language holds for as
        // long as they exist.
        const ScreensInLanguage language(english, m_dir / "resources");
        const std::string whole =
            english ? "Qiming Medical Technology (Hangzhou) Co Ltd - B" : "杭州启明医疗器械股份有限公司－Ｂ";
        QWidget grid;
        new QGridLayout(&grid);
        QLineEdit* code = IpoFormParts::field(&grid, "股票代码", 0, 0, false, QString());
        QLineEdit* name = IpoFormParts::field(&grid, "股票名称", 1, 0, false, QString());
        grid.resize(240, 80);
        grid.show();
        // Lets the layout give the fields their real widths first; the shortening depends on the
        // width of the name field.
        QApplication::processEvents();
        ResEIpoDetailList detail;
        detail.setMarket_code("HKG");
        detail.setStock_code("02500");
        TradeNameLookup names;
        // Returns the long name for whatever code is asked, so the test doesn't depend on how the
        // key is put together.
        names.securityMaster = [&](std::string_view) { return std::optional<std::string>(whole); };
        KQDoveVideIPOApplyViewModel model;
        IpoFormParts::showOffer(detail, model, code, name, names);
        // The model keeps the full name: shortening is for display and must not reach the
        // application.
        EXPECT_EQ(model.stockName, whole);
        const QString shown = name->text();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        // chopped(1) takes off the ellipsis. What is left must be the beginning of the name, so
        // text cut from the middle or the front fails.
        EXPECT_TRUE(QString::fromStdString(whole).startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_TRUE(showsWhole(name->fontMetrics(), shown, name->contentsRect().width(), 3))
            << shown.toStdString();
        // A line edit scrolls to keep its cursor in view, so a cursor at the end could hide the
        // start of the name.
        EXPECT_EQ(name->cursorPosition(), 0);
        EXPECT_EQ(name->toolTip().toStdString(), whole);

        grid.resize(1200, 80);
        QApplication::processEvents();
        // Widening must bring back the full name without another showOffer call, so the field
        // can't work from its shortened text alone. The tooltip has to go as well, since it would
        // only repeat what is visible.
        EXPECT_EQ(name->text().toStdString(), whole);
        EXPECT_TRUE(name->toolTip().isEmpty());
    }
}

}  // namespace
}  // namespace kq::test
