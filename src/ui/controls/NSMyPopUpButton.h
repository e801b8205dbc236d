#pragma once

#include "ui/controls/KQMyPopUpButtonTableView.h"
#include "ui/controls/PopUpItemMatcher.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace kq {

class KQLetterTableView;
class KQMyMenu;
class NSLoginTextField;
class OBCConvertor;

// A pop-up whose face is a text field: it holds a list of strings, shows the chosen one, and completes what
// the user types to the first matching item (see PopUpItemMatcher), choosing it at once. The list opens in
// the control's menu: a one-column list, or for long lists in letter order the letter-indexed picker. Every
// choice sets the title and reports the control; the receiver reads selectedTitle() and selectedItemIndex().
// Main thread only.
class NSMyPopUpButton : public QWidget, private KQMyPopUpButtonTableViewDelegate {
public:
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();
    static constexpr double kDefaultCornerRadius = 3.0;
    static constexpr double kDefaultMenuWidth = 154;
    static constexpr int kMenuHeight = 228;
    // Letter order needs more plain items than this.
    static constexpr qsizetype kLetterOrderMinimum = 10;
    static constexpr int kFieldLeft = 2;
    static constexpr int kFieldRightInset = 23;
    static constexpr double kImageInset = 5;
    // Room a title keeps clear of the arrow image.
    static constexpr int kImageGap = 3;

    explicit NSMyPopUpButton(QWidget* parent = nullptr, const OBCConvertor* convertor = nullptr);
    ~NSMyPopUpButton() override;

    static std::unique_ptr<NSMyPopUpButton> popUpButtonWithTitleColor(const QColor& titleColor,
                                                                     const QColor& backgroundColor,
                                                                     const QColor& highlightColor,
                                                                     const QImage& icon);

    void addTarget(std::function<void(NSMyPopUpButton*)> action) { m_action = std::move(action); }

    void addItems(const QStringList& items);
    void addItems(const QStringList& items, const std::optional<QStringList>& priorityItems);

    // The field shows the title and the selection follows it (the first item when it is not listed).
    void setTitle(const std::optional<QString>& title);
    void setStringValue(const std::optional<QString>& title) { setTitle(title); }
    void m_setTitle(const std::optional<QString>& title);
    int64_t indexOfTitle(const QString& title) const;
    void selectAtIndex(int64_t index);

    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    bool intelligentMatching() const { return m_intelligentMatching; }
    void setIntelligentMatching(bool on) { m_intelligentMatching = on; }
    bool isLetterOrder() const { return m_letterOrder; }
    void setLetterOrder(bool on) { m_letterOrder = on; }
    double menuWidth() const { return m_menuWidth; }
    void setMenuWidth(double width) { m_menuWidth = width; }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    const QColor& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    // Kept for the owner; the drawing does not use it.
    const QColor& highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor& color) { m_highlightColor = color; }
    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);

    const QStringList& items() const { return m_matcher.items(); }
    const std::optional<QString>& selectedTitle() const { return m_selectedTitle; }
    int64_t selectedItemIndex() const { return m_selectedItemIndex; }
    // The length the user's next edit is compared with.
    qsizetype oldlength() const { return m_oldlength; }

    NSLoginTextField* textField() const { return m_textField; }
    // The title as the face shows it while the field is not being edited: whole, or cut with "…" before the
    // arrow (whole in the tooltip); empty when the field shows it itself.
    const QString& elidedTitle() const { return m_elidedTitle; }
    // Where the arrow image stands; empty without one.
    QRectF imageRect() const;
    // Null until the first fill made a host.
    KQMyMenu* customMenu() const { return m_customMenu; }
    KQMyPopUpButtonTableView* weakTableView() const { return m_weakTableView; }
    KQLetterTableView* weakLetterView() const { return m_weakLetterView; }
    const PopUpItemMatcher& matcher() const { return m_matcher; }
    // Rebuilds the initials map off the main thread; matching by initials finds nothing until it is back.
    void makeUpJianPinJianChengMap();

    // Opens the list under the control.
    void popUp();
    void popUpButtonWillPopUp();
    // The letter list's action.
    void selectAction(const std::optional<QString>& title);
    // What the user typed; the field calls it after every edit.
    void textDidChange(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void didSelected(const QString& title, int64_t index) override;
    void clickAtRow(int64_t row, int64_t selectionRow) override;
    void makeCustomMenu();
    void closeMenu();
    void sendAction();
    void layoutSubViews();
    void fitTitle();

    PopUpItemMatcher m_matcher;
    NSLoginTextField* m_textField = nullptr;
    KQMyMenu* m_customMenu = nullptr;
    QPointer<KQMyPopUpButtonTableView> m_weakTableView;
    QPointer<KQLetterTableView> m_weakLetterView;
    std::optional<QString> m_selectedTitle;
    int64_t m_selectedItemIndex = 0;
    qsizetype m_oldlength = 0;
    bool m_editable = false;
    bool m_intelligentMatching = true;
    bool m_letterOrder = false;
    double m_cornerRadius = kDefaultCornerRadius;
    double m_menuWidth = 0;
    QColor m_backgroundColor;
    QColor m_highlightColor;
    QImage m_image;
    QString m_elidedTitle;
    // The field's own text colour, while it hides its text behind the face's elided title.
    std::optional<QColor> m_hiddenTextColor;
    uint64_t m_mapGeneration = 0;
    std::function<void(NSMyPopUpButton*)> m_action;
};

}  // namespace kq
