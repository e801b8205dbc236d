/*
 * Exercises the in-memory notice list and the view model it stores. Models are built through the
 * type-and-identity factory, added one by one, and the list is read back after the steps that
 * matter, so each expectation depends on the adds before it.
 */
#include "features/notices/core/KQNoticProject.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

std::shared_ptr<KQNoticShowViewModel> item(int16_t type, const std::string& id) {
    return KQNoticShowViewModel::objectWithType(type, id);
}

TEST(KQNoticProjectTest, DedupeComparesOnlyTheNewestEntryOfAnIdentity) {
    KQNoticProject project;
    EXPECT_TRUE(project.getNoticeProject().empty());
    // A null model must add nothing: the size of 1 checked below counts it together with two equal
    // models.
    project.addSingleKQNoticShowViewModel(nullptr);
    project.addSingleKQNoticShowViewModel(item(1, "a"));
    project.addSingleKQNoticShowViewModel(item(1, "a"));
    EXPECT_EQ(project.getNoticeProject().size(), 1u);
    project.addSingleKQNoticShowViewModel(item(2, "a"));
    ASSERT_EQ(project.getNoticeProject().size(), 2u);
    // The newest entry sits at the front, so index 0 is the last one added.
    EXPECT_EQ(project.getNoticeProject().front()->ModelType, 2);
    // Only the newer "a" is compared: another of the older kind goes in.
    project.addSingleKQNoticShowViewModel(item(1, "a"));
    EXPECT_EQ(project.getNoticeProject().size(), 3u);
    project.removeAll();
    EXPECT_TRUE(project.getNoticeProject().empty());
}

TEST(KQNoticProjectTest, HeadlineIdentitiesAndNamesAndCopies) {
    EXPECT_NE(KQNoticShowViewModel::headlineIdentity("7", "one"),
              KQNoticShowViewModel::headlineIdentity("7", "two"));
    EXPECT_EQ(KQNoticShowViewModel::headlineIdentity("7", "one"),
              KQNoticShowViewModel::headlineIdentity("7", "one"));
    EXPECT_EQ(KQNoticShowViewModel::nameOfTitle("通知："), "通知");
    EXPECT_EQ(KQNoticShowViewModel::nameOfTitle("公告："), "公告");
    EXPECT_EQ(KQNoticShowViewModel::nameOfTitle(""), "");
    // Whatever the last character is, it goes, and as a whole character: the full-width colon
    // above takes three bytes in UTF-8.
    EXPECT_EQ(KQNoticShowViewModel::nameOfTitle("ab"), "a");

    auto source = item(1, "x");
    source->content = "c";
    source->sctock = "s";
    // Set only so that the copy can be seen to drop it; the text fields do carry over.
    source->actionHandle = [](const std::optional<std::string>&) {};
    const auto copy = source->copy();
    EXPECT_EQ(copy->noticeID, "x");
    EXPECT_EQ(copy->content, "c");
    EXPECT_EQ(copy->sctock, "s");
    EXPECT_FALSE(copy->actionHandle);
}

}  // namespace
}  // namespace kq
