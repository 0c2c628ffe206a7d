// A second reading of a written table by GDAL's ogrinfo.
#include "XbaseFixture.h"
#include "tests/support/OutsideTools.h"

#include <array>
#include <cstdio>
#include <cstdlib>

TEST_F(XbaseTest, OgrinfoListsTheRecords) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    {
        // The table is closed at the end of this block, before ogrinfo opens the file in a process
        // of its own.
        Data4 d = createPoints();
        add(d, "P1", 12.5);
        add(d, "caf\xe9", -3);
        d.close();
    }
    // Error output joins the text, so a failed expectation prints it too.
    std::string cmd = "ogrinfo -ro -al -q " + host("pts.dbf").string() + " 2>&1";
    std::FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), int(buf.size()), p))
        out += buf.data();
    pclose(p);
    EXPECT_NE(out.find("NAME (String) = P1"), std::string::npos) << out;
    EXPECT_NE(out.find("NUM (Real) = 12.5"), std::string::npos) << out;
    // The single byte 0xE9 written above comes back as the two UTF-8 bytes C3 A9.
    EXPECT_NE(out.find("NAME (String) = caf\xc3\xa9"), std::string::npos) << "Windows-1252 mark read " << out;
    EXPECT_NE(out.find("NUM (Real) = -3"), std::string::npos) << out;
}
