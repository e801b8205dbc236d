/*
 * Exercises picking a broker and its seats, first on the picker grid alone and then through the
 * whole settings form. In the form, typed text fills a result list, Return hands the chosen broker
 * to the broker grid, and the seat grid then lists that broker's seats with the searched one
 * ticked. Adding turns ticked seats into records, which in turn lock those seats for the current
 * filter type. The steps run on one form, so each relies on the state left by the one before.
 */
#include "features/brokerqueue/ui/KQBrokerSeatSetting2ViewController.h"

#include "ScreenTest.h"
#include "features/brokerqueue/core/BrokerSeatSearch.h"
#include "features/brokerqueue/ui/KQBrokerPickerGridView.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingSearchResultView.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingSeatSetView.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingTableView.h"
#include "foundation/KQBrokerSeatSettingModel.h"
#include "marketdata/reference/CBnFile.h"
#include "platform/MainQueue.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// The seat settings panel's search, broker picker and seat grid over a small broker table of its own.
class BrokerSeatPickerTest : public ScreenTest {
protected:
    // The environment carries raw pointers to fixture members, so a form built from it must be
    // destroyed before the fixture. The tests keep their forms as locals for that reason.
    KQBrokerSeatSettingForm::Environment environment() {
        KQBrokerSeatSettingForm::Environment env;
        env.brokerNumbers = &m_brokerNumbers;
        env.setting = &settings();
        // No stored list at all, so the record table starts empty and the count after an addition
        // is the addition's own.
        env.storedFilters = [] { return std::optional<KQBrokerSeatSettingForm::Filters>(); };
        // Seats 123 to 125 share one broker, which lets a search for a single number lead to a
        // grid of three seats.
        env.brokerName = [](int32_t seat) -> std::optional<std::string> {
            if (seat >= 123 && seat <= 125) return std::string("汇丰");
            if (seat == 1000) return std::string("高盛");
            return std::nullopt;
        };
        env.center = m_center.get();
        env.chineseShortNames = [] { return std::vector<std::string>{"汇丰", "高盛", "中银国际"}; };
        env.englishNames = [] { return std::vector<std::string>{"HSBC", "GOLDMAN", "BOCI"}; };
        env.brokerNames = env.chineseShortNames;
        // Seats are listed here as four-digit text, while the name look-up takes integers: "0123"
        // here is 123 there.
        env.seatsOfBroker = [](const std::string& broker) {
            return broker == "汇丰" ? std::vector<std::string>{"0123", "0124", "0125"}
                                    : std::vector<std::string>{"1000"};
        };
        return env;
    }

    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    // Read by nothing: every look-up above is the test's.
    CBnFile m_brokerNumbers;
};

// The local market's English broker names are wider than the picker's English cells: a name cut at both
// ends read "NKANG SECURITIES 1".
TEST_F(BrokerSeatPickerTest, APickerNameWiderThanItsCellEndsInAnEllipsis) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const std::vector<std::string> names = english
                                                   ? std::vector<std::string>{"ANKANG SECURITIES 12", "HSBC"}
                                                   : std::vector<std::string>{"安康", "中银国际"};
        KQBrokerPickerGridView picker;
        picker.setEnglish(english);
        picker.resize(300, 300);
        picker.show();
        picker.setItems(names);
        // Lets the pending layout run, so that the cell widths measured below are the ones on
        // screen.
        QApplication::processEvents();
        for (const auto& name : names) {
            // Cells are found by the full name, even when the text they show has been cut.
            const QPushButton* cell = picker.cellOf(name);
            ASSERT_NE(cell, nullptr) << name;
            EXPECT_LE(cell->fontMetrics().horizontalAdvance(cell->text()), cell->width()) << name;
            EXPECT_EQ(cell->toolTip().toStdString(), name);
            // A name fits when it leaves the inset free on both sides of the cell. The shown text
            // must equal the name in exactly that case, so neither a needless cut nor a missing
            // one passes.
            const bool fits = cell->fontMetrics().horizontalAdvance(QString::fromStdString(name)) <=
                              cell->width() - 2 * KQBrokerPickerGridView::kCellInset;
            EXPECT_EQ(cell->text().toStdString() == name, fits) << name;
            if (!fits) {
                EXPECT_TRUE(cell->text().endsWith(QChar(0x2026))) << cell->text().toStdString();
            }
        }
        // Makes sure both branches above are reached: the long English name must be cut and the
        // short Chinese one must not.
        EXPECT_NE(picker.cellOf(names[0])->text().toStdString() == names[0], english);
    }
}

TEST_F(BrokerSeatPickerTest, ASeatNumberSearchedPicksItsBrokerAndTicksTheSeat) {
    KQBrokerSeatSetting2ViewController form(environment());
    form.show();
    // The initials map arrives from the pool.
    ASSERT_TRUE(pumpEventsUntil([&] { return form.seatSearch().jianPinMap().count("HF") == 1; }));
    EXPECT_TRUE(form.seatGrid()->selectNothingLabel()->isVisible());

    // No seat 9999 is known, so the result view opens with its "nothing" label, and cancelling
    // becomes possible because there is text to cancel.
    QTest::keyClicks(form.searchField(), "9999");
    EXPECT_TRUE(form.searchResultView()->isVisible());
    EXPECT_TRUE(form.searchResultView()->nothingLabel()->isVisible());
    EXPECT_TRUE(form.cancleButton()->isEnabled());
    // Typing appends to what is in the field, so the old number has to go first.
    form.searchField()->clear();
    QTest::keyClicks(form.searchField(), "0123");
    ASSERT_EQ(form.searchResultView()->tableView()->count(), 1);
    EXPECT_EQ(form.searchResultView()->tableView()->item(0)->text(), QString::fromUtf8("汇丰"));
    // Return takes the single match and also ends the search: the results hide, the field empties
    // and the cancel button is disabled again.
    QTest::keyClick(form.searchField(), Qt::Key_Return);

    EXPECT_FALSE(form.searchResultView()->isVisible());
    EXPECT_TRUE(form.searchField()->text().isEmpty());
    EXPECT_FALSE(form.cancleButton()->isEnabled());
    EXPECT_EQ(form.brokerGrid()->selectedName(), "汇丰");
    // The grid holds all three seats of the broker, in the order of the look-up, so index 0 is the
    // searched seat 0123.
    ASSERT_EQ(form.seatGrid()->model().seats().size(), 3u);
    EXPECT_TRUE(form.seatGrid()->checkBox(0)->isChecked());
    EXPECT_TRUE(form.addSeatsButton()->isEnabled());
    saveShot(form, "brokerqueue-settings-picker");

    form.addSeatsButton()->click();
    ASSERT_EQ(form.recordView()->dataSource().size(), 1u);
    EXPECT_EQ(form.recordView()->dataSource()[0]->brokerSeatNo(), 123);
    // The new filter covers its seat for its style: ticked, greyed and fixed.
    EXPECT_FALSE(form.seatGrid()->checkBox(0)->isEnabled());
    EXPECT_TRUE(form.seatGrid()->checkBox(0)->isChecked());
    EXPECT_FALSE(form.addSeatsButton()->isEnabled());
    // Coverage counts per filter type. The record was added under the initial type, so under type
    // 2 seat 123 can be chosen again.
    form.setSettingType(2);
    EXPECT_TRUE(form.seatGrid()->checkBox(0)->isEnabled());

    // Initials find the Chinese name; the broker grid's letter strip starts with its first group.
    QTest::keyClicks(form.searchField(), "hf");
    // The lower-case "hf" must match the upper-case key "HF" that was waited for at the start.
    ASSERT_EQ(form.searchResultView()->tableView()->count(), 1);
    form.cancelSearchAction();
    EXPECT_FALSE(form.searchResultView()->isVisible());
    ASSERT_FALSE(form.brokerGrid()->letterButtons().empty());
    // 高盛 reads as G, which sorts before the H of 汇丰 and the Z of 中银国际, although it is second in
    // the source list.
    EXPECT_EQ(form.brokerGrid()->groups().front().key, "G");
}

}  // namespace
}  // namespace kq::test
