#include "ScreenTest.h"

#include "features/trade/ui/TradeOrderTicketStepperField.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"

#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace kq::test {
namespace {

using Button = TradeOrderTicketStepperField::Button;

// The field as it was made before it drew its buttons: its frame under a tool button widget each and the
// line edit, at the same places.
class ButtonWidgetsField : public QWidget {
public:
    ButtonWidgetsField() {
        m_minus = makeButton(QStringLiteral("-"), "jianshou");
        m_field = new QLineEdit(this);
        m_plus = makeButton(QStringLiteral("+"), "jiashou");
        m_menu = makeButton(QStringLiteral("▾"), "down_arrow");
        m_field->setFrame(false);
        QPalette palette = m_field->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
        m_field->setPalette(palette);
    }

    // The parts placed where `field` has them, with its text, faces and enabled state.
    void copy(TradeOrderTicketStepperField& field) {
        // A hidden field lays its parts out when it takes its pending resize, at its first grab.
        field.grab();
        resize(field.size());
        m_field->setGeometry(field.textField()->geometry());
        m_field->setText(field.textField()->text());
        m_field->setEnabled(field.textField()->isEnabled());
        const std::pair<Button, QToolButton*> buttons[] = {
            {Button::Minus, m_minus}, {Button::Plus, m_plus}, {Button::Menu, m_menu}};
        for (const auto& [which, button] : buttons) {
            button->setGeometry(field.buttonRect(which));
            button->setVisible(field.isButtonShown(which));
            button->setEnabled(field.isButtonEnabled());
            button->setIcon(field.buttonIcon(which));
            button->setText(field.buttonText(which));
        }
    }

    QToolButton* button(Button which) const {
        return which == Button::Minus ? m_minus : which == Button::Plus ? m_plus : m_menu;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setBrush(ThemeColors::colorWithName("specialty-searchStock"));
        painter.setPen(ThemeColors::colorWithName("g-seperator"));
        const double radius = TradeOrderTicketStepperField::kCornerRadius;
        painter.drawRoundedRect(bounds, radius, radius);
    }

private:
    QToolButton* makeButton(const QString& fallback, std::string_view image) {
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        const QImage picture = ImageUtils::imageWithName(image);
        if (!picture.isNull()) {
            button->setIcon(QIcon(QPixmap::fromImage(picture)));
        } else {
            button->setText(fallback);
        }
        return button;
    }

    QToolButton* m_minus;
    QLineEdit* m_field;
    QToolButton* m_plus;
    QToolButton* m_menu;
};

int pixelsDiffering(QWidget& drawn, QWidget& reference) {
    const QImage a = drawn.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage b = reference.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
        }
    }
    return differing;
}

class StepperFieldDrawingTest : public ScreenTest {};

// The buttons the field draws have the pixels of the tool buttons they were: with the skin's images, with a
// text, disabled, pressed, the padlock of a locked choice, without the menu button, at two widths.
TEST_F(StepperFieldDrawingTest, ButtonsLookAsTheButtonWidgetsDid) {
    for (const int width : {127, 90}) {
        TradeOrderTicketStepperField field;
        field.resize(width, 21);
        field.setLocksOnChoice(true);
        field.setItems({QStringLiteral("价格"), QStringLiteral("买一")});
        field.setButtonTitle(QStringLiteral("350.20"));
        ButtonWidgetsField reference;
        const auto expectSame = [&](const char* state) {
            reference.copy(field);
            EXPECT_EQ(pixelsDiffering(field, reference), 0) << state << " at " << width;
        };
        expectSame("shown");

        QTest::mousePress(&field, Qt::LeftButton, {}, field.buttonRect(Button::Plus).center());
        ASSERT_TRUE(field.isButtonDown(Button::Plus));
        reference.copy(field);
        QTest::mousePress(reference.button(Button::Plus), Qt::LeftButton);
        EXPECT_EQ(pixelsDiffering(field, reference), 0) << "pressed at " << width;
        QTest::mouseRelease(reference.button(Button::Plus), Qt::LeftButton);
        QTest::mouseRelease(&field, Qt::LeftButton, {}, field.buttonRect(Button::Plus).center());

        field.GetItemTitle(1);
        ASSERT_TRUE(field.isLocked());
        expectSame("locked");
        field.GetItemTitle(0);
        field.setFieldEnabled(false);
        expectSame("disabled");
        field.setFieldEnabled(true);
        field.setMenuButtonShown(false);
        expectSame("without the menu");
    }
}

// A button under the mouse is raised as the tool button was under it.
TEST_F(StepperFieldDrawingTest, AButtonUnderTheMouseLooksAsTheButtonWidgetDid) {
    const auto rgb = [](QWidget& widget) {
        return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    TradeOrderTicketStepperField field;
    field.resize(127, 21);
    // The focus border is the field's own drawing either way: left out here.
    field.textField()->setFocusPolicy(Qt::NoFocus);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    QTest::mouseMove(&field, field.buttonRect(Button::Minus).center());
    ASSERT_TRUE(pumpEventsUntil([&] { return field.underMouse(); }));
    const QImage drawn = rgb(field);
    ButtonWidgetsField reference;
    reference.copy(field);
    reference.findChild<QLineEdit*>()->setFocusPolicy(Qt::NoFocus);
    field.hide();
    reference.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
    QToolButton* minus = reference.button(Button::Minus);
    QTest::mouseMove(minus, QPoint(minus->width() / 2, minus->height() / 2));
    ASSERT_TRUE(pumpEventsUntil([&] { return minus->underMouse(); }));
    EXPECT_EQ(drawn, rgb(reference));

    // Off the button, over the line edit: flat again.
    QTest::mouseMove(&reference, reference.button(Button::Plus)->geometry().center());
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    QTest::mouseMove(&field, field.textField()->geometry().center());
    ASSERT_TRUE(pumpEventsUntil([&] { return field.textField()->underMouse(); }));
    ButtonWidgetsField flat;
    flat.copy(field);
    EXPECT_EQ(rgb(field), rgb(flat)) << "no button raised";
}

// The field makes one widget, its line edit; the buttons take the mouse as the tool buttons did: a release
// on the pressed button clicks it, a release off it does not, other buttons than the left and disabled
// buttons do nothing, and the menu button opens the menu under the field.
TEST_F(StepperFieldDrawingTest, ButtonsTakeClicksAsTheButtonWidgetsDid) {
    TradeOrderTicketStepperField field;
    field.resize(127, 21);
    field.setItems({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(field.findChildren<QWidget*>(), (QList<QWidget*>{field.textField()}));
    int ups = 0;
    int downs = 0;
    field.onStepUp([&] { ++ups; });
    field.onStepDown([&] { ++downs; });
    const QPoint plus = field.buttonRect(Button::Plus).center();
    const QPoint minus = field.buttonRect(Button::Minus).center();

    QTest::mouseClick(&field, Qt::LeftButton, {}, plus);
    QTest::mouseClick(&field, Qt::LeftButton, {}, minus);
    QTest::mouseClick(&field, Qt::LeftButton, {}, minus);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 2);

    // Pressed on plus, released over the line edit: no click; back over plus before the release: a click.
    QTest::mousePress(&field, Qt::LeftButton, {}, plus);
    QTest::mouseRelease(&field, Qt::LeftButton, {}, field.textField()->geometry().center());
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(field.isButtonDown(Button::Plus));
    QTest::mousePress(&field, Qt::LeftButton, {}, plus);
    QTest::mouseMove(&field, field.textField()->geometry().center());
    QTest::mouseMove(&field, plus);
    QTest::mouseRelease(&field, Qt::LeftButton, {}, plus);
    EXPECT_EQ(ups, 2);

    QTest::mouseClick(&field, Qt::RightButton, {}, plus);
    field.setFieldEnabled(false);
    QTest::mouseClick(&field, Qt::LeftButton, {}, plus);
    EXPECT_EQ(ups, 2);
    field.setFieldEnabled(true);

    EXPECT_FALSE(field.hasMadeMenu());
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.buttonRect(Button::Menu).center());
    ASSERT_TRUE(field.hasMadeMenu());
    EXPECT_TRUE(field.customMenu()->isVisible());
    EXPECT_EQ(field.customMenu()->actions().size(), 2);
    field.customMenu()->close();

    // No menu button on the stop-loss field: nothing there takes the click.
    TradeOrderTicketStepperField stopLoss;
    stopLoss.resize(127, 21);
    stopLoss.setMenuButtonShown(false);
    QTest::mouseClick(&stopLoss, Qt::LeftButton, {}, stopLoss.buttonRect(Button::Menu).center());
    EXPECT_FALSE(stopLoss.hasMadeMenu());
}

}  // namespace
}  // namespace kq::test
