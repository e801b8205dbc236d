#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

#include <vector>

// Qt keeps whether an assistive tool listens in its platform's accessibility, which only a tool's bridge
// sets: `QAccessible::setActive` only tells the activation observers. The two members named here are
// exported by QtGui for its own tests; declared by hand, as their headers are not installed.
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

namespace kq::test {

// One notice sent to assistive tools, as it stood when it was sent.
struct AccessibleNotice {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QObject* object = nullptr;
    int child = -1;
    // The name of what it is about: for a notice on a caption or cell, the text of it.
    QString name;
    QAccessibleTableModelChangeEvent::ModelChangeType change = QAccessibleTableModelChangeEvent::ModelReset;
    int firstRow = -1;
    int lastRow = -1;
};

// While it lives, the application behaves as with an assistive tool listening, and every notice sent to
// the tool is recorded.
class ActiveAccessibility {
public:
    ActiveAccessibility() {
        notices().clear();
        m_previous = QAccessible::installUpdateHandler(&record);
        QGuiApplicationPrivate::platform_integration->accessibility()->setActive(true);
    }
    ~ActiveAccessibility() {
        QGuiApplicationPrivate::platform_integration->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(m_previous);
        notices().clear();
    }
    ActiveAccessibility(const ActiveAccessibility&) = delete;
    ActiveAccessibility& operator=(const ActiveAccessibility&) = delete;

    static std::vector<AccessibleNotice>& notices() {
        static std::vector<AccessibleNotice> recorded;
        return recorded;
    }
    // The notices of one kind about one object.
    static std::vector<AccessibleNotice> noticesOf(QAccessible::Event type, const QObject* object) {
        std::vector<AccessibleNotice> found;
        for (const AccessibleNotice& notice : notices()) {
            if (notice.type == type && notice.object == object) found.push_back(notice);
        }
        return found;
    }

private:
    static void record(QAccessibleEvent* event) {
        AccessibleNotice notice;
        notice.type = event->type();
        notice.object = event->object();
        notice.child = event->child();
        if (QAccessibleInterface* about = event->accessibleInterface()) {
            notice.name = about->text(QAccessible::Name);
        }
        if (event->type() == QAccessible::TableModelChanged) {
            const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
            notice.change = change->modelChangeType();
            notice.firstRow = change->firstRow();
            notice.lastRow = change->lastRow();
        }
        notices().push_back(notice);
    }

    QAccessible::UpdateHandler m_previous = nullptr;
};

}  // namespace kq::test
