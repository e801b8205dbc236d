#include "ui/PictureDecodeWorker.h"

#include "platform/MainQueue.h"
#include "support/HeldPictureDecodes.h"
#include "support/PictureBytes.h"
#include "support/QueuedWork.h"

#include "ScreenTest.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace kq::test {
namespace {

constexpr PictureBounds kBounds{size_t{1} << 20, 1024};

// What one decode answered, and how often.
struct Answers {
    std::vector<QImage> pictures;
    bool onMainThread = true;
    PictureDecodeWorker::Completion completion() {
        return [this](QImage picture) {
            onMainThread = onMainThread && MainQueue::isMainThread();
            pictures.push_back(std::move(picture));
        };
    }
};

class PictureDecodeWorkerTest : public ScreenTest {
protected:
    HeldPictureDecodes m_decodes;
};

TEST_F(PictureDecodeWorkerTest, DecodesOnAWorkerAndAnswersOnTheMainThread) {
    Answers answers;
    PictureDecodeWorker::decode(solidPng(QSize(30, 20), Qt::red), kBounds, answers.completion());
    ASSERT_TRUE(pumpEventsUntil([&] { return !answers.pictures.empty(); }));
    EXPECT_EQ(m_decodes.started(), 1);
    EXPECT_FALSE(m_decodes.anyOnMainThread());
    EXPECT_TRUE(answers.onMainThread);
    ASSERT_EQ(answers.pictures.size(), 1u);
    EXPECT_EQ(answers.pictures[0].size(), QSize(30, 20));
    EXPECT_EQ(answers.pictures[0].pixelColor(5, 5), QColor(Qt::red));

    // A picture past its bounds or no picture at all is a null one; what follows the decode shapes it there.
    PictureDecodeWorker::decode(solidPng(QSize(1100, 4)), kBounds, answers.completion());
    PictureDecodeWorker::decode(Bytes{'n', 'o', 'p', 'e'}, kBounds, answers.completion());
    PictureDecodeWorker::decode(solidPng(QSize(30, 20)), kBounds, answers.completion(),
                                [](QImage picture) { return picture.scaled(3, 2); });
    ASSERT_TRUE(pumpEventsUntil([&] { return answers.pictures.size() == 4; }));
    // The answers come in any order: the decodes run side by side.
    const auto& pictures = answers.pictures;
    EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(), [](const QImage& p) { return p.isNull(); }), 2);
    EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(),
                            [](const QImage& p) { return p.size() == QSize(3, 2); }),
              1);
    EXPECT_FALSE(m_decodes.anyOnMainThread());
}

TEST_F(PictureDecodeWorkerTest, ADecodePastItsBoundIsRefusedItsLateResultDropped) {
    m_decodes.hold();
    Answers answers;
    PictureDecodeWorker::decode(solidPng(QSize(30, 20)), kBounds, answers.completion());
    // The main thread goes on serving its timers while the decode runs.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    ASSERT_TRUE(pumpEventsUntil([&] { return m_decodes.started() == 1 && ticks >= 5; }));
    EXPECT_TRUE(answers.pictures.empty());

    m_decodes.passTimeBound();
    ASSERT_TRUE(pumpEventsUntil([&] { return !answers.pictures.empty(); }));
    EXPECT_TRUE(answers.pictures[0].isNull());
    // Asked to stop, the decode ends and gives its place up.
    ASSERT_TRUE(pumpEventsUntil([&] { return PictureDecodeWorker::runningCount() == 0; }));
    EXPECT_EQ(m_decodes.inside(), 0);

    // Its picture, when it comes, goes nowhere.
    m_decodes.release();
    ASSERT_TRUE(finishQueuedWork());
    EXPECT_EQ(answers.pictures.size(), 1u);
    EXPECT_FALSE(m_decodes.anyOnMainThread());
}

TEST_F(PictureDecodeWorkerTest, AFewDecodeAtOnceAndAnAbandonedOneGivesItsPlaceUp) {
    m_decodes.hold();
    Answers answers;
    for (size_t i = 0; i <= PictureDecodeWorker::kMaxDecodesAtOnce; ++i)
        PictureDecodeWorker::decode(solidPng(QSize(8, 8)), kBounds, answers.completion());
    const int atOnce = static_cast<int>(PictureDecodeWorker::kMaxDecodesAtOnce);
    ASSERT_TRUE(pumpEventsUntil([&] { return m_decodes.started() == atOnce; }));
    // The last waits for a place: it is not handed to the pool while the first ones are held.
    EXPECT_EQ(PictureDecodeWorker::runningCount(), PictureDecodeWorker::kMaxDecodesAtOnce);
    EXPECT_EQ(m_decodes.started(), atOnce);

    m_decodes.passTimeBound();
    ASSERT_TRUE(pumpEventsUntil([&] { return m_decodes.started() == atOnce + 1; }));
    EXPECT_EQ(answers.pictures.size(), PictureDecodeWorker::kMaxDecodesAtOnce);
    m_decodes.release();
    ASSERT_TRUE(pumpEventsUntil(
        [&] { return answers.pictures.size() == PictureDecodeWorker::kMaxDecodesAtOnce + 1; }));
    EXPECT_FALSE(answers.pictures.back().isNull());
}

TEST_F(PictureDecodeWorkerTest, LateDecodesNeverPassTheLimitAndEndAtTheirDeadline) {
    m_decodes.hold();
    Answers answers;
    constexpr size_t kPictures = 10;
    for (size_t i = 0; i < kPictures; ++i)
        PictureDecodeWorker::decode(solidPng(QSize(8, 8)), kBounds, answers.completion());
    while (answers.pictures.size() < kPictures) {
        const size_t answered = answers.pictures.size();
        const auto due =
            static_cast<int>(std::min(answered + PictureDecodeWorker::kMaxDecodesAtOnce, kPictures));
        ASSERT_TRUE(pumpEventsUntil([&] { return m_decodes.started() == due; }));
        m_decodes.passTimeBound();
        ASSERT_TRUE(pumpEventsUntil([&] { return answers.pictures.size() > answered; }));
    }
    EXPECT_TRUE(std::all_of(answers.pictures.begin(), answers.pictures.end(),
                            [](const QImage& picture) { return picture.isNull(); }));
    // No decode outlives its deadline on a thread of the pool.
    ASSERT_TRUE(
        pumpEventsUntil([&] { return m_decodes.inside() == 0 && PictureDecodeWorker::runningCount() == 0; }));
    EXPECT_EQ(m_decodes.started(), static_cast<int>(kPictures));
    EXPECT_LE(m_decodes.mostInside(), static_cast<int>(PictureDecodeWorker::kMaxDecodesAtOnce));
}

// Two pictures of the largest sides would take the budget twice: the second waits for the first. Shown
// small, they take little and decode side by side.
TEST_F(PictureDecodeWorkerTest, TheDecodesAtOnceStayWithinTheirMemory) {
    constexpr PictureBounds kLarge{size_t{1} << 20, 4096};
    const Bytes large = hugeSidedPng(4096, 4096);
    m_decodes.hold();
    Answers answers;
    PictureDecodeWorker::decode(large, kLarge, answers.completion(), {}, QSize(960, 480));
    PictureDecodeWorker::decode(large, kLarge, answers.completion(), {}, QSize(960, 480));
    ASSERT_TRUE(pumpEventsUntil([&] { return m_decodes.started() == 2; }));
    m_decodes.release();
    ASSERT_TRUE(pumpEventsUntil([&] { return answers.pictures.size() == 2; }));

    m_decodes.hold();
    PictureDecodeWorker::decode(large, kLarge, answers.completion());
    PictureDecodeWorker::decode(large, kLarge, answers.completion());
    // The second has been measured and put back to wait: one runs.
    ASSERT_TRUE(pumpEventsUntil(
        [&] { return m_decodes.started() == 3 && PictureDecodeWorker::runningCount() == 1; }));
    EXPECT_EQ(m_decodes.inside(), 1);
    m_decodes.release();
    ASSERT_TRUE(pumpEventsUntil([&] { return answers.pictures.size() == 4; }));
    EXPECT_EQ(m_decodes.started(), 4);
    EXPECT_TRUE(std::none_of(answers.pictures.begin(), answers.pictures.end(),
                             [](const QImage& picture) { return picture.isNull(); }));
}

TEST_F(PictureDecodeWorkerTest, AReceiverGoneBeforeThePictureIsNotCalled) {
    int called = 0;
    auto receiver = std::make_unique<QObject>();
    m_decodes.hold();
    PictureDecodeWorker::decode(receiver.get(), solidPng(QSize(8, 8)), kBounds, [&](QImage) { ++called; });
    ASSERT_TRUE(pumpEventsUntil([&] { return m_decodes.started() == 1; }));
    receiver.reset();
    m_decodes.release();
    ASSERT_TRUE(finishQueuedWork());
    EXPECT_EQ(called, 0);
}

}  // namespace
}  // namespace kq::test
