#include "foundation/Tools.h"

#include "foundation/StringUtils.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "platform/Log.h"
#include "platform/MachineIdentity.h"
#include "platform/MainQueue.h"
#include "platform/Regex.h"
#include "platform/UserDefaults.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

namespace kq {

namespace {

constexpr std::string_view kMainlandMobilePattern =
    "^0?(13[0-9]|15[012356789]|18[012356789]|17[012356789]|14[57])[0-9]{8}$";
constexpr std::string_view kHongKongPhonePattern = "^[5689]\\d{7}$";
constexpr std::string_view kNumberPattern = "^[0-9]*$";
constexpr std::string_view kLettersPattern = "^[A-Za-z]+$";

constexpr std::string_view kPreferredLanguagesKey = "AppleLanguages";
constexpr std::string_view kUrlKeepCharacters = "!$&'()*+,-./:;=?@_~%#[]";

constexpr std::string_view kAlertTitleKey = "提示";
constexpr std::string_view kOkKey = "确定";
constexpr std::string_view kCancelKey = "取消";

// Far beyond any real date, and well inside what the system's time type holds (a NaN fails the test too).
constexpr double kLatestFileDate = 1e15;

constexpr int32_t kFrameUnitsPerHour = 1800;
constexpr int32_t kFrameUnitsPerMinute = 30;

// The forms are 32-bit on the wire; the arithmetic runs in 64 bits so that a wild input wraps the way the
// 32-bit result does instead of overflowing.
int32_t narrow(int64_t value) {
    return static_cast<int32_t>(value);
}

void failWithErrno(Error* error, std::string_view what, const std::string& path) {
    const int code = errno;
    setError(error, std::string(Tools::kErrorDomain), code,
             fmt::format("cannot {} {}: {}", what, path, std::strerror(code)));
}

// UTF-16 units of a UTF-8 text: one per character, two for those beyond the basic plane.
size_t utf16UnitCount(std::string_view text) {
    size_t units = 0;
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if ((byte & 0xC0) != 0x80) {
            units += (byte & 0xF8) == 0xF0 ? 2 : 1;
        }
    }
    return units;
}

// A POSIX locale name ("zh_CN.UTF-8", "en_US@euro", "zh_Hant_TW") as a language tag ("zh-Hans-CN",
// "en-US", "zh-Hant-TW"); Chinese gets the script its region writes.
std::optional<std::string> languageTagFromLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return std::nullopt;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= locale.size()) {
        const size_t end = std::min(locale.find_first_of("_-", start), locale.size());
        parts.emplace_back(locale.substr(start, end - start));
        start = end + 1;
    }
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    std::string language = parts[0];
    if (language.empty() || !std::all_of(language.begin(), language.end(), isLetter)) {
        return std::nullopt;
    }
    std::transform(language.begin(), language.end(), language.begin(), lower);
    std::string script;
    std::string region;
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string part = parts[i];
        if (part.size() == 4 && script.empty()) {
            std::transform(part.begin(), part.end(), part.begin(), lower);
            part[0] = upper(part[0]);
            script = part;
        } else if ((part.size() == 2 || part.size() == 3) && region.empty()) {
            std::transform(part.begin(), part.end(), part.begin(), upper);
            region = part;
        }
    }
    if (language == "zh" && script.empty()) {
        script = (region == "TW" || region == "HK" || region == "MO") ? "Hant" : "Hans";
    }
    std::string tag = language;
    for (const std::string& part : {script, region}) {
        if (!part.empty()) {
            tag += '-';
            tag += part;
        }
    }
    return tag;
}

std::optional<std::string> languageTagFromEnvironment() {
    if (const std::optional<std::string> list = Environment::variable("LANGUAGE")) {
        std::string_view rest(*list);
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            if (auto tag = languageTagFromLocale(rest.substr(0, colon))) {
                return tag;
            }
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::optional<std::string> value = Environment::variable(name)) {
            if (auto tag = languageTagFromLocale(*value)) {
                return tag;
            }
        }
    }
    return std::nullopt;
}

// Leading integer of a version part, as a lenient reader takes it: "7beta" is 7, "x" is 0.
int64_t leadingInteger(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return 0;
    }
    text.remove_prefix(first);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value > (INT64_MAX - 9) / 10) {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

bool versionAtLeast(const Tools::OperatingSystemVersion& running, int64_t major, int64_t minor,
                    int64_t patch) {
    return std::tie(running.majorVersion, running.minorVersion, running.patchVersion) >=
           std::tie(major, minor, patch);
}

std::string captionOr(std::optional<std::string_view> caption, std::string_view fallbackKey) {
    if (caption && !caption->empty()) {
        return std::string(*caption);
    }
    return LocalizedString(fallbackKey);
}

std::optional<std::string> givenCaption(std::optional<std::string_view> caption) {
    if (caption && !caption->empty()) {
        return std::string(*caption);
    }
    return std::nullopt;
}

AlertPresenter::Alert warningAlert(std::string_view title, std::string text, std::vector<std::string> buttons,
                                   std::optional<std::string> icon) {
    return AlertPresenter::Alert{std::string(title), std::move(text), std::move(buttons), std::move(icon),
                                 AlertPresenter::Style::Warning};
}

std::optional<std::string> ownedText(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

// --- Files

double Tools::getFileModifyDateWithFilePath(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return 0;
    }
    return static_cast<double>(status.st_mtim.tv_sec);
}

std::optional<uint64_t> Tools::getFileSizeWithFilePath(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return static_cast<uint64_t>(status.st_size);
}

bool Tools::modifyFileAttibutesByKey(std::string_view key, std::optional<double> value,
                                     const std::string& path, Error* error) {
    if (key.empty() || !value) {
        return false;
    }
    if (key != kFileModificationDate && key != kFilePosixPermissions) {
        setError(error, std::string(kErrorDomain), EINVAL, fmt::format("no file attribute {}", key));
        return false;
    }
    const bool inRange =
        key == kFilePosixPermissions ? *value >= 0 && *value <= 07777 : std::fabs(*value) < kLatestFileDate;
    if (!inRange) {
        setError(error, std::string(kErrorDomain), EINVAL, fmt::format("{} cannot be {}", key, *value));
        return false;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        failWithErrno(error, "read the attributes of", path);
        return false;
    }
    // The attributes we write back, with the one replaced.
    auto permissions = static_cast<mode_t>(status.st_mode & 07777);
    timespec modified = status.st_mtim;
    if (key == kFilePosixPermissions) {
        permissions = static_cast<mode_t>(*value);
    } else {
        const double whole = std::floor(*value);
        modified.tv_sec = static_cast<time_t>(whole);
        modified.tv_nsec = static_cast<long>(std::lround((*value - whole) * 1e9));
        if (modified.tv_nsec >= 1'000'000'000L) {
            modified.tv_sec += 1;
            modified.tv_nsec = 0;
        }
    }
    if (error) {
        error->clear();
    }
    if (::chmod(path.c_str(), permissions) != 0) {
        failWithErrno(error, "set the permissions of", path);
        return false;
    }
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        failWithErrno(error, "set the modification date of", path);
        return false;
    }
    return true;
}

// --- Time of day

TTFrameTime Tools::HHmmss2TTFrameTime(int32_t hhmmss) {
    const int64_t hours = hhmmss / 10000;
    const int64_t minutes = (hhmmss % 10000) / 100;
    const int64_t seconds = hhmmss % 100;
    return static_cast<TTFrameTime>(hours * kFrameUnitsPerHour + minutes * kFrameUnitsPerMinute +
                                    seconds / 2);
}

int32_t Tools::TTFrameTime2HHmmss(TTFrameTime frameTime) {
    const int32_t t = frameTime;
    return (t / kFrameUnitsPerHour) * 10000 + ((t % kFrameUnitsPerHour) / kFrameUnitsPerMinute) * 100 +
           (t % kFrameUnitsPerMinute) * 2;
}

int32_t Tools::TTFrameTime2HHmm(TTFrameTime frameTime) {
    const int32_t t = frameTime;
    return (t / kFrameUnitsPerHour) * 100 + (t % kFrameUnitsPerHour) / kFrameUnitsPerMinute;
}

int32_t Tools::HHmmss2TotalSections(int32_t hhmmss) {
    const int64_t hours = hhmmss / 10000;
    const int64_t minutes = (hhmmss % 10000) / 100;
    return narrow(hours * 3600 + minutes * 60 + hhmmss % 100);
}

int32_t Tools::totalSeconds2HHmmss(int32_t seconds) {
    const int64_t s = seconds;
    return narrow((s / 3600) * 10000 + ((s % 3600) / 60) * 100 + s % 60);
}

int32_t Tools::intTime2Minutes(int32_t hhmmss) {
    const int64_t hours = hhmmss / 10000;
    return narrow(hours * 60 + (hhmmss % 10000) / 100);
}

int32_t Tools::mmss2intTime(int32_t minutes) {
    const int64_t m = minutes;
    return narrow((m / 60) * 10000 + (m % 60) * 100);
}

bool Tools::isYesterday(int32_t date, int32_t today) {
    using namespace std::chrono;
    const auto dayOf = [](int32_t yyyymmdd) -> std::optional<sys_days> {
        if (yyyymmdd <= 0) {
            return std::nullopt;
        }
        const year_month_day ymd{year{yyyymmdd / 10000}, month{static_cast<unsigned>(yyyymmdd / 100 % 100)},
                                 day{static_cast<unsigned>(yyyymmdd % 100)}};
        if (!ymd.ok()) {
            return std::nullopt;
        }
        return sys_days{ymd};
    };
    const auto first = dayOf(date);
    const auto second = dayOf(today);
    return first && second && *first + days{1} == *second;
}

// --- Server paths

std::string Tools::windowsPath2MacPath(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string Tools::macPath2WindowsPath(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

// --- Validation

bool Tools::validatePhone(std::optional<std::string_view> text) {
    return text &&
           (Regex::matches(kMainlandMobilePattern, *text) || Regex::matches(kHongKongPhonePattern, *text));
}

bool Tools::isValidateNumber(std::optional<std::string_view> text) {
    return text && Regex::matches(kNumberPattern, *text);
}

bool Tools::isValidateString(std::optional<std::string_view> text) {
    return text && Regex::matches(kLettersPattern, *text);
}

bool Tools::isValidateCharandNum(std::optional<std::string_view> text) {
    return text && StringUtils::isCharacterOrNumber(*text) && !isValidateNumber(text) &&
           !isValidateString(text);
}

std::optional<char32_t> Tools::firstCodePoint(std::string_view text, size_t* length) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<uint8_t>(text[0]);
    size_t bytes = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        bytes = 1;
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        bytes = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        bytes = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        bytes = 4;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() < bytes) {
        return std::nullopt;
    }
    for (size_t i = 1; i < bytes; ++i) {
        const auto next = static_cast<uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (length) {
        *length = bytes;
    }
    return value;
}

bool Tools::isValidateChinese(std::optional<std::string_view> text) {
    if (!text) {
        return false;
    }
    // A character beyond the basic plane starts with a surrogate unit, which is outside the range.
    const auto first = Tools::firstCodePoint(*text);
    return first && *first >= 0x4E00 && *first <= 0x9FFF;
}

// --- Language

std::optional<std::string> Tools::getSystemPreferredLanguage() {
    return getSystemPreferredLanguage(UserDefaults::standardUserDefaults());
}

std::optional<std::string> Tools::getSystemPreferredLanguage(const UserDefaults& defaults) {
    // The application writes its own list when the user picks a language and removes it to follow the
    // system again; the system's list on this desktop is the session's locale.
    const auto languages = defaults.stringArrayForKey(kPreferredLanguagesKey);
    if (languages && !languages->empty()) {
        return languages->front();
    }
    return languageTagFromEnvironment();
}

// --- Alerts

void Tools::showAlertInGCD(std::string message) {
    MainQueue::shared().async([message = std::move(message)] { showAlert(message); });
}

void Tools::showAlert(std::optional<std::string_view> message) {
    showAlertWithErrorMsg(message, LocalizedString(kAlertTitleKey), std::nullopt);
}

bool Tools::useModalPanel(AlertPresenter::TextSize size, std::string_view message) {
    const auto presenter = AlertPresenter::shared();
    const int screens = presenter ? presenter->attachedScreenCount() : 0;
    return screens <= 1 && size.height < kModalPanelMaxHeight &&
           utf16UnitCount(message) < kModalPanelMaxMessageLength;
}

void Tools::showAlertWithErrorMsg(std::optional<std::string_view> message, std::string_view title,
                                  std::optional<std::string_view> buttonTitle,
                                  std::optional<std::string> icon) {
    if (!MainQueue::isMainThread()) {
        // A modal message cannot open here; the main thread shows it once it gets there.
        KQ_LOG_WARN("alert \"{}\" raised off the main thread, handed to the main queue", title);
        MainQueue::shared().async(
            [message = ownedText(message), title = std::string(title), buttonTitle = ownedText(buttonTitle),
             icon = std::move(icon)] { showAlertWithErrorMsg(message, title, buttonTitle, icon); });
        return;
    }
    const std::string text = message ? std::string(*message) : std::string();
    const auto presenter = AlertPresenter::shared();
    if (!presenter) {
        KQ_LOG_INFO("alert \"{}\": {}", title, text);
        return;
    }
    const auto size = presenter->sizeOfText(text, kAlertFontSize, kAlertMessageBound, kAlertLineSpace);
    if (useModalPanel(size, text)) {
        presenter->runAlertWithTitle(std::string(title), text, std::nullopt, givenCaption(buttonTitle));
        return;
    }
    presenter->runModal(warningAlert(title, text, {captionOr(buttonTitle, kOkKey)}, std::move(icon)));
}

int Tools::showAlertWithWarnMsg(std::optional<std::string_view> message, std::string_view title,
                                std::optional<std::string_view> buttonTitle,
                                std::optional<std::string_view> buttonTitle2,
                                std::optional<std::string> icon) {
    if (!MainQueue::isMainThread()) {
        // Nobody can answer a question here, and an unanswered question must never count as a yes.
        KQ_LOG_ERROR("question \"{}\" asked off the main thread, answered no", title);
        return 0;
    }
    const std::string text = message ? std::string(*message) : std::string();
    const auto presenter = AlertPresenter::shared();
    if (!presenter) {
        KQ_LOG_INFO("question \"{}\": {} (no screen to ask on, answered no)", title, text);
        return 0;
    }
    const auto size = presenter->sizeOfText(text, kAlertFontSize, kAlertMessageBound, kAlertLineSpace);
    if (useModalPanel(size, text)) {
        // A question always keeps its second button, as the standard alert does.
        const int answer = presenter->runAlertWithTitle(
            std::string(title), text, captionOr(buttonTitle2, kCancelKey), givenCaption(buttonTitle));
        return answer == 1 ? 1 : 0;
    }
    const int pressed = presenter->runModal(warningAlert(
        title, text, {captionOr(buttonTitle, kOkKey), captionOr(buttonTitle2, kCancelKey)}, std::move(icon)));
    return pressed == 0 ? 1 : 0;
}

void Tools::showConfirmForWindow(void* window, std::string informativeText, std::string messageText,
                                 std::string buttonTitle1, std::string buttonTitle2,
                                 std::function<void(int response)> completionHandle) {
    if (!MainQueue::isMainThread()) {
        MainQueue::shared().async([=]() mutable {
            showConfirmForWindow(window, std::move(informativeText), std::move(messageText),
                                 std::move(buttonTitle1), std::move(buttonTitle2),
                                 std::move(completionHandle));
        });
        return;
    }
    const auto presenter = AlertPresenter::shared();
    if (!presenter) {
        KQ_LOG_INFO("question \"{}\": {} (no screen to ask on, answered with the second button)", messageText,
                    informativeText);
        if (completionHandle) {
            MainQueue::shared().async(
                [handler = std::move(completionHandle)] { handler(kAlertSecondButtonReturn); });
        }
        return;
    }
    AlertPresenter::Alert alert{std::move(messageText),
                                std::move(informativeText),
                                {std::move(buttonTitle1), std::move(buttonTitle2)},
                                std::nullopt,
                                AlertPresenter::Style::Informational};
    presenter->beginSheet(window, alert, [handler = std::move(completionHandle)](int buttonIndex) {
        if (handler) {
            // A sheet ended without a button declines, like the second button.
            handler(buttonIndex >= 0 ? kAlertFirstButtonReturn + buttonIndex : kAlertSecondButtonReturn);
        }
    });
}

// --- System version

bool Tools::isOperatingSystemAtLeastVersion(double foundationVersion) {
    return foundationVersion <= kFoundationVersionNumber;
}

bool Tools::isOperatingSystemAtLeastVersion(int64_t majorVersion, int64_t minorVersion,
                                            int64_t patchVersion) {
    return versionAtLeast(kOperatingSystemVersion, majorVersion, minorVersion, patchVersion);
}

bool Tools::operationSystemVersionBigEqualThan(std::optional<std::string_view> version) {
    if (!version || version->empty()) {
        return false;
    }
    std::vector<std::string_view> parts;
    std::string_view rest = *version;
    while (true) {
        const size_t dot = rest.find('.');
        parts.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(dot + 1);
    }
    if (parts.size() < 3) {
        return false;
    }
    // An ordering, not a part-by-part test: 11.0.1 is later than 10.15.0.
    return versionAtLeast(kOperatingSystemVersion, leadingInteger(parts[0]), leadingInteger(parts[1]),
                          leadingInteger(parts[2]));
}

// --- URL, identity, screen

std::string Tools::encodedStringOfUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        const bool asciiAlnum =
            (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
        if (asciiAlnum || kUrlKeepCharacters.find(c) != std::string_view::npos) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> Tools::getHardwareUUID() {
    std::string uuid = MachineIdentity::hardwareUUID();
    if (uuid.empty()) {
        return std::nullopt;
    }
    return uuid;
}

int16_t Tools::screenSizeMode() {
    const auto presenter = AlertPresenter::shared();
    const double width = presenter ? presenter->mainScreenVisibleWidth() : 0;
    if (width < 1300) {
        return 1;
    }
    return width < 2000 ? 2 : 3;
}

}  // namespace kq
