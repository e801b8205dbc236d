#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

namespace kq {

// Asks the market-data server for one named file, telling it the size and time of the local copy so that
// it can answer "current" instead of sending the file again. File type 0 sends 10014, 1 sends 10044; both
// are answered by the three-frame transfer 10015 (head), 10016 (body), 10017 (end).
//
// Frame, 270 bytes: head, char[256] name (UTF-8, zero-filled, Windows form relative to the server's data
// root), int32 local size, int32 local time (seconds since 1970). The Taiwan base file goes inside the
// 8-byte envelope {278, 120, int16 1}.
class VEZFileWithTimeRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kTypeFile = 10014;
    static constexpr int16_t kTypeFileKind1 = 10044;
    static constexpr int16_t kReplyType = 10015;
    static constexpr size_t kFrameSize = 270;
    static constexpr size_t kNameWidth = 256;
    static constexpr std::string_view kEnvelopedName = "TWBaseInfo.csv.zip";
    // Tells the download manager to use its own default wait.
    static constexpr double kUnsetTimeOut = -1.0;

    VEZFileWithTimeRequest();
    // Named `fileName`, with the size and time of the local copy under the data root when there is one.
    explicit VEZFileWithTimeRequest(std::string fileName);

    Bytes toData() const override;

    const std::string& fileName() const { return m_fileName; }
    void setFileName(std::string fileName) { m_fileName = std::move(fileName); }
    int64_t reqFileType() const { return m_reqFileType; }
    // 0 and 1 also set the message type; other values are only kept.
    void setReqFileType(int64_t fileType);
    int64_t fileSize() const { return m_fileSize; }
    void setFileSize(int64_t size) { m_fileSize = size; }
    double lastModifyTime() const { return m_lastModifyTime; }
    void setLastModifyTime(double seconds) { m_lastModifyTime = seconds; }
    bool up2date() const { return m_up2date; }
    void setUp2date(bool current) { m_up2date = current; }
    // The size a listing from the same server gives its copy (the sector directory's): a file of another
    // size is refused. Nothing: no listing to compare with.
    std::optional<int64_t> listedSize() const { return m_listedSize; }
    void setListedSize(std::optional<int64_t> size) { m_listedSize = size; }

private:
    std::string m_fileName;
    int64_t m_reqFileType = 0;
    int64_t m_fileSize = 0;
    double m_lastModifyTime = 0;
    bool m_up2date = false;
    std::optional<int64_t> m_listedSize;
};

}  // namespace kq
