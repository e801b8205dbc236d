/*
 * Answers environment lookups from a copy of the variables taken on first use, with a
 * mutex-guarded table of overrides consulted first. The copy is read without a lock, which rests
 * on setAtStart() and unsetAtStart() refusing to change it unless the process has a single thread.
 * Overrides can change at any time and never reach the process environment.
 */
#include "platform/Environment.h"

#include "platform/Immortal.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include <dirent.h>
#include <unistd.h>

namespace kq {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

struct State {
    // Written only while the process has one thread; read by any thread after.
    Variables copy;
    std::mutex overridesMutex;
    // An entry holding nullopt hides the variable, whereas with no entry the copy answers.
    std::map<std::string, std::optional<std::string>, std::less<>> overrides;  // guarded by overridesMutex
};

// Never destroyed: threads that outlive main's return may still read it.
State& state() {
    static State& instance = []() -> State& {
        State& made = makeImmortal<State>();
        for (char** entry = environ; entry && *entry; ++entry) {
            const std::string_view text(*entry);
            // Splits at the first equals sign, so "A=b=c" gives the name "A" and the value "b=c".
            // Entries without one are skipped.
            if (const auto equals = text.find('='); equals != std::string_view::npos) {
                made.copy.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
            }
        }
        return made;
    }();
    return instance;
}

// Counts the entries of /proc/self/task, one per thread, passing over "." and "..". The -1 for a
// directory that cannot be opened makes onlyThread() refuse the write, as if other threads were
// running.
int threadCount() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] != '.') ++count;
    }
    ::closedir(tasks);
    return count;
}

bool onlyThread(std::string_view name) {
    if (threadCount() == 1) return true;
    // The log may not be started yet, and this is a program's own fault: the console says it.
    std::fprintf(stderr, "the environment is not written once threads run: %.*s is left as it is\n",
                 static_cast<int>(name.size()), name.data());
    return false;
}

}  // namespace

void Environment::capture() {
    state();
}

std::optional<std::string> Environment::variable(std::string_view name) {
    State& self = state();
    {
        std::lock_guard lock(self.overridesMutex);
        if (const auto found = self.overrides.find(name); found != self.overrides.end()) return found->second;
    }
    if (const auto found = self.copy.find(name); found != self.copy.end()) return found->second;
    return std::nullopt;
}

std::string Environment::value(std::string_view name) {
    return variable(name).value_or(std::string());
}

bool Environment::isSet(std::string_view name) {
    // A variable present with an empty value counts as not set, unlike in variable(), which
    // returns the empty string.
    return !value(name).empty();
}

bool Environment::setAtStart(std::string_view name, std::string_view value, bool replace) {
    State& self = state();
    if (!onlyThread(name)) return false;
    const std::string key(name);
    // Without `replace`, a name already in the copy is left alone and reported as success, even
    // when its value is empty. Overrides play no part here.
    if (!replace && self.copy.count(key)) return true;
    if (::setenv(key.c_str(), std::string(value).c_str(), 1) != 0) return false;
    // Updated only after setenv() has succeeded, so a failure leaves both the copy and the process
    // environment as they were.
    self.copy[key] = std::string(value);
    return true;
}

bool Environment::unsetAtStart(std::string_view name) {
    State& self = state();
    if (!onlyThread(name)) return false;
    const std::string key(name);
    if (::unsetenv(key.c_str()) != 0) return false;
    self.copy.erase(key);
    return true;
}

void Environment::setOverride(std::string_view name, std::optional<std::string> value) {
    State& self = state();
    std::lock_guard lock(self.overridesMutex);
    // A second override for the same name replaces the first. Passing nullopt does not remove the
    // override but makes the name read as absent; clearOverride() brings the copy's value back.
    self.overrides.insert_or_assign(std::string(name), std::move(value));
}

void Environment::clearOverride(std::string_view name) {
    State& self = state();
    std::lock_guard lock(self.overridesMutex);
    if (const auto found = self.overrides.find(name); found != self.overrides.end())
        self.overrides.erase(found);
}

std::vector<std::pair<std::string, std::optional<std::string>>> Environment::overrides() {
    State& self = state();
    std::lock_guard lock(self.overridesMutex);
    // Builds the result while the lock is held, so the caller gets a snapshot that later changes
    // do not affect.
    return {self.overrides.begin(), self.overrides.end()};
}

}  // namespace kq
