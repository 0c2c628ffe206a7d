#pragma once
// Where tests write what a person may want to look at (screenshots): the build folder's
// test-output, never the source tree or the working folder.
#include <filesystem>

inline std::filesystem::path TestOutputPath(const char* name) {
    const std::filesystem::path folder(PL_TEST_OUTPUT);
    std::filesystem::create_directories(folder);
    return folder / name;
}
