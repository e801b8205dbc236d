#include "ui/PlainLabels.h"
#include "ui/PlainTexts.h"
#include "ui/QtAlertPresenter.h"
#include "ui/TableHelpers.h"
#include "ui/ToolTipAnswer.h"
#include "ui/TopNotice.h"
#include "ui/controls/ElidedLabel.h"
#include "ui/controls/XQToastView.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "ServerTextChecks.h"

#include <QMessageBox>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kq {
namespace {

using test::kImageMarkup;

class ServerTextsTest : public test::ScreenTest {};

// Qt would show these as they stand: they pass unchanged. The rest read, as a tip, exactly as written.
TEST_F(ServerTextsTest, APlainToolTipReadsAsItsTextStands) {
    const QString kept[] = {QString(), QStringLiteral("平安银行"), QStringLiteral("x < 2 & y > 1"),
                            QStringLiteral("R&D\nsecond line")};
    for (const QString& text : kept) {
        EXPECT_EQ(plainToolTip(text), text) << text.toStdString();
    }
    const QString escaped[] = {kImageMarkup,
                               QStringLiteral("<a href='javascript:x'>招股书</a> &amp; more"),
                               QStringLiteral("<p>  two   spaces </p>"),
                               QStringLiteral("a < b && c > d"),
                               QStringLiteral("<b>一</b>\n<i>二</i>"),
                               QStringLiteral("<p style='white-space:pre'><img src=x width=30000></p>")};
    for (const QString& text : escaped) {
        SCOPED_TRACE(text.toStdString());
        const QString tip = plainToolTip(text);
        EXPECT_FALSE(tip.contains(QStringLiteral("<img"))) << tip.toStdString();
        EXPECT_EQ(test::toolTipReads(tip), text);
        EXPECT_EQ(plainToolTip(tip), tip) << "a tip read back and shown again";
    }
}

// Each place of the screen layer that shows a server's text, given markup that asks for a 30,000-pixel
// picture, shows the markup literally on one plain line, in both languages, and the process barely grows.
TEST_F(ServerTextsTest, EveryPlaceShowsAServersMarkupLiterally) {
    struct Shown {
        std::vector<const QLabel*> labels;
        QWidget* tipOn = nullptr;        // where resting the pointer shows the whole text as a tip
        std::unique_ptr<QWidget> owned;  // a window the place made of its own, shown with the host
    };
    struct Place {
        const char* name;
        std::function<Shown(QWidget& host, const QString& text)> show;
    };
    const Place places[] = {
        {"a label cut at its end",
         [](QWidget& host, const QString& text) {
             auto* label = new ElidedLabel(&host);
             label->setGeometry(0, 0, 120, 20);
             label->setWholeText(text);
             return Shown{{label}, label, nullptr};
         }},
        {"an alert's headline and text",
         [](QWidget& host, const QString& text) {
             AlertPresenter::Alert alert;
             alert.messageText = text.toStdString();
             alert.informativeText = text.toStdString();
             alert.buttons = {"OK"};
             std::unique_ptr<QMessageBox> box = QtAlertPresenter::messageBoxForAlert(alert, &host);
             Shown shown;
             shown.labels = {box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")),
                             box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))};
             shown.owned = std::move(box);
             return shown;
         }},
        {"a table's tip",
         [](QWidget& host, const QString& text) {
             auto* table = new QTableView(&host);
             table->setGeometry(0, 0, 300, 200);
             return Shown{{TableHelpers::showTipsWithString(table, text)}, nullptr, nullptr};
         }},
        {"a toast",
         [](QWidget& host, const QString& text) {
             XQToastView::showToastView(text, &host, true);
             auto* toast = test::findChildOfType<XQToastView>(&host);
             return Shown{{toast ? toast->contentTextField() : nullptr}, nullptr, nullptr};
         }},
        {"a notice over the top",
         [](QWidget& host, const QString& text) {
             auto* notice = new TopNotice(text, &host);
             notice->setShown(true);
             return Shown{{notice}, nullptr, nullptr};
         }},
    };
    // One place at a time: a place that fails shows nothing, and the others are still tried.
    const auto check = [](const Place& place) {
        QWidget host;
        host.resize(400, 300);
        Shown shown = place.show(host, kImageMarkup);
        for (const QLabel* label : shown.labels) {
            ASSERT_NE(label, nullptr);
            ASSERT_NO_FATAL_FAILURE(test::expectPlainLabel(*label));
            EXPECT_TRUE(label->text() == kImageMarkup ||
                        (label->text().endsWith(QChar(0x2026)) && label->text().startsWith("<b>x")))
                << label->text().toStdString();
        }
        if (shown.tipOn) {
            // Read before anything is shown: a tip that would be laid out as rich text never is.
            ASSERT_EQ(test::toolTipReads(shown.tipOn->toolTip()), kImageMarkup);
        }
        host.show();
        if (shown.owned) shown.owned->show();
        QApplication::processEvents();
        EXPECT_FALSE(host.grab().isNull());
        if (shown.tipOn) test::expectToolTipShowsLiterally(*shown.tipOn, QPoint(5, 5), kImageMarkup);
    };
    const size_t before = test::residentBytes();
    for (const bool english : {false, true}) {
        const test::ScreensInLanguage language(english, m_dir / "resources");
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(place.name) + (english ? " (en)" : " (zh)"));
            check(place);
        }
    }
    EXPECT_LT(test::grownSince(before), test::kGrowthBound);
}

// A view that answers its tool-tip events itself (drawn captions, drawn rows) shows the server's text of the
// point under the pointer literally; the tip shows as soon as it is answered, so the markup asks for a
// picture the test can bear.
TEST_F(ServerTextsTest, AnAnsweredToolTipShowsAServersMarkupLiterally) {
    class Answering : public QWidget {
    public:
        QString tip;

    protected:
        bool event(QEvent* event) override {
            if (event->type() != QEvent::ToolTip) return QWidget::event(event);
            return answerToolTip(static_cast<QHelpEvent*>(event), tip, this);
        }
    };
    const QString markup = test::kBearableImageMarkup;
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const test::ScreensInLanguage language(english, m_dir / "resources");
        Answering view;
        view.tip = markup;
        view.resize(200, 50);
        view.show();
        QApplication::processEvents();
        test::expectToolTipShowsLiterally(view, QPoint(10, 10), markup);
    }
}

// Labels no screen made plain or rich: a server's markup shows as it stands once the label is polished; a
// label its screen made rich stays rich; Qt's tip label keeps reading the tips' own markup.
TEST_F(ServerTextsTest, LabelsLeftOnAutoTextShowAServersMarkupAsItStands) {
    const PlainLabels plainLabels(qApp);
    const size_t before = test::residentBytes();
    QWidget host;
    host.resize(400, 300);
    auto* left = new QLabel(&host);
    left->setText(kImageMarkup);
    auto* rich = new QLabel(&host);
    rich->setTextFormat(Qt::RichText);
    rich->setText(QStringLiteral("<b>ours</b>"));
    rich->move(0, 40);
    auto* tipped = new QLabel(QStringLiteral("tip"), &host);
    tipped->setToolTip(plainToolTip(kImageMarkup));
    tipped->setGeometry(0, 80, 100, 20);
    host.show();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(test::expectPlainLabel(*left));
    EXPECT_EQ(left->text(), kImageMarkup);
    EXPECT_EQ(rich->textFormat(), Qt::RichText);
    EXPECT_FALSE(host.grab().isNull());
    test::expectToolTipShowsLiterally(*tipped, QPoint(5, 5), kImageMarkup);

    // A label that comes later into a shown window is plain by the time a layout first measures it.
    auto* later = new QLabel;
    later->setText(kImageMarkup);
    EXPECT_LT(later->sizeHint().height(), test::kPlainHeightBound);
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(later);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(test::expectPlainLabel(*later));
    EXPECT_LT(test::grownSince(before), test::kGrowthBound);
}

}  // namespace
}  // namespace kq
