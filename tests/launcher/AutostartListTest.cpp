// The device's autostart list in its two encodings.
#include "LauncherFolders.h"

#include "launcher/AutostartList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The entry the cases expect to find added. It has no line ending of its own, because the 8-bit
// list ends it with CR LF and the UTF-16 list does not.
const std::string kLine = "\\NandFlash\\Pellarin Quovale\\Programs\\SplashTervo.exe,Quovale,1";

// Widens ASCII text to little-endian UTF-16 by putting a zero byte after each character, so "A,"
// becomes 41 00 2C 00. It is right for ASCII only and adds no byte order mark; the callers put
// that in front.
std::string Utf16(const std::string& ascii) {
    std::string bytes;
    for (char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

TEST(AutostartListTest, LineIsAddedInTheListsEncoding) {
    LauncherFolders folders;
    const auto list = folders.root / "Shutcut.ini";
    const std::string bom = "\xFF\xFE";
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"8-bit", "\\Windows\\Other.exe,Other,1", "\\Windows\\Other.exe,Other,1\r\n" + kLine + "\r\n"},
        {"8-bit empty", "", "\r\n" + kLine + "\r\n"},
        {"8-bit, another case", "quovale", "quovale\r\n" + kLine + "\r\n"},
        {"one byte FF", "\xFF", "\xFF\r\n" + kLine + "\r\n"},
        {"UTF-16", bom + Utf16("A.exe,A,1"), bom + Utf16("A.exe,A,1\r\n" + kLine)},
        {"UTF-16 BOM only", bom, bom + Utf16("\r\n" + kLine)},
    };
    // The expected texts differ by encoding: an 8-bit list gets CR LF on both sides of the new
    // line, a UTF-16 list only before it. A lone FF byte is half a mark, so that list counts as
    // 8-bit, and "quovale" in lower case does not count as the product's name.
    for (const Case& c : cases) {
        LauncherFolders::Write(list, c.before);
        EXPECT_EQ(1, AddToAutostartList(list)) << c.name;
        EXPECT_EQ(c.after, LauncherFolders::Read(list)) << c.name;
        // The line just added names the product, so the second call must report success again and
        // leave the bytes alone.
        EXPECT_EQ(1, AddToAutostartList(list)) << c.name;
        EXPECT_EQ(c.after, LauncherFolders::Read(list)) << c.name << ": added once";
    }
}

// The name counts wherever it stands: in an entry, inside a longer word, or on the second line of
// a UTF-16 list.
TEST(AutostartListTest, ListNamingTheProductOrUnreadableIsLeftAlone) {
    LauncherFolders folders;
    const auto list = folders.root / "Shutcut.ini";
    for (const std::string& text : {std::string("\\x\\SplashTervo.exe,Quovale,1\r\n"),
                                    std::string("noQuovalehere"), "\xFF\xFE" + Utf16("a\r\nbQuovale,1")}) {
        LauncherFolders::Write(list, text);
        EXPECT_EQ(1, AddToAutostartList(list));
        EXPECT_EQ(text, LauncherFolders::Read(list));
    }
    std::filesystem::remove(list);
    EXPECT_EQ(0, AddToAutostartList(list));
    EXPECT_FALSE(std::filesystem::exists(list)) << "a missing list is not created";
    // A directory under the list's name exists but cannot be read as a file, which gives 0 as a
    // missing list does.
    std::filesystem::create_directory(list);
    EXPECT_EQ(0, AddToAutostartList(list));
}

} // namespace
