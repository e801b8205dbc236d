#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class KQUndoManager;

// The main modes of the main window and which one is on screen: the strip's exclusive selection and the mode
// shown, changed together, each change from the strip leaving a back step with the undo history (a step
// performed from the history leaves none). The screens that draw the strip and swap the content hear the
// changes through the two callbacks.
//
// Made shared (back steps keep it alive). Main thread only.
class ModeNavigationModel : public std::enable_shared_from_this<ModeNavigationModel> {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();

    struct Mode {
        std::string title;
        // Empty for a mode that no screen selects by name.
        std::string identifier;
    };

    // The first mode is selected and on screen.
    static std::shared_ptr<ModeNavigationModel> create(std::vector<Mode> modes, KQUndoManager& undoManager);
    ModeNavigationModel(Private, std::vector<Mode> modes, KQUndoManager& undoManager);

    // The strip's selection moved to `index` (repaint the strip).
    void setStripSelectionChanged(std::function<void(int64_t index)> handler) {
        m_stripSelectionChanged = std::move(handler);
    }
    // The mode at `index` is now on screen (swap the content, write the title).
    void setModeChanged(std::function<void(int64_t index)> handler) { m_modeChanged = std::move(handler); }

    // Selects the tab as a click on it would; an index outside the modes or the selected one does nothing.
    void changeSelectedWithTabIndex(int64_t index);
    // The same for every mode whose identifier is `identifier`; nothing when none has it.
    void changeSelectedWithIdentifier(std::string_view identifier);
    // The strip's selection: false (and nothing sent) outside the modes or on the selected tab.
    bool selectTabAtIndex(int64_t index);
    // The strip reports the picked tab: registers the back step, then shows the mode.
    void tabViewClicked(std::string_view title);
    // Shows the mode directly: no strip update and no back step. False for the shown mode, a negative index,
    // the not-found value or an index without a mode.
    bool m_changeSelectedWithTabIndex(int64_t index);

    int64_t selecteIndex() const { return m_selecteIndex; }
    int64_t stripSelectedIndex() const { return m_stripSelected; }
    int64_t count() const { return static_cast<int64_t>(m_modes.size()); }
    const Mode* modeAtIndex(int64_t index) const;
    int64_t indexOfTitle(std::string_view title) const;
    // The first mode with that identifier, kNotFound for none (an empty identifier never matches).
    int64_t indexOfIdentifier(std::string_view identifier) const;

private:
    std::vector<Mode> m_modes;
    KQUndoManager& m_undoManager;
    int64_t m_selecteIndex = 0;
    int64_t m_stripSelected = 0;
    std::function<void(int64_t)> m_stripSelectionChanged;
    std::function<void(int64_t)> m_modeChanged;
};

}  // namespace kq
