/*
 * Exercises a model of five modes that keeps the selected mode, the tab marked on the strip and an
 * undo history in step. A change by tab index or by identifier moves the selection and the strip,
 * reports to two callbacks and records one undo step; undoing goes back without recording a new
 * one. The direct change moves the selection alone. The fixture logs what the callbacks report in
 * m_shown and m_strip.
 */
#include "features/navigation/core/ModeNavigationModel.h"

#include "foundation/KQUndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

class ModeNavigationModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old model goes first because it was created with a reference to the undo manager
        // that the next line replaces. This matters because a test calls SetUp again for its own
        // cases.
        m_model.reset();
        m_undoManager = std::make_unique<KQUndoManager>();
        m_model = ModeNavigationModel::create(
            {{"个股", ""}, {"市场", ""}, {"特色", ""}, {"新股", "kVCAiPO"}, {"交易", "kVCTrade"}},
            *m_undoManager);
        // The callbacks are attached after create, so the logs hold later changes and nothing from
        // construction. SetUp does not clear the logs.
        m_model->setModeChanged([this](int64_t index) { m_shown.push_back(index); });
        m_model->setStripSelectionChanged([this](int64_t index) { m_strip.push_back(index); });
    }

    // Declared before the model so that it is destroyed after it.
    std::unique_ptr<KQUndoManager> m_undoManager;
    std::shared_ptr<ModeNavigationModel> m_model;
    std::vector<int64_t> m_shown;
    std::vector<int64_t> m_strip;
};

TEST_F(ModeNavigationModelTest, TabChangesAndUndoSteps) {
    struct Step {
        char action;  // 't' tab index, 'i' identifier, 'u' undo
        int64_t index;
        const char* identifier;
        int64_t selected;
        size_t undoSteps;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Expected values hold after the step they stand beside. Selecting the current tab, an index
    // outside 0 to 4 or an unknown identifier changes nothing and records nothing, and an undo
    // with an empty history leaves mode 0 selected.
    const std::vector<Case> cases = {
        {"a click on the selected tab records nothing", {{'t', 0, "", 0, 0}}},
        {"stock, specialty, undo: back without a new step", {{'t', 2, "", 2, 1}, {'u', 0, "", 0, 0}}},
        {"beyond the items nothing happens", {{'t', 7, "", 0, 0}, {'t', -1, "", 0, 0}}},
        {"by identifier", {{'i', 0, "kVCTrade", 4, 1}, {'i', 0, "kVCAiPO", 3, 2}, {'i', 0, "none", 3, 2}}},
        {"undo walks back one mode at a time",
         {{'t', 1, "", 1, 1},
          {'t', 2, "", 2, 2},
          {'t', 3, "", 3, 3},
          {'u', 0, "", 2, 2},
          {'u', 0, "", 1, 1},
          {'u', 0, "", 0, 0},
          {'u', 0, "", 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the case a fresh model and an empty undo history, so its step counts start from
        // zero.
        SetUp();
        for (const auto& step : c.steps) {
            if (step.action == 't') {
                m_model->changeSelectedWithTabIndex(step.index);
            } else if (step.action == 'i') {
                m_model->changeSelectedWithIdentifier(step.identifier);
            } else {
                m_undoManager->undo();
            }
            EXPECT_EQ(m_model->selecteIndex(), step.selected);
            EXPECT_EQ(m_model->stripSelectedIndex(), step.selected);
            EXPECT_EQ(m_undoManager->undoStack().size(), step.undoSteps);
        }
    }
}

TEST_F(ModeNavigationModelTest, TheUndoHistoryKeepsTwentySteps) {
    for (int i = 1; i <= 30; ++i) {
        // i % 5 runs 1, 2, 3, 4, 0, 1 and so on. It differs from the current mode each time, so
        // all 30 changes are real ones and the 20 left come from the limit.
        m_model->changeSelectedWithTabIndex(i % 5);
    }
    EXPECT_EQ(m_undoManager->undoStack().size(), 20u);
}

TEST_F(ModeNavigationModelTest, TheDirectChangeNeitherMovesTheStripNorRecords) {
    EXPECT_TRUE(m_model->m_changeSelectedWithTabIndex(3));
    EXPECT_EQ(m_model->selecteIndex(), 3);
    EXPECT_EQ(m_model->stripSelectedIndex(), 0);
    EXPECT_TRUE(m_undoManager->undoStack().empty());
    EXPECT_FALSE(m_model->m_changeSelectedWithTabIndex(-1));
    // Mode 3 is already selected, so the call reports false and m_shown keeps its single entry.
    EXPECT_FALSE(m_model->m_changeSelectedWithTabIndex(3));
    EXPECT_FALSE(m_model->m_changeSelectedWithTabIndex(ModeNavigationModel::kNotFound));
    EXPECT_EQ(m_shown, std::vector<int64_t>{3});
}

TEST_F(ModeNavigationModelTest, LooksUpTitlesAndIdentifiers) {
    EXPECT_EQ(m_model->indexOfTitle("特色"), 2);
    EXPECT_EQ(m_model->indexOfTitle("无"), ModeNavigationModel::kNotFound);
    EXPECT_EQ(m_model->indexOfIdentifier("kVCTrade"), 4);
    EXPECT_EQ(m_model->indexOfIdentifier(""), ModeNavigationModel::kNotFound);
    // Five modes take the indexes 0 to 4, so 5 is the first one outside and gives null.
    EXPECT_EQ(m_model->modeAtIndex(5), nullptr);
    m_model->changeSelectedWithTabIndex(2);
    // One change through the strip reaches each callback exactly once.
    EXPECT_EQ(m_strip, std::vector<int64_t>{2});
    EXPECT_EQ(m_shown, std::vector<int64_t>{2});
}

}  // namespace
}  // namespace kq
