/*
 * Reads an ASCII DXF drawing in one forward pass, turning its layers into segments of a layer
 * target and its blocks into library segments. Read opens the file and walks it section by
 * section. The section readers pull pairs through readPair, which leaves the group code in code_
 * and the value in current_, intValue_ or realValue_, so a reader must use or copy a value before
 * the next pair is read. A failure or a cancel comes back as 0 through the callers, and Read then
 * unloads the drawing's layers.
 */
#include "program/dxf/NDCDxf.h"

#include "platform/kits/CProgressWnd.h"
#include "platform/system/DecimalText.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/dxf/CDxfInsert.h"
#include "program/dxf/DxfLayerTarget.h"
#include "shared-library/appbase/CLoadStr.h"

#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr UINT kTextReadFailed = 15238;
constexpr UINT kTextOpenFailed = 15239;
constexpr UINT kTextNoFileName = 16171;
constexpr UINT kTextNoStatus = 16172;
constexpr UINT kTextAlreadyOpen = 16173;
constexpr UINT kTextNoFile = 16174;
constexpr UINT kTextReadProgress = 28193;
// The report's texts; the numbers the report was first given belong to other texts here.
constexpr UINT kTextUnsupportedTitle = 16343;
constexpr UINT kTextUnsupportedLine = 16344;

// A line of the file, its line end included, is read in pieces of at most this many characters.
constexpr std::size_t kLinePiece = 255;
constexpr std::size_t kBytesPerEntity = 64;
constexpr const char* kLayerColourTypes = "markers,text,edges,lines,faces,polylines";

// A blank, or one of the controls from tab to carriage return.
bool isBlank(char c) {
    // One unsigned comparison covers both ends of the range: a character below tab wraps to a huge
    // number and fails. Line feed gives 10 - 9 = 1, within the limit of 4; bytes from 0x80 up fail
    // too, whether char is signed or not.
    return c == ' ' || unsigned(c - '\t') <= unsigned('\r' - '\t');
}

// The result is a view into the same storage as s, so it lives no longer than s. Carriage returns
// are blanks here, which makes CR LF files read like LF files.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// As "%d" reads a trimmed line: a sign, digits; no digits give 0, too many digits saturate.
int parseInt(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // The cap keeps the product far from overflow however many digits follow. It is
        // 2147483648, one above the largest int, so that "-2147483648" still comes out exact;
        // without the sign the clamp below gives 2147483647.
        value = std::min<long long>(value * 10 + (c - '0'), 1LL << 31);
    }
    if (negative) value = -value;
    return int(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// These three tests sort group codes by the kind of value they carry. A code that none of them
// accepts, such as the comment code 999 or the subclass marker 100, is read over by readPair and
// never reaches the section readers.
bool isTextCode(int c) {
    return (c >= 0 && c <= 9) || (c >= 1000 && c <= 1009);
}
bool isIntCode(int c) {
    return (c >= 60 && c <= 79) || c == 90 || (c >= 170 && c <= 175) || (c >= 1060 && c <= 1079);
}
bool isRealCode(int c) {
    return (c >= 10 && c <= 59) || (c >= 140 && c <= 147) || (c >= 210 && c <= 239) ||
           (c >= 1010 && c <= 1059);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One byte of a two-character pair, as far as its characters are hexadecimal digits.
int hexByte(std::string_view pair) {
    // Stops at the first character that is no digit and keeps what came before: "4g" gives 4, "g4"
    // gives 0.
    int value = 0;
    for (char c : pair) {
        const int d = hexDigit(c);
        if (d < 0) break;
        value = value * 16 + d;
    }
    return value;
}

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length of the sequence, and 0 marks a byte that
        // cannot start one. The Windows-1251 bytes CF F0 fail: CF announces two bytes, but F0 does
        // not begin with the bits 10, so decodeText goes on to the code page.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// The text in the code page as UTF-8; false when the code page is unknown or the text invalid in it.
bool fromCodePage(const std::string& codePage, std::string_view raw, std::string& out) {
    iconv_t convert = iconv_open("UTF-8", codePage.c_str());
    if (convert == iconv_t(-1)) return false;
    std::string in(raw);
    // Room for four bytes per input byte, the longest UTF-8 form of a character; afterwards room
    // holds the unused part, which the resize cuts off. After a failed conversion out may hold a
    // partial text, so the caller must look at the result first.
    out.assign(in.size() * 4 + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t left = in.size(), room = out.size();
    const bool done = iconv(convert, &from, &left, &to, &room) != std::size_t(-1);
    iconv_close(convert);
    out.resize(out.size() - room);
    return done;
}

} // namespace

bool NDCDxf::ParseReal(std::string_view s, double& out) {
    return DecimalText::ParseReal(s, out);
}

// The file in large reads, handed out as lines of at most kLinePiece characters.
class NDCDxf::LineSource {
public:
    // Takes over the open file and closes it in the destructor; copying is deleted because two
    // owners would close it twice.
    explicit LineSource(std::FILE* file) : file_(file), buffer_(1 << 16) {}
    ~LineSource() { std::fclose(file_); }
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    // False at the end of the file. The line stays valid until the next call; it lies in the
    // buffer when it can, else in spill.
    bool Next(std::string_view& line, std::string& spill) {
#if defined(__SSE2__)
        // Most lines of a drawing end within a block of the buffer: their end is found at once.
        if (end_ - pos_ >= kBlock) {
            const char* start = buffer_.data() + pos_;
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start));
            // Each bit of the mask stands for one byte of the block, and the lowest set bit is the
            // first line feed. For "  0" with CR LF that is bit 4, so five characters are taken.
            if (const unsigned ends =
                    unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))))) {
                const std::size_t take = std::size_t(__builtin_ctz(ends)) + 1;
                pos_ += take;
                line = std::string_view(start, take);
                return true;
            }
        }
#endif
        if (pos_ < end_) {
            // The search covers one piece at most. When it finds no line feed, the line is too
            // long or runs past the buffer's end, and the loop below gathers it in spill.
            const std::size_t want = std::min(kLinePiece, end_ - pos_);
            const char* start = buffer_.data() + pos_;
            // Lines are a few characters: a plain scan costs less than the library's call.
            const char* newline = std::find(start, start + want, '\n');
            if (newline != start + want) {
                const std::size_t take = std::size_t(newline - start) + 1;
                pos_ += take;
                line = std::string_view(start, take);
                return true;
            }
        }
        spill.clear();
        while (spill.size() < kLinePiece) {
            // The buffer is refilled only once it is used up, because fill overwrites it from the
            // start. What the line already had is in spill by then. At the end of the file the
            // loop stops, and a last line without a line feed is still handed out.
            if (pos_ == end_ && !fill()) break;
            const std::size_t want = std::min(kLinePiece - spill.size(), end_ - pos_);
            const char* start = buffer_.data() + pos_;
            const void* newline = std::memchr(start, '\n', want);
            const std::size_t take =
                newline ? std::size_t(static_cast<const char*>(newline) - start) + 1 : want;
            spill.append(start, take);
            pos_ += take;
            if (newline) break;
        }
        line = spill;
        return !spill.empty();
    }

private:
    bool fill() {
        pos_ = 0;
        end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        return end_ > 0;
    }

    static constexpr std::size_t kBlock = 16;
    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

NDCDxf::NDCDxf(DxfLayerTarget* layers) : collection_(layers) {}

// Defined here, where LineSource, CProgressWnd and CDxfInsert are complete types; the header only
// declares them, and the unique_ptr members need the full types to delete their objects.
NDCDxf::~NDCDxf() {
    ClearTables();
}

void NDCDxf::ClearTables() {
    layers_.clear();
    lineTypes_.clear();
    inserts_.clear();
}

// Resets the state of the read before, opens the file, then takes sections until the EOF pair or
// the end of the file. A non-null file_ marks a read in progress, so the exits after opening must
// reset it, or later reads would be refused.
int NDCDxf::Read(NDCModel* model, const CString& path, CString* error) {
    // A read started from the messages the progress window pumps must not touch this one.
    if (file_) {
        if (error) *error = CLoadStr(kTextAlreadyOpen);
        return 0;
    }
    unsupportedNames_.clear();
    unsupportedCounts_.clear();
    unsupportedIndex_.clear();
    model_ = model;
    fileName_ = path;
    // The general message is set first, so a failure further down needs no text of its own.
    // openFile replaces it with a more exact one, and a successful read empties it.
    if (error) *error = CLoadStr(kTextReadFailed);
    ClearTables();
    // Each drawing starts drawable; a failed earlier file must not hide this one.
    drawGate_ = 1;
    codePage_.clear();
    // The cached keys belong to the read before, whose layer segments may have been removed since;
    // they have to be looked up again.
    colourSegments_.clear();
    defaultLayer_ = 0;
    layerKeys_.clear();
    charsRead_ = 0;
    cancelled_ = false;
    pairsRead_ = 0;
    code_ = -1;
    if (!model_ || !collection_ || !openFile(error)) return 0;
    if (!collection_->CreateSegment(model_->GetModelKey())) {
        file_.reset();
        return 0;
    }

    std::error_code ec;
    const auto size = std::filesystem::file_size(*DeviceRoot::ToHost(path.view()), ec);
    // One step is a hundredth of the file: 5,000,000 bytes give a step every 50,000. A file under
    // 100 bytes, or one whose size is unknown, gives 0, and readLine then leaves the progress
    // window alone.
    progressStep_ = nextProgress_ = ec ? 0 : (long long)(size / 100);
    // An entity with geometry takes 64 bytes of file or more; growing the registry step by step
    // through a large drawing costs as much as the insert path's allocations.
    if (!ec) NDCRegistry::Reserve(std::size_t(size / kBytesPerEntity));
    progress_ = std::make_unique<CProgressWnd>();
    progress_->Create(nullptr, CLoadStr(kTextReadProgress));
    progress_->SetRange(0, 99);

    int result = 0;
    for (;;) {
        if (!readPair()) break;
        if (code_ == 0 && value() == "SECTION") {
            result = readSection();
            if (result == 0) break;
            continue;
        }
        // Outside a section only EOF is accepted. A file that simply ends after a complete section
        // also succeeds, as readPair fails above while result still holds that section's 1.
        result = code_ == 0 && value() == "EOF" ? 1 : 0;
        break;
    }
    // A cancel looks like the end of the file to the readers, so a result of 1 may be left over
    // from an earlier section and must be overruled here.
    if (cancelled_) result = 0;
    endRead();
    if (!result) {
        collection_->UnloadFile(fileName_);
        ClearTables();
    } else if (error) {
        error->Empty();
    }
    return result;
}

// Closing the file also frees the read buffer that current_ may point into, so no value can be
// taken after this call.
void NDCDxf::endRead() {
    file_.reset();
    if (progress_) {
        progress_->SetPos(99);
        progress_->DestroyWindow();
        progress_.reset();
    }
}

int NDCDxf::openFile(CString* error) {
    auto fail = [error](UINT text) {
        if (error) *error = CLoadStr(text);
        return 0;
    };
    if (fileName_.IsEmpty()) return fail(kTextNoFileName);
    const auto host = DeviceRoot::ToHost(fileName_.view());
    std::error_code ec;
    // The error code overload keeps a file system error from throwing; such an error ends as a
    // missing file.
    if (!host || !std::filesystem::is_regular_file(*host, ec)) return fail(kTextNoFile);
    (void)std::filesystem::file_size(*host, ec);
    if (ec) return fail(kTextNoStatus);
    std::FILE* file = std::fopen(host->c_str(), "rb");
    if (!file) return fail(kTextOpenFailed);
    file_ = std::make_unique<LineSource>(file);
    return 1;
}

int NDCDxf::readLine() {
    std::string_view line;
    if (cancelled_ || !file_ || !file_->Next(line, line_)) return 0;
    charsRead_ += (long long)line.size();
    // The two counts are equal on the first line only. Without dropping the byte order mark, a
    // leading "999" comment code would parse as 0, and Read would take the comment for an unknown
    // pair and fail.
    if (charsRead_ == (long long)line.size() && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    current_ = trimmed(line);
    if (progress_ && progressStep_ > 0 && charsRead_ >= nextProgress_) {
        nextProgress_ += progressStep_;
        progress_->StepIt();
        pump();
    }
    return cancelled_ ? 0 : 1;
}

// A repaint costs more than reading a hundredth of a small drawing: the window is pumped, and the
// cancel asked, ten times a second however fast the steps come.
void NDCDxf::pump() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPump_ < kPumpInterval) return;
    lastPump_ = now;
    if (!progress_->PeekAndPump()) cancelled_ = true;
}

// Copies the code out before the second readLine, which replaces current_ with the value line. A
// file that ends between the two lines gives 0.
int NDCDxf::readCodeAndValue() {
    if (!readLine()) return 0;
    code_ = parseInt(current_);
    return readLine();
}

int NDCDxf::readPair() {
    for (;;) {
        if (!readCodeAndValue()) return 0;
        ++pairsRead_;
        if (isTextCode(code_)) return 1;
        if (isIntCode(code_)) {
            intValue_ = parseInt(current_);
            return 1;
        }
        if (isRealCode(code_)) {
            ParseReal(current_, realValue_);
            return 1;
        }
    }
}

std::string_view NDCDxf::trimmedLine() const {
    return current_;
}

std::string NDCDxf::value() const {
    return std::string(current_);
}

std::string NDCDxf::textValue() const {
    return decodeText(current_);
}

// The bytes are brought to UTF-8 first, since the escapes are plain ASCII and their replacements
// are UTF-8; the other order would mix two encodings in one string.
std::string NDCDxf::nameValue() const {
    std::string name = DecodeUnicodeEscapes(textValue());
    return name.empty() ? "NO_NAME" : name;
}

bool NDCDxf::isPair(int code, std::string_view word) const {
    return code_ == code && current_ == word;
}

std::string NDCDxf::decodeText(std::string_view raw) const {
    if (isValidUtf8(raw)) return std::string(raw);
    // Drawings before UTF-8 name their code page ("ANSI_1251"); without one, or with one the
    // system cannot convert, the western one.
    if (std::string text; codePage_.starts_with("ANSI_") && codePage_ != "ANSI_1252" &&
                          fromCodePage("CP" + codePage_.substr(5), raw, text))
        return text;
    return pl::sys::ToUtf8(pl::sys::FromCp1252(raw));
}

int NDCDxf::readSection() {
    if (!readPair() || code_ != 2) return 0;
    const std::string name = value();
    if (name == "HEADER") return skipSection(true);
    if (name == "TABLES") return readTables();
    if (name == "BLOCKS") return readBlocks();
    // readEntities starts from a pair that is already read, here and in readBlock, so the first
    // one is fetched for it.
    if (name == "ENTITIES") return readPair() ? readEntities(0) : 0;
    return skipSection(false);
}

// Works on lines rather than through readPair, so it neither converts values nor changes code_,
// and pairsRead_ stands still.
int NDCDxf::skipSection(bool header) {
    bool codePageNext = false;
    for (;;) {
        if (!readLine()) return 0;
        // The lines are looked at in place: a skipped section is most of many drawings.
        const int code = parseInt(current_);
        const bool endOfFile = current_ == "EOF";
        // When the line in the code position is "EOF" and nothing follows it, the section counts
        // as complete, and Read's next readPair then ends the loop with success.
        if (!readLine()) return endOfFile ? 1 : 0;
        const std::string_view text = current_;
        if (code == 0 && text == "ENDSEC") return 1;
        if (!header) continue;
        // The code page stands in the pair right after its variable name: code 9 with
        // "$DWGCODEPAGE", then code 3 with a name such as "ANSI_1251". The flag is worked out anew
        // for each pair, so it holds for the next one only.
        if (codePageNext && code == 3) codePage_ = text;
        codePageNext = code == 9 && text == "$DWGCODEPAGE";
    }
}

int NDCDxf::readTables() {
    drawGate_ = 1;
    bool tableRead = false;
    auto fail = [this] {
        drawGate_ = 0;
        return 0;
    };
    for (;;) {
        if (!readPair()) return fail();
        if (code_ != 0) return fail();
        if (isPair(0, "ENDSEC")) break;
        if (isPair(0, "TABLE")) {
            if (!readTable()) return fail();
            tableRead = true;
            continue;
        }
        // An unknown code 0 pair is passed over once a table has been read; before the first table
        // it fails the section.
        if (!tableRead) return fail();
    }
    // The layers are made only after the whole section was read, so a broken table leaves no layer
    // segments from this step.
    addLayers();
    drawGate_ = 1;
    return 1;
}

int NDCDxf::readTable() {
    if (!readPair() || code_ != 2) return 0;
    const std::string name = value();
    if (name == "LAYER") return readLayers();
    if (name == "LTYPE") {
        readLineTypes();
        // readLineTypes returns nothing, so the pair it stopped on tells whether the table was
        // closed or the file ran out.
        return isPair(0, "ENDTAB") ? 1 : 0;
    }
    while (readPair())
        if (isPair(0, "ENDTAB")) return 1;
    return 0;
}

void NDCDxf::readLineTypes() {
    DxfLineType entry;
    bool open = false;
    while (readPair()) {
        if (code_ == 0) {
            // An entry has no end mark of its own; the next code 0 pair completes it, be it
            // another LTYPE or ENDTAB. Storing must therefore come before the reset and before the
            // ENDTAB test, or the last entry would be lost. readLayers works the same way.
            if (open) lineTypes_.push_back(entry);
            open = isPair(0, "LTYPE");
            entry = DxfLineType();
            if (isPair(0, "ENDTAB")) return;
            continue;
        }
        // Pairs ahead of the first entry belong to the table itself, such as its code 70 entry
        // count, and must not be taken for an entry's flags.
        if (!open) continue;
        if (code_ == 2) entry.name = CString(pl::sys::FromUtf8(textValue()));
        if (code_ == 3) entry.description = CString(pl::sys::FromUtf8(textValue()));
        if (code_ == 70) entry.flags = intValue_;
    }
}

int NDCDxf::readLayers() {
    DxfLayerEntry entry;
    bool open = false;
    while (readPair()) {
        if (code_ == 0) {
            if (open) layers_.push_back(entry);
            // Every entry starts from white and no flags, whatever the one before held.
            entry = DxfLayerEntry();
            open = isPair(0, "LAYER");
            if (isPair(0, "ENDTAB")) return 1;
            continue;
        }
        if (!open) continue;
        if (code_ == 2) entry.name = CString(pl::sys::FromUtf8(nameValue()));
        if (code_ == 6) entry.lineType = CString(pl::sys::FromUtf8(textValue()));
        if (code_ == 62) entry.colour = intValue_;
        if (code_ == 70) entry.flags = intValue_;
    }
    return 0;
}

void NDCDxf::addLayers() {
    for (const DxfLayerEntry& entry : layers_)
        applyLayer(entry);
    // Without layer entries the drawing still gets layer "0" in colour 7, so there is one layer to
    // hold geometry.
    if (layers_.empty()) applyLayer(DxfLayerEntry{L"0", L"", 0, 7});
}

// Visibility and colour apply to the segment that is open, so both are set between opening and
// closing it. Bit 1 of the flags means frozen and a negative colour means off: colour -3 hides the
// layer, yet stores 3 as its colour.
void NDCDxf::applyLayer(const DxfLayerEntry& entry) {
    const plg::Key layer = collection_->AddLayerSegment(entry.name, fileName_);
    if (!layer) return;
    const bool frozen = (entry.flags & 1) != 0;
    int colour = entry.colour;
    plg::OpenSegmentByKey(layer);
    if (frozen || colour < 0) plg::SetVisibility("everything=off");
    colour = std::abs(colour);
    plg::SetColorByIndex(kLayerColourTypes, setEntityColor(colour));
    plg::CloseSegment();
    // Asks entry.colour for the sign, as the local colour has been made positive by now.
    collection_->SetLayerState(entry.name, fileName_, frozen || entry.colour < 0, frozen);
}

int NDCDxf::readBlocks() {
    if (!readPair()) return 0;
    while (!isPair(0, "ENDSEC")) {
        if (!isPair(0, "BLOCK")) return 0;
        // A block reader that consumed no pair would make this loop endless; the pair count
        // catches that.
        const long long before = pairsRead_;
        if (!readBlock() || pairsRead_ == before) return 0;
    }
    return 1;
}

// Called with the BLOCK pair current. It returns with the next code 0 pair after the block
// current, which readBlocks then checks for BLOCK or ENDSEC.
int NDCDxf::readBlock() {
    std::string name;
    for (;;) {
        if (!readPair()) return 0;
        if (code_ == 0) break;
        if (code_ == 2) name = EscapeBlockName(textValue());
    }
    // The section ended right after the block's header: there is nothing to draw, so no segment is
    // made and readBlocks ends on this same pair.
    if (isPair(0, "ENDSEC")) return 1;
    // The key outlives a single read, and the segment may have been deleted in the meantime, so it
    // is checked before reuse.
    if (!blockLibrary_ || plg::ShowKeyStatus(blockLibrary_) != "valid")
        blockLibrary_ = plg::CreateSegment("?include library/block");
    plg::OpenSegmentByKey(blockLibrary_);
    plg::OpenSegment(plg::EscapeName(name.empty() ? "NO_NAME" : name));
    const int result = readEntities(1);
    // Closes the block's segment, then the library's, matching the two opens above.
    plg::CloseSegment();
    plg::CloseSegment();
    drawGate_ = result;
    if (result != kBlockResult) return 1;
    // Reads over the remaining pairs of the block's end until the next code 0 pair, where
    // readBlocks goes on.
    do {
        if (!readPair()) return 0;
    } while (code_ != 0);
    return 1;
}

void NDCDxf::noteUnsupportedEntity(const std::string& name) {
    if (name.empty()) return;
    std::wstring folded = pl::sys::FromUtf8(name);
    for (wchar_t& c : folded)
        c = pl::sys::FoldCase(c);
    // The size taken here is the index the name gets below, so both vectors must grow together and
    // right after this. "Hatch" followed by "HATCH" gives one entry, spelled "Hatch", with a count
    // of 2.
    const auto [at, added] = unsupportedIndex_.emplace(std::move(folded), unsupportedNames_.size());
    if (!added) {
        ++unsupportedCounts_[at->second];
        return;
    }
    unsupportedNames_.push_back(name);
    unsupportedCounts_.push_back(1);
}

int NDCDxf::GetUnsupportedReport(CString& text) const {
    if (unsupportedNames_.empty()) return 0;
    text = CLoadStr(kTextUnsupportedTitle);
    const CLoadStr line(kTextUnsupportedLine);
    for (std::size_t i = 0; i < unsupportedNames_.size(); ++i)
        text.AppendFormat(line.GetString(), pl::sys::FromUtf8(unsupportedNames_[i]).c_str(),
                          unsupportedCounts_[i]);
    return 1;
}

// The insert stays owned by inserts_; the pointer is invalid once ClearTables runs, which each new
// read that gets past the open-file check does.
CDxfInsert* NDCDxf::FindInsert(const CString& segmentName) const {
    for (const auto& insert : inserts_)
        if (insert->GetName().CompareNoCase(segmentName) == 0) return insert.get();
    return nullptr;
}

std::string NDCDxf::DecodeUnicodeEscapes(std::string_view text) {
    std::string s(text);
    for (std::size_t at; (at = s.find("\\u+")) != std::string::npos;)
        s[at + 1] = 'U';
    // Each round takes the first escape and replaces all its equal copies. A round always shortens
    // the text, since up to seven characters become at most three bytes, so the loop ends even
    // when a decoded backslash forms a new escape.
    for (std::size_t at; (at = s.find("\\U+")) != std::string::npos;) {
        const std::string sequence = s.substr(at, 7);
        const std::string_view digits = std::string_view(sequence).substr(3);
        int unit = 0;
        // Pairs from the last to the first; the last pair is the low byte.
        for (std::size_t end = digits.size(), shift = 0; end > 0; shift += 8) {
            const std::size_t begin = end >= 2 ? end - 2 : 0;
            unit |= hexByte(digits.substr(begin, end - begin)) << shift;
            end = begin;
        }
        std::string replacement;
        // A value of 0 leaves the replacement empty, so the escape is dropped and no null
        // character gets into a name.
        if (unit != 0) pl::sys::AppendUtf8(replacement, char32_t(unit));
        for (std::size_t from = 0; (from = s.find(sequence, from)) != std::string::npos;) {
            s.replace(from, sequence.size(), replacement);
            from += replacement.size();
        }
    }
    return s;
}

// Spells out the two characters, so "*U12" becomes "_star_U12"; readBlock then passes the result
// through plg::EscapeName as well.
std::string NDCDxf::EscapeBlockName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '*')
            out += "_star_";
        else if (c == '?')
            out += "_what_";
        else
            out += c;
    }
    return out;
}
