#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace kq {

class NSTrackingButton;

// A column of link-like titles, one under the other, left-aligned, 2 points apart; a click reports the
// clicked title's button, whose tag (ViewTags) is its position. No title stays selected. Main thread only.
class KQVerticalTitleTabBarView : public QWidget {
public:
    static constexpr int kSpacing = 2;
    static constexpr double kFontSize = 13;
    static inline const QColor kTitleColor = QColor::fromRgbF(0.18823529411764706f, 0.5607843137254902f, 1.0f);

    explicit KQVerticalTitleTabBarView(QWidget* parent = nullptr);

    // A second call replaces the first.
    void addTarget(std::function<void(NSTrackingButton*)> action) { m_action = std::move(action); }
    void addItemS(const QStringList& items) { setDataSource(items); }
    // Rebuilds the column, tags counted from 0.
    void setDataSource(const QStringList& items);
    // The names last given.
    const QStringList& items() const { return m_items; }
    const std::vector<NSTrackingButton*>& buttons() const { return m_buttons; }

private:
    NSTrackingButton* returnButtonWithTitle(const QString& title);

    QVBoxLayout* m_stackView = nullptr;
    QStringList m_items;
    std::vector<NSTrackingButton*> m_buttons;
    std::function<void(NSTrackingButton*)> m_action;
};

}  // namespace kq
