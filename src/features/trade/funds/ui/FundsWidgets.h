#pragma once

#include <QPixmap>

#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kq {

// The themed pieces the funds forms are made of: captions, fields, radios, required marks and the voucher
// picture button.
class FundsWidgets {
public:
    // A field is kFieldWidth wide where its form has the room; a narrower pane (a form with wider English
    // captions) takes it down to kFieldMinWidth.
    static constexpr int kFieldWidth = 200;
    static constexpr int kFieldMinWidth = 100;
    static constexpr int kFieldHeight = 22;
    static constexpr int kPictureSide = 120;

    static void paintBackground(QWidget* widget);
    static QLabel* caption(std::string_view key, QWidget* parent);
    static QLineEdit* field(QWidget* parent);
    static QRadioButton* radio(std::string_view key, QWidget* parent);
    // The red star of a required field; a form turns it green once the field is satisfied.
    static QLabel* requiredMark(QWidget* parent);
    static void setMarkSatisfied(QLabel* mark, bool satisfied);
    // A field with its required mark in `mark`, which turns green while the field holds any text.
    static QLineEdit* requiredField(QWidget* parent, QLabel*& mark);
    static bool isMarkSatisfied(const QLabel* mark);
    static QPushButton* pictureButton(QWidget* parent);
    static void showPlaceholder(QPushButton* button);
    static void showPicture(QPushButton* button, const QPixmap& picture);
    static bool showsPicture(const QPushButton* button);
};

}  // namespace kq
