/*
 * Checks the output stream that saves a file, and the value classes that write through it. FStream
 * encodes wide text as UTF-8, gathers it in a temporary file and puts that in place of the target
 * at Close or, failing that call, in the destructor. Close returns 1 only if every step succeeded,
 * and the failure tests provoke errors with a fault hook or a file size limit to see which content
 * remains. The format tests use the written helper to compare the exact text of numbers, angles,
 * booleans and escaped strings.
 */
#include "ModelTestSupport.h"

#include "platform/system/FileReplacement.h"
#include "shared-library/model/AngleObject.h"
#include "shared-library/model/BooleanObject.h"
#include "shared-library/model/DoubleObject.h"
#include "shared-library/model/IntegerObject.h"
#include "shared-library/model/StringObject.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

TEST(FStreamTest, WritesUtf8WithoutByteOrderMark) {
    EXPECT_EQ(written([](FStream& s) { s.write(L""); }), "");
    EXPECT_EQ(written([](FStream& s) {
                  s.write(L"caf\u00e9");
                  // The second character lies beyond the 16-bit range and must become one sequence
                  // of four bytes, not two surrogates encoded separately.
                  s.write(L" \u20ac\U0001F600");
              }),
              "caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80");
    // ASCII on both sides of other characters, and bytes that are UTF-8 already between them.
    EXPECT_EQ(written([](FStream& s) {
                  s.write(L"a\u00e9b\u20acc");
                  s.writeUtf8("1.25\xC3\xA9");
                  s.write(L"d");
              }),
              "a\xC3\xA9"
              "b\xE2\x82\xAC"
              "c1.25\xC3\xA9"
              "d");
}

TEST(FStreamTest, LargeOutputArrivesWholeAndInOrder) {
    std::string expected;
    std::string out = written([&](FStream& s) {
        // The numbers 0 to 49999 with their commas make 288890 bytes in small pieces, so a piece
        // lost, repeated or moved at a buffer change shows in the comparison.
        for (int i = 0; i < 50000; ++i) {
            std::string piece = std::to_string(i) + ",";
            expected += piece;
            s.write(CString::FromUtf8(piece).view());
        }
    });
    EXPECT_EQ(out, expected);
}

// A terminated text (as literals are written) longer than the buffer's room, ASCII until a last
// character of two bytes, after a write that left the buffer part full.
TEST(FStreamTest, LongTerminatedTextsArriveWhole) {
    const std::wstring text = std::wstring(300000, L'x') + L"\u00e9";
    EXPECT_EQ(written([&](FStream& s) {
                  s.write(L"ab");
                  // c_str() hands over a pointer without a length, unlike the wstring passed in
                  // the next test.
                  s.write(text.c_str());
                  s.write(L"c");
              }),
              "ab" + std::string(300000, 'x') + "\xC3\xA9" + "c");
}

// One write longer than the buffer, of characters that take three bytes each.
TEST(FStreamTest, LongWritesOfWideCharactersArriveWhole) {
    // 100000 characters of three bytes make 300000 bytes. The single letter written first shifts
    // them all by one byte, and the same bytes then follow through writeUtf8, already encoded.
    const std::wstring euros(100000, L'\u20ac');
    std::string expected;
    for (size_t i = 0; i < euros.size(); ++i)
        expected += "\xE2\x82\xAC";
    EXPECT_EQ(written([&](FStream& s) {
                  s.write(L"a");
                  s.write(euros);
                  s.writeUtf8(expected);
              }),
              "a" + expected + expected);
}

TEST(FStreamTest, ReplacesTheOldFileOnlyAtClose) {
    ScratchFolder folder;
    auto path = folder.file("job.xml");
    writeBytes(path, "old content");
    FStream stream(deviceName(path));
    stream.write(L"new");
    EXPECT_EQ(readBytes(path), "old content") << "the target is untouched while writing";
    EXPECT_EQ(stream.Close(), 1);
    EXPECT_EQ(readBytes(path), "new");
    // The one entry counted is job.xml itself; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "no temporary file is left behind";
}

TEST(FStreamTest, DestructorCompletesTheSave) {
    ScratchFolder folder;
    auto path = folder.file("job.xml");
    {
        // Close is not called on purpose. The inner scope ends the stream's life, so the file must
        // be complete before it is read below.
        FStream stream(deviceName(path));
        stream.write(L"<LandXML></LandXML>");
    }
    EXPECT_EQ(readBytes(path), "<LandXML></LandXML>");
}

TEST(FStreamTest, UncreatableTargetReportsFailure) {
    ScratchFolder folder;
    // A folder that does not exist, a path that climbs out of the device root, and an empty name.
    for (const wchar_t* name : {L"\\missing\\job.xml", L"\\..\\outside.xml", L""}) {
        FStream stream(name);
        EXPECT_EQ(stream.IsGood(), 0);
        // Writing to a stream that never opened is allowed and has no effect; closing it again
        // must repeat the failure, not turn it into success.
        stream.write(L"text");
        EXPECT_EQ(stream.Close(), 0);
        EXPECT_EQ(stream.Close(), 0);
    }
    // The climbing name would have landed beside the scratch folder, so its absence there is
    // checked too.
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "outside.xml"));
}

TEST(FStreamTest, DevicePathsMapUnderTheDeviceRoot) {
    ScratchFolder folder;
    // The folder exists as Data while the stream asks for data. The existing folder has to be
    // found, and the file name keeps its own case.
    std::filesystem::create_directory(folder.file("Data"));
    {
        FStream stream(L"\\data\\Job.xml");
        stream.write(L"x");
        EXPECT_EQ(stream.Close(), 1);
    }
    EXPECT_EQ(readBytes(folder.file("Data/Job.xml")), "x") << "folders match without regard to case";
}

// The folder refuses the temporary file, as a read-only one does (also for root, whom permissions
// do not bind), or the rename or the folder sync fails.
TEST(FStreamTest, FailedStepsLeaveTheOldFileAndReportFailure) {
    // The steps run in this order, which explains the last column. A failure up to the rename
    // leaves the old content. The folder sync comes after the rename, so the new content is
    // already visible, yet Close still returns 0 because the change is not confirmed on disk.
    const struct {
        pl::sys::DurableStep step;
        int error;
        const char* after;
    } cases[] = {
        {pl::sys::DurableStep::CreateTemporary, EACCES, "old content"},
        {pl::sys::DurableStep::Rename, EXDEV, "old content"},
        {pl::sys::DurableStep::SyncFolder, EIO, "new"},
    };
    ScratchFolder folder;
    auto path = folder.file("job.xml");
    for (const auto& c : cases) {
        writeBytes(path, "old content");
        // The hook returns an error number for the step under test and 0, meaning no fault, for
        // the others. It refers to c of this round, so it must be removed before the round ends.
        pl::sys::SetDurableFaultHook([&](pl::sys::DurableStep step, const std::filesystem::path&) {
            return step == c.step ? c.error : 0;
        });
        // Declared outside the scope so that the checks run after the destructor, which must
        // neither retry the save nor leave the temporary file.
        int result;
        {
            FStream stream(deviceName(path));
            stream.write(L"new");
            result = stream.Close();
        }
        pl::sys::SetDurableFaultHook({});
        EXPECT_EQ(result, 0) << int(c.step);
        EXPECT_EQ(readBytes(path), c.after) << int(c.step);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << int(c.step);
    }
}

// A file size limit makes the write fail half-way, as a full medium does.
TEST(FStreamTest, SaveThatFailsHalfWayLeavesTheOldFileWhole) {
    ScratchFolder folder;
    auto path = folder.file("job.xml");
    // Written before the limit is lowered, because the limit would stop this 200000-byte write as
    // well.
    std::string old(200000, 'o');
    writeBytes(path, old);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write that
    // passes the limit returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copying the saved limits keeps the hard limit as it was; a process without privileges could
    // not raise it again afterwards.
    rlimit small = saved;
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int result;
    {
        FStream stream(deviceName(path));
        std::wstring chunk(1000, L'n');
        // 300 chunks of 1000 ASCII characters make 300000 bytes, three times the limit, so the
        // failure comes in the middle of the output.
        for (int i = 0; i < 300; ++i)
            stream.write(chunk);
        result = stream.Close();
    }
    // Restored before the checks, so that neither their reports nor later tests run under the
    // small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(ValueFormatTest, NumbersUseTheirFixedFormats) {
    struct Case {
        std::function<void(FStream&)> write;
        std::string text;
    } cases[] = {
        {[](FStream& s) { DoubleObject::streamOut(-99999999.0, s); }, "-99999999.00000000"},
        {[](FStream& s) { DoubleObject::streamOut(0.5, s); }, "0.50000000"},
        {[](FStream& s) { DoubleObject::streamOut(1234567.123456789, s); }, "1234567.12345679"},
        {[](FStream& s) { AngleObject::streamOut(90.0, s); }, "90.000000000000"},
        {[](FStream& s) { IntegerObject::streamOut(-42, s); }, "-42"},
        {[](FStream& s) { BooleanObject::streamOut(true, s); }, "true"},
        {[](FStream& s) { BooleanObject::streamOut(false, s); }, "false"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.write), c.text);
}

TEST(ValueFormatTest, InstancesWriteNothingUntilGivenAValue) {
    DoubleObject d;
    IntegerObject i;
    AngleObject a;
    BooleanObject b;
    EXPECT_TRUE(d.isNothing() && i.isNothing() && a.isNothing() && b.isNothing());
    EXPECT_EQ(written([&](FStream& s) {
                  d.toStream(s);
                  i.toStream(s);
                  a.toStream(s);
              }),
              "");
    d.setValue(2.25);
    i.setValue(7);
    a.setValue(1.0);
    b.setValue(true);
    EXPECT_EQ(d.toString(), L"2.25000000");
    EXPECT_EQ(i.toString(), L"7");
    EXPECT_EQ(a.toString(), L"1.000000000000");
    EXPECT_EQ(b.toString(), L"true");
    // Goes back to the initial state: the 2.25 set above must no longer be written.
    d.setToNothing();
    EXPECT_EQ(written([&](FStream& s) { d.toStream(s); }), "");
}

// Existing entities get no special treatment, so the ampersand of "&amp;" is escaped like any
// other. Tab, line feed and carriage return become character references, since an XML reader would
// turn them into blanks inside an attribute. Other control characters, and FFFE and FFFF, are not
// allowed in XML at all and are replaced by FFFD.
TEST(StringObjectTest, EscapesSpecialCharactersOnce) {
    struct Case {
        const wchar_t* text;
        const wchar_t* valid;
    } cases[] = {
        {L"a&b<c", L"a&amp;b&lt;c"},
        {L"&amp;", L"&amp;amp;"},
        {L"say \"it's\" > 1", L"say &quot;it&apos;s&quot; &gt; 1"},
        {L"plain", L"plain"},
        {L"line\nbreak\ttab\r", L"line&#10;break&#9;tab&#13;"},
        {L"bell\x07", L"bell\xFFFD"},
        {L"\x01<\xFFFE\xFFFF\x1F", L"\xFFFD&lt;\xFFFD\xFFFD\xFFFD"},
        {L"", L""},
        {L"<", L"&lt;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringObject::MakeValid(c.text), c.valid) << CString(c.text).utf8();
        // MakeValid and streamOut must agree for the same input, so a change to one has to be made
        // in both.
        EXPECT_EQ(written([&](FStream& s) { StringObject::streamOut(c.text, s); }), CString(c.valid).utf8())
            << "streamed as made: " << CString(c.text).utf8();
    }
}

TEST(StringObjectTest, WritingLeavesTheTextAsItWas) {
    CString text = L"R&D";
    EXPECT_EQ(written([&](FStream& s) {
                  StringObject::streamOut(text, s);
                  StringObject::streamOut(text, s);
                  // An empty string adds nothing, not even a separator, between or after the other
                  // texts.
                  StringObject::streamOut(CString(), s);
              }),
              "R&amp;DR&amp;D");
    EXPECT_EQ(text, L"R&D");
}
