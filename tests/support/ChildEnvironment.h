#pragma once

#include "support/TestSupport.h"

#include <QProcessEnvironment>
#include <QString>

namespace kq::test {

// The environment of a child a test starts with QProcess: this process's as the program reads it, with the
// overrides of ScopedVariable (see environmentWith).
inline QProcessEnvironment childEnvironment() {
    QProcessEnvironment environment;
    for (const std::string& entry : environmentWith({})) {
        const auto equals = entry.find('=');
        environment.insert(QString::fromStdString(entry.substr(0, equals)),
                           QString::fromStdString(entry.substr(equals + 1)));
    }
    return environment;
}

}  // namespace kq::test
