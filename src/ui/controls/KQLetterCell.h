#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;

namespace kq {

// One cell of the letter-grouped lists: a centred one-line title, optionally after a small leading icon.
// A cell that shows a group key (`isLetter`) cannot be chosen. A click or Return reports the cell to its
// action. Main thread only.
class KQLetterCell : public QWidget {
public:
    static constexpr int kTitleHeight = 18;
    static constexpr int kIconLeft = 3;
    static constexpr int kTitleLeftAfterIcon = 17;
    static constexpr int kTitleRightInset = 3;

    explicit KQLetterCell(QWidget* parent = nullptr) : KQLetterCell(false, parent) {}
    KQLetterCell(bool hasIcon, QWidget* parent = nullptr);

    // The title is drawn centred in its own frame, cut at its tail to the room it has.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    const QFont& titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font);
    const QColor& titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor& color);
    // An invalid colour: no background.
    const QColor& titleBackgroundColor() const { return m_titleBackgroundColor; }
    void setTitleBackgroundColor(const QColor& color);
    QRect titleFrame() const { return m_titleFrame; }
    // Hidden until the owner gives it an image and shows it; null in a cell made without an icon.
    QLabel* icon() const { return m_icon; }

    bool isLetter() const { return m_letter; }
    void setLetter(bool letter) { m_letter = letter; }
    // The column index the owner gave the cell.
    int64_t m_tag = 0;

    void addTarget(std::function<void(KQLetterCell*)> action) { m_action = std::move(action); }
    // Reports the cell to its action; no test of the heading or the title here.
    void insertNewline();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose();
    void layoutSubViews();

    QString m_title;
    QFont m_titleFont;
    QColor m_titleColor{Qt::black};
    QColor m_titleBackgroundColor;
    QRect m_titleFrame;
    QLabel* m_icon = nullptr;
    bool m_letter = false;
    std::function<void(KQLetterCell*)> m_action;
};

}  // namespace kq
