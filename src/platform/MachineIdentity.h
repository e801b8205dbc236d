#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kq {

// This machine's identity, from the freedesktop machine id (/etc/machine-id, or the older
// D-Bus copy). Every answer is an empty string when no valid id can be read.
class MachineIdentity {
public:
    // Where the id is looked for, in order.
    static std::vector<std::string> defaultPaths();

    // The machine id: 32 lower-case hex digits.
    static std::string machineId();
    // The first valid id among `paths`; files that are missing, empty or hold something else
    // (e.g. "uninitialized" during first boot) are skipped.
    static std::string machineIdFromPaths(const std::vector<std::string>& paths);

    // The hardware id sent to servers as the device identifier, as an upper-case
    // 8-4-4-4-12 UUID. The machine id itself is confidential and must not leave the machine,
    // so this is derived from it with our application key, the way systemd's
    // app-specific ids are: stable for this machine and this application, unlinkable to others.
    static std::string hardwareUUID();
    static std::string hardwareUUIDFromPaths(const std::vector<std::string>& paths);

    // The id in a file's content (surrounding white space allowed), lower-cased; empty when
    // it is not exactly 32 hex digits or is all zeros.
    static std::string parseMachineId(std::string_view content);
    // 32 hex digits → "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" upper-case; empty for anything else.
    static std::string formatAsUUID(std::string_view hexId);
    // HMAC-SHA256 keyed with the machine id over `appId` (both 32 hex digits), cut to 128 bits
    // and marked as a version 4 UUID: the same result as `systemd-id128 machine-id -a appId`.
    static std::string appSpecificUUID(std::string_view machineId, std::string_view appId);
};

}  // namespace kq
