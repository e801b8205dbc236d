// Notifications reach the desktop's notification service over the session bus: here a bus of the test's own
// (dbus-daemon) with a service on it that records what it is asked to show.
#include "app/AppDesktopEntry.h"
#include "app/FreedesktopNotifier.h"
#include "support/TestSupport.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// A bus daemon on a socket in a folder of the test's, ended with the object.
class PrivateBus {
public:
    // Writes the configuration, starts the daemon and waits for its address. Callers must check
    // address(), which stays empty if the daemon did not start.
    PrivateBus() {
        const auto config = m_dir / "bus.conf";
        // The socket lies in the temporary folder, and the policy lets every client own names and
        // send messages, so a test can claim the notification name on this bus.
        writeFile(config,
                  "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                  "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                  "<busconfig><type>session</type><listen>unix:dir=" +
                      m_dir.path().string() +
                      "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                      "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                      "<allow own=\"*\"/></policy></busconfig>\n");
        // With --nofork the daemon stays the direct child of this QProcess, so terminate() reaches
        // it. With --print-address it writes its address as a line on its standard output.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                        QStringLiteral("--config-file=%1").arg(QString::fromStdString(config.string()))});
        // The daemon prints its address once it listens.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(20000)) {
        }
        // If the daemon fails to start, or prints nothing for 20 seconds, the loop above ends
        // without a line and the address comes out empty. Trimming removes the line's newline.
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        // The daemon is asked to end and given up to 5 seconds. This runs before the members are
        // destroyed, so the folder with the socket is still there meanwhile.
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    const QString& address() const { return m_address; }

private:
    TempDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

// The notification service: answers each Notify with the next id and keeps its arguments; tells the
// capabilities it was given, or knows no such call when it was given none.
class NotificationService : public QDBusVirtualObject {
public:
    explicit NotificationService(std::optional<QStringList> capabilities = std::nullopt)
        : m_capabilities(std::move(capabilities)) {}
    // No interface description is offered, so callers have to know the calls already.
    QString introspect(const QString& /*path*/) const override { return {}; }
    // Returning true means the message was answered here. Returning false leaves it unhandled, and
    // the caller gets an error instead of a reply.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("GetCapabilities")) {
            // Counted before the check for capabilities, so a question that is refused counts as
            // well.
            ++capabilitiesAsked;
            if (!m_capabilities) return false;
            connection.send(message.createReply(QVariant::fromValue(*m_capabilities)));
            return true;
        }
        if (message.member() != QLatin1String("Notify")) {
            return false;
        }
        // The arguments are stored first and the new size serves as the id, so the first call gets
        // 1 and the second 2, never 0. The cast to uint gives the reply the unsigned type that
        // Notify returns.
        calls.push_back(message.arguments());
        connection.send(message.createReply(QVariant::fromValue(uint(calls.size()))));
        return true;
    }

    std::vector<QList<QVariant>> calls;
    int capabilitiesAsked = 0;

private:
    const std::optional<QStringList> m_capabilities;
};

// The tests wait on this count before they read what the service recorded.
class CountingDelegate : public DesktopNotifier::Delegate {
public:
    void didDeliverNotification(const UserNotification& /*notification*/) override { ++delivered; }
    int delivered = 0;
};

// Sends one notification over a real bus and reads the arguments that arrived at the service.
TEST(FreedesktopNotifierTest, ANotificationNamesTheDesktopEntryAndItsIcon) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    {
        // The service and the notifier use two separately named connections, so each call really
        // passes through the daemon. The block ends the connection handles before the names are
        // disconnected below, as a connection closes only when its last handle is gone.
        QDBusConnection serviceBus =
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("kq-service"));
        ASSERT_TRUE(serviceBus.isConnected()) << serviceBus.lastError().message().toStdString();
        NotificationService service;
        // The object is registered before the name is claimed, so whoever finds the name also
        // finds the object.
        ASSERT_TRUE(serviceBus.registerVirtualObject(kPath, &service));
        ASSERT_TRUE(serviceBus.registerService(kService));

        const QDBusConnection terminalBus =
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("kq-terminal"));
        ASSERT_TRUE(terminalBus.isConnected());
        CountingDelegate delegate;
        {
            // The notifier lives in an inner block and ends before the delegate it points to.
            FreedesktopNotifier notifier(QStringLiteral("KQ 证券终端"), terminalBus);
            notifier.setDelegate(&delegate);
            UserNotification notification;
            notification.identifier = "alert-1";
            notification.title = "到价提醒";
            notification.informativeText = "腾讯控股 到价";
            notifier.deliverNotification(notification);
            // The service and the notifier share this thread, so the wait has to run the event
            // loop for the call to be answered at all.
            ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.delivered == 1; }, 20000));
        }
        ASSERT_EQ(service.calls.size(), 1u);
        const QList<QVariant>& call = service.calls.front();
        // Notify has eight arguments. Those read below are the application name at 0, the icon at
        // 2, the summary at 3 and the hints at 6.
        ASSERT_EQ(call.size(), 8);
        EXPECT_EQ(call[0].toString().toStdString(), "KQ 证券终端");
        EXPECT_EQ(call[2].toString().toStdString(), AppDesktopEntry::kName) << "the icon, by its theme name";
        EXPECT_EQ(call[3].toString().toStdString(), "到价提醒");
        // The nested map arrives as a QDBusArgument still to be unpacked, hence the cast.
        const auto hints = qdbus_cast<QVariantMap>(call[6].value<QDBusArgument>());
        EXPECT_EQ(hints.value(QStringLiteral("desktop-entry")).toString().toStdString(),
                  AppDesktopEntry::kName);
        EXPECT_EQ(hints.value(QStringLiteral("sound-name")).toString().toStdString(), "message-new-instant");
        // The service object is destroyed before the connection handle, so it is taken off the bus
        // while it still exists.
        serviceBus.unregisterObject(kPath);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("kq-terminal"));
    QDBusConnection::disconnectFromBus(QStringLiteral("kq-service"));
}

// The same title and body go to three kinds of service. Only the one that lists body-markup is
// expected to get an escaped body; the others must get it unchanged, since they would show the
// escapes as they are.
TEST(FreedesktopNotifierTest, AServersMarkupReachesTheServiceAsText) {
    const std::string title = "Upgrade <b>T</b><img src=\"x\" width=30000 height=30000>";
    const std::string body =
        "See <a href=\"http://example.invalid/\">this</a> & <img src=\"http://x/y.png\">";
    // The body with its markup characters replaced: the lone & becomes &amp;, each < becomes &lt;,
    // each > becomes &gt; and each quote becomes &quot;.
    const std::string escaped =
        "See &lt;a href=&quot;http://example.invalid/&quot;&gt;this&lt;/a&gt; &amp; "
        "&lt;img src=&quot;http://x/y.png&quot;&gt;";
    struct Case {
        const char* what;
        std::optional<QStringList> capabilities;
        std::string bodySent;
    };
    const QStringList markup{QStringLiteral("body"), QStringLiteral("body-markup"),
                             QStringLiteral("body-hyperlinks"), QStringLiteral("body-images")};
    for (const Case& c : {Case{"a service that reads markup", markup, escaped},
                          Case{"a service of plain text", QStringList{QStringLiteral("body")}, body},
                          Case{"a service that cannot tell", std::nullopt, body}}) {
        SCOPED_TRACE(c.what);
        // Each case has a bus of its own, and the connections are closed at its end, so the same
        // two connection names can be used again.
        PrivateBus bus;
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        {
            QDBusConnection serviceBus =
                QDBusConnection::connectToBus(bus.address(), QStringLiteral("kq-service"));
            ASSERT_TRUE(serviceBus.isConnected());
            NotificationService service(c.capabilities);
            ASSERT_TRUE(serviceBus.registerVirtualObject(kPath, &service));
            ASSERT_TRUE(serviceBus.registerService(kService));
            const QDBusConnection terminalBus =
                QDBusConnection::connectToBus(bus.address(), QStringLiteral("kq-terminal"));
            CountingDelegate delegate;
            {
                FreedesktopNotifier notifier(QStringLiteral("KQ"), terminalBus);
                notifier.setDelegate(&delegate);
                UserNotification notification;
                notification.title = title;
                notification.informativeText = body;
                notifier.deliverNotification(notification);
                // A second delivery shows whether the notifier asks for the capabilities again;
                // the count checked below must stay at 1.
                notifier.deliverNotification(notification);
                ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.delivered == 2; }, 20000));
            }
            EXPECT_EQ(service.capabilitiesAsked, 1);
            ASSERT_EQ(service.calls.size(), 2u);
            // Both calls are checked, so the right form of the body must already be used for the
            // first notification.
            for (const auto& call : service.calls) {
                // The summary is plain text to every service.
                EXPECT_EQ(call[3].toString().toStdString(), title);
                EXPECT_EQ(call[4].toString().toStdString(), c.bodySent);
            }
            serviceBus.unregisterObject(kPath);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("kq-terminal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("kq-service"));
    }
}

}  // namespace
}  // namespace kq::test
