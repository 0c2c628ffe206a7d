/*
 * Feeds byte streams straight into a CMessageFramer, with no port, thread or clock, and compares
 * the messages its sink receives. The mode picks the protocol's rules for cutting the stream, and
 * bytes of an unfinished message stay in the framer between calls of Feed. Much of the file
 * therefore frames the same stream twice, in reads of different sizes, and expects equal results.
 * Small tables cover the edge cases by hand; random and noisy streams cover the size limits and
 * the rules for finding sync again.
 */
#include "program/link/CMessageFramer.h"
#include "tests/support/LinkStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct Frame {
    std::string bytes;
    LinkMessageKind kind;
};

// Copies each message inside the callback. Messages without bytes are left out, so expected lists
// name just those with content; Record further down counts the empty ones too.
class Collect : public CMessageFramer::Sink {
public:
    void OnFrame(const BYTE* bytes, int length, LinkMessageKind kind) override {
        if (length > 0)
            frames.push_back({std::string(reinterpret_cast<const char*>(bytes), size_t(length)), kind});
    }
    std::vector<Frame> frames;
};

// Frames the input with one framer for all reads, so a message may span several of them. A
// readSize of 0 means the whole input in one read; empty input feeds nothing. The kinds are
// dropped, so an overrun notice would show up as its text.
std::vector<std::string> frameAll(int mode, const std::string& input, const char* terminator = "\r",
                                  size_t readSize = 0) {
    CMessageFramer framer;
    framer.SetMode(mode);
    framer.SetTerminator(terminator);
    Collect sink;
    const size_t step = readSize ? readSize : input.size();
    for (size_t at = 0; at < input.size(); at += step) {
        const std::string read = input.substr(at, step);
        framer.Feed(reinterpret_cast<const BYTE*>(read.data()), read.size(), sink);
    }
    std::vector<std::string> out;
    for (const auto& f : sink.frames)
        out.push_back(f.bytes);
    return out;
}

// Takes ints so that values above 0x7F need no casts, and keeps zero bytes, at which a string
// literal would end.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list)
        s += char(b);
    return s;
}

// A binary message of the 0xAA 0x44 0x12 family with header length h and message length m.
std::string novatel(int h, int m) {
    // The size is the header, the data and four closing bytes: novatel(28, 72) has 104. Those four
    // are plain filler like the rest, which the framer passes on unchecked. The filler 0x5A cannot
    // be taken for a sync byte. The length fields reach up to offset 9, so h + m must be at least
    // 6.
    std::string s(size_t(h + m + 4), '\x5A');
    s[0] = char(0xAA);
    s[1] = 0x44;
    s[2] = 0x12;
    s[3] = char(h);
    // The data length lies at offsets 8 and 9, low byte first: 1967 becomes 0xAF, 0x07.
    s[8] = char(m & 0xFF);
    s[9] = char(m >> 8);
    return s;
}

// Two bytes, low one first: 5000 gives 0x88, 0x13.
std::string le16(int v) {
    return bytes({v & 0xFF, v >> 8});
}

// One stream and the messages it must give, in order. The name is printed when a check fails. A
// terminator is a set of characters, each of which ends a message by itself.
struct Case {
    const char* name;
    int mode;
    std::string input;
    const char* terminator;
    std::vector<std::string> expected;
};

class FramingModes : public ::testing::TestWithParam<Case> {};

TEST_P(FramingModes, CutTheStreamAsTheProtocolSays) {
    const Case& c = GetParam();
    EXPECT_EQ(frameAll(c.mode, c.input, c.terminator), c.expected) << c.name;
    // The same bytes split into reads of one byte frame the same way.
    EXPECT_EQ(frameAll(c.mode, c.input, c.terminator, 1), c.expected) << c.name << " byte by byte";
}

// The fourth byte, 2, counts "x" and "y"; two more bytes follow them, the last being the 0x03 that
// the wrong-end case replaces with 0x04.
const std::string kStx = bytes({0x02, 0x40, 0x41, 0x02, 'x', 'y', 0x5C, 0x03});
// The length, 40, counts the whole block: 2 + 4 + 2 bytes of header and 32 of data.
const std::string kSbf = std::string("$@") + bytes({1, 2, 3, 4}) + le16(40) + std::string(32, '\x01');
// Here the length, 52, counts the data alone; with 8 bytes before it and 4 after, the message has
// 64.
const std::string kBin =
    std::string("$BIN") + bytes({1, 0}) + le16(52) + std::string(52, '\x00') + bytes({9, 9, 13, 10});

// Three cases traced. Mode 4 cuts "abc\r\n" into "abc\r" and "\n", since either terminator
// character ends a message. With "12345" set, the 5 is beyond the fourth character and ends
// nothing, so "b5c" is never delivered. In the "$@" block a length of 3 is less than its own
// header of 8 bytes, so the framer gives up the "$" and reads on as text: the control bytes fall
// out and "@OK" remains. In caret and hash packets the second and third bytes must add up to 255.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FramingModes,
    ::testing::Values(
        Case{"printable line drops control bytes",
             2,
             "AB\x01"
             "C\r",
             "\r",
             {"ABC"}},
        Case{"printable line, CR LF terminator set", 2, "abc\r\n", "\r\n", {"abc"}},
        Case{"all bytes kept with the terminator", 4, "abc\r\n", "\r\n", {"abc\r", "\n"}},
        Case{"only four terminator characters count", 2, "a1b5c", "12345", {"a1"}},
        Case{"single bytes", 8, "xyz", "\r", {"x", "y", "z"}},
        Case{"ACK alone", 16, bytes({0x06}), "\r", {bytes({0x06})}},
        Case{"STX packet", 16, kStx, "\r", {kStx}},
        Case{"STX packet with a wrong end byte resyncs",
             16,
             bytes({0x02, 0x40, 0x41, 0x02, 'x', 'y', 0x5C, 0x04}) + bytes({0x06}),
             "\r",
             {bytes({0x06})}},
        Case{"garbage before STX", 16, "zz" + kStx, "\r", {kStx}},
        Case{"SBF-like block by its length", 32, kSbf, "\r", {kSbf}},
        Case{"text reply ends at the prompt", 32, "OK>", "\r", {"OK>"}},
        Case{"block with an impossible length resyncs at once",
             32,
             std::string("$@") + bytes({1, 2, 3, 4}) + le16(3) + "OK\r",
             "\r",
             {"@OK"}},
        Case{"caret packet",
             64,
             std::string("^") + bytes({7, 248, 2, 'a', 'b', 'c'}),
             "\r",
             {std::string("^") + bytes({7, 248, 2, 'a', 'b', 'c'})}},
        Case{"caret packet with a bad complement is dropped",
             64,
             std::string("^") + bytes({7, 7, 1, 'a', 'b'}),
             "\r",
             {}},
        Case{"binary 28 + 72 after text garbage", 128, "junk" + novatel(28, 72), "\r", {novatel(28, 72)}},
        Case{"text line between binary messages",
             128,
             novatel(28, 4) + "#BESTPOS,1\r" + novatel(28, 8),
             "\r",
             {novatel(28, 4), "#BESTPOS,1", novatel(28, 8)}},
        Case{"header length 0 is lost sync, next message found",
             128,
             bytes({0xAA, 0x44, 0x12, 0x00, 1, 2, 3, 4, 5, 6, 7}) + novatel(28, 4),
             "\r",
             {novatel(28, 4)}},
        Case{"length beyond the buffer is lost sync",
             128,
             novatel(28, 4).substr(0, 8) + le16(5000) + novatel(28, 4),
             "\r",
             {novatel(28, 4)}},
        Case{"bracket header binary",
             256,
             std::string("[XYZB]") + le16(4) + "abcdefg",
             "\r",
             {std::string("[XYZB]") + le16(4) + "abcdefg"}},
        Case{"bracket text line drops control bytes",
             256,
             "[abc]\x01"
             "d\r",
             "\r",
             {"[abc]d"}},
        Case{"LF text and binary", 1024, "GPGGA\r\n" + novatel(28, 4), "\r", {"GPGGA", novatel(28, 4)}},
        Case{"binary sync inside text restarts", 1024, "ab" + novatel(28, 4), "\r", {novatel(28, 4)}},
        Case{"0x55 0xAB packet",
             2048,
             bytes({0x55, 0xAB, 2, 'h', 'i'}),
             "\r",
             {bytes({0x55, 0xAB, 2, 'h', 'i'})}},
        Case{"0x55 0xAB short packet with $",
             2048,
             bytes({0x55, 0xAB, 3, '$', 'x'}),
             "\r",
             {bytes({0x55, 0xAB, 3, '$', 'x'})}},
        Case{"$BIN with data length 52", 4096, kBin, "\r", {kBin}},
        Case{"text line next to $BIN is printable only", 4096, "$GP\x01GGA\r" + kBin, "\r", {"$GPGGA", kBin}},
        Case{"double dollar message",
             8192,
             std::string("xx$$") + bytes({1, 2, 3, 0}) + "abc\n",
             "\r",
             {std::string("$$") + bytes({1, 2, 3, 0}) + "abc\n"}},
        Case{"hash packet",
             16384,
             std::string("#") + bytes({9, 246, 1, 'a', 1, 2, 3, 4}),
             "\r",
             {std::string("#") + bytes({9, 246, 1, 'a', 1, 2, 3, 4})}},
        Case{"CR LF line with a high byte stays",
             16384,
             std::string("ab\x80"
                         "c\r\n"),
             "\r",
             {}},
        Case{"CR LF line", 16384, "OK\r\n", "\r", {"OK\r\n"}},
        Case{"binary in the hash mode", 16384, "zz" + novatel(28, 4), "\r", {novatel(28, 4)}},
        Case{"an unknown mode frames nothing", 0, "abc\r", "\r", {}}));

// "$$" messages whole in a long read, where a pair of '$' inside restarts the message, and the
// first line feed at or past the length's end ends it. The text after each case keeps the read
// long and never ends a message.
TEST(MessageFramer, DoubleDollarMessagesInOneReadRestartAtEveryPairOfDollars) {
    const std::string tail(40, 'x');
    // The sixth byte of a message counts the data after it, and a line feed within that count is
    // data. With a count of 4, "a\nbc" is data and the next line feed ends the message. In the
    // case across sixteen bytes the new pair lies at offsets 15 and 16. In the one before the end,
    // the new message starts at the second pair, takes "\nbc" as its header bytes and 1 as its
    // count, and ends after "q".
    const struct {
        const char* name;
        std::string input;
        std::vector<std::string> expected;
    } cases[] = {
        {"two messages", "$$abc\x02yz\n$$abc\x01q\n", {"$$abc\x02yz\n", "$$abc\x01q\n"}},
        {"a third dollar at the start", "$$$abc\x03xyz\n", {"$$abc\x03xyz\n"}},
        {"a pair across sixteen bytes",
         "$$abc\x11"
         "012345678$$def\x02zz\n",
         {"$$def\x02zz\n"}},
        {"a pair just before the end", "$$abc\x02$$\nbc\x01q\n", {"$$\nbc\x01q\n"}},
        {"a line feed before the end is data",
         "$$abc\x04"
         "a\nbc\n",
         {"$$abc\x04"
          "a\nbc\n"}},
        {"the end past the length", "$$abc\x02xyz\n", {"$$abc\x02xyz\n"}},
        {"text, then a pair and a dollar", "GP$$$abc\x01q\n", {"$$abc\x01q\n"}},
        {"a lone dollar inside", "$$a$c\x02$z\n", {"$$a$c\x02$z\n"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frameAll(8192, c.input + tail), c.expected) << c.name;
        EXPECT_EQ(frameAll(8192, c.input + tail, "\r", 1), c.expected) << c.name << " byte by byte";
    }
}

TEST(MessageFramer, TwoThousandBytesWithoutAnEndGiveOneOverrunNotice) {
    CMessageFramer framer;
    framer.SetMode(2);
    Collect sink;
    const std::string flood(2000, 'a');
    framer.Feed(reinterpret_cast<const BYTE*>(flood.data()), flood.size(), sink);
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0].bytes, "COM_OVERRUN_MESSAGE");
    EXPECT_EQ(sink.frames[0].kind, LinkMessageKind::Overrun);
    // The buffer is empty after the notice: the flood's last byte brought the overrun and nothing
    // was held after it.
    EXPECT_EQ(framer.Count(), 0);
}

// The same 2000 bytes in one read overrun; in two reads, the 1998 held at the end of the first are
// dropped without a notice at the start of the second.
TEST(MessageFramer, APartialMessageOf1998BytesAtAReadsEndIsDroppedQuietly) {
    const std::string flood(2000, 'a');
    // Cut at 1998 or 1999, the held part is dropped and just the 2 or 1 bytes of the second read
    // remain. Cut at 1997, the part is kept, and the second read fills the buffer to its overrun.
    for (const size_t first : {size_t(1998), size_t(1999), size_t(1997)}) {
        CMessageFramer framer;
        framer.SetMode(8192);
        Collect sink;
        framer.Feed(reinterpret_cast<const BYTE*>(flood.data()), first, sink);
        framer.Feed(reinterpret_cast<const BYTE*>(flood.data()) + first, flood.size() - first, sink);
        EXPECT_EQ(sink.frames.size(), first >= 1998 ? 0u : 1u) << first;
        EXPECT_EQ(framer.Count(), first >= 1998 ? int(flood.size() - first) : 0) << first;
    }
}

// A "[..B]" header closing at the buffer's end: the bytes after it, read at once, fill the buffer
// to its overrun notice and no further.
TEST(MessageFramer, ABinaryHeaderAtTheBuffersEndOverrunsInsteadOfGrowingPastIt) {
    // The header has 1 + 1993 + 2 = 1996 bytes. With the 12 that follow, the total of 2008 passes
    // the 2000 that make an overrun.
    const std::string header = "[" + std::string(1993, 'x') + "B]";
    const std::string tail(12, '\x01');
    CMessageFramer framer;
    framer.SetMode(256);
    Collect sink;
    framer.Feed(reinterpret_cast<const BYTE*>(header.data()), header.size(), sink);
    framer.Feed(reinterpret_cast<const BYTE*>(tail.data()), tail.size(), sink);
    EXPECT_LE(framer.Count(), CMessageFramer::kBufferSize);
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0].kind, LinkMessageKind::Overrun);
}

TEST(MessageFramer, PeerTextThatLooksLikeANoticeIsPlainData) {
    CMessageFramer framer;
    Collect sink;
    const std::string fake = "COM_DEAD\r";
    // Neither the mode nor the terminator is set, so this runs on the framer's defaults, which end
    // a message at the carriage return. The kind, not the text, tells a notice from what a peer
    // sent.
    framer.Feed(reinterpret_cast<const BYTE*>(fake.data()), fake.size(), sink);
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0].kind, LinkMessageKind::Data);
}

TEST(MessageFramer, RawBlocksAreOneMessageAReadAndModeChangesEmptyTheBuffer) {
    CMessageFramer framer;
    Collect sink;
    framer.SetMode(2);
    framer.Feed(reinterpret_cast<const BYTE*>("half"), 4, sink);
    // The four bytes of "half" are still held here; if the change kept them, they would run into
    // the next message.
    framer.SetMode(1);
    // Mode 1 hands on each read whole, so the carriage return is part of the message and ends
    // nothing.
    framer.Feed(reinterpret_cast<const BYTE*>("\x01\x02\r"), 3, sink);
    framer.SetMode(2);
    framer.Feed(reinterpret_cast<const BYTE*>("x\r"), 2, sink);
    ASSERT_EQ(sink.frames.size(), 2u);
    EXPECT_EQ(sink.frames[0].bytes, "\x01\x02\r");
    EXPECT_EQ(sink.frames[1].bytes, "x") << "the half line was dropped at the mode change";
}

TEST(MessageFramer, LargestBinaryMessageFitsAndOneLongerIsLostSync) {
    // 1999 bytes is the longest message a slot holds.
    EXPECT_EQ(frameAll(128, novatel(28, 1999 - 32)), std::vector<std::string>{novatel(28, 1999 - 32)});
    // 28 + 1968 + 4 = 2000 bytes is one too many. The framer drops the sync once it knows the
    // length and searches on through the filler, so the short message behind it is still found.
    EXPECT_EQ(frameAll(128, novatel(28, 2000 - 32) + novatel(28, 4)),
              std::vector<std::string>{novatel(28, 4)});
}

TEST(MessageFramer, RandomBytesNeverGiveAFrameBeyondTheSlot) {
    // The fixed seed makes a failure repeat.
    std::mt19937 rng(7);
    for (int mode : {2, 4, 16, 32, 64, 128, 256, 1024, 2048, 4096, 8192, 16384}) {
        CMessageFramer framer;
        framer.SetMode(mode);
        Collect sink;
        // Sync-like bytes are made common so that every header rule is reached.
        const BYTE alphabet[] = {0xAA, 0x44, 0x12, 0x02, 0x03, 0x06, '$',  '@',  '#', '^',  '[',
                                 ']',  'B',  'N',  'I',  0x55, 0xAB, '\r', '\n', '>', 0x00, 0xFF};
        for (int read = 0; read < 2000; ++read) {
            BYTE buf[512];
            // Between 1 and 512 bytes, so no read is empty.
            const size_t n = rng() % sizeof buf + 1;
            for (size_t i = 0; i < n; ++i)
                buf[i] = rng() % 3 ? alphabet[rng() % sizeof alphabet] : BYTE(rng());
            framer.Feed(buf, n, sink);
            // Checked after each read, while a partial message may still be held, and not just at
            // the end.
            ASSERT_LT(framer.Count(), CMessageFramer::kBufferSize) << mode;
        }
        for (const auto& f : sink.frames)
            ASSERT_LT(f.bytes.size(), size_t(CMessageFramer::kBufferSize)) << mode;
    }
}

// Every message with its kind and length, in order, as one text to compare.
class Record : public CMessageFramer::Sink {
public:
    void OnFrame(const BYTE* bytes, int length, LinkMessageKind kind) override {
        log += char(kind);
        // The length goes in before the bytes, so "ab" then "c" and "a" then "bc" give different
        // logs though their bytes are the same.
        log.append(reinterpret_cast<const char*>(&length), sizeof length);
        // A negative length turned into size_t would be huge, so it is taken as no bytes; the
        // length itself is still logged.
        log.append(reinterpret_cast<const char*>(bytes), size_t(std::max(length, 0)));
        ++count;
    }
    std::string log;
    long count = 0;
};

// The number of messages goes to *count, which must not be null. readSize must be above 0, or the
// loop would never advance. The reads point into the input without copying it, which matters when
// megabytes are fed byte by byte.
std::string recordAll(int mode, const std::string& input, size_t readSize, long* count) {
    CMessageFramer framer;
    framer.SetMode(mode);
    framer.SetTerminator("\r");
    Record sink;
    for (size_t at = 0; at < input.size(); at += readSize)
        framer.Feed(reinterpret_cast<const BYTE*>(input.data() + at), std::min(readSize, input.size() - at),
                    sink);
    *count = sink.count;
    return sink.log;
}

TEST(MessageFramer, TenMegabytesByteByByteAndInLargeReadsGiveTheSameMessages) {
    // Mode 1 is left out, since there each read is a message and the result depends on the read
    // size by design.
    for (int mode : {2, 4, 8, 16, 32, 64, 128, 256, 1024, 2048, 4096, 8192, 16384}) {
        const std::string stream = LinkStreams::mixed(mode, 10 * 1024 * 1024);
        long single = 0, chunked = 0;
        const std::string bytewise = recordAll(mode, stream, 1, &single);
        // Two empty logs would also be equal; this makes sure that the stream gave messages to
        // compare.
        EXPECT_GT(single, 1000) << mode;
        EXPECT_EQ(recordAll(mode, stream, 64 * 1024, &chunked), bytewise) << mode;
        EXPECT_EQ(chunked, single) << mode;
    }
}

// Sync-like pieces written over a clean stream reach the rules it never does: a '#' and a
// complement pair inside a packet, a sync inside a binary message, control bytes in a line.
std::string withSyncNoise(std::string stream, unsigned seed) {
    // The pieces are sync marks, terminators and header starts of several modes. 0x09 with 0xF6
    // and 0x07 with 0xF8 add up to 255, as the complement check wants.
    const std::string pieces[] = {
        "#\x09\xF6", "##\x09\xF6", "\xAA\x44\x12", "$$",   "\r\n",     "\r", "\n",   "\x02", "\x03", "\x06",
        "^\x07\xF8", "[B]",        "$@",           "$BIN", "\x55\xAB", "#",  "\x12", "\x01", "\xFF", ">"};
    std::mt19937 rng(seed);
    // No piece is longer than 4 bytes, so each fits before the stream's end. Steps of 1 to 300
    // bytes let a piece overwrite part of the one before.
    for (size_t at = 0; at + 4 < stream.size(); at += rng() % 300 + 1) {
        const std::string& piece = pieces[rng() % std::size(pieces)];
        // Replaces as many bytes as the piece has, so the stream keeps its size while the packets
        // inside it are damaged.
        stream.replace(at, piece.size(), piece);
    }
    return stream;
}

TEST(MessageFramer, NoisyStreamsGiveTheSameMessagesInReadsOfAnySize) {
    for (int mode : {2, 4, 16, 32, 64, 128, 256, 1024, 2048, 4096, 8192, 16384}) {
        // The mode is also the seed, so each mode gets noise of its own that is the same in each
        // run.
        const std::string stream = withSyncNoise(LinkStreams::mixed(mode, 1024 * 1024), unsigned(mode));
        long single = 0, chunked = 0;
        const std::string bytewise = recordAll(mode, stream, 1, &single);
        // Reads of 7 bytes cut headers at changing places, 1999 is the length of the longest
        // message, and 64 KB holds many messages at once.
        for (size_t readSize : {7, 1999, 64 * 1024}) {
            EXPECT_EQ(recordAll(mode, stream, readSize, &chunked), bytewise)
                << mode << " in reads of " << readSize;
            EXPECT_EQ(chunked, single) << mode << " in reads of " << readSize;
        }
    }
}

} // namespace
