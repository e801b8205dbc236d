#pragma once

#include "features/account/ui/KQPreferencePane.h"
#include "features/account/ui/PreferenceServices.h"

#include <QPointer>

#include <memory>
#include <vector>

class QButtonGroup;
class QStackedWidget;
class QToolButton;

namespace kq {

class Panel;

// The preferences window: a toolbar with one item per pane (general, security, prompt) over the pane shown.
// Made once and kept; every later opening shows the same panes. Leaving a pane (another item, or closing the
// window) is what the panes hear as their disappearing.
class KQPreferencesWindow {
public:
    static constexpr uint64_t kWindowStyle = 3;  // titled and closable only
    static constexpr int kToolbarHeight = 58;

    // The three panes in their order.
    explicit KQPreferencesWindow(PreferenceServices services);
    // Any panes (tests).
    explicit KQPreferencesWindow(std::vector<std::unique_ptr<KQPreferencePane>> panes);
    ~KQPreferencesWindow();
    KQPreferencesWindow(const KQPreferencesWindow&) = delete;
    KQPreferencesWindow& operator=(const KQPreferencesWindow&) = delete;

    // Brings the window to the front with the pane last shown.
    void show();
    void selectPane(size_t index);
    size_t selectedPane() const { return m_selected; }
    size_t paneCount() const { return m_panes.size(); }
    KQPreferencePane* pane(size_t index) const;
    QToolButton* toolbarItem(size_t index) const;
    Panel* window() const { return m_window.get(); }

private:
    void build();

    std::vector<std::unique_ptr<KQPreferencePane>> m_panes;
    std::vector<QToolButton*> m_items;
    QStackedWidget* m_stack = nullptr;
    QButtonGroup* m_group = nullptr;
    std::unique_ptr<Panel> m_window;
    size_t m_selected = 0;
};

}  // namespace kq
