#pragma once
// A machine's radio kill switches as a folder of the test's own: <root>/sys/class/rfkill/rfkill<n>
// with the attribute files the kernel gives, and <root>/dev/rfkill as a plain file in which the
// events written to the control device can be read back.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class RfkillTree {
public:
    struct Event {
        std::uint32_t index;
        int type, op, soft, hard;
    };

    explicit RfkillTree(std::filesystem::path root) : root_(std::move(root)) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(ClassFolder());
        std::filesystem::create_directories(Control().parent_path());
        std::ofstream(Control()).flush();
    }
    ~RfkillTree() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path ClassFolder() const { return root_ / "sys/class/rfkill"; }
    std::filesystem::path Control() const { return root_ / "dev/rfkill"; }

    void Add(const std::string& type, bool soft, bool hard, const std::string& name) {
        const auto folder = ClassFolder() / ("rfkill" + std::to_string(count_++));
        std::filesystem::create_directories(folder);
        write(folder / "type", type);
        write(folder / "soft", soft ? "1" : "0");
        write(folder / "hard", hard ? "1" : "0");
        write(folder / "name", name);
    }

    // The events in the control file, 8 bytes each.
    std::vector<Event> Events() const {
        std::ifstream in(Control(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<Event> events;
        for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
            events.push_back(
                Event{std::uint32_t(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24), b[4], b[5], b[6], b[7]});
        }
        return events;
    }
    void ClearEvents() const { std::ofstream(Control(), std::ios::trunc).flush(); }

private:
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file) << text << "\n";
    }

    std::filesystem::path root_;
    int count_ = 0;
};
