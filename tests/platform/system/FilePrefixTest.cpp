#include "platform/system/FilePrefix.h"
#include "TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

class FilePrefixTest : public TempDeviceRootTest {
protected:
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        const auto path = root / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// A file within the limit comes whole; one over it comes with one byte past the limit, so the
// caller can tell; a missing file is told apart from an empty one.
TEST_F(FilePrefixTest, AFileComesWholeOrOneBytePastTheLimit) {
    const struct {
        const char* what;
        std::string bytes;
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {"empty", "", 8, ""},
        {"within", "abc", 8, "abc"},
        {"at the limit", "abcdefgh", 8, "abcdefgh"},
        {"over", "abcdefghij", 8, "abcdefghi"},
        {"large", std::string(200000, 'x'), 150000, std::string(150001, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string got = "left over";
        ASSERT_TRUE(pl::sys::ReadFilePrefix(write("f.bin", c.bytes), c.limit, got));
        EXPECT_EQ(got, c.expected);
    }
    std::string got = "left over";
    EXPECT_FALSE(pl::sys::ReadFilePrefix(root / "missing.bin", 8, got));
    EXPECT_TRUE(got.empty());
    std::filesystem::create_directories(root / "folder.bin");
    EXPECT_FALSE(pl::sys::ReadFilePrefix(root / "folder.bin", 8, got)) << "a folder is no empty file";
}

// A pipe has no size to go by: it is read on in steps to its end.
TEST_F(FilePrefixTest, APipeIsReadOnInStepsToItsEnd) {
    const auto fifo = root / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sent(150000, 'p');
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << sent; });
    std::string got;
    EXPECT_TRUE(pl::sys::ReadFilePrefix(fifo, 200000, got));
    writer.join();
    EXPECT_EQ(got, sent);
}

} // namespace
