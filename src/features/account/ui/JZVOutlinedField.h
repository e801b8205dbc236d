#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <string_view>

namespace kq {

class KQLineView;

// The outline shared by the account forms' inputs: a leading element of fixed width, a one-point separator
// and a borderless text input over the rest, inside a rectangle of corner radius 3.
class JZVOutlinedField : public QWidget {
public:
    struct Metrics {
        int leadingWidth;
        int leadingGap;
        int inputGap;
        double placeholderFontSize;
        std::string_view outlineColorKey;
    };

    QLineEdit* textField() const { return m_textField; }
    KQLineView* lineView() const { return m_lineView; }
    // The text as it stands; empty when nothing was typed.
    QString stringValue() const { return m_textField->text(); }
    // Absent leaves the text as it is.
    void setStringValue(const std::optional<QString>& text);
    void setPlaceholdString(const QString& text);
    virtual void setTitle(const std::optional<QString>& title) = 0;
    // The width at which the leading element and the placeholder (or the text) show whole.
    int widthShowingWhole() const;

protected:
    JZVOutlinedField(Metrics metrics, QWidget* parent);
    // Adds the three parts; called once by the subclass's constructor.
    void finishSetUp(QWidget* leading, QLineEdit* input, std::string_view placeholder);
    QWidget* leading() const { return m_leading; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void layoutSubViews();

private:
    int leadingWidth() const;

    Metrics m_metrics;
    QWidget* m_leading = nullptr;
    QLineEdit* m_textField = nullptr;
    KQLineView* m_lineView = nullptr;
};

}  // namespace kq
