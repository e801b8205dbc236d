// The way out of the application through modal loops: every loop ends at once, innermost first, each window
// closed as its loop returns, no new loop starts meanwhile, and what follows runs only once the code after
// each run() has let go of its window.
#include "ui/ModalLoop.h"

#include "ui/OwnerTimers.h"
#include "ui/Panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace kq {
namespace {

using namespace std::chrono_literals;

// A window that keeps itself open until answered, as the US-quote agreement does.
class RefusingWindow : public QWidget {
public:
    int closesAsked = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closesAsked;
        event->ignore();
    }
};

class ModalLoopEnd : public ::testing::Test {
protected:
    void SetUp() override {
        OwnerTimers::setClock(nullptr);
        // Should the loops never end, the test ends them and fails rather than hanging.
        QObject::connect(&m_watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the loops did not end";
            while (ModalLoop::isRunning())
                ModalLoop::stopModal();
        });
        m_watchdog.setSingleShot(true);
        m_watchdog.start(20s);
    }
    void TearDown() override { EXPECT_FALSE(ModalLoop::isEnding()); }

    QTimer m_watchdog;
};

TEST_F(ModalLoopEnd, NestedLoopsEndInOrderAndWhatFollowsWaitsForTheirCallers) {
    Panel outer(Panel::kStyleTitled | Panel::kStyleClosable);
    int outerGuardAsked = 0;
    outer.setWindowShouldClose([&] {
        ++outerGuardAsked;
        ModalLoop::stopModal();
        return true;
    });
    RefusingWindow inner;
    QWidget later;
    std::vector<std::string> order;
    int innerCode = 0;
    int outerCode = 0;
    int laterCode = 0;
    bool followed = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                EXPECT_EQ(ModalLoop::depth(), 2);
                ModalLoop::endAll([&] {
                    order.emplace_back("then");
                    followed = true;
                });
                EXPECT_TRUE(ModalLoop::isEnding());
                EXPECT_FALSE(ModalLoop::isRunning());
            });
            innerCode = ModalLoop::run(&inner);
            order.emplace_back(inner.isVisible() ? "inner returned, still shown" : "inner returned");
            // The code after a loop may open another: nothing shows, and the answer is the stop.
            laterCode = ModalLoop::run(&later);
            EXPECT_FALSE(later.isVisible());
        });
        outerCode = ModalLoop::run(&outer);
        order.emplace_back(outer.isVisible() ? "outer returned, still shown" : "outer returned");
        order.emplace_back("outer's caller leaves");
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return followed; }, 20000));
    EXPECT_EQ(order, (std::vector<std::string>{"inner returned", "outer returned", "outer's caller leaves",
                                               "then"}));
    EXPECT_EQ(innerCode, ModalLoop::kResponseStop);
    EXPECT_EQ(outerCode, ModalLoop::kResponseStop);
    EXPECT_EQ(laterCode, ModalLoop::kResponseStop);
    // The refusing window was asked, as its close box would ask, and hidden all the same; the panel went
    // the way of its close box.
    EXPECT_EQ(inner.closesAsked, 1);
    EXPECT_EQ(outerGuardAsked, 1);
    EXPECT_EQ(inner.windowModality(), Qt::NonModal);
    EXPECT_EQ(outer.windowModality(), Qt::NonModal);
}

// A message box run by its own exec() over a panel's loop blocks the application as the loop does: it is
// rejected, and both loops end.
TEST_F(ModalLoopEnd, RejectsADialogRunByItsOwnExecOverTheLoops) {
    Panel panel(Panel::kStyleTitled | Panel::kStyleClosable);
    QPointer<QMessageBox> box;
    int boxAnswer = 0;
    bool followed = false;
    std::vector<std::string> order;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            QMessageBox question(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                                 QMessageBox::Ok | QMessageBox::Cancel);
            box = &question;
            QTimer::singleShot(0, [&] {
                ASSERT_TRUE(box && box->isVisible());
                ModalLoop::endAll([&] {
                    order.emplace_back("then");
                    followed = true;
                });
            });
            boxAnswer = question.exec();
            order.emplace_back("box returned");
        });
        ModalLoop::run(&panel);
        order.emplace_back("panel returned");
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return followed; }, 20000));
    EXPECT_EQ(boxAnswer, QMessageBox::Rejected);
    EXPECT_EQ(order, (std::vector<std::string>{"box returned", "panel returned", "then"}));
    EXPECT_FALSE(panel.isVisible());
}

// A dialog alone, without a loop of ours, is rejected too, and what follows runs from the event loop.
TEST_F(ModalLoopEnd, ADialogAloneIsRejectedAndWhatFollowsRunsFromTheEventLoop) {
    bool followed = false;
    bool returned = false;
    int answer = 0;
    QTimer::singleShot(0, [&] {
        QDialog dialog;
        QTimer::singleShot(0, [&] {
            ModalLoop::endAll([&] { followed = true; });
            EXPECT_FALSE(followed);
            EXPECT_FALSE(dialog.isVisible());
        });
        answer = dialog.exec();
        returned = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return followed && returned; }, 20000));
    EXPECT_EQ(answer, QDialog::Rejected);
}

TEST_F(ModalLoopEnd, WithNothingModalWhatFollowsRunsAtOnceAndOnce) {
    int followed = 0;
    ModalLoop::endAll([&] { ++followed; });
    EXPECT_EQ(followed, 1);
    EXPECT_FALSE(ModalLoop::isEnding());

    // Asked twice while the loops end, what follows runs once: the first asking's.
    QWidget window;
    QTimer::singleShot(0, [&] {
        ModalLoop::endAll([&] { ++followed; });
        ModalLoop::endAll([&] { followed += 10; });
    });
    ModalLoop::run(&window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ModalLoop::isEnding(); }, 20000));
    EXPECT_EQ(followed, 2);
}

}  // namespace
}  // namespace kq
