// The language settings read before the INI store: encodings, line ends and the value rules.
#include "program/app/LanguagePreRead.h"
#include "AppTestSupport.h"

namespace {

// Writes small INI files in several encodings and checks the language and the version check flag
// that LanguagePreRead::Read takes from them. A missing file, or a folder in its place, must give
// an empty language and leave the check on.
class LanguagePreReadTest : public AppFolderTest {};

// Puts the byte order mark first and a zero byte after each character, so "de" becomes FF FE 64 00
// 65 00. This is right for ASCII input only.
std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

TEST_F(LanguagePreReadTest, EveryEncodingGivesTheLanguageAndTheCheck) {
    const std::string body = "[SETTINGS]\r\nLanguage= de \r\nCheckLanguageVersion=NO\r\n";
    for (const std::string& bytes : {body, "\xEF\xBB\xBF" + body, utf16le(body)}) {
        writeIni(bytes);
        const LanguagePreRead read = LanguagePreRead::Read(ini());
        EXPECT_EQ(read.language, L"de");
        EXPECT_EQ(read.checkVersion, 0);
    }
}

TEST_F(LanguagePreReadTest, ACapitalNoOrAZeroAnywhereSwitchesTheCheckOff) {
    struct Case {
        const char* value;
        int check;
    };
    // "NOT NOW" contains NO and "10" contains a 0, so both give 0; lower-case "no" does not count
    // and gives 1.
    for (const Case& c : {Case{"NO", 0}, Case{" 0", 0}, Case{"YES", 1}, Case{"NOT NOW", 0}, Case{"10", 0},
                          Case{"no", 1}, Case{"1", 1}}) {
        writeIni(std::string("CheckLanguageVersion=") + c.value + "\n");
        EXPECT_EQ(LanguagePreRead::Read(ini()).checkVersion, c.check) << c.value;
    }
    EXPECT_EQ(LanguagePreRead::Read(folder / "missing.ini").checkVersion, 1);
    EXPECT_TRUE(LanguagePreRead::Read(folder / "missing.ini").language.IsEmpty());
}

TEST_F(LanguagePreReadTest, AFolderInPlaceOfTheFileReadsAsNoFile) {
    std::filesystem::create_directories(folder / "folder.ini");
    const LanguagePreRead read = LanguagePreRead::Read(folder / "folder.ini");
    EXPECT_TRUE(read.language.IsEmpty());
    EXPECT_EQ(read.checkVersion, 1);
}

} // namespace
