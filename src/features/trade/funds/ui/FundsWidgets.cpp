/*
 * Makes the themed controls of the funds forms and keeps the small state some of them carry.
 * Whether a mark is satisfied or a button shows a picture is stored as a dynamic property on the
 * widget itself, written together with its look. Forms read it back through isMarkSatisfied and
 * showsPicture, so no colour or icon has to be compared.
 */
#include "features/trade/funds/ui/FundsWidgets.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "features/trade/funds/ui/FundsMessages.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"

namespace kq {

namespace {

// The size hint asks for the full field width, where a plain line edit would take its hint from
// the font. With the limits set in field, a cell 150 wide gives a field of 150, and one 300 wide
// still gives 200.
class FundsField final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QSize sizeHint() const override { return {FundsWidgets::kFieldWidth, FundsWidgets::kFieldHeight}; }
};

}  // namespace

void FundsWidgets::paintBackground(QWidget* widget) {
    // A plain child widget does not fill its own background, so the palette colour would not show
    // without this.
    widget->setAutoFillBackground(true);
    QPalette colors = widget->palette();
    colors.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    widget->setPalette(colors);
}

QLabel* FundsWidgets::caption(std::string_view key, QWidget* parent) {
    auto* label = new QLabel(FundsMessages::text(key), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(ThemeColors::colorWithName("g-appSecondColor").name()));
    return label;
}

QLineEdit* FundsWidgets::field(QWidget* parent) {
    auto* edit = new FundsField(parent);
    edit->setFixedHeight(kFieldHeight);
    edit->setMinimumWidth(kFieldMinWidth);
    edit->setMaximumWidth(kFieldWidth);
    edit->setFrame(false);
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; } QLineEdit:disabled { color: %3; }")
            .arg(ThemeColors::colorWithName("specialty-searchStock").name(),
                 ThemeColors::colorWithName("g-appColor").name(),
                 ThemeColors::colorWithName("g-appSecondColor").name()));
    return edit;
}

QRadioButton* FundsWidgets::radio(std::string_view key, QWidget* parent) {
    auto* button = new QRadioButton(FundsMessages::text(key), parent);
    button->setStyleSheet(QStringLiteral("color: %1;").arg(ThemeColors::colorWithName("g-appColor").name()));
    return button;
}

// Starts unsatisfied, so a form that opens with a value already in the field has to turn the mark
// itself.
QLabel* FundsWidgets::requiredMark(QWidget* parent) {
    auto* mark = new QLabel(QStringLiteral("*"), parent);
    setMarkSatisfied(mark, false);
    return mark;
}

void FundsWidgets::setMarkSatisfied(QLabel* mark, bool satisfied) {
    mark->setProperty("kqSatisfied", satisfied);
    mark->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;")
            .arg(satisfied ? QColor(Qt::green).name() : ThemeColors::colorWithName("g-red").name()));
}

// A label that never went through setMarkSatisfied has no such property and reads as false.
bool FundsWidgets::isMarkSatisfied(const QLabel* mark) {
    return mark->property("kqSatisfied").toBool();
}

QPushButton* FundsWidgets::pictureButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    // 120 by 120 * 3 / 4 = 90. The icon size is taken from the button's size, so it must be set
    // after this: 114 by 84, which leaves 3 on each side.
    button->setFixedSize(kPictureSide, kPictureSide * 3 / 4);
    button->setIconSize(button->size() - QSize(6, 6));
    showPlaceholder(button);
    return button;
}

void FundsWidgets::showPlaceholder(QPushButton* button) {
    const QImage placeholder = ImageUtils::imageWithName("Upload_picture");
    // The placeholder is an icon too, so only this flag tells it from a chosen picture.
    button->setProperty("kqShowsPicture", false);
    if (placeholder.isNull()) {
        // With no placeholder image the button falls back to a caption, and the old icon is
        // cleared because a button draws icon and text side by side.
        button->setIcon(QIcon());
        button->setText(FundsMessages::text("上传图片"));
    } else {
        button->setText(QString());
        button->setIcon(QIcon(QPixmap::fromImage(placeholder)));
    }
}

void FundsWidgets::showPicture(QPushButton* button, const QPixmap& picture) {
    // The caption may still be there from the placeholder and would take room from the picture.
    button->setText(QString());
    button->setIcon(QIcon(picture));
    button->setProperty("kqShowsPicture", true);
}

QLineEdit* FundsWidgets::requiredField(QWidget* parent, QLabel*& mark) {
    QLineEdit* typed = field(parent);
    QLabel* star = requiredMark(parent);
    mark = star;
    // textEdited fires for the user's typing and not for setText, so code that fills the field
    // sets the mark itself. Any character counts, even a single space. The star is captured as a
    // local copy because mark refers to the caller's variable, and as the connection's context it
    // ends the connection when it is deleted.
    QObject::connect(typed, &QLineEdit::textEdited, star,
                     [star](const QString& text) { setMarkSatisfied(star, !text.isEmpty()); });
    return typed;
}

bool FundsWidgets::showsPicture(const QPushButton* button) {
    return button->property("kqShowsPicture").toBool();
}

}  // namespace kq
