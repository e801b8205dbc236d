// The walker over a window's texts, on a small window of its own: what it calls cut, elided or Han.
#include "e2e/TextFit.h"

#include "support/TestSupport.h"
#include "ui/AttributedString.h"
#include "ui/DrawnCaptions.h"
#include "ui/Fonts.h"
#include "ui/KQMyHeaderCell.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/QuoteTableView.h"
#include "ui/TableColumn.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/KQMyPopUpButtonTableView.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSMyPopUpButton.h"
#include "ui/controls/NSSelectedButton.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

namespace kq::test {
namespace {

// It must stay wider than the widest place a case leaves it, the 200 points of the scroll area's
// view. Shortened below that, the label cut sideways there would fit and its case would find
// nothing.
constexpr const char* kLong = "A caption far too long for its place";

// A widget that draws one caption itself.
class CaptionHost : public QWidget {
public:
    explicit CaptionHost(QWidget* parent) : QWidget(parent), captions(*this) {}
    // Public so that a case can add a caption and then place it by the index that add() returns.
    DrawnCaptions captions;
};

// One row is one test, run in a fresh window of 400 × 300. `found` is looked for in the finding's
// key, so it has to be spelled as the key spells the kind: "cut", "elided" or "Han".
struct FitCase {
    const char* name;
    // Puts one widget in the window, at a fixed size.
    std::function<void(QWidget& window)> build;
    // Turns the search for Han characters on: the same label "成交量" is a finding with true and none
    // with false.
    bool english;
    // "" when nothing is found; else the finding's kind.
    const char* found;
};

// The label is returned so that a case can still hide it, give it a tooltip or change its text
// format before the window is shown.
QLabel* fixedLabel(QWidget& window, const QString& text, int width) {
    auto* label = new QLabel(text, &window);
    // The window has no layout, so this width holds however long the text is.
    label->setGeometry(0, 0, width, 24);
    return label;
}

// A quote table of one row and one column whose cell shows `text`.
class OneCellSource : public QuoteTableDataSource {
public:
    explicit OneCellSource(QString text) : m_text(std::move(text)) {}
    int64_t numberOfRows() const override { return 1; }
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string&, int64_t) override {
        // The column and row are ignored, as the table has a single cell.
        cell.setString(m_text);
    }

private:
    QString m_text;
};

// The quote table with its cell `extra` points wider than its text and the cell's insets need.
void quoteCell(QWidget& window, const QString& text, int extra) {
    auto* source = new OneCellSource(text);
    auto* table = new QuoteTableView(source, &window);
    // The source is no QObject and has no parent to delete it. The table's destroyed signal comes
    // after QuoteTableView's own destructor has run, so the source outlives the table's use of it.
    QObject::connect(table, &QObject::destroyed, [source] { delete source; });
    // This cell is never shown: it only lends the font the text is measured in.
    KQTableCellViewLayer cell;
    cell.setString(text);
    TableColumn column;
    column.identifier = "name";
    column.title = QStringLiteral("Name");
    // The fractional advance is rounded up before the two insets are added: 90.3 counts as 91, so
    // `extra` 0 gives the smallest whole width that holds the text, and -20 leaves 71 for it.
    column.width = std::ceil(QFontMetricsF(cell.font()).horizontalAdvance(text)) +
                   2 * KQTableCellViewLayer::kTextInset + extra;
    table->setColumns({column});
    // The table lies inside the 400 × 300 window, so a text is cut by its column and not by the
    // window's edge.
    table->setGeometry(0, 0, 380, 200);
}

// A quote table of one column headed `title`, `extra` points wider than the title with the header cell's
// smallest insets.
void headedColumn(QWidget& window, const QString& title, int extra) {
    // A single digit is narrower than the titles used, so a finding can come from the header
    // alone.
    auto* source = new OneCellSource(QStringLiteral("1"));
    auto* table = new QuoteTableView(source, &window);
    QObject::connect(table, &QObject::destroyed, [source] { delete source; });
    TableColumn column;
    column.identifier = "id";
    column.title = title;
    column.width =
        QFontMetrics(Fonts::systemFontOfSize(KQMyHeaderCell::kTitleFontSize)).horizontalAdvance(title) +
        2 * KQMyHeaderCell::kSmallestTitleInset + extra;
    // Equal limits leave the column one allowed width, so that sizing the table cannot give the
    // title more room than the case means it to have.
    column.minWidth = column.width;
    column.maxWidth = column.width;
    table->setColumns({column});
    table->setGeometry(0, 0, 380, 200);
}

// A scroll area 200 × 100 over a page 400 high that scrolls down only, with a label on the page; the area
// fills a pane `paneHeight` high.
QLabel* scrolledLabel(QWidget& window, const QString& text, QRect frame, bool wraps, int paneHeight = 100) {
    // Three rectangles clip the label: pane, area and page. At the default height a label at 90 to
    // 114 crosses the area's lower edge at 100, where scrolling brings it in. With a pane 60 high,
    // a label at 50 to 74 is inside the area but cut by the pane, which does not scroll.
    auto* pane = new QWidget(&window);
    pane->setGeometry(0, 0, 200, paneHeight);
    auto* area = new QScrollArea(pane);
    area->setGeometry(0, 0, 200, 100);
    // A frame or a scroll bar would make the view narrower than the page's 200, and the page could
    // then scroll sideways. Without them only the 300 points below the view are left to scroll.
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->resize(200, 400);
    auto* label = new QLabel(text, page);
    label->setWordWrap(wraps);
    label->setGeometry(frame);
    // The area takes ownership of the page, which was made without a parent.
    area->setWidget(page);
    return label;
}

// The result ends in an ellipsis and fits `width` in the window's font, which the child widgets
// inherit. A label showing it is therefore elided and not cut as well.
QString elided(const QWidget& window, int width) {
    return QFontMetrics(window.font()).elidedText(QString::fromLatin1(kLong), Qt::ElideRight, width);
}

// Many rows come in pairs that differ in one thing, such as a tooltip, the language or the pane's
// height, so that a failure points at the rule that changed.
const FitCase kCases[] = {
    {"a label that fits", [](QWidget& w) { fixedLabel(w, "OK", 200); }, true, ""},
    {"a cut label", [](QWidget& w) { fixedLabel(w, kLong, 60); }, true, "cut"},
    {"an elided label with the whole text as its tooltip",
     [](QWidget& w) { fixedLabel(w, elided(w, 60), 60)->setToolTip(kLong); }, true, ""},
    {"an elided label without a tooltip", [](QWidget& w) { fixedLabel(w, elided(w, 60), 60); }, true,
     "elided"},
    {"an ellipsis of the string table's own", [](QWidget& w) { fixedLabel(w, "Loading…", 200); }, true, ""},
    {"a Han label in English", [](QWidget& w) { fixedLabel(w, "成交量", 200); }, true, "Han"},
    {"a Han label in Chinese", [](QWidget& w) { fixedLabel(w, "成交量", 200); }, false, ""},
    {"a rich-text label is measured as its plain text",
     [](QWidget& w) {
         // The markup has 36 characters and the text shown, "OK now", has 6: measuring the tags
         // would ask for far more room than the label needs.
         fixedLabel(w, "<b>OK</b> <font color=red>now</font>", 200)->setTextFormat(Qt::RichText);
     },
     true, ""},
    {"a hidden cut label", [](QWidget& w) { fixedLabel(w, kLong, 60)->hide(); }, true, ""},
    {"a label cut by its parent",
     [](QWidget& w) {
         // The label's own 200 points are not what counts here: only the 60 that its parent lets
         // through are seen.
         auto* pane = new QWidget(&w);
         pane->setGeometry(0, 0, 60, 24);
         fixedLabel(*pane, "Sell at the market", 200);
     },
     true, "cut"},
    {"a wrapped label partly scrolled out of its scroll area",
     [](QWidget& w) { scrolledLabel(w, "Sell at the market", QRect(0, 90, 150, 24), true); }, true, ""},
    {"a wrapped label in a scroll area its pane cuts",
     [](QWidget& w) { scrolledLabel(w, "Sell at the market", QRect(0, 50, 150, 24), true, 60); }, true,
     "cut"},
    {"a label cut across its scroll area, which scrolls down only",
     [](QWidget& w) { scrolledLabel(w, kLong, QRect(0, 90, 300, 24), false); }, true, "cut"},
    {"a cut button", [](QWidget& w) { (new QPushButton(kLong, &w))->setGeometry(0, 0, 60, 24); }, true,
     "cut"},
    {"a button's mnemonic is not drawn",
     [](QWidget& w) {
         auto* button = new QPushButton("&Quit", &w);
         // The preferred width is reckoned for "Quit", as the ampersand only marks the shortcut.
         button->setGeometry(0, 0, button->sizeHint().width(), 24);
     },
     true, ""},
    {"a cut tab",
     [](QWidget& w) {
         auto* tabs = new QTabBar(&w);
         // Without these two settings the bar could shorten the title itself or scroll its tabs,
         // and the case would no longer be a plain cut.
         tabs->setElideMode(Qt::ElideNone);
         tabs->setUsesScrollButtons(false);
         tabs->addTab(kLong);
         tabs->addTab("B");
         tabs->setGeometry(0, 0, 80, 30);
     },
     true, "cut"},
    {"a cut header section and cell",
     [](QWidget& w) {
         auto* model = new QStandardItemModel(1, 1, &w);
         model->setHorizontalHeaderLabels({"Name"});
         model->setItem(0, 0, new QStandardItem(kLong));
         auto* view = new QTableView(&w);
         view->setModel(model);
         view->setGeometry(0, 0, 300, 200);
         // Set after the model, since a header without sections ignores a width for one.
         view->setColumnWidth(0, 80);
         view->setWordWrap(false);
     },
     true, "cut"},
    {"a quote table's cell painted whole a point in from its edges",
     [](QWidget& w) { quoteCell(w, QStringLiteral("Dongbao Motors"), 0); }, true, ""},
    {"a quote table's cell painted cut at its end, whole in its tooltip",
     [](QWidget& w) { quoteCell(w, QStringLiteral("Dongbao Motors"), -20); }, true, ""},
    {"a self-drawn header's narrow column, its title whole in the smallest insets",
     [](QWidget& w) { headedColumn(w, QStringLiteral("No."), 0); }, true, ""},
    {"a self-drawn header's title cut at its end",
     [](QWidget& w) { headedColumn(w, QStringLiteral("% of Turnover"), -6); }, true, "cut"},
    {"a title strip's tab reaching past the strip's visible part, which its arrows scroll in",
     [](QWidget& w) {
         auto* bar = new KQTitleTabBarView(&w);
         bar->setGeometry(0, 0, 260, 30);
         bar->addItems({QStringLiteral("HK Main Board"), QStringLiteral("HK GEM"),
                        QStringLiteral("SZSE Bonds"), QStringLiteral("SH/SZ B-Shares")});
     },
     true, ""},
    {"a pop-up's title too long for its field, elided by its face, whole in its tooltip",
     [](QWidget& w) {
         auto* popUp = new NSMyPopUpButton(&w);
         popUp->setGeometry(0, 0, 150, 16);
         popUp->addItems({QStringLiteral("ANKANG SECURITIES LIMITED OF HONG KONG"), QStringLiteral("B")});
         popUp->setTitle(QStringLiteral("ANKANG SECURITIES LIMITED OF HONG KONG"));
     },
     true, ""},
    {"a tab button's title drawn elided, whole in its tooltip",
     [](QWidget& w) {
         auto* tab = new NSSelectedButton(&w);
         tab->setNormalAttributedTitle(AttributedString(kLong));
         tab->setToolTip(kLong);
         tab->setGeometry(0, 0, 60, 24);
     },
     true, ""},
    {"a tab button's title drawn elided without a tooltip",
     [](QWidget& w) {
         // The kind is "cut" although an ellipsis is drawn: the title the button holds is the
         // whole text, and it is shortened only in the drawing. "elided" is for a text that
         // already ends in an ellipsis when it is handed over.
         auto* tab = new NSSelectedButton(&w);
         tab->setNormalAttributedTitle(AttributedString(kLong));
         tab->setGeometry(0, 0, 60, 24);
     },
     true, "cut"},
    {"a drawn label cut at its tail",
     [](QWidget& w) {
         auto* label = new NSLabel(&w);
         label->setText(QString::fromLatin1(kLong));
         label->setGeometry(0, 0, 60, 24);
     },
     true, "cut"},
    {"a drawn label wrapping its text in its height",
     [](QWidget& w) {
         auto* label = new NSLabel(&w);
         label->setNumberOfLines(0);
         label->setText(QStringLiteral("Sell at the market"));
         label->setGeometry(0, 0, 80, 60);
     },
     true, ""},
    {"a cut drawn caption",
     [](QWidget& w) {
         auto* host = new CaptionHost(&w);
         host->setGeometry(0, 0, 300, 40);
         host->captions.setGeometry(host->captions.add(kLong, host->font(), Qt::white), QRect(0, 0, 50, 20));
     },
     true, "cut"},
    {"a drawn caption elided in its place, whole in its tooltip",
     [](QWidget& w) {
         auto* host = new CaptionHost(&w);
         host->setGeometry(0, 0, 300, 40);
         const size_t index = host->captions.add(QString(), host->font(), Qt::white);
         // The place is set before the text, so the 50 points are there when the caption is given
         // the text to elide.
         host->captions.setGeometry(index, QRect(0, 0, 50, 20));
         host->captions.setElidedText(index, kLong);
     },
     true, ""},
    {"a drawn caption elided without a tooltip",
     [](QWidget& w) {
         auto* host = new CaptionHost(&w);
         host->setGeometry(0, 0, 300, 40);
         // The caption receives only the shortened text, so nothing on the widget holds the whole
         // one.
         host->captions.setGeometry(host->captions.add(elided(w, 50), host->font(), Qt::white),
                                    QRect(0, 0, 50, 20));
     },
     true, "elided"},
    {"a wrapped drawn label its place cuts, whole in its tooltip",
     [](QWidget& w) {
         auto* label = new NSLabel(&w);
         label->setNumberOfLines(0);
         label->setText(QString::fromLatin1(kLong));
         label->setToolTip(kLong);
         // One line at most fits in a height of 16, while the text needs several at a width of 60.
         label->setGeometry(0, 0, 60, 16);
     },
     true, ""},
    {"a wrapped drawn label its place cuts, without a tooltip",
     [](QWidget& w) {
         auto* label = new NSLabel(&w);
         label->setNumberOfLines(0);
         label->setText(QString::fromLatin1(kLong));
         label->setGeometry(0, 0, 60, 16);
     },
     true, "cut"},
};

// GoogleTest finds this by the namespace of FitCase, so it has to stay beside the struct. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, FindsWhatAUserWouldSee) {
    const FitCase& c = GetParam();
    QWidget window;
    window.resize(400, 300);
    c.build(window);
    // Shown after the build, as only visible widgets are walked. A label hidden explicitly before
    // this stays hidden when its window is shown.
    window.show();
    TextFitOptions options;
    options.english = c.english;
    // Only the ellipses are filled in. With `ownTexts` left empty a key may end in "(data)", which
    // does no harm here, as the checks read the kind and the window.
    options.ownEllipses =
        ellipsisValuesOf(sourceRoot() / "resources" / "strings" / "en" / "Localizable.strings");
    const auto findings = textFitFindings(window, options);
    if (*c.found == '\0') {
        // The message is evaluated only when the check fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(findings.empty()) << c.name << ": " << findings.front().describe().toStdString();
        return;
    }
    // Stops the test here, since the loop below would pass on an empty list.
    ASSERT_FALSE(findings.empty()) << c.name;
    for (const auto& finding : findings) {
        // The separators on both sides tie the match to the key's kind field, so "cut" inside a
        // path or a text does not count. One case may give several findings, but all have to be of
        // its kind.
        EXPECT_TRUE(finding.key().contains(QStringLiteral(" | %1 | ").arg(QString::fromLatin1(c.found))))
            << c.name << ": " << finding.describe().toStdString();
        EXPECT_EQ(finding.window, QStringLiteral("QWidget"));
    }
}

// The cases are numbered by their place in the table, so a row put in the middle shifts the test
// names after it.
INSTANTIATE_TEST_SUITE_P(Windows, TextFitTest, ::testing::ValuesIn(kCases));

TEST(TextFitKeyTest, ACellIsNamedByItsColumnAndADataTextByItsPlace) {
    // `kind` and `own` keep their defaults, Cut and true, which is where "cut" in the expected
    // keys comes from.
    TextFitFinding cell;
    cell.window = "TradeWindow";
    cell.path = "OrdersView/QTableView";
    cell.text = "[Price] 12.345";
    // The figure after the brackets is dropped, so the key stays the same when the price moves.
    EXPECT_EQ(cell.key(), "TradeWindow | OrdersView/QTableView | cut | [Price]");
    TextFitFinding own = cell;
    own.text = "Transfer Records";
    EXPECT_EQ(own.key(), "TradeWindow | OrdersView/QTableView | cut | Transfer Records");
    TextFitFinding figure = cell;
    figure.text = "2,008,921.7";
    // Without this the figure would stand in the key and differ from run to run.
    figure.own = false;
    EXPECT_EQ(figure.key(), "TradeWindow | OrdersView/QTableView | cut | (data)");
}

}  // namespace
}  // namespace kq::test
