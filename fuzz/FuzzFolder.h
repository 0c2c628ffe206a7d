#pragma once
// A device root of the fuzz target's own in a fresh temporary folder, removed at exit, and the
// input written as a file in it: most parsers read outside input from files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

class FuzzFolder {
public:
    // The process's one folder, made the device root on first use.
    static FuzzFolder& Get();

    const std::filesystem::path& Root() const { return root_; }
    // Writes the bytes as the file of that name under the root (folders made as needed).
    std::filesystem::path Write(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
    // The whole of a file the target wrote, read in one piece; empty when there is none.
    static std::string Read(const std::filesystem::path& path);
    // Removes everything under the root: what an input made (tables, backups) would otherwise pile
    // up, and every open of a file there lists the folder for stale temporaries.
    void Empty() const;

private:
    FuzzFolder();
    ~FuzzFolder();

    std::filesystem::path root_;
};
