#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

namespace kq {

class XQButton;

// A login row in one rounded frame: a 16-point icon, the inner field and a 20-point drop-down arrow that
// stays hidden until the owner has saved accounts to offer. The frame takes the editing colour while the
// owner says the field is being edited. Main thread only.
class KQMyTextField : public QWidget {
public:
    static constexpr int kIconLeft = 8;
    static constexpr int kIconSide = 16;
    static constexpr int kFieldGap = 6;
    static constexpr int kArrowGap = 2;
    static constexpr int kArrowSide = 20;
    static constexpr int kArrowRightInset = 4;
    static constexpr double kCornerRadius = 3;

    // With no field, a plain one of its own.
    explicit KQMyTextField(std::unique_ptr<QLineEdit> textField = nullptr, QWidget* parent = nullptr);
    ~KQMyTextField() override;

    QLabel* leftImageView() const { return m_leftImageView; }
    XQButton* rightButton() const { return m_rightButton; }
    QLineEdit* textField() const { return m_textField; }

    const QColor& normalColor() const { return m_normalColor; }
    void setNormalColor(const QColor& color) { m_normalColor = color; }
    const QColor& editorColor() const { return m_editorColor; }
    void setEditorColor(const QColor& color) { m_editorColor = color; }
    // The colour the frame is drawn in now.
    const QColor& nowColor() const { return m_nowColor; }

    // True: the colour outside editing; false: the editing colour.
    void changedColor(bool normal);
    // After a change of skin: the arrow and the outside colour again, the frame keeping its state.
    void changeSkinNotification();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();

    QLabel* m_leftImageView = nullptr;
    XQButton* m_rightButton = nullptr;
    QLineEdit* m_textField = nullptr;
    QColor m_normalColor;
    QColor m_editorColor;
    QColor m_nowColor;
};

}  // namespace kq
