#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace kq {

class NSTrackingButton;

// The letter strip: one hover button per group key, stacked in the middle of the strip; a press reports
// the key. Main thread only.
class KQLetterButtonView : public QWidget {
public:
    static constexpr double kDefaultFontSize = 10;
    static constexpr int kButtonSpacing = 2;
    static inline const QColor kKeyColor{48, 143, 255};

    explicit KQLetterButtonView(QWidget* parent = nullptr);

    // Used by the next setKeys().
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size) { m_fontSize = size; }

    void addTarget(std::function<void(const QString&)> action) { m_action = std::move(action); }
    // Rebuilds the buttons, one per key in order.
    void setKeys(const QStringList& keys);
    const QStringList& keys() const { return m_keys; }
    const std::vector<NSTrackingButton*>& buttons() const { return m_buttons; }
    void removeAllSubViews();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();

    double m_fontSize = kDefaultFontSize;
    QStringList m_keys;
    std::vector<NSTrackingButton*> m_buttons;
    std::function<void(const QString&)> m_action;
};

}  // namespace kq
