// The results window's reading of a text file and the end it shows of a long one.
#include "program/cogo/CDlgResults.h"

#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes short byte strings to a file and compares what CDlgResults::ReadText makes of them, then
// checks ShownText on strings alone. SetUp points the global device root at an emptied folder, so
// a path such as \file.txt resolves inside it, and TearDown puts back the root saved before.
class CDlgResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        root = TestOutputPath("results-window");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        previousRoot = DeviceRoot::Root();
        DeviceRoot::SetRoot(root);
    }
    void TearDown() override { DeviceRoot::SetRoot(previousRoot); }
    CString readBack(const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before ReadText opens it. Binary mode keeps the bytes unaltered.
        std::ofstream(root / "file.txt", std::ios::binary) << bytes;
        return CDlgResults::ReadText(L"\\file.txt");
    }
    std::filesystem::path root;
    std::filesystem::path previousRoot;
};

TEST_F(CDlgResultsTest, BytesBecomeTextAsUtf8OrOneCharacterEach) {
    EXPECT_EQ(readBack("Az 45\xc2\xb0"), L"Az 45\u00b0");
    EXPECT_EQ(readBack("caf\xe9 \xff"), L"caf\u00e9 \u00ff") << "not UTF-8: each byte its own code";
    EXPECT_EQ(readBack("\xc0\xaf"), L"\u00c0\u00af") << "an overlong form is not UTF-8";
}

TEST_F(CDlgResultsTest, AZeroByteCutsOffTheRestOfItsBlock) {
    // The zero falls in the first 1024 bytes: ten characters survive, the 1013 after it are
    // dropped, and the text resumes with the tail.
    std::string bytes(1024, 'a');
    bytes[10] = '\0';
    bytes += "tail";
    const CString text = readBack(bytes);
    EXPECT_EQ(text, CString(std::wstring(10, L'a').c_str()) + L"tail");
}

TEST_F(CDlgResultsTest, AMissingFileIsMadeEmpty) {
    EXPECT_TRUE(CDlgResults::ReadText(L"\\none.txt").IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(root / "none.txt"));
}

TEST_F(CDlgResultsTest, ALongTextShowsItsEndBehindTheNotice) {
    // Exactly kShownLimit characters come back whole. With one more, the leading y gives way to
    // the notice, which is added to the limit and not counted in it.
    const CString whole(std::wstring(CDlgResults::kShownLimit, L'x').c_str());
    EXPECT_EQ(CDlgResults::ShownText(whole), whole);
    const CString longer = L"y" + whole;
    EXPECT_EQ(CDlgResults::ShownText(longer), CString(CLoadStr(CDlgResults::kTextCutOff)) + whole);
}

} // namespace
