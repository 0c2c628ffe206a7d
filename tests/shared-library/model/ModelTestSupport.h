#pragma once
// Helpers of the model tests: a scratch folder as device root, writing through FStream into a
// string, and a document root that can be built and written.
#include "shared-library/model/FStream.h"
#include "shared-library/model/LXDoc.h"

#include "platform/system/DeviceRoot.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-model-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        DeviceRoot::SetRoot(path_);
    }
    ~ScratchFolder() {
        DeviceRoot::SetRoot(savedRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path savedRoot_ = DeviceRoot::Root();
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The device form of a path under the current device root.
inline CString deviceName(const std::filesystem::path& path) {
    return CString(DeviceRoot::ToDevice(path).value_or(L""));
}

// The UTF-8 bytes that the writer puts through a stream.
inline std::string written(const std::function<void(FStream&)>& writer) {
    ScratchFolder folder;
    auto path = folder.file("out.xml");
    {
        FStream stream(deviceName(path));
        writer(stream);
        if (!stream.Close()) return "<stream failed>";
    }
    return readBytes(path);
}

// A document root as the project document builds it: collections made at construction and the
// root element written with its attributes and the included collections.
class TestDoc : public LXDoc {
public:
    TestDoc() { lowInit(); }
    using LXDoc::lowInit;
    void toXml(FStream& stream) const override;
    int include(int switchIndex) const { return m_include[switchIndex]; }
};
