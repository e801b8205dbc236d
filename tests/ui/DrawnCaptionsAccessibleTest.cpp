/*
 * Walks the accessible tree of a widget that paints its own captions and checks that the captions
 * appear there as static texts beside a real child widget. The expected names and rectangles are
 * read back from the form's DrawnCaptions, so the tree is compared with what is painted. Two tests
 * hold an ActiveAccessibility from start to end and read interfaces or the notices it shares
 * statically; the last one requires accessibility to be off and counts the interfaces handed out.
 */
#include "ui/DrawnCaptions.h"
#include "ui/DrawnCaptionsAccessible.h"

#include "ScreenTest.h"
#include "support/ActiveAccessibility.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace drawn_captions_accessible {

class DrawnCaptionsAccessibleTest : public ScreenTest {};

// A form as the ticket is one: a field among captions its host draws.
class CaptionedForm : public QWidget {
public:
    // The line edit is parented to the form, which deletes it. The captions are a plain member
    // bound to *this, so they are destroyed before the QWidget base is.
    CaptionedForm() : field(new QLineEdit(this)), captions(*this) {
        field->setGeometry(90, 10, 120, 24);
        const QColor colour(40, 40, 40);
        captions.add(QStringLiteral("代码"), font(), colour);
        captions.add(QStringLiteral("Price"), font(), colour);
        captions.add(QStringLiteral("可买数量"), font(), colour);
        // Captions are addressed by the order they were added in, so 1 is "Price" here and in the
        // tests.
        captions.setGeometry(0, QRect(10, 10, 70, 24));
        captions.setGeometry(1, QRect(10, 40, 70, 24));
        captions.setGeometry(2, QRect(10, 70, 120, 24));
        resize(240, 110);
    }

    QLineEdit* field;
    DrawnCaptions captions;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        captions.paint(painter, event->region());
    }
};

// The static texts a reader finds among the host's children, in order.
std::vector<QAccessibleInterface*> staticTexts(QAccessibleInterface* host) {
    std::vector<QAccessibleInterface*> texts;
    for (int i = 0; i < host->childCount(); ++i) {
        QAccessibleInterface* child = host->child(i);
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. The null check that follows lets the walk go on past a missing child.
        EXPECT_NE(child, nullptr);
        if (child && child->role() == QAccessible::StaticText) texts.push_back(child);
    }
    return texts;
}

TEST_F(DrawnCaptionsAccessibleTest, ShownCaptionsAreTheHostsStaticTexts) {
    const ActiveAccessibility active;
    CaptionedForm form;
    // Hiding the middle caption makes caption and child indexes diverge: captions 0 and 2 become
    // children 1 and 2, after the field at 0.
    form.captions.setShown(1, false);
    form.show();
    // The native window may not exist yet, hence the null check before isExposed().
    ASSERT_TRUE(pumpEventsUntil([&form] { return form.windowHandle() && form.windowHandle()->isExposed(); }));

    QAccessibleInterface* host = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(host, nullptr);
    // The field first, as the host's child widget, then each shown caption.
    ASSERT_EQ(host->childCount(), 3);
    EXPECT_EQ(host->child(0), QAccessible::queryAccessibleInterface(form.field));
    const auto texts = staticTexts(host);
    ASSERT_EQ(texts.size(), 2u);
    const std::vector<size_t> shown = {0, 2};
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("caption " + std::to_string(shown[i]));
        const DrawnCaptions::Text& caption = form.captions.at(shown[i]);
        EXPECT_EQ(texts[i]->text(QAccessible::Name), caption.value);
        // The caption's rectangle is in the form's coordinates and the interface's is in screen
        // coordinates, so the corner is mapped and the size is kept.
        EXPECT_EQ(texts[i]->rect(), QRect(form.mapToGlobal(caption.rect.topLeft()), caption.rect.size()));
        EXPECT_EQ(texts[i]->parent(), host);
        EXPECT_EQ(host->indexOfChild(texts[i]), static_cast<int>(i) + 1);
        EXPECT_EQ(host->child(static_cast<int>(i) + 1), texts[i]);
        EXPECT_FALSE(texts[i]->state().invisible);
        const QPoint centre = texts[i]->rect().center();
        EXPECT_EQ(host->childAt(centre.x(), centre.y()), texts[i]);
    }
    QStringList names;
    for (QAccessibleInterface* text : texts)
        names << text->text(QAccessible::Name);
    EXPECT_EQ(names, form.captions.shownTexts());

    // A caption shown again joins in its place; a new text is told as a label's is.
    form.captions.setShown(1, true);
    ASSERT_EQ(staticTexts(host).size(), 3u);
    EXPECT_EQ(staticTexts(host)[1]->text(QAccessible::Name), QStringLiteral("Price"));
    // Drops whatever the steps above raised, so that what follows counts the renaming alone.
    ActiveAccessibility::notices().clear();
    form.captions.setText(1, QStringLiteral("委托价格"));
    // The same text a second time must raise no further NameChanged, so one entry is expected from
    // two calls.
    form.captions.setText(1, QStringLiteral("委托价格"));
    std::vector<QString> renamed;
    for (const AccessibleNotice& notice : ActiveAccessibility::notices()) {
        if (notice.type == QAccessible::NameChanged) renamed.push_back(notice.name);
    }
    EXPECT_EQ(renamed, std::vector<QString>{QStringLiteral("委托价格")});
    EXPECT_EQ(staticTexts(host)[1]->text(QAccessible::Name), QStringLiteral("委托价格"));

    // Hidden with its host, as a label is.
    form.hide();
    // The caption is still listed here and marked invisible, whereas setShown(1, false) took it
    // out of the children.
    EXPECT_TRUE(staticTexts(host)[0]->state().invisible);
}

TEST_F(DrawnCaptionsAccessibleTest, CaptionsGoneWithTheirHost) {
    const ActiveAccessibility active;
    auto form = std::make_unique<CaptionedForm>();
    form->show();
    QAccessibleInterface* host = QAccessible::queryAccessibleInterface(form.get());
    const auto texts = staticTexts(host);
    ASSERT_EQ(texts.size(), 3u);
    // The id is kept because the interface pointer must not be used once the form is gone; looking
    // the id up then gives null.
    const QAccessible::Id caption = QAccessible::uniqueId(texts[0]);
    form.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(caption), nullptr);
}

TEST_F(DrawnCaptionsAccessibleTest, NothingIsMadeWhileNoToolListens) {
    // A count of zero means something only while accessibility is off, so the test stops here
    // otherwise.
    ASSERT_FALSE(QAccessible::isActive());
    CaptionedForm form;
    form.show();
    form.captions.setText(0, QStringLiteral("Code"));
    form.captions.setShown(2, false);
    // Qt's show made the host's interface; no caption was made for it.
    auto* host = dynamic_cast<DrawnCaptionsAccessible*>(QAccessible::queryAccessibleInterface(&form));
    ASSERT_NE(host, nullptr);
    // The counter belongs to the concrete class, hence the cast. No child is asked for in this
    // test, so a count above zero would come from showing, renaming or hiding.
    EXPECT_EQ(host->captionsHandedOut(), 0);
}

}  // namespace drawn_captions_accessible
}  // namespace kq::test
