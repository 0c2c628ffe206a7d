#pragma once
// The base of the program's HTML text reports: plain text lines aligned with blanks,
// written as one UTF-8 page under the report title and a product line, the lines inside one
// preformatted block. The title and every line are HTML-escaped ("&", "<", ">" and quotes), so
// ids, notes and mount points from outside files show as text. A long report may stream its page:
// once the page is begun, its lines go to the file in blocks as they are made.
#include "platform/framework/CString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTextFile;

class CExportReportBase {
public:
    CExportReportBase();
    virtual ~CExportReportBase();
    CExportReportBase(const CExportReportBase&) = delete;
    CExportReportBase& operator=(const CExportReportBase&) = delete;

    // Sets the title, builds the lines once and writes the page at the device path; 1 when the
    // page was written, 0 when the file could not be. The base ignores the flag.
    virtual int Export(CString path, CString title, int flag);
    // Fills the lines; the base adds nothing and gives 0.
    virtual int BuildLines() { return 0; }

    void AddLine(const CString& line) {
        Put(line.view());
        EndLine();
    }
    void AppendLines(const std::vector<CString>& lines);
    // The line being built: text put as it stands, then ended.
    void Put(std::wstring_view text);
    // UTF-8 text put as it stands, or padded with blanks to the width (in characters; a longer
    // text is kept whole).
    void PutUtf8(std::string_view text) { EndAt(PutUtf8At(LineRoom(text.size() * kEntityBytes), text)); }
    void PutPaddedUtf8(std::string_view text, unsigned width) {
        EndAt(PutPaddedUtf8At(LineRoom(text.size() * kEntityBytes + width), text, width));
    }
    // Text already in the page's form (escaped, UTF-8), put as it stands.
    void PutHtml(std::string_view html) { EndAt(CopyAt(LineRoom(html.size()), html)); }
    // Plain ASCII without characters HTML gives a meaning (a label of the program's own, digits),
    // put as it stands and padded with blanks to the width as PutPaddedUtf8 pads.
    void PutLabel(std::string_view label, unsigned width) {
        EndAt(PutLabelAt(LineRoom(label.size() + width), label, width));
    }
    void EndLine() {
        *LineRoom(1) = '\n';
        ++m_used;
        if (m_page && m_used >= kStreamBytes) streamBody();
    }

    // Lines written through a cursor, without a call for each piece: LineRoom gives the cursor
    // with room for at most this many bytes after the lines so far; the writers below each put
    // their piece there and give the cursor after it; EndLines takes the cursor as the end of the
    // lines, which end with a line end. Escaped text takes at most kEntityBytes bytes a byte. The
    // writers may fill kBlankRun bytes past their piece, which LineRoom adds to the room: blanks
    // up to a column are written a whole run at once.
    static constexpr size_t kEntityBytes = 6;
    static constexpr size_t kBlankRun = 32;
    char* LineRoom(size_t bytes) { return room(bytes + kBlankRun); }
    void EndLines(char* end) {
        EndAt(end);
        if (m_page && m_used >= kStreamBytes) streamBody();
    }
    static char* CopyAt(char* at, std::string_view html) {
        // A piece of a run or less, nearly every one, is two moves of a fixed size from its two
        // ends, which may overlap, and no call; an empty view may hold no pointer at all.
        const char* from = html.data();
        const size_t size = html.size();
        if (size >= 16 && size <= kBlankRun)
            copyEnds<16>(at, from, size);
        else if (size >= 8 && size < 16)
            copyEnds<8>(at, from, size);
        else if (size >= 4 && size < 8)
            copyEnds<4>(at, from, size);
        else if (size > kBlankRun)
            std::memcpy(at, from, size);
        else if (size > 0)
            at[0] = from[0], at[size / 2] = from[size / 2], at[size - 1] = from[size - 1];
        return at + size;
    }
    static char* BlanksAt(char* at, size_t count) {
        // A run of known length is a few stores, no call.
        if (count <= kBlankRun)
            std::memset(at, ' ', kBlankRun);
        else
            std::memset(at, ' ', count);
        return at + count;
    }
    static char* PutLabelAt(char* at, std::string_view label, unsigned width) {
        at = CopyAt(at, label);
        return label.size() < width ? BlanksAt(at, width - label.size()) : at;
    }
    static char* PutUtf8At(char* at, std::string_view text) {
        // A short text that holds no byte HTML gives a meaning, as most do, is copied as it stands.
        if (text.size() >= 4 && text.size() <= 16 && plainShort(text)) return CopyAt(at, text);
        return escapeAt(at, text);
    }
    static char* PutPaddedUtf8At(char* at, std::string_view text, unsigned width) {
        at = PutUtf8At(at, text);
        const size_t count = characterCount(text);
        return count < width ? BlanksAt(at, width - count) : at;
    }
    // The text with the one-character pad appended up to the width; a longer text is kept whole.
    static CString PadRight(CString text, CString pad, unsigned width);
    void ClearLines() { m_used = 0; }
    // 1 when the page was written.
    int WriteHtml(CString path);
    // Opens the page at the device path and writes its head; the lines from then on go to the
    // file as they are made. 0 when the file cannot be written.
    int BeginPage(CString path);
    // The lines not yet written and the page's end, the file closed; 1 when the whole page was
    // written, 0 without a begun page or after a failed write.
    int EndPage();
    // "&", "<", ">", '"' and "'" as entities.
    static CString EscapeHtml(const CString& text);
    // The UTF-8 text in the page's form, as PutUtf8 puts it, after out.
    static void AppendHtml(std::string& out, std::string_view text);
    // A line in the page's form as out's whole content: the label (as PutLabel takes it) padded
    // to the width, then the UTF-8 text.
    static void SetHtmlLine(std::string& out, std::string_view label, unsigned width, std::string_view text);
    // The maker, product and version line under the title.
    static CString ProductLine();

    // The lines as the page holds them (escaped) and not yet streamed, a text each.
    std::vector<CString> GetLines() const;

protected:
    // The characters of UTF-8 text: its bytes but those that continue a character.
    static size_t characterCount(std::string_view text) {
        size_t count = 0;
        for (const char c : text)
            count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return count;
    }

    CString m_title;

private:
    // The lines of a streamed page go out in blocks of about this many bytes.
    static constexpr size_t kStreamBytes = 1024 * 1024;
    // Room for this many bytes after the text, which the caller fills and counts in m_used.
    char* room(size_t bytes) {
        if (m_room - m_used < bytes) grow(bytes);
        return m_body.get() + m_used;
    }
    void grow(size_t bytes);
    void EndAt(char* end) { m_used = size_t(end - m_body.get()); }
    template <size_t N> static void copyEnds(char* to, const char* from, size_t size) {
        char first[N], last[N];
        std::memcpy(first, from, N);
        std::memcpy(last, from + size - N, N);
        std::memcpy(to, first, N);
        std::memcpy(to + size - N, last, N);
    }
    // Whether a byte of the word is one HTML gives a meaning, without a look at each: "&" and "'"
    // differ only in the lowest bit, "<" and ">" only in the second, so with that bit set each
    // pair is one byte, and a byte equal to it is a zero byte of the word xor'ed with it.
    template <class Word> static bool holdsSpecial(Word word) {
        constexpr Word kOnes = Word(~Word(0)) / 0xFF;
        constexpr Word kHighs = Word(kOnes * 0x80);
        const auto zeroBytes = [](Word x) { return Word(Word(x - kOnes) & Word(~x) & kHighs); };
        return (zeroBytes(Word(word | kOnes) ^ Word(kOnes * '\'')) |
                zeroBytes(Word(word | Word(kOnes * 2)) ^ Word(kOnes * '>')) |
                zeroBytes(word ^ Word(kOnes * '"'))) != 0;
    }
    // Whether a text of 4 to 16 bytes holds none: its first word and its last, which may overlap.
    static bool plainShort(std::string_view text) {
        const auto ends = [text](auto word) {
            decltype(word) last;
            std::memcpy(&word, text.data(), sizeof word);
            std::memcpy(&last, text.data() + text.size() - sizeof last, sizeof last);
            return !holdsSpecial(word) && !holdsSpecial(last);
        };
        return text.size() >= 8 ? ends(std::uint64_t()) : ends(std::uint32_t());
    }
    // The text in the page's form at the cursor, a byte at a time where it must.
    static char* escapeAt(char* at, std::string_view text);
    // Copies a text of a word or more as it stands, a word at a time, the last word overlapping
    // the one before; false at a word holding a byte HTML gives a meaning, what was copied to then
    // left.
    static bool copyPlainWords(std::string_view text, char* to);
    // The text's leading characters that are plain ASCII without a meaning in HTML, narrowed into
    // room for the whole text; their count.
    static size_t narrowPlain(std::wstring_view text, char* out);
    // Any other character in the page's form: its entity, or its UTF-8 bytes in the room.
    static std::string_view specialBytes(wchar_t c, std::string& room);
    std::string_view body() const { return std::string_view(m_body.get(), m_used); }
    void streamBody();
    int closePage();
    CString pageHead() const;

    // The lines as the page holds them, escaped, in UTF-8, each with its line end: a long report
    // is built in one narrow buffer, without a string for each line. The first m_used bytes hold
    // the lines; the rest, to m_room, is room, so that a line's pieces go in without a size kept
    // per piece. The room is not cleared: every byte of it is written before it is read.
    std::unique_ptr<char[]> m_body;
    size_t m_room = 0;
    size_t m_used = 0;
    // The page being streamed, and whether every write to it went through.
    std::unique_ptr<CTextFile> m_page;
    bool m_pageWritten = false;
};
