#pragma once

#include <QColor>
#include <QWidget>

#include <memory>
#include <string_view>

class QLineEdit;

namespace kq {

// A framing view around a borderless inner field: a thin rounded frame in the normal colour, or in the
// editing colour while its owner says the field is being edited (changedColor(false)), and a glow from the
// first editing on. Main thread only.
class BLTextField : public QWidget {
public:
    static constexpr std::string_view kNormalColorKey = "login-textfiledFrame";
    static constexpr std::string_view kGlowColorKey = "g-appColor";
    static constexpr float kGlowAlpha = 0.5f;
    static constexpr double kGlowBlurRadius = 4;
    static constexpr double kFrameRadius = 3;
    static constexpr int kFieldInset = 6;

    // A new field that draws no background, no frame and no focus ring.
    static std::unique_ptr<QLineEdit> newTextField();

    explicit BLTextField(QWidget* parent = nullptr);
    // Takes the field in; it becomes a borderless child laid out inside the frame.
    BLTextField(std::unique_ptr<QLineEdit> field, QWidget* parent = nullptr);

    QLineEdit* textField() const { return m_textField; }
    // The theme's frame colour as the skin has it at the first read, then kept.
    const QColor& normalColor();
    void setNormalColor(const QColor& color) { m_normalColor = color; }
    const QColor& editorColor() const { return m_editorColor; }
    void setEditorColor(const QColor& color) { m_editorColor = color; }
    // The colour the frame is drawn in now; invalid before the first drawing.
    const QColor& nowColor() const { return m_nowColor; }

    // true: the normal colour; false: the editing colour (none set: the next drawing takes the normal one).
    void changedColor(bool normal);
    // The inner field started editing: the frame glows from now on.
    void controlTextDidBeginEditing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();

    QLineEdit* m_textField = nullptr;
    QColor m_normalColor;
    QColor m_editorColor;
    QColor m_nowColor;
};

}  // namespace kq
