#pragma once

#include "foundation/AlertPresenter.h"
#include "platform/Error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>

namespace kq {

class UserDefaults;

// The time form of market-data frames: two-second units since midnight (1800 an hour, 30 a minute).
using TTFrameTime = uint16_t;

// Shared stateless operations: file attributes, the integer time-of-day forms of the market-data protocol,
// server path conversion, input validation, the standard alerts, system version tests, a view search, URL
// escaping, the machine's identity and the screen-size class.
//
// Time forms: HHmmss = hours × 10000 + minutes × 100 + seconds, HHmm = hours × 100 + minutes, dates yyyyMMdd.
//
// Everything may run on any thread except the alerts, findViewInSubview() and screenSizeMode(), which belong
// to the main thread; showAlertInGCD() is the entry for background code.
class Tools {
public:
    static constexpr std::string_view kErrorDomain = "kq.Tools";

    // Attribute keys of modifyFileAttibutesByKey(): the modification date in seconds since 1970 UTC, and the
    // permission bits (0 to 07777).
    static constexpr std::string_view kFileModificationDate = "FileModificationDate";
    static constexpr std::string_view kFilePosixPermissions = "FilePosixPermissions";

    // Response codes showConfirmForWindow() reports.
    static constexpr int kAlertFirstButtonReturn = 1000;
    static constexpr int kAlertSecondButtonReturn = 1001;

    // The font and box the alerts measure their message in, and the limits of the application's own panel.
    static constexpr double kAlertFontSize = 13;
    static constexpr AlertPresenter::TextSize kAlertMessageBound{268, 1000};
    static constexpr double kAlertLineSpace = 1;
    static constexpr double kModalPanelMaxHeight = 100;         // exclusive
    static constexpr size_t kModalPanelMaxMessageLength = 140;  // UTF-16 units, exclusive

    // The character a UTF-8 text starts with, and in `length` the bytes it takes; nothing when the text is
    // empty or starts with no well-formed sequence.
    static std::optional<char32_t> firstCodePoint(std::string_view text, size_t* length = nullptr);

    struct OperatingSystemVersion {
        int64_t majorVersion = 0;
        int64_t minorVersion = 0;
        int64_t patchVersion = 0;
    };
    // The platform level the version tests measure against. The callers gate features that the screen side
    // always has (the newest they ask for is 10.14 and framework release 1252), so our platform stands above
    // every gate.
    static constexpr OperatingSystemVersion kOperatingSystemVersion{14, 0, 0};
    static constexpr double kFoundationVersionNumber = 2000;

    // --- Files

    // Last modification in whole seconds since 1970 UTC; 0 when the file's status cannot be read.
    static double getFileModifyDateWithFilePath(const std::string& path);
    // Nothing when the file's status cannot be read.
    static std::optional<uint64_t> getFileSizeWithFilePath(const std::string& path);
    // Reads the file's attributes, replaces `key` with `value` and writes them back. False for an empty key,
    // an absent value, a key not listed above, or a failing read or write (with the system's reason).
    static bool modifyFileAttibutesByKey(std::string_view key, std::optional<double> value,
                                         const std::string& path, Error* error = nullptr);

    // --- Time of day (integer division truncates toward zero)

    // An odd second falls to the even second below it.
    static TTFrameTime HHmmss2TTFrameTime(int32_t hhmmss);
    static int32_t TTFrameTime2HHmmss(TTFrameTime frameTime);
    static int32_t TTFrameTime2HHmm(TTFrameTime frameTime);
    // HHmmss → seconds since midnight.
    static int32_t HHmmss2TotalSections(int32_t hhmmss);
    static int32_t totalSeconds2HHmmss(int32_t seconds);
    // HHmmss → minutes since midnight; the seconds are dropped.
    static int32_t intTime2Minutes(int32_t hhmmss);
    // Minutes since midnight → HHmmss with seconds 00.
    static int32_t mmss2intTime(int32_t minutes);
    // `date` is the calendar day before `today` (both yyyyMMdd, valid dates, neither 0).
    static bool isYesterday(int32_t date, int32_t today);

    // --- Server paths: backslashes ⇄ slashes, nothing else changed

    static std::string windowsPath2MacPath(std::string_view path);
    static std::string macPath2WindowsPath(std::string_view path);

    // --- Validation: whole-text matches; absent text never matches

    // A mainland mobile number (an optional leading 0) or a Hong Kong one.
    static bool validatePhone(std::optional<std::string_view> text);
    // ASCII digits only; the empty text matches.
    static bool isValidateNumber(std::optional<std::string_view> text);
    // ASCII letters only, at least one.
    static bool isValidateString(std::optional<std::string_view> text);
    // ASCII letters and digits only, with at least one of each.
    static bool isValidateCharandNum(std::optional<std::string_view> text);
    // The first character (only) is a CJK unified ideograph, U+4E00 to U+9FFF.
    static bool isValidateChinese(std::optional<std::string_view> text);

    // --- Language

    // The first entry of the user's preferred-language list, a language tag such as "zh-Hans-CN": the
    // application's own list in the user defaults ("AppleLanguages"), else the session's locale environment.
    // Nothing when neither names a language.
    static std::optional<std::string> getSystemPreferredLanguage();
    static std::optional<std::string> getSystemPreferredLanguage(const UserDefaults& defaults);

    // --- Alerts (main thread)

    // Hands the message to showAlert() on the main thread and returns at once; from any thread.
    static void showAlertInGCD(std::string message);
    // A one-button message titled with the localized "提示".
    static void showAlert(std::optional<std::string_view> message);
    // Whether a message of the measured size fits the application's own panel rather than the standard alert:
    // at most one screen attached, height below 100 points, fewer than 140 UTF-16 units.
    static bool useModalPanel(AlertPresenter::TextSize size, std::string_view message);
    // One-button modal message; an absent or empty button title means the localized "确定".
    static void showAlertWithErrorMsg(std::optional<std::string_view> message, std::string_view title,
                                      std::optional<std::string_view> buttonTitle,
                                      std::optional<std::string> icon = std::nullopt);
    // Two-button modal question: 1 when the first (confirming) button closed it, else 0. Absent or empty
    // titles mean the localized "确定" and "取消".
    static int showAlertWithWarnMsg(std::optional<std::string_view> message, std::string_view title,
                                    std::optional<std::string_view> buttonTitle,
                                    std::optional<std::string_view> buttonTitle2,
                                    std::optional<std::string> icon = std::nullopt);
    // An informational sheet on `window` (the screen side's window object) with the two buttons in this
    // order. Returns at once; the handler later gets kAlertFirstButtonReturn or kAlertSecondButtonReturn on
    // the main thread.
    static void showConfirmForWindow(void* window, std::string informativeText, std::string messageText,
                                     std::string buttonTitle1, std::string buttonTitle2,
                                     std::function<void(int response)> completionHandle);

    // --- System version

    // The platform's framework release number is at least `foundationVersion`.
    static bool isOperatingSystemAtLeastVersion(double foundationVersion);
    static bool isOperatingSystemAtLeastVersion(int64_t majorVersion, int64_t minorVersion,
                                                int64_t patchVersion);
    // "major.minor.patch": the running system is at that version or later. False for an absent text or one
    // with fewer than three parts.
    static bool operationSystemVersionBigEqualThan(std::optional<std::string_view> version);

    // --- Views (main thread)

    // Depth first in list order: the first view `test` accepts. `ignoreView` is still offered to the test,
    // only its subtree is skipped. `subviewsOf(view)` lists a view's children. Null when nothing is accepted.
    template <std::ranges::range Views, typename Test, typename Subviews>
    static std::ranges::range_value_t<Views> findViewInSubview(const Views& views, const void* ignoreView,
                                                               const Test& test, const Subviews& subviewsOf) {
        for (const auto& view : views) {
            if (!view) {
                continue;
            }
            if (test(view)) {
                return view;
            }
            if (view != ignoreView) {
                if (auto hit = findViewInSubview(subviewsOf(view), ignoreView, test, subviewsOf)) {
                    return hit;
                }
            }
        }
        return nullptr;
    }

    // --- URL, identity, screen

    // Percent-escapes (UTF-8, upper-case hex) everything but letters, digits and "!$&'()*+,-./:;=?@_~%#[]",
    // so an already escaped text stays as it is.
    static std::string encodedStringOfUrl(std::string_view text);
    // The device identifier sent to servers; nothing when the machine has no readable identity.
    static std::optional<std::string> getHardwareUUID();
    // The main screen's visible width: 1 below 1300 points, 2 below 2000, else 3; 1 without a screen.
    static int16_t screenSizeMode();
};

}  // namespace kq
