/*
 * Calls the monitor's sleep slot by name, first with true and then with false, and collects what
 * reaches the notification center. True has to come out as the notice that sleep is near and false
 * as the one for waking; comparing whole lists also rules out extra notices and a wrong order.
 */
#include "ui/WorkspaceSleepMonitor.h"

#include "platform/NotificationCenter.h"
#include "platform/WorkspaceNotifications.h"

#include <gtest/gtest.h>

#include <QMetaObject>

#include <string>
#include <vector>

namespace kq {
namespace {

TEST(WorkspaceSleepMonitorTest, LoginManagersSleepSignalBecomesWorkspaceNotices) {
    auto center = NotificationCenter::create();
    std::vector<std::string> names;
    auto token = center->addObserver("", [&](const Notification& note) { names.push_back(note.name); });
    WorkspaceSleepMonitor monitor(center);
    // Delivered as the system bus delivers the signal: to the slot by its name.
    ASSERT_TRUE(QMetaObject::invokeMethod(&monitor, "prepareForSleep", Q_ARG(bool, true)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&monitor, "prepareForSleep", Q_ARG(bool, false)));
    EXPECT_EQ(names, (std::vector<std::string>{std::string(kNotificationWorkspaceWillSleep),
                                               std::string(kNotificationWorkspaceDidWake)}));
}

}  // namespace
}  // namespace kq
