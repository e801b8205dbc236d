#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;

namespace kq {

class KQMyMenu;

// A compact self-drawn pop-up: a text on the left and a small arrow button on the right inside a thin frame,
// optionally on a background colour. The arrow opens the control's own menu 4 points below it; choosing an
// entry shows its title, records its position and sends the action. The trade screens use it as a date
// field: they write the date into the text and point the arrow at their own calendar. Main thread only.
class NSTradePopUpButton : public QWidget {
public:
    static constexpr int kArrowWidth = 20;
    static constexpr int kTextLeft = 4;
    static constexpr int kTextTop = 2;
    static constexpr int kMenuDrop = 4;

    explicit NSTradePopUpButton(QWidget* parent = nullptr);

    void addItem(const QString& title);
    // Replaces the entries and shows the first title; the selected position stays.
    void addItems(const std::vector<QString>& titles);
    // The action sent when an entry is chosen, with the control as sender.
    void addTarget(QObject* target, std::function<void(NSTradePopUpButton*)> action);
    // Empty text is ignored.
    void setButtonTitle(const QString& title);
    void setTitle(const QString& title) { setButtonTitle(title); }
    QString title() const;
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    int64_t seletedIndex() const { return m_seletedIndex; }
    void setSeletedIndex(int64_t index) { m_seletedIndex = index; }
    const std::optional<QColor>& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const std::optional<QColor>& color);

    QLabel* textField() const { return m_textField; }
    QToolButton* button() const { return m_button; }
    KQMyMenu* customMenu() const { return m_customMenu; }
    // Replaces what the arrow does (the menu no longer opens).
    void setArrowAction(std::function<void()> action) { m_arrowAction = std::move(action); }

    void buttonAction();
    void itemAction(int64_t index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();

    QLabel* m_textField = nullptr;
    QToolButton* m_button = nullptr;
    KQMyMenu* m_customMenu = nullptr;
    std::optional<QColor> m_backgroundColor;
    bool m_enabled = true;
    int64_t m_seletedIndex = 0;
    QPointer<QObject> m_target;
    std::function<void(NSTradePopUpButton*)> m_action;
    std::function<void()> m_arrowAction;
};

}  // namespace kq
