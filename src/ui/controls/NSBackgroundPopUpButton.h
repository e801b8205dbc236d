#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;

namespace kq {

class KQMyMenu;
class NSBackgroundButton;

// A flat background button that drops a menu of strings 4 points below itself; a choice shows the string on
// the button, keeps its row in seletedIndex() and reports the view. Main thread only.
class NSBackgroundPopUpButton : public QWidget {
public:
    static constexpr int kMenuGap = 4;
    // The desktop's regular control text.
    static constexpr double kSystemFontSize = 13;

    explicit NSBackgroundPopUpButton(QWidget* parent = nullptr);

    NSBackgroundButton* button() const { return m_button; }
    KQMyMenu* customMenu() const { return m_customMenu; }

    void addTarget(std::function<void(NSBackgroundPopUpButton*)> action) { m_action = std::move(action); }

    // The face colours go to the button.
    void setBackgroundColor(const QColor& color);
    void setHighlightColor(const QColor& color);
    // Store only: they apply to the next title shown.
    void setTitleColor(const QColor& color) { m_titleColor = color; }
    const QColor& titleColor() const { return m_titleColor; }
    void setFont(const QFont& font) { m_font = font; }
    const QFont& font() const { return m_font; }

    void addItem(const QString& title);
    // Replaces the menu's items; the first one becomes the title.
    void addItems(const QStringList& titles);
    // An absent or empty title leaves the one shown.
    void setButtonTitle(const std::optional<QString>& title);
    void setTitle(const std::optional<QString>& title) { setButtonTitle(title); }

    // The row chosen last; 0 until a choice.
    int64_t seletedIndex() const { return m_seletedIndex; }

    void buttonAction();
    // An item of another menu is ignored.
    void itemAction(QAction* item);

private:
    NSBackgroundButton* m_button = nullptr;
    KQMyMenu* m_customMenu = nullptr;
    QColor m_titleColor{Qt::black};
    QFont m_font;
    int64_t m_seletedIndex = 0;
    std::function<void(NSBackgroundPopUpButton*)> m_action;
};

}  // namespace kq
