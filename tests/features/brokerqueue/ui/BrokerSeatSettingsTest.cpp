/*
 * Covers the seat filter settings from the record table up to the tab that opens them. Typed
 * seats, deletions and notifications all end in one list of filters, which the forms read through
 * their environment and which the tab's hooks also write, so a change made in one view must show
 * in the others. The remaining cases check how that list and the compact form look in each
 * language and theme: names, fonts, column widths, pop-ups and frame lines. Language, images and
 * broker table have to be set up before a form is built, as the form is measured in that state.
 */
#include "features/brokerqueue/ui/KQBrokerSeatSetting2ViewController.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "features/brokerqueue/core/BrokerQueueNotifications.h"
#include "features/brokerqueue/core/EconomySeatsMenus.h"
#include "features/brokerqueue/ui/EconomySeatsTable.h"
#include "features/brokerqueue/ui/EconomySeatsViewController.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingTableView.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingViewController.h"
#include "foundation/AppUser.h"
#include "foundation/KQBrokerSeatSettingModel.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/MarketHours.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/ManualClock.h"
#include "support/LocalQuoteServer.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSMyPopUpButton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Filters = KQBrokerSeatSettingForm::Filters;

std::shared_ptr<KQBrokerSeatSettingModel> settingsFilter(int32_t seat, int16_t type, std::string name = "") {
    return std::make_shared<KQBrokerSeatSettingModel>(seat, std::move(name), type);
}

// Supplies forms with an environment backed by fixture members. Forms hold pointers into the
// fixture, so they are kept as locals that end before it does.
class BrokerSeatSettingsTest : public ScreenTest {
protected:
    KQBrokerSeatSettingForm::Environment environment() {
        KQBrokerSeatSettingForm::Environment env;
        env.brokerNumbers = &m_brokerNumbers;
        env.setting = &settings();
        // Reads the member at the time of the call, so a test can set or change the stored list
        // after the environment was made.
        env.storedFilters = [this] { return m_stored; };
        // Seat 1000 is the one known seat. Any other number lets a test reach the paths for an
        // unknown seat.
        env.brokerName = [](int32_t seat) -> std::optional<std::string> {
            return seat == 1000 ? std::optional<std::string>("高盛") : std::nullopt;
        };
        env.center = m_center.get();
        return env;
    }

    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    // Empty optional means no list was ever stored, which differs from a stored list with no
    // filters in it.
    std::optional<Filters> m_stored;
    CBnFile m_brokerNumbers;
};

TEST_F(BrokerSeatSettingsTest, TheTableDeletesByButtonMenuAndKeyAndSkipsEqualRows) {
    KQBrokerSeatSettingTableView table;
    std::vector<size_t> byButton;
    std::vector<std::vector<size_t>> bySet;
    // The two callbacks are kept apart to show which path a deletion took: a row's own button
    // reports a single row, the menu or key reports a set of rows.
    table.setDelegate({[&](size_t row, const KQBrokerSeatSettingModel&) { byButton.push_back(row); },
                       [&](const std::vector<size_t>& rows) { bySet.push_back(rows); }});
    table.initTableView({{"column1", "席位", 80},
                         {"column2", "券商", 140},
                         {"column3", "过滤类型", 80},
                         {"column4", "操作", 70}});
    table.resize(400, 300);
    table.show();
    table.setItems({settingsFilter(1, 0), settingsFilter(2, 1), settingsFilter(3, 2), settingsFilter(4, 0)});
    // Rows are equal when seat and type agree, whatever the name. The first of these repeats seat
    // 1 with type 0 and is skipped; the second has type 2 and is added, giving five rows.
    table.addItems({settingsFilter(1, 0, "other name"), settingsFilter(1, 2)});
    ASSERT_EQ(table.dataSource().size(), 5u);
    // Seat numbers are shown padded to four digits, so 1 reads 0001.
    EXPECT_EQ(table.tableView()->item(0, 0)->text(), "0001");
    EXPECT_EQ(table.tableView()->item(2, 2)->text(), "反选");
    EXPECT_EQ(table.menuTitle(), "删除");

    table.deleteButtonAt(9);
    EXPECT_TRUE(byButton.empty()) << "a button past the rows does nothing";
    // Removes seat 2, which leaves seats 1, 3, 4 and the second filter on seat 1, in that order.
    table.deleteButtonAt(1);
    EXPECT_EQ(byButton, std::vector<size_t>{1});
    ASSERT_EQ(table.dataSource().size(), 4u);

    table.tableView()->selectRow(0);
    // Adds a second row to the selection. Calling selectRow again would replace the first one.
    table.tableView()->selectionModel()->select(table.tableView()->model()->index(2, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(table.menuTitle(), "删除2项");
    // The key reports both rows in a single call, numbered as they stood before deletion. Rows 0
    // and 2 are seats 1 and 4, so seat 3 moves to the top.
    QTest::keyClick(table.tableView(), Qt::Key_Delete);
    ASSERT_EQ(bySet.size(), 1u);
    EXPECT_EQ(bySet[0], (std::vector<size_t>{0, 2}));
    ASSERT_EQ(table.dataSource().size(), 2u);
    EXPECT_EQ(table.dataSource()[0]->brokerSeatNo(), 3);
    // The selected rows are gone, so there is nothing left for the delete button to act on.
    EXPECT_FALSE(table.deleteButtonEnable());
}

TEST_F(BrokerSeatSettingsTest, ThePanelTakesKnownSeatsAndRefusesDuplicates) {
    m_stored = Filters{settingsFilter(1000, 0, "高盛")};
    KQBrokerSeatSetting2ViewController panel(environment());
    std::vector<Filters> saved;
    // Collects each list the panel hands over, so that a refused addition shows up as no call at
    // all.
    panel.setCompletion([&](const Filters& filters) { saved.push_back(filters); });
    panel.show();
    EXPECT_EQ(panel.recordView()->dataSource().size(), 1u);
    struct Case {
        const char* typed;
        QString field;
        bool error;
    };
    // The field is checked at each key. Numbers still being typed, such as 1 and 100, raise no
    // error; a letter, a fifth digit, or a complete number that the look-up does not know empties
    // the field and shows a prompt. In the case 10000 the known seat 1000 is passed on the way,
    // and the last zero still clears it.
    const std::vector<Case> cases = {
        {"1", "1", false}, {"100", "100", false}, {"12a", "", true}, {"10000", "", true}, {"9999", "", true}};
    for (const auto& c : cases) {
        panel.seatField()->clear();
        QTest::keyClicks(panel.seatField(), c.typed);
        EXPECT_EQ(panel.seatField()->text(), c.field) << c.typed;
        EXPECT_EQ(!panel.promptText().isEmpty(), c.error) << c.typed;
    }
    panel.seatField()->clear();
    QTest::keyClicks(panel.seatField(), "1000");
    EXPECT_EQ(panel.brokerLabel()->text(), "高盛");
    // The stored list already has seat 1000 with the panel's initial type, so the addition is
    // refused and the completion is not called.
    QTest::mouseClick(panel.addButton(), Qt::LeftButton);
    EXPECT_EQ(panel.promptText(), "不可重复添加");
    EXPECT_TRUE(saved.empty());
    // The same seat under another type is not a duplicate, so the next click goes through.
    panel.setSettingType(2);
    panel.seatField()->clear();
    QTest::keyClicks(panel.seatField(), "1000");
    QTest::mouseClick(panel.addButton(), Qt::LeftButton);
    ASSERT_EQ(saved.size(), 1u);
    // The completion receives the whole list, not just the new filter: the stored one stays first
    // and the new one follows.
    EXPECT_EQ(saved[0].size(), 2u);
    EXPECT_EQ(saved[0][1]->type(), 2);
    saveShot(panel, "brokerqueue-settings-panel");
}

// A filter added in one language names its broker in the session's language when shown; its stored name
// stands only where the broker-number table does not know the seat. A name cut in its column shows whole
// in the cell's tooltip.
TEST_F(BrokerSeatSettingsTest, RowsNameTheirBrokerInTheSessionsLanguage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        // Declared before the panel and kept for the whole pass, because the names are resolved
        // while the panel is built and shown.
        const ScreensInLanguage language(english, m_dir / "resources");
        // Both stored names are Chinese. Seat 1000 is known and must be renamed for an English
        // session; seat 2000 is unknown and must keep its stored name in either language.
        m_stored = Filters{settingsFilter(1000, 0, "高盛"), settingsFilter(2000, 1, "旧名")};
        KQBrokerSeatSettingForm::Environment env = environment();
        // Asks for the language on each call instead of capturing it, so it follows the setting in
        // force for the pass.
        env.brokerName = [](int32_t seat) -> std::optional<std::string> {
            if (seat != 1000) return std::nullopt;
            return AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish ? "GOLDMAN SACHS" : "高盛";
        };
        KQBrokerSeatSetting2ViewController panel(env);
        panel.show();
        const QTableWidget* rows = panel.recordView()->tableView();
        ASSERT_EQ(rows->rowCount(), 2);
        EXPECT_EQ(rows->item(0, 1)->text(),
                  english ? QStringLiteral("GOLDMAN SACHS") : QStringLiteral("高盛"));
        EXPECT_EQ(rows->item(1, 1)->text(), QStringLiteral("旧名"));
        // The tooltip is there for cut names alone, so a name that fits leaves it empty.
        EXPECT_TRUE(rows->item(0, 1)->toolTip().isEmpty()) << "a name that fits";
    }
    // A name longer than its column (an English broker's) shows whole in the cell's tooltip.
    const ScreensInLanguage english(true, m_dir / "resources");
    m_stored = Filters{settingsFilter(1000, 0, "高盛")};
    KQBrokerSeatSettingForm::Environment env = environment();
    // Gives each seat the same long name, wide enough to overflow the broker column.
    env.brokerName = [](int32_t) -> std::optional<std::string> {
        return "DONGFENG SECURITIES COMPANY LIMITED";
    };
    KQBrokerSeatSetting2ViewController panel(env);
    panel.show();
    EXPECT_EQ(panel.recordView()->tableView()->item(0, 1)->toolTip(),
              QStringLiteral("DONGFENG SECURITIES COMPANY LIMITED"));
}

// The compact form's rows: the texts in the 12-point label font, the delete button in the 12-point system
// font, as they are measured.
TEST_F(BrokerSeatSettingsTest, TheCompactFormsRowsUseTheTwelvePointFonts) {
    m_stored = Filters{settingsFilter(1000, 0, "高盛")};
    KQBrokerSeatSettingViewController compact(environment());
    compact.show();
    QTableWidget* table = compact.recordView()->tableView();
    ASSERT_EQ(table->rowCount(), 1);
    // The expected font comes from the same helper as the application's own fonts, so the check
    // holds whatever family the platform provides.
    const QFont label = Fonts::labelFontOfSize(12);
    // The first three columns are text items. The fourth holds a button widget and is checked
    // separately below.
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(table->item(0, column));
        const QFont font = table->item(0, column)->font();
        EXPECT_EQ(Fonts::sizeOfFont(font), 12);
        EXPECT_EQ(font.family(), label.family());
        // Compares measured height as well as size and family, since row layout depends on the
        // metrics.
        EXPECT_EQ(QFontMetricsF(font).height(), QFontMetricsF(label).height());
    }
    auto* button = qobject_cast<QPushButton*>(table->cellWidget(0, 3));
    ASSERT_TRUE(button);
    EXPECT_EQ(Fonts::sizeOfFont(button->font()), 12);
    // The width of the same text in both fonts has to agree, which would show a button drawn in a
    // different family at the right size.
    EXPECT_EQ(QFontMetricsF(button->font()).horizontalAdvance(button->text()),
              QFontMetricsF(Fonts::systemFontOfSize(12)).horizontalAdvance(button->text()));
}

// The compact form's headers and captions show whole in both languages: the columns keep the widths drawn
// for the Chinese headers and widen only where a header needs more; the seat pop-up's caption names a seat.
TEST_F(BrokerSeatSettingsTest, HeadersAndCaptionsShowWholeInBothLanguages) {
    // Builds its own form on each call, so the language must already be set by the caller. The
    // flag says what to expect and does not switch anything.
    const auto expectWhole = [this](bool english) {
        KQBrokerSeatSettingViewController compact(environment());
        compact.show();
        // Column widths mean nothing until the table has been laid out, so wait for it to have a
        // width.
        ASSERT_TRUE(pumpEventsUntil([&] { return compact.recordView()->width() > 0; }));
        const QTableWidget* records = compact.recordView()->tableView();
        const QHeaderView* header = records->horizontalHeader();
        // The style keeps this margin on both sides of a header's text, which is why it is counted
        // twice in the expected width below.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int drawn[] = {67, 94, 66, 60};
        ASSERT_EQ(records->columnCount(), 4);
        for (int column = 0; column < 4; ++column) {
            const QString title = records->horizontalHeaderItem(column)->text();
            SCOPED_TRACE(title.toStdString());
            // A title with a Chinese character in it counts as untranslated: there must be none in
            // English and at least one in Chinese.
            EXPECT_EQ(english, !title.contains(QRegularExpression(QStringLiteral("\\p{Han}"))));
            EXPECT_TRUE(showsWhole(header->fontMetrics(), title, records->columnWidth(column), margin));
            // No wider than the drawn width or the header's need.
            EXPECT_EQ(records->columnWidth(column),
                      std::max(drawn[column], header->fontMetrics().horizontalAdvance(title) + 2 * margin));
        }
        // Every column stays in sight.
        const int last = records->columnCount() - 1;
        // Widened columns could push the last one out of view, so its right edge is compared with
        // the visible width.
        EXPECT_LE(header->sectionViewportPosition(last) + records->columnWidth(last),
                  records->viewport()->width());
        for (const char* key : {"券商名称", "经纪席位"}) {
            const QString caption = localizedText(key);
            QLabel* label = nullptr;
            // Labels are found by their shown text, so a caption that was not translated is
            // reported as missing by the assertion below.
            for (QLabel* one : compact.findChildren<QLabel*>())
                if (one->text() == caption) label = one;
            ASSERT_NE(label, nullptr) << key;
            EXPECT_TRUE(showsWhole(label->fontMetrics(), caption, label->width())) << key;
        }
        EXPECT_EQ(localizedText("经纪席位"), english ? QStringLiteral("Seat") : QStringLiteral("经纪席位"));
        saveShot(compact, english ? "brokerqueue-compact-form-en" : "brokerqueue-compact-form-zh");
    };
    {
        SCOPED_TRACE("Chinese");
        expectWhole(false);
    }
    SCOPED_TRACE("English");
    // Created after the Chinese pass and kept to the end of the test, so that the form built by
    // the next call is in English.
    const EnglishScreens english(m_dir / "resources");
    expectWhole(true);
}

// The compact form's captions, choices and pop-ups take the theme's colours, over the window background.
TEST_F(BrokerSeatSettingsTest, TheCompactFormsTextsAndPopUpsTakeTheThemesColours) {
    KQBrokerSeatSettingViewController compact(environment());
    compact.show();
    const auto colour = [](const char* key) { return ThemeColors::colorWithName(key); };
    // If the two theme colours were equal, a label painted with the wrong one would still pass, so
    // the case first makes sure that they differ.
    ASSERT_NE(colour("g-appColor"), colour("g-appSecondColor"));
    // Searches labels and buttons alike by their localized text and returns null when neither
    // matches, which the caller asserts on.
    const auto labelled = [&](const char* key) -> QWidget* {
        for (QWidget* widget : compact.findChildren<QWidget*>()) {
            const auto* label = qobject_cast<QLabel*>(widget);
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            const QString text = label ? label->text() : button ? button->text() : QString();
            if (text == localizedText(key)) return widget;
        }
        return nullptr;
    };
    // Labels paint their text with the WindowText role and buttons with ButtonText, so each row
    // names the role that affects what is seen.
    const struct {
        const char* text;
        QPalette::ColorRole role;
        const char* colour;
    } texts[] = {
        {"brokerSeatSettingTips", QPalette::WindowText, "g-appSecondColor"},
        {"券商名称", QPalette::WindowText, "g-appColor"},
        {"经纪席位", QPalette::WindowText, "g-appColor"},
        {"过滤类型", QPalette::WindowText, "g-appColor"},
        {"高亮", QPalette::ButtonText, "g-appColor"},
        {"正选", QPalette::ButtonText, "g-appColor"},
        {"反选", QPalette::ButtonText, "g-appColor"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        QWidget* widget = labelled(t.text);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->palette().color(t.role), colour(t.colour));
    }
    // A pop-up shows its title in an inner line edit, whose text colour is the Text role, while
    // the background and highlight colours belong to the pop-up itself.
    for (NSMyPopUpButton* popUp : {compact.popUPButton(), compact.brokerSeatPopUPButton()}) {
        EXPECT_EQ(popUp->textField()->palette().color(QPalette::Text), colour("g-appColor"));
        EXPECT_EQ(popUp->backgroundColor(), colour("specialty-controlPopUpButtonNormal"));
        EXPECT_EQ(popUp->highlightColor(), colour("specialty-controlSelection"));
    }
    // Reads a pixel next to the bottom right corner of the rendered form, which tests the painted
    // background and not just a palette entry.
    const QImage picture = compact.grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() - 2).rgb(),
              colour("main-windowBG").rgb());
}

// The compact form's pop-ups are the themed ones with the down arrow, 136 and 80 by 16 points; the broker
// names are in the order a reader of the interface language looks them up in (by their Mandarin reading in
// Chinese, not by their code points); the table has its left, right and bottom frame lines.
TEST_F(BrokerSeatSettingsTest, TheCompactFormsPopUpsOrderAndTableFrame) {
    const auto universe = localmarket::SecurityUniverse::generate(7);
    std::string error;
    // Writes the broker files that both language passes load below. The error text is printed if
    // that fails.
    ASSERT_TRUE(test::writeSessionDataRoot(universe, m_dir / "root", &error)) << error;
    m_brokerNumbers.setJianPinQueue(nullptr);
    // Holds each character in both scripts, so that the order can be checked whichever script the
    // broker table uses.
    struct Reading {
        const char* simplified;
        const char* traditional;
    };
    // By their Mandarin readings: an, dong, hua, jin, xin, zhong; their code points order them otherwise.
    const Reading readings[] = {{"安", "安"}, {"东", "東"}, {"华", "華"},
                                {"金", "金"}, {"新", "新"}, {"中", "中"}};
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        SCOPED_TRACE(lang);
        settings().setLang(lang);
        // The broker table is read in the interface language, as at a log-in.
        ASSERT_TRUE(m_brokerNumbers.initBrkNameWithPaths(m_dir / "root/bin/HKSTOCK.BN2",
                                                         m_dir / "root/bin/HKBN3.CSV"));
        // Built after the broker table has been loaded, because the pop-up lists are filled from
        // that table. A form from an earlier language pass would keep the old names.
        KQBrokerSeatSettingViewController compact(environment());
        compact.show();
        ASSERT_TRUE(pumpEventsUntil([&] { return compact.recordView()->width() > 0; }));
        NSMyPopUpButton* brokers = compact.popUPButton();
        EXPECT_EQ(brokers->size(), QSize(136, 16));
        EXPECT_EQ(compact.brokerSeatPopUPButton()->size(), QSize(80, 16));
        // The opened menu is as wide as the closed face, for both pop-ups.
        EXPECT_EQ(brokers->menuWidth(), 136);
        EXPECT_EQ(compact.brokerSeatPopUPButton()->menuWidth(), 80);
        for (NSMyPopUpButton* popUp : {brokers, compact.brokerSeatPopUPButton()}) {
            EXPECT_EQ(popUp->image().size(), QSize(10, 8));  // the skin's "down_arrow"
            const QImage face = popUp->grab().toImage();
            bool arrow = false;
            // Scans the right half of the face, where the arrow belongs, and stops at the first
            // pixel of its colour. This proves the arrow is painted, not merely set as an image.
            for (int x = face.width() / 2; x < face.width() && !arrow; ++x) {
                for (int y = 0; y < face.height() && !arrow; ++y)
                    arrow = sameRgb(pixel(face, x, y), kDownArrowColor);
            }
            EXPECT_TRUE(arrow);
        }
        const QStringList names = brokers->items();
        // Six readings are looked up below, so fewer names than that could not satisfy them.
        ASSERT_GE(names.size(), 6);
        EXPECT_EQ(brokers->selectedTitle(), names.front());
        // A name longer than the face shows from its beginning.
        EXPECT_EQ(brokers->textField()->cursorPosition(), 0);
        EXPECT_FALSE(compact.brokerSeatPopUPButton()->items().isEmpty());  // the first broker's seats
        if (lang == AppSetting::kLangEnglish) {
            EXPECT_TRUE(names.front().startsWith(QStringLiteral("ANKANG"))) << names.front().toStdString();
            EXPECT_TRUE(names.back().startsWith(QStringLiteral("ZHONGHAI"))) << names.back().toStdString();
        } else {
            // Starts at -1 so that the first reading may stand at index 0. Each later reading must
            // then first appear further down: with 安 at 0, 东 passes at 3, but fails if it comes
            // before 安.
            qsizetype last = -1;
            for (const Reading& reading : readings) {
                qsizetype first = -1;
                // Stops at the first name that starts with the character in either script. Later
                // names with the same start do not matter for the order.
                for (qsizetype i = 0; i < names.size() && first < 0; ++i) {
                    if (names[i].startsWith(QString::fromUtf8(reading.simplified)) ||
                        names[i].startsWith(QString::fromUtf8(reading.traditional))) {
                        first = i;
                    }
                }
                ASSERT_GE(first, 0) << reading.simplified;
                EXPECT_GT(first, last) << reading.simplified;
                last = first;
            }
        }
        // Every column shows: the English captions beside the table once narrowed it past its last one.
        const QTableWidget* records = compact.recordView()->tableView();
        const int last = records->columnCount() - 1;
        // The right edge of the last column has to lie within the visible width, and the left edge
        // of the first must not be scrolled out, so together they show the table whole.
        EXPECT_LE(records->horizontalHeader()->sectionViewportPosition(last) + records->columnWidth(last),
                  records->viewport()->width());
        EXPECT_GE(records->horizontalHeader()->sectionViewportPosition(0), 0);
        // The frame: left and right lines along the table's height, the bottom one across its width.
        const QRect table = compact.recordView()->geometry();
        const auto& lines = compact.frameLines();
        // The left line lies just outside the table. QRect's right() and bottom() are the last
        // column and row inside it, so the other two lines lie on the table itself: a table at
        // left 10 with width 300 has its right line at 309.
        EXPECT_EQ(lines[0]->geometry(), QRect(table.left() - 1, table.top(), 1, table.height()));
        EXPECT_EQ(lines[1]->geometry(), QRect(table.right(), table.top(), 1, table.height()));
        EXPECT_EQ(lines[2]->geometry(), QRect(table.left(), table.bottom(), table.width(), 1));
        // Matching geometry would not reveal a line hidden under the table. The picture shows
        // whether the overlapping right and bottom lines are really painted on top.
        const QImage picture = compact.grab().toImage();
        const QColor line = ThemeColors::colorWithName(KQLineView::kColorKey);
        EXPECT_TRUE(sameRgb(pixel(picture, table.left() - 1, table.center().y()), line));
        EXPECT_TRUE(sameRgb(pixel(picture, table.right(), table.center().y()), line));
        EXPECT_TRUE(sameRgb(pixel(picture, table.center().x(), table.bottom()), line));
        saveShot(compact, lang == AppSetting::kLangEnglish ? "brokerqueue-settings-form-en"
                                                           : "brokerqueue-settings-form-zh");
    }
}

// The skin's arrow is 24 points wide, wider than the room the face kept for it: an English broker's name ran
// under it. The title ends before the arrow, in "…" where it is longer, whole in its tooltip.
TEST_F(BrokerSeatSettingsTest, ThePopUpTitleEndsBeforeTheArrowInBothLanguages) {
    // Replaces the skin's arrow with a larger one in a single colour, which makes any title pixel
    // drawn over it detectable.
    writeImage("down_arrow", QSize(24, 24), kDownArrowColor);
    // Images are cached once loaded, so without this a smaller arrow from an earlier form could
    // still be used. It has to happen before the first form is built.
    ImageUtils::clearImageCache();
    const auto universe = localmarket::SecurityUniverse::generate(7);
    std::string error;
    ASSERT_TRUE(test::writeSessionDataRoot(universe, m_dir / "root", &error)) << error;
    m_brokerNumbers.setJianPinQueue(nullptr);
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        SCOPED_TRACE(lang);
        settings().setLang(lang);
        ASSERT_TRUE(m_brokerNumbers.initBrkNameWithPaths(m_dir / "root/bin/HKSTOCK.BN2",
                                                         m_dir / "root/bin/HKBN3.CSV"));
        KQBrokerSeatSettingViewController compact(environment());
        compact.show();
        ASSERT_TRUE(pumpEventsUntil([&] { return compact.recordView()->width() > 0; }));
        NSMyPopUpButton* brokers = compact.popUPButton();
        const QLineEdit* field = brokers->textField();
        // The image rectangle may have fractional edges and be taller than the face, so it is
        // rounded outwards and clipped to what can be seen.
        const QRect arrow = brokers->imageRect().toAlignedRect().intersected(brokers->rect());
        ASSERT_FALSE(arrow.isEmpty());
        // The field must end at least the image gap before the arrow. Shortening the title alone
        // would not keep the field's own background off it.
        EXPECT_LE(field->geometry().right() + NSMyPopUpButton::kImageGap, arrow.left());
        const QString title = field->text();
        const QFontMetrics metrics(field->font());
        const bool fits = metrics.horizontalAdvance(title) <= field->contentsRect().width() - 4;
        // Pins each language to one branch: the Chinese title must fit and the English one must
        // not, so neither branch is passed over unnoticed.
        EXPECT_EQ(fits, lang != AppSetting::kLangEnglish) << title.toStdString();
        if (fits) {
            EXPECT_TRUE(brokers->elidedTitle().isEmpty());
            EXPECT_TRUE(field->toolTip().isEmpty());
        } else {
            // The field goes on holding the full title, and the shortened form is kept apart from
            // it. That is why the tooltip is compared with the field's text.
            EXPECT_TRUE(brokers->elidedTitle().endsWith(QChar(0x2026)))
                << brokers->elidedTitle().toStdString();
            EXPECT_LE(metrics.horizontalAdvance(brokers->elidedTitle()), field->contentsRect().width());
            EXPECT_EQ(field->toolTip(), title);
        }
        // Nothing of the title is drawn over the arrow.
        const QImage face = brokers->grab().toImage();
        // QRect's right() and bottom() are inclusive, hence the <= in both loops. The assertion
        // ends the test at the first wrong pixel instead of reporting hundreds.
        for (int x = arrow.left(); x <= arrow.right(); ++x) {
            for (int y = arrow.top(); y <= arrow.bottom(); ++y)
                ASSERT_TRUE(sameRgb(pixel(face, x, y), kDownArrowColor)) << x << "," << y;
        }
        saveShot(compact, lang == AppSetting::kLangEnglish ? "brokerqueue-settings-arrow-en"
                                                           : "brokerqueue-settings-arrow-zh");
    }
}

TEST_F(BrokerSeatSettingsTest, FormsFollowTheOneKeyTrackNotification) {
    KQBrokerSeatSettingViewController compact(environment());
    compact.show();
    m_center->post(std::string(kNotificationAkeyTrack), this,
                   EconomySeatsMenus::addedInfo(KQBrokerSeatSettingModel(1000, "高盛", 1)));
    // Same seat and type as the message before under another name, so it counts as a repeat and
    // the form still has one row.
    m_center->post(std::string(kNotificationAkeyTrack), this,
                   EconomySeatsMenus::addedInfo(KQBrokerSeatSettingModel(1000, "x", 1)));
    // No stored list is set at this point, so the row must have come from the notification's own
    // filter.
    ASSERT_EQ(compact.recordView()->dataSource().size(), 1u);
    // The stored list is emptied before the removal is posted, so a form that reads it while
    // handling the message finds the same state as the message describes.
    m_stored = Filters{};
    m_center->post(std::string(kNotificationAkeyTrack), this, EconomySeatsMenus::removedInfo({0}));
    EXPECT_TRUE(compact.recordView()->dataSource().empty());
    saveShot(compact, "brokerqueue-settings-compact");
}

// The tab's settings: a highlight added by right click shows in the panel, and deleting it there clears the
// queue view and the stored list.
TEST_F(BrokerSeatSettingsTest, APanelDeletionClearsTheHighlightEverywhere) {
    // The default user is shared by the whole process. It is reset here and again at the end, so
    // that the authority set for this case does not reach other tests.
    AppUser::resetForTesting();
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    EconomySeatsViewController::Hooks hooks;
    // Loading and storing both go through m_stored, so the queue view, the panel and the compact
    // form work on one list, and the test can read it directly.
    hooks.view.storedFilters = [this] { return m_stored; };
    hooks.view.storeFilters = [this](const Filters& filters) { m_stored = filters; };
    hooks.view.storedShowType = [] { return std::optional<std::string>(); };
    hooks.view.storeShowType = [](int16_t) {};
    hooks.view.hasPermission = [](const std::string&) { return true; };
    hooks.view.brokerName = [](int32_t seat, bool) -> std::optional<std::string> {
        return seat == 1000 ? std::optional<std::string>("高盛") : std::nullopt;
    };
    // Answers at once with the menu's first item instead of opening the menu, which would wait for
    // a user. The right click below therefore adds the first kind of filter, a highlight.
    hooks.view.popUp = [](QMenu& menu, const QPoint&) { return menu.actions().front(); };
    hooks.view.center = m_center.get();
    // A service that never connects: the case drives the seats by hand.
    EconomySeatsViewController tab(KQRDSDataManager::create(std::make_shared<ManualClock>(), m_center),
                                   AppUser::defaultUser(), settings(), std::move(hooks));
    tab.view()->resize(820, 215);
    EconomySeatsView& seats = *tab.economySeatsView();
    // Just the first of the 40 places has a seat; the zeros leave the others without one. The same
    // list is used for both sides.
    std::vector<int16_t> side(40, 0);
    side[0] = 1000;
    seats.LoadViewBlockStock(side, side);
    EconomySeatsCompanYCell* cell = seats.tableView()->cellAt(0);
    // The position is given relative to the cell, in the middle of one of its amounts, so the
    // click lands on the seat that was filled in above.
    QTest::mouseClick(cell, Qt::RightButton, {}, cell->amount(1)->geometry().center());
    // Checks that a list was stored before looking at its size, and stops the test here if not,
    // since the later steps need that one highlight.
    ASSERT_TRUE(m_stored && m_stored->size() == 1u);
    // Fetches the cell again instead of using the earlier pointer, so the check does not depend on
    // the table having kept the same cell after the change.
    EXPECT_TRUE(seats.tableView()->cellAt(0)->weakBean()->color(1).has_value());

    QTest::mouseClick(seats.settingButton(), Qt::LeftButton);
    // The panel is created by the click, so its pointer is asserted before use.
    ASSERT_TRUE(tab.panel());
    EXPECT_TRUE(tab.panel()->isVisible());
    ASSERT_EQ(tab.panel()->recordView()->dataSource().size(), 1u);
    // The delete button acts on the selected rows, so a row has to be selected first.
    tab.panel()->recordView()->tableView()->selectRow(0);
    QTest::mouseClick(tab.panel()->deleteButton(), Qt::LeftButton);
    // Deleting the last filter must store an empty list, not leave the optional without a value.
    // Both are checked, along with the colour in the queue view, which the panel does not touch
    // directly.
    ASSERT_TRUE(m_stored);
    EXPECT_TRUE(m_stored->empty());
    EXPECT_FALSE(seats.tableView()->cellAt(0)->weakBean()->color(1).has_value());

    // The title menu offers the compact form, which lists the same (now empty) list.
    tab.panel()->titleMenuButton()->menu()->actions().front()->trigger();
    ASSERT_TRUE(tab.compactPanel());
    EXPECT_TRUE(tab.compactPanel()->recordView()->dataSource().empty());
    AppUser::resetForTesting();
}

// The forms name the brokers in the language of the settings they are handed: one made without them is
// refused at once.
TEST_F(BrokerSeatSettingsTest, AFormWithoutTheSettingsIsRefused) {
    KQBrokerSeatSettingForm::Environment env = environment();
    // Everything else in the environment stays valid, so the missing settings are the sole cause
    // of the refusal.
    env.setting = nullptr;
    // The exception comes from the constructor, so no half-built form is left behind. Both form
    // classes must refuse in the same way.
    EXPECT_THROW(KQBrokerSeatSettingViewController compact(env), std::invalid_argument);
    EXPECT_THROW(KQBrokerSeatSetting2ViewController panel(env), std::invalid_argument);
}

}  // namespace
}  // namespace kq::test
