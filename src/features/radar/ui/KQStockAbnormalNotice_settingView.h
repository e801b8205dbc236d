#pragma once

#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;

namespace kq {

class KQRadarManager;

// The radar settings' condition page: the four signal kinds, each with a check box that sets or clears its
// bit of the filter index (in the engine and in the stored settings, saved at once), and the server's
// thresholds of each kind as read-only texts.
class KQStockAbnormalNotice_settingView : public QWidget {
public:
    static constexpr int kRowHeight = 20;

    explicit KQStockAbnormalNotice_settingView(std::shared_ptr<KQRadarManager> engine,
                                               QWidget* parent = nullptr);

    // Fills the values from the engine's terms; nothing changes when it has none.
    void showData();
    // Sets (`on`) or clears `bit` in the engine's filter index and stores the result.
    void toggleKind(uint16_t bit, bool on);

    QCheckBox* checkBoxOfKind(uint16_t bit) const;
    // A view of the page by its name ("ds_gpVolNumberField", ...); null for another name.
    QLabel* fieldNamed(const std::string& name) const;

private:
    void addView();

    std::shared_ptr<KQRadarManager> m_engine;
    std::map<uint16_t, QCheckBox*> m_boxes;
    std::map<std::string, QLabel*> m_fields;
};

}  // namespace kq
