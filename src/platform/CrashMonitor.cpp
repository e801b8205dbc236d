#include "platform/CrashMonitor.h"

#include "platform/StandardPaths.h"

#include <nlohmann/json.hpp>

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

namespace kq {

namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kMaxFrames = 128;
constexpr size_t kAlternateStackSize = 64 * 1024;
constexpr const char* kFramesLine = "frames";

// Everything the handler writes is prepared beforehand: it may not allocate or format. A later install
// fills the slot the handler is not reading and then hands it over in one store, so a crash on another
// thread meanwhile reads one whole report's path and header.
struct ReportSlot {
    char path[4096];
    char header[4096];
    size_t headerLength = 0;
};
ReportSlot g_slots[2];
std::atomic<int> g_currentSlot{0};
std::atomic<bool> g_armed{false};
std::atomic<bool> g_handling{false};
// Whoever handled the fatal signals before the monitor (the default action, a sanitizer's reporter, a test's
// own), per signal in the order of kFatalSignals; kept from the first install to the uninstall.
struct sigaction g_previous[kFatalSignals.size()];
bool g_installed = false;  // installs and uninstalls come from one thread at a time
std::unique_ptr<char[]> g_alternateStack;

void writeAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0) {
            return;
        }
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void writeNumber(int fd, int value) {
    char digits[16];
    size_t at = sizeof(digits);
    unsigned magnitude = value < 0 ? static_cast<unsigned>(-value) : static_cast<unsigned>(value);
    do {
        digits[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && at > 1);
    if (value < 0) {
        digits[--at] = '-';
    }
    writeAll(fd, digits + at, sizeof(digits) - at);
}

void writeReport(int signalNumber) {
    const ReportSlot& slot = g_slots[g_currentSlot.load()];
    // The folder was made at install; one removed since gets no report (O_CREAT makes no folders).
    const int fd = ::open(slot.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    writeAll(fd, slot.header, slot.headerLength);
    writeAll(fd, "signal ", 7);
    writeNumber(fd, signalNumber);
    writeAll(fd, "\n", 1);
    writeAll(fd, kFramesLine, std::strlen(kFramesLine));
    writeAll(fd, "\n", 1);
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

int signalIndex(int signalNumber) {
    for (size_t index = 0; index < kFatalSignals.size(); ++index) {
        if (kFatalSignals[index] == signalNumber) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

bool isHandler(const struct sigaction& action) {
    if (action.sa_flags & SA_SIGINFO) {
        return action.sa_sigaction != nullptr;
    }
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

void onFatalSignal(int signalNumber, siginfo_t* info, void* context) {
    if (g_armed.load() && !g_handling.exchange(true)) {
        writeReport(signalNumber);
    }
    // The signal goes on as if the monitor had never been there: whoever had it before gets it, with its
    // facts, and keeps it for a fault that comes again when its handler returns.
    const int index = signalIndex(signalNumber);
    if (index >= 0 && isHandler(g_previous[index])) {
        const struct sigaction& previous = g_previous[index];
        ::sigaction(signalNumber, &previous, nullptr);
        if (previous.sa_flags & SA_SIGINFO) {
            previous.sa_sigaction(signalNumber, info, context);
        } else {
            previous.sa_handler(signalNumber);
        }
        return;
    }
    // The default action ends the process as the signal meant to once this handler returns: the signal is
    // held until then. An ignored fatal signal is not ignored again, as the kernel does for a fault.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string osReleaseName() {
    std::ifstream file("/etc/os-release");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            std::string value = line.substr(12);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return "Linux";
}

std::string signalName(int signalNumber) {
    switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal " + std::to_string(signalNumber);
    }
}

// One line of backtrace_symbols_fd: "/path/image(symbol+0x1a) [0x…]", "/path/image(+0x1a) [0x…]" or
// "[0x…]" for an address outside every image.
nlohmann::json frameFromLine(const std::string& line) {
    nlohmann::json frame = nlohmann::json::object();
    const size_t open = line.find('(');
    const size_t bracket = line.find(" [");
    const std::string image = line.substr(0, std::min(open, bracket));
    if (!image.empty()) {
        frame["object_name"] = std::filesystem::path(image).filename().string();
    }
    if (open == std::string::npos) {
        return frame;
    }
    const size_t close = line.find(')', open);
    std::string symbol = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    symbol = symbol.substr(0, symbol.find('+'));
    if (symbol.empty()) {
        return frame;
    }
    int status = -1;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), &std::free);
    frame["symbol_name"] = status == 0 && demangled ? std::string(demangled.get()) : symbol;
    return frame;
}

// The report file as the handler left it, made into the JSON document; a file cut short keeps what it has.
std::string documentFromFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json system = nlohmann::json::object();
    nlohmann::json frames = nlohmann::json::array();
    std::string diagnosis;
    std::string line;
    bool inFrames = false;
    while (std::getline(in, line)) {
        if (inFrames) {
            if (!line.empty()) {
                frames.push_back(frameFromLine(line));
            }
            continue;
        }
        if (line == kFramesLine) {
            inFrames = true;
            continue;
        }
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (key == "signal") {
            diagnosis = "Crashed with " + signalName(std::atoi(value.c_str()));
        } else if (key != "kind" && !key.empty()) {
            system[key] = value;
        }
    }
    nlohmann::json crash = nlohmann::json::object();
    if (!diagnosis.empty()) {
        crash["diagnosis"] = diagnosis;
    }
    nlohmann::json thread = {{"crashed", true}, {"backtrace", {{"contents", frames}}}};
    crash["threads"] = nlohmann::json::array({thread});
    return nlohmann::json{{"crash", crash}, {"system", system}}.dump();
}

}  // namespace

std::filesystem::path CrashMonitor::defaultFolder() {
    return StandardPaths::logsDirectory() / "crashes";
}

CrashMonitor::SystemFacts CrashMonitor::currentSystemFacts(std::string shortVersion, std::string buildType) {
    SystemFacts facts;
    struct utsname names = {};
    if (::uname(&names) == 0) {
        facts.systemVersion = osReleaseName() + " (" + names.release + ")";
        facts.machine = names.machine;
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        facts.memory = std::to_string(static_cast<long long>(pages) * pageSize);
    }
    facts.shortVersion = std::move(shortVersion);
    facts.buildType = std::move(buildType);
    return facts;
}

bool CrashMonitor::install(const std::filesystem::path& folder, const SystemFacts& facts) {
    // No report is written while the folder changes, least of all into the folder of an earlier owner.
    g_armed = false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        return false;
    }
    const std::string path = (folder / ("crash-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(std::time(nullptr)) + kReportExtension))
                                 .string();
    std::ostringstream header;
    header << "kind " << kKindCrash << "\n"
           << "system_version " << oneLine(facts.systemVersion) << "\n"
           << "machine " << oneLine(facts.machine) << "\n"
           << "CFBundleShortVersionString " << oneLine(facts.shortVersion) << "\n"
           << "build_type " << oneLine(facts.buildType) << "\n"
           << "memory " << oneLine(facts.memory) << "\n";
    const std::string text = header.str();
    const int spare = 1 - g_currentSlot.load();
    ReportSlot& slot = g_slots[spare];
    if (path.size() >= sizeof(slot.path) || text.size() >= sizeof(slot.header)) {
        return false;
    }
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    std::memcpy(slot.header, text.data(), text.size());
    slot.headerLength = text.size();
    g_currentSlot = spare;

    // backtrace() loads its unwinder on first use, which allocates: that happens here, not in the handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    // A stack another handler set up for this thread (a sanitizer's) stays; otherwise the monitor brings one.
    stack_t current = {};
    if (!g_alternateStack && ::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        g_alternateStack = std::make_unique<char[]>(kAlternateStackSize);
        stack_t stack = {};
        stack.ss_sp = g_alternateStack.get();
        stack.ss_size = kAlternateStackSize;
        ::sigaltstack(&stack, nullptr);
    }
    // Once per process: a later install only points the reports at its folder, and the handlers kept are
    // still those from before the monitor, never the monitor's own.
    if (!g_installed) {
        struct sigaction action = {};
        action.sa_sigaction = onFatalSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        size_t done = 0;
        while (done < kFatalSignals.size() &&
               ::sigaction(kFatalSignals[done], &action, &g_previous[done]) == 0) {
            ++done;
        }
        if (done < kFatalSignals.size()) {
            while (done > 0) {
                --done;
                ::sigaction(kFatalSignals[done], &g_previous[done], nullptr);
            }
            return false;
        }
        g_installed = true;
    }
    g_armed = true;
    return true;
}

void CrashMonitor::uninstall() {
    g_armed = false;
    if (!g_installed) {
        return;
    }
    for (size_t index = 0; index < kFatalSignals.size(); ++index) {
        // A handler someone put over the monitor's since is theirs to keep.
        struct sigaction current = {};
        if (::sigaction(kFatalSignals[index], nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) &&
            current.sa_sigaction == onFatalSignal) {
            ::sigaction(kFatalSignals[index], &g_previous[index], nullptr);
        }
    }
    g_installed = false;
}

std::vector<CrashMonitor::IssueReport> CrashMonitor::pendingReports(const std::filesystem::path& folder) {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == kReportExtension) {
            files.emplace_back(entry.last_write_time(ec), entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<IssueReport> reports;
    for (const auto& [time, file] : files) {
        reports.push_back(IssueReport{kKindCrash, documentFromFile(file), file});
    }
    return reports;
}

bool CrashMonitor::acknowledge(const IssueReport& report) {
    std::error_code ec;
    return std::filesystem::remove(report.file, ec) && !ec;
}

}  // namespace kq
