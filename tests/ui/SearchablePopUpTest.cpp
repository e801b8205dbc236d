/*
 * Exercises the searchable pop-up at two levels: the matcher that turns typed text into list
 * items, and the pop-up that feeds it from a text field and shows the items in a list. Filling the
 * pop-up sorts the names, chooses the kind of list and titles the field; typing, clicking a row or
 * a direct selection then changes that title and reports to the target. The map of initials
 * arrives after the fill through the main queue, so a test that types initials has to run that
 * queue first. Matching and sorting both depend on the interface language, which the fixture sets
 * before each test.
 */
#include "ScreenTest.h"

#include "foundation/OBCConvertor.h"
#include "platform/MainQueue.h"
#include "ui/QtOwnership.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/KQMyMenu.h"
#include "ui/controls/KQMyPopUpButtonTableView.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSMyPopUpButton.h"
#include "ui/controls/PopUpItemMatcher.h"

#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace kq {
namespace {

class SearchablePopUpTest : public test::ScreenTest {
protected:
    // The language is set after the base set-up and before a test fills anything, because the
    // expected script conversion and the place of Chinese names in the sorted list hold for
    // simplified Chinese.
    void SetUp() override {
        ScreenTest::SetUp();
        settings().setLang(AppSetting::kLangSimplifiedChinese);
    }

    // Traditional first in each pair.
    OBCConvertor m_convertor = OBCConvertor::fromTableText("國国銀银");

    // Takes its list by value, so the caller's order is untouched. It serves comparisons where the
    // order of the matches is not part of what is checked.
    static QStringList sorted(QStringList list) {
        std::sort(list.begin(), list.end());
        return list;
    }

    // Runs the main queue until the initials have been filled in, for at most five seconds. The
    // list needs at least one Chinese name: Latin names add no entry, so with them alone the map
    // would stay empty and the wait would run out.
    static bool waitForMap(const NSMyPopUpButton& popUp) {
        return MainQueue::shared().runUntil([&popUp] { return !popUp.matcher().jianPinMap().isEmpty(); },
                                            5000ms);
    }
};

TEST_F(SearchablePopUpTest, MatchingAcrossScriptsCaseAndInitials) {
    PopUpItemMatcher matcher(&m_convertor);
    const QStringList items = {QStringLiteral("Apple"),    QStringLiteral("apex"),     QStringLiteral("中国银行"),
                               QStringLiteral("中信证券"), QStringLiteral("中国平安"), QStringLiteral("中国普安"),
                               QStringLiteral("12 Bank")};
    // Items and initials are set separately. Building the map directly here avoids the queue that
    // the pop-up's own fill goes through.
    matcher.setItems(items);
    matcher.setJianPinMap(PopUpItemMatcher::makeJianPinMap(items));
    // Two items share the initials ZGPA: the later one wins.
    EXPECT_EQ(matcher.jianPinMap().value(QStringLiteral("ZGPA")), QStringLiteral("中国普安"));
    // Four Chinese names give three keys, as two of them share ZGPA; the Latin names and "12 Bank"
    // give none.
    EXPECT_EQ(matcher.jianPinMap().size(), 3);

    struct Case {
        QString typed;
        std::optional<QString> match;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("ap"), QStringLiteral("Apple")},      // case ignored, first in list order
        {QStringLiteral("APE"), QStringLiteral("apex")},
        {QStringLiteral("中國"), QStringLiteral("中国银行")},  // traditional typed, simplified interface
        {QStringLiteral("中信"), QStringLiteral("中信证券")},
        {QStringLiteral("zxzq"), QStringLiteral("中信证券")},  // the whole initials, either case
        {QStringLiteral("zgpa"), QStringLiteral("中国普安")},
        {QStringLiteral("ZX"), std::nullopt},                 // a part of the initials is no match
        {QStringLiteral("12"), QStringLiteral("12 Bank")},
        {QStringLiteral("x"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(matcher.findItem(c.typed), c.match);
    }
    // Absent text and empty initials find nothing, rather than falling back on the first item.
    EXPECT_EQ(matcher.findItem(std::nullopt), std::nullopt);
    EXPECT_EQ(matcher.itemNameOfJianPin(QString()), std::nullopt);

    // A range is a start and a length: "PP" is found in "Apple" from index 1, two characters long,
    // with case ignored.
    EXPECT_EQ(matcher.rangeOfString(QStringLiteral("Apple"), QStringLiteral("PP")), (PopUpItemMatcher::Range{1, 2}));
    EXPECT_EQ(matcher.rangeOfString(QStringLiteral("中国银行"), QStringLiteral("國銀")),
              (PopUpItemMatcher::Range{1, 2}));
    // Initials count when looking for an item but not when looking for a range: "zx" does not
    // occur in the characters of the name itself.
    EXPECT_EQ(matcher.rangeOfString(QStringLiteral("中信证券"), QStringLiteral("zx")).location,
              PopUpItemMatcher::kNotFound);

    // The list of matches: prefixes in list order, then the items behind initials that begin with the text.
    EXPECT_EQ(matcher.arrayMatchItem(QStringLiteral("a")), (QStringList{QStringLiteral("Apple"), QStringLiteral("apex")}));
    // 中国平安 is absent because its initials now lead to 中国普安. These matches come through the map, so
    // they are compared sorted.
    EXPECT_EQ(sorted(*matcher.arrayMatchItem(QStringLiteral("z"))),
              sorted({QStringLiteral("中国银行"), QStringLiteral("中信证券"), QStringLiteral("中国普安")}));
    EXPECT_EQ(matcher.arrayMatchItem(QStringLiteral("中")),
              (QStringList{QStringLiteral("中国银行"), QStringLiteral("中信证券"), QStringLiteral("中国平安"),
                           QStringLiteral("中国普安")}));
    EXPECT_EQ(matcher.arrayMatchItem(std::nullopt), std::nullopt);

    // The traditional and English interfaces convert to traditional characters.
    matcher.setItems({QStringLiteral("中國銀行")});
    // The same matcher and items give a different answer once the language changes, so the
    // direction of conversion is decided at each lookup and not when the items are set.
    EXPECT_EQ(matcher.findItem(QStringLiteral("中国")), std::nullopt);
    settings().setLang(AppSetting::kLangEnglish);
    EXPECT_EQ(matcher.findItem(QStringLiteral("中国")), QStringLiteral("中國銀行"));
}

// With letter order asked for, ten names still get the plain table and eleven get the letter view.
TEST_F(SearchablePopUpTest, HostChosenAtTheFirstFill) {
    // The numbers are padded to two digits so that sorting as text keeps them in numeric order,
    // which the index checked below relies on.
    const auto names = [](int count) {
        QStringList list;
        for (int i = 0; i < count; ++i) {
            list.append(QStringLiteral("Name %1").arg(i, 2, 10, QChar(u'0')));
        }
        return list;
    };
    NSMyPopUpButton ten(nullptr, &m_convertor);
    ten.setLetterOrder(true);
    ten.addItems(names(10));
    EXPECT_FALSE(ten.isLetterOrder());
    EXPECT_NE(ten.weakTableView(), nullptr);
    EXPECT_EQ(ten.weakLetterView(), nullptr);
    EXPECT_EQ(ten.weakTableView()->size(), QSize(154, 228));
    // Letter order stays off, and the first host stays.
    ten.addItems(names(11));
    EXPECT_EQ(ten.weakLetterView(), nullptr);
    // A second fill replaces the names: the table holds 11, not 21.
    EXPECT_EQ(ten.weakTableView()->dataSource().size(), 11);

    NSMyPopUpButton eleven(nullptr, &m_convertor);
    eleven.setLetterOrder(true);
    eleven.addItems(names(11), QStringList{QStringLiteral("Top")});
    EXPECT_TRUE(eleven.isLetterOrder());
    ASSERT_NE(eleven.weakLetterView(), nullptr);
    EXPECT_EQ(eleven.weakTableView(), nullptr);
    // 11 names, one priority name, groups "＊" and "N".
    EXPECT_EQ(eleven.weakLetterView()->size(), KQLetterTableView::estimateFrameWithTotalCount(14, 1).size());
    EXPECT_EQ(eleven.items().front(), QStringLiteral("Top"));
    // The field is titled with the first ordinary name, although the priority name stands before
    // it in the list.
    EXPECT_EQ(eleven.textField()->text(), QStringLiteral("Name 00"));

    std::vector<QString> chosen;
    eleven.addTarget([&chosen](NSMyPopUpButton* sender) { chosen.push_back(*sender->selectedTitle()); });
    eleven.selectAction(QStringLiteral("Name 05"));
    EXPECT_EQ(chosen, std::vector<QString>{QStringLiteral("Name 05")});
    // "Top" takes index 0 and "Name 00" index 1, so "Name 05" is at 6.
    EXPECT_EQ(eleven.selectedItemIndex(), 6);
}

// Priority names and ordinary names are sorted separately, then joined with the priority names
// first.
TEST_F(SearchablePopUpTest, FillSortsAndTitles) {
    NSMyPopUpButton popUp(nullptr, &m_convertor);
    popUp.addItems({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")},
                   QStringList{QStringLiteral("z"), QStringLiteral("y")});
    EXPECT_EQ(popUp.items(), (QStringList{QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("a"),
                                          QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(popUp.textField()->text(), QStringLiteral("a"));

    popUp.setTitle(QStringLiteral("b"));
    EXPECT_EQ(popUp.selectedItemIndex(), 3);
    // A title outside the list is shown as given, but the selection falls back to index 0. The
    // field and the selected title then differ: "not listed" against "y".
    popUp.setTitle(QStringLiteral("not listed"));
    EXPECT_EQ(popUp.textField()->text(), QStringLiteral("not listed"));
    EXPECT_EQ(popUp.selectedItemIndex(), 0);
    EXPECT_EQ(popUp.selectedTitle(), QStringLiteral("y"));
    // Five items have indexes 0 to 4, so 5 and -1 lie just outside either end, and both leave the
    // field alone.
    popUp.selectAtIndex(5);
    popUp.selectAtIndex(-1);
    EXPECT_EQ(popUp.textField()->text(), QStringLiteral("not listed"));
    EXPECT_EQ(popUp.indexOfTitle(QStringLiteral("none")), NSMyPopUpButton::kNotFound);
}

TEST_F(SearchablePopUpTest, TypingCompletesAndChooses) {
    NSMyPopUpButton popUp(nullptr, &m_convertor);
    popUp.setEditable(true);
    int sent = 0;
    popUp.addTarget([&sent](NSMyPopUpButton*) { ++sent; });
    popUp.addItems({QStringLiteral("Bravo"), QStringLiteral("Charlie"), QStringLiteral("Chase"),
                    QStringLiteral("中信证券")});
    // Without this wait the initials typed at the end could find an empty map.
    ASSERT_TRUE(waitForMap(popUp));
    popUp.resize(140, 24);
    popUp.show();
    NSLoginTextField* field = popUp.textField();
    // Selecting the whole title makes the first key replace it instead of adding to it.
    field->setFocus();
    field->selectAll();

    // One letter over the whole title: shorter than before, no completion.
    QTest::keyClicks(field, QStringLiteral("c"));
    EXPECT_EQ(field->text(), QStringLiteral("c"));
    EXPECT_EQ(sent, 0);
    // "ch" fits both "Charlie" and "Chase", and the earlier one wins. The completed part stays
    // selected, so the next key overwrites it and narrows the search.
    QTest::keyClicks(field, QStringLiteral("h"));
    EXPECT_EQ(field->text(), QStringLiteral("Charlie"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("arlie"));
    EXPECT_EQ(popUp.selectedTitle(), QStringLiteral("Charlie"));
    EXPECT_EQ(sent, 1);
    // The text is now "ChA", which still finds "Charlie"; the field takes the item's own spelling,
    // and the target is told again although the item is the same.
    QTest::keyClicks(field, QStringLiteral("A"));
    EXPECT_EQ(field->text(), QStringLiteral("Charlie"));
    EXPECT_EQ(sent, 2);
    QTest::keyClicks(field, QStringLiteral("s"));
    EXPECT_EQ(field->text(), QStringLiteral("Chase"));
    EXPECT_EQ(sent, 3);
    // Backspace never completes.
    QTest::keyClick(field, Qt::Key_Backspace);
    // The first Backspace removes the selected "e" and leaves "Chas"; the second removes the "s".
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("Cha"));
    EXPECT_EQ(sent, 3);

    // The whole initials of a Chinese item, which the simplified-Chinese order puts before the Latin ones.
    EXPECT_EQ(popUp.items().front(), QStringLiteral("中信证券"));
    field->selectAll();
    // An emptied field is no item's title, so the selection reads as index 0 without the target
    // being told.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(popUp.selectedTitle(), QStringLiteral("中信证券"));
    EXPECT_EQ(popUp.selectedItemIndex(), 0);
    // "z", "zx" and "zxz" are only parts of the initials and complete nothing; the fourth letter
    // does, so the count rises by one, from 3 to 4.
    QTest::keyClicks(field, QStringLiteral("zxzq"));
    EXPECT_EQ(field->text(), QStringLiteral("中信证券"));
    EXPECT_EQ(popUp.selectedItemIndex(), 0);
    EXPECT_EQ(sent, 4);
}

TEST_F(SearchablePopUpTest, TableListChoosesAndReclicksClose) {
    NSMyPopUpButton popUp(nullptr, &m_convertor);
    popUp.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // The first fill titles the field before the list is stored, so nothing is selected yet.
    EXPECT_EQ(popUp.selectedTitle(), std::nullopt);
    // Set again now that the list is stored, so that the title has a row to be selected when the
    // menu opens.
    popUp.setTitle(QStringLiteral("a"));
    std::vector<int64_t> sent;
    popUp.addTarget([&sent](NSMyPopUpButton* sender) { sent.push_back(sender->selectedItemIndex()); });
    popUp.resize(120, 24);
    popUp.show();
    QTest::mouseClick(&popUp, Qt::LeftButton, {}, QPoint(110, 12));
    ASSERT_TRUE(popUp.customMenu()->isVisible());
    QListWidget* list = popUp.weakTableView()->tableView();
    EXPECT_EQ(list->currentRow(), 0);  // opening selects the title's row and tells nobody
    EXPECT_TRUE(sent.empty());

    // The row already selected only closes the menu.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_FALSE(popUp.customMenu()->isVisible());
    EXPECT_TRUE(sent.empty());

    // The list fetched at the first opening is used again here: closing the menu does not replace
    // it.
    QTest::mouseClick(&popUp, Qt::LeftButton, {}, QPoint(110, 12));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_FALSE(popUp.customMenu()->isVisible());
    // One entry for two openings and two row clicks: only the change to row 2 was reported.
    EXPECT_EQ(sent, std::vector<int64_t>{2});
    EXPECT_EQ(popUp.textField()->text(), QStringLiteral("c"));
}

TEST_F(SearchablePopUpTest, ShownInAPageTheFaceShowsTheTitleNotTheList) {
    // A page made and filled before it is first shown, as the terminal's screens are.
    QWidget page;
    page.resize(300, 60);
    // The page owns the pop-up from here on, so the raw pointer is good for as long as the page
    // lives.
    auto* popUp = adoptByParent(std::make_unique<NSMyPopUpButton>(nullptr, &m_convertor), &page);
    popUp->setGeometry(10, 10, 150, 20);
    popUp->setEditable(true);
    popUp->setLetterOrder(true);
    QStringList names;
    for (int i = 0; i < 11; ++i) {
        names.append(QStringLiteral("Name %1").arg(i, 2, 10, QChar(u'0')));
    }
    popUp->addItems(names, QStringList{QStringLiteral("All")});
    popUp->setTitle(QStringLiteral("Name 07"));
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // The list is a window of its own, opened on a click: it never covers the face.
    EXPECT_FALSE(popUp->customMenu()->isVisible());
    const QPoint face = popUp->mapTo(&page, popUp->textField()->geometry().center());
    // childAt() gives the innermost visible child at a point, so a list left lying over the face
    // would be returned in place of the field.
    EXPECT_EQ(page.childAt(face), popUp->textField());
    EXPECT_EQ(popUp->textField()->text(), QStringLiteral("Name 07"));
}

}  // namespace
}  // namespace kq
