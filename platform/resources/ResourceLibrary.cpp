#include "platform/resources/ResourceLibrary.h"

#include "platform/resources/DecodedImages.h"
#include "platform/resources/PlainXmlReader.h"
#include "platform/resources/ResourceIndex.h"
#include "platform/resources/StyleNames.h"

#include "Version.h"

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A pending file's text parsed and read.
template <class Read> void parse(const std::string& bytes, Read read) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    doc.Parse(bytes.data(), bytes.size());
    read(doc);
}

// Resource files are UTF-8; a broken sequence becomes U+FFFD.
std::wstring FromUtf8(std::string_view s) {
    // Nearly every text is ASCII: widened whole.
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::wstring(s.begin(), s.end());
    std::wstring out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t extra = c < 0x80                 ? 0
                             : c >= 0xC2 && c <= 0xDF ? 1
                             : c >= 0xE0 && c <= 0xEF ? 2
                             : c >= 0xF0 && c <= 0xF4 ? 3
                                                      : 4;
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = extra < 4 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + k]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            out += L'\uFFFD';
            ++i;
            continue;
        }
        out += wchar_t(code);
        i += extra + 1;
    }
    return out;
}

// A number of a few plain decimal digits, as the C library reads it; none when it is written
// otherwise (a sign, white space, a leading zero, hexadecimal, more digits): nearly every id is
// such a number, and the library reads thousands of them at its opening.
std::optional<unsigned> PlainDecimal(std::string_view text) {
    constexpr std::size_t kMostDigits = 9; // under 2^32 whatever the digits
    if (text.empty() || text.size() > kMostDigits || (text[0] == '0' && text.size() > 1)) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + unsigned(c - '0');
    }
    return value;
}

std::optional<unsigned> ParseNumber(const char* text) {
    if (!text || !*text) return std::nullopt;
    if (const auto plain = PlainDecimal(text)) return plain;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (*end != '\0' || value > 0xFFFFFFFFul) return std::nullopt;
    return unsigned(value);
}

// The same of a text that need not end in a NUL.
std::optional<unsigned> ParseNumber(std::string_view text) {
    if (const auto plain = PlainDecimal(text)) return plain;
    return ParseNumber(std::string(text).c_str());
}

// As the C library reads it; a plain number, as nearly every place and size is, without it.
int IntValue(const char* text) {
    if (!text) return 0;
    const std::string_view s(text);
    const bool negative = s.starts_with('-');
    if (const auto plain = PlainDecimal(negative ? s.substr(1) : s))
        return negative ? -int(*plain) : int(*plain);
    return std::atoi(text);
}

std::wstring TextValue(const char* text) {
    return text ? FromUtf8(text) : std::wstring();
}

// The place of the attribute of that name among the values, when it is one of the names and the
// first of its name; null otherwise.
template <std::size_t N>
const char** Slot(std::array<const char*, N>& values, const std::array<std::string_view, N>& names,
                  std::string_view name) {
    for (std::size_t k = 0; k < N; ++k)
        if (!values[k] && name == names[k]) return &values[k];
    return nullptr;
}

// The values of an element's attributes of those names, each null when absent, read in one walk
// over the attributes: looked up by name, the attributes were walked once for every name, most of
// the time a dialog took to read.
template <std::size_t N>
std::array<const char*, N> Attributes(const tinyxml2::XMLElement* e,
                                      const std::array<std::string_view, N>& names) {
    std::array<const char*, N> values{};
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
        if (const char** slot = Slot(values, names, a->Name())) *slot = a->Value();
    return values;
}

// The same of an element read plainly.
template <std::size_t N>
std::array<const char*, N> Attributes(const PlainXmlReader::Element& e,
                                      const std::array<std::string_view, N>& names) {
    std::array<const char*, N> values{};
    for (std::size_t k = 0; k < e.attributeCount; ++k)
        if (const char** slot = Slot(values, names, e.attributes[k].name)) *slot = e.attributes[k].value;
    return values;
}

// The attributes a dialog and a control are read from, in the order of their names below.
enum DialogAttribute {
    kDialogId,
    kDialogStyle,
    kDialogExStyle,
    kDialogX,
    kDialogY,
    kDialogWidth,
    kDialogHeight,
    kCaption,
    kCaptionId,
    kFont,
    kFontSize
};
constexpr std::array<std::string_view, 11> kDialogAttributes = {
    "id", "style", "exStyle", "x", "y", "width", "height", "caption", "captionId", "font", "fontSize"};
enum ControlAttribute {
    kControlId,
    kControlStyle,
    kControlExStyle,
    kClass,
    kControlX,
    kControlY,
    kControlWidth,
    kControlHeight,
    kText,
    kTextId
};
constexpr std::array<std::string_view, 10> kControlAttributes = {"id", "style", "exStyle", "class", "x",
                                                                 "y",  "width", "height",  "text",  "textId"};

using DialogValues = std::array<const char*, kDialogAttributes.size()>;
using ControlValues = std::array<const char*, kControlAttributes.size()>;

// The dialog's frame from its attributes' values, without its controls; none when its id or a
// style is not valid.
std::optional<DialogTemplate> DialogFrom(const DialogValues& at) {
    const auto id = ParseNumber(at[kDialogId]);
    const auto style = ParseStyle(at[kDialogStyle] ? at[kDialogStyle] : "");
    const auto exStyle = ParseStyle(at[kDialogExStyle] ? at[kDialogExStyle] : "");
    if (!id || !style || !exStyle) return std::nullopt;
    DialogTemplate dialog;
    dialog.id = *id;
    dialog.x = IntValue(at[kDialogX]);
    dialog.y = IntValue(at[kDialogY]);
    dialog.width = IntValue(at[kDialogWidth]);
    dialog.height = IntValue(at[kDialogHeight]);
    dialog.style = *style;
    dialog.exStyle = *exStyle;
    dialog.caption = TextValue(at[kCaption]);
    dialog.captionId = ParseNumber(at[kCaptionId]).value_or(0);
    dialog.fontFace = TextValue(at[kFont]);
    dialog.fontSize = IntValue(at[kFontSize]);
    return dialog;
}

// None when the control has no class or a style is not valid.
std::optional<DialogControlTemplate> ControlFrom(const ControlValues& at) {
    const auto style = ParseStyle(at[kControlStyle] ? at[kControlStyle] : "");
    const auto exStyle = ParseStyle(at[kControlExStyle] ? at[kControlExStyle] : "");
    if (!style || !exStyle || !at[kClass]) return std::nullopt;
    DialogControlTemplate control;
    control.id = at[kControlId] ? IntValue(at[kControlId]) : -1;
    control.className = TextValue(at[kClass]);
    control.x = IntValue(at[kControlX]);
    control.y = IntValue(at[kControlY]);
    control.width = IntValue(at[kControlWidth]);
    control.height = IntValue(at[kControlHeight]);
    control.style = *style;
    control.exStyle = *exStyle;
    control.text = TextValue(at[kText]);
    control.textId = ParseNumber(at[kTextId]).value_or(0);
    return control;
}

using Document = std::unique_ptr<tinyxml2::XMLDocument>;

// Texts keep their spaces as written; the parser refuses nesting deeper than its limit. A file
// that cannot be read or parsed leaves its error in the document.
Document LoadXml(const fs::path& file) {
    auto doc = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    doc->LoadFile(file.c_str());
    return doc;
}

// The files' documents in the files' order, parsed on a few threads at once: parsing is most of
// opening the library, and the files do not depend on each other.
std::vector<Document> LoadXmlFiles(const std::vector<fs::path>& files) {
    constexpr unsigned kMostThreads = 4;
    std::vector<Document> docs(files.size());
    std::atomic<std::size_t> next{0};
    auto parse = [&] {
        for (std::size_t k = next++; k < files.size(); k = next++)
            docs[k] = LoadXml(files[k]);
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < threads && t < files.size(); ++t)
        helpers.emplace_back(parse);
    parse();
    helpers.clear();
    return docs;
}

// The files of a folder that match prefix*.xml, in name order so that loading is deterministic.
// Listed by the C library: the entries' types come with their names, where a directory iterator
// builds a path of parts for every entry, most of them not wanted.
std::vector<fs::path> XmlFiles(const fs::path& folder, std::string_view prefix) {
    std::vector<fs::path> files;
    DIR* const dir = ::opendir(folder.c_str());
    if (!dir) return files;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // The name's own extension: ".xml" alone is a hidden file's name.
        if (name.size() <= 4 || !name.ends_with(".xml") || !name.starts_with(prefix)) continue;
        fs::path file = folder / name;
        struct stat status {};
        // A link, or a file system that does not tell the type, is looked at through the link.
        const bool regular =
            entry->d_type == DT_REG || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
                                        ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode));
        if (regular) files.push_back(std::move(file));
    }
    ::closedir(dir);
    // All lie in the one folder: their texts sort as the paths do, without splitting each into parts.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.native() < b.native(); });
    return files;
}

// The whole of a file in the buffer, read straight into it in large pieces: a library opens many
// small files, and reading them through a stream a character at a time cost more than parsing
// them. False when the file cannot be read; its status as it was opened in status, when given.
template <class Bytes> bool ReadAllInto(const fs::path& file, Bytes& bytes, struct stat* status = nullptr) {
    bytes.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat own {};
    if (!status) status = &own;
    *status = {};
    // One byte past the size as it stands, so that the end is seen by the first read.
    std::size_t room =
        ::fstat(fd, status) == 0 && status->st_size > 0 ? std::size_t(status->st_size) + 1 : 1 << 14;
    std::size_t size = 0;
    for (;;) {
        if (size == bytes.size()) bytes.resize(std::max(room, 2 * size));
        const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        size += std::size_t(n);
    }
    ::close(fd);
    bytes.resize(size);
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& file) {
    std::vector<std::uint8_t> bytes;
    if (!ReadAllInto(file, bytes)) return std::nullopt;
    return bytes;
}

// White space as the parser takes it, the C library's: vertical tabs and form feeds too.
constexpr bool IsSpaceChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Looked up, as the names' characters below: the scan tests every blank between attributes.
constexpr std::array<bool, 256> kSpaceChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[std::size_t(c)] = IsSpaceChar(char(c));
    return table;
}();

bool IsSpace(char c) {
    return kSpaceChars[static_cast<unsigned char>(c)];
}

// The characters that end a name, looked up rather than compared one by one: the scan meets every
// character of every tag and attribute name of the library's files.
constexpr std::array<bool, 256> kNameChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[std::size_t(c)] =
            !IsSpaceChar(char(c)) && c != '>' && c != '/' && c != '=' && c != '<' && c != '\0';
    return table;
}();

bool IsNameChar(char c) {
    return kNameChars[static_cast<unsigned char>(c)];
}

// The walks over blanks and names need no bound: the NUL after a string's end is neither.
std::size_t SkipSpaces(const std::string& text, std::size_t i) {
    while (IsSpace(text[i]))
        ++i;
    return i;
}

std::size_t SkipName(const std::string& text, std::size_t i) {
    while (IsNameChar(text[i]))
        ++i;
    return i;
}

// Where the text goes on after the first end mark from at; its size when there is none.
std::size_t After(std::string_view text, std::size_t at, std::string_view mark) {
    const std::size_t found = text.find(mark, at);
    return found == std::string_view::npos ? text.size() : found + mark.size();
}

// The numbers of the text's elements of that name, read as the parser reads their ids (comments,
// character data and declarations skipped); false when a tag cannot be read so or an id is not
// written as a plain number.
bool ScanIds(const std::string& text, std::string_view element, std::vector<unsigned>& ids) {
    const std::string_view view(text);
    std::size_t at = 0;
    while ((at = view.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = view.substr(at);
        // What follows the '<' tells a markup from an element; the NUL after the end is neither.
        const char next = text[at + 1];
        if (next == '!') {
            if (rest.starts_with("<!--"))
                at = After(view, at + 4, "-->");
            else if (rest.starts_with("<![CDATA["))
                at = After(view, at, "]]>");
            else
                at = After(view, at, ">");
            continue;
        }
        // The end mark is looked for after the opening, as the parser looks: "<?>" ends nothing.
        if (next == '?') {
            at = After(view, at + 2, "?>");
            continue;
        }
        // An end tag holds its name alone: the parser reads one with attributes and "/>" as an
        // element of its own, which the scan leaves to the parser.
        if (next == '/') {
            const std::size_t i = SkipSpaces(text, SkipName(text, at + 2));
            if (i >= text.size() || text[i] != '>') return false;
            at = i;
            continue;
        }
        std::size_t i = SkipName(text, at + 1);
        const bool wanted = view.substr(at + 1, i - at - 1) == element;
        // The attributes, to the tag's end.
        for (;;) {
            i = SkipSpaces(text, i);
            if (i >= text.size()) return false;
            if (text[i] == '>' || text[i] == '/') break;
            const std::size_t nameStart = i;
            i = SkipName(text, i);
            const std::string_view name = view.substr(nameStart, i - nameStart);
            i = SkipSpaces(text, i);
            if (name.empty() || i >= text.size() || text[i] != '=') return false;
            ++i;
            i = SkipSpaces(text, i);
            if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return false;
            const std::size_t close = view.find(text[i], i + 1);
            if (close == std::string_view::npos) return false;
            const std::string_view quoted = view.substr(i + 1, close - i - 1);
            i = close + 1;
            if (!wanted || name != "id") continue;
            if (quoted.find('&') != std::string_view::npos) return false;
            // An id the parser refuses is refused again when the file is parsed.
            if (const auto id = ParseNumber(quoted)) ids.push_back(*id);
        }
        at = i;
    }
    return true;
}

using TextMap = std::map<unsigned, std::wstring>;
using DialogMap = std::map<unsigned, DialogTemplate>;
// The numbers of the elements read and their spans, in their order.
using Spans = std::vector<std::pair<unsigned, ResourceIndex::Span>>;

// The element the reader gave, read to its end; none when it is not plain or at fault.
std::optional<std::pair<unsigned, std::wstring>> PlainString(PlainXmlReader& xml,
                                                             const PlainXmlReader::Element& e) {
    if (e.name != "String") return std::nullopt;
    const auto id = ParseNumber(e.Value("id"));
    const auto value = e.closed ? std::optional<std::string_view>("") : xml.Text();
    if (!id || !value) return std::nullopt;
    return std::pair(*id, FromUtf8(*value));
}

std::optional<DialogTemplate> PlainDialog(PlainXmlReader& xml, const PlainXmlReader::Element& e) {
    if (e.name != "Dialog") return std::nullopt;
    std::optional<DialogTemplate> dialog = DialogFrom(Attributes(e, kDialogAttributes));
    if (!dialog) return std::nullopt;
    for (const PlainXmlReader::Element* c = e.closed ? nullptr : xml.Child(); c; c = xml.Child()) {
        if (c->name != "Control" || !c->closed) return std::nullopt;
        std::optional<DialogControlTemplate> control = ControlFrom(Attributes(*c, kControlAttributes));
        if (!control) return std::nullopt;
        dialog->controls.push_back(std::move(*control));
    }
    if (xml.Failed()) return std::nullopt;
    return dialog;
}

ResourceIndex::Span SpanOf(std::size_t from, std::size_t to) {
    return {std::uint32_t(from), std::uint32_t(to - from)};
}

// The file's texts or dialogs read from its text without a document, with their spans when asked
// for; false, with nothing kept, when the file is not written plainly (PlainXmlReader) or one of
// them is at fault.
bool ReadPlainStrings(std::string_view text, TextMap& into, Spans* spans = nullptr) {
    PlainXmlReader xml(text);
    const PlainXmlReader::Element* root = xml.Root();
    if (!root || root->name != "Strings") return false;
    // Taken back when the file turns out not plain or at fault.
    std::vector<TextMap::iterator> read;
    const auto plain = [&] {
        std::size_t from = xml.Offset();
        for (const PlainXmlReader::Element* e = root->closed ? nullptr : xml.Child(); e; e = xml.Child()) {
            auto string = PlainString(xml, *e);
            if (!string) return false;
            const auto [at, added] = into.try_emplace(string->first, std::move(string->second));
            if (!added) return false;
            read.push_back(at);
            if (spans) spans->emplace_back(at->first, SpanOf(from, xml.Offset()));
            from = xml.Offset();
        }
        return xml.Finished();
    }();
    if (!plain)
        for (const auto at : read)
            into.erase(at);
    return plain;
}

bool ReadPlainDialogs(std::string_view text, DialogMap& into, Spans* spans = nullptr) {
    PlainXmlReader xml(text);
    const PlainXmlReader::Element* root = xml.Root();
    if (!root || root->name != "Dialogs") return false;
    DialogMap read;
    std::size_t from = xml.Offset();
    for (const PlainXmlReader::Element* e = root->closed ? nullptr : xml.Child(); e; e = xml.Child()) {
        std::optional<DialogTemplate> dialog = PlainDialog(xml, *e);
        if (!dialog) return false;
        const unsigned id = dialog->id;
        if (into.contains(id) || !read.emplace(id, std::move(*dialog)).second) return false;
        if (spans) spans->emplace_back(id, SpanOf(from, xml.Offset()));
        from = xml.Offset();
    }
    if (!xml.Finished()) return false;
    into.merge(read);
    return true;
}

// The one element of a span, the number's, as its file read whole gives it; false, with nothing
// kept, when the span holds anything else.
bool ReadPlainString(std::string_view span, unsigned id, TextMap& into) {
    PlainXmlReader xml(span);
    const PlainXmlReader::Element* e = xml.Root();
    auto string = e ? PlainString(xml, *e) : std::nullopt;
    if (!string || string->first != id || !xml.Finished()) return false;
    return into.try_emplace(id, std::move(string->second)).second;
}

bool ReadPlainDialog(std::string_view span, unsigned id, DialogMap& into) {
    PlainXmlReader xml(span);
    const PlainXmlReader::Element* e = xml.Root();
    auto dialog = e ? PlainDialog(xml, *e) : std::nullopt;
    if (!dialog || dialog->id != id || !xml.Finished()) return false;
    return into.try_emplace(id, std::move(*dialog)).second;
}

// The files of each kind the index holds the numbers of: folder, name prefix, element, and the
// reading of a whole file that tells the elements' spans.
struct IndexedKind {
    const char* folder;
    std::string_view prefix;
    std::string_view element;
    bool (*spans)(std::string_view text, Spans& spans);
};
constexpr IndexedKind kStrings{"en", "strings", "String", [](std::string_view text, Spans& spans) {
                                   TextMap texts;
                                   return ReadPlainStrings(text, texts, &spans);
                               }};
constexpr IndexedKind kDialogs{"dialogs", "", "Dialog", [](std::string_view text, Spans& spans) {
                                   DialogMap dialogs;
                                   return ReadPlainDialogs(text, dialogs, &spans);
                               }};

// The spans of the ids the scan found, when the file is read plainly and without fault and its
// elements are those ids in their order; none otherwise.
std::vector<ResourceIndex::Span> SpansOf(const IndexedKind& kind, std::string_view text,
                                         const std::vector<unsigned>& ids) {
    Spans spans;
    if (!kind.spans(text, spans) || spans.size() != ids.size()) return {};
    std::vector<ResourceIndex::Span> ordered;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (spans[k].first != ids[k]) return {};
        ordered.push_back(spans[k].second);
    }
    return ordered;
}

// The file's name in the index: its folder's and its own.
std::string IndexName(std::string_view folder, const fs::path& file) {
    std::string name(folder);
    name += '/';
    name += file.filename().native();
    return name;
}

// The folder's index; empty when it has none or one that is damaged.
ResourceIndex LoadIndex(const fs::path& folder) {
    ResourceIndex index;
    std::string bytes;
    struct stat status {};
    if (ReadAllInto(folder / ResourceIndex::kFileName, bytes, &status))
        index.Load(bytes, ResourceIndex::StampOf(status).modified);
    return index;
}

} // namespace

bool ResourceLibrary::WriteIndex(const fs::path& resourceFolder) {
    ResourceIndex index;
    std::string text;
    std::vector<unsigned> ids;
    for (const IndexedKind& kind : {kStrings, kDialogs}) {
        for (const fs::path& file : XmlFiles(resourceFolder / kind.folder, kind.prefix)) {
            const auto stamp = ResourceIndex::StampOf(file);
            ids.clear();
            // A file the scan cannot read is left out, to be read at every opening as before.
            if (!stamp || !ReadAllInto(file, text) || !ScanIds(text, kind.element, ids)) continue;
            // So is one that changed while it was read.
            if (ResourceIndex::StampOf(file) == stamp)
                index.Add(IndexName(kind.folder, file), *stamp, ids, SpansOf(kind, text, ids));
        }
    }
    return index.Save(resourceFolder / ResourceIndex::kFileName);
}

ResourceLibrary& ResourceLibrary::Instance() {
    // Left to the process's end: its texts and dialogs hold nothing to let go of at exit.
    static ResourceLibrary& library = *new ResourceLibrary;
    static std::once_flag opened;
    std::call_once(opened, [] {
        if (!library.IsOpen()) library.Open(DefaultFolder(), Reading::OnDemand);
    });
    return library;
}

fs::path ResourceLibrary::DefaultFolder() {
    if (const char* env = std::getenv("PL_RESOURCES"); env && *env) return env;
    // The installed folder beside the program is looked for once: the program owns it.
    static const fs::path installed = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            const fs::path beside = exe.parent_path() / "resources";
            if (fs::is_directory(beside / "en", ec)) return beside;
        }
        return fs::path(PL_SOURCE_ROOT) / "resources";
    }();
    return installed;
}

bool ResourceLibrary::Open(const fs::path& resourceFolder, Reading reading) {
    std::unique_lock lock(mutex_);
    // A reader takes the generation before the text, so one that sees this one waits for the lock.
    generation_.fetch_add(1, std::memory_order_release);
    folder_ = resourceFolder;
    english_.clear();
    overlay_.clear();
    language_.clear();
    dialogs_.clear();
    errors_.clear();
    pendingStrings_ = {};
    pendingDialogs_ = {};
    {
        std::lock_guard images(imagesMutex_);
        images_.reset();
    }
    std::error_code ec;
    if (!fs::is_directory(resourceFolder, ec)) {
        AddError(resourceFolder, "not a folder");
        open_ = false;
        return false;
    }
    std::vector<fs::path> dialogFiles = XmlFiles(resourceFolder / kDialogs.folder, kDialogs.prefix);
    bool ok = true;
    if (reading == Reading::OnDemand) {
        const ResourceIndex index = LoadIndex(resourceFolder);
        std::vector<fs::path> stringFiles = XmlFiles(resourceFolder / kStrings.folder, kStrings.prefix);
        if (stringFiles.empty()) AddError(resourceFolder / kStrings.folder, "no strings files");
        std::vector<std::size_t> parseNow;
        ok = !stringFiles.empty() && Index(std::move(stringFiles), kStrings.folder, kStrings.element, index,
                                           pendingStrings_, parseNow);
        for (std::size_t k : parseNow)
            ParsePendingStrings(k);
        parseNow.clear();
        ok = Index(std::move(dialogFiles), kDialogs.folder, kDialogs.element, index, pendingDialogs_,
                   parseNow) &&
             ok;
        for (std::size_t k : parseNow)
            ParsePendingDialogs(k);
        open_ = true;
        return ok;
    }
    ok = ReadStringsFolder(resourceFolder / kStrings.folder, english_);
    const std::vector<Document> dialogs = LoadXmlFiles(dialogFiles);
    for (std::size_t k = 0; k < dialogFiles.size(); ++k)
        ok = ReadDialogs(dialogFiles[k], *dialogs[k], dialogs_) && ok;
    open_ = true;
    return ok;
}

std::optional<std::size_t> ResourceLibrary::Pending::Find(unsigned id) const {
    const auto found =
        std::lower_bound(owner.begin(), owner.end(), id, [](const Owner& a, unsigned b) { return a.id < b; });
    if (found == owner.end() || found->id != id || done[found->file]) return std::nullopt;
    const std::size_t at = std::size_t(found - owner.begin());
    if (read[at]) return std::nullopt;
    return at;
}

bool ResourceLibrary::Index(std::vector<fs::path> files, std::string_view folder, std::string_view element,
                            const ResourceIndex& index, Pending& pending,
                            std::vector<std::size_t>& parseNow) {
    pending.files = std::move(files);
    pending.done.assign(pending.files.size(), false);
    pending.stamps.assign(pending.files.size(), {});
    pending.texts.assign(pending.files.size(), std::nullopt);
    bool ok = true, whole = false;
    std::vector<unsigned> ids;
    // One buffer for all the files: only the numbers are kept.
    std::string text;
    for (std::size_t k = 0; k < pending.files.size(); ++k) {
        const auto stamp = ResourceIndex::StampOf(pending.files[k]);
        if (const ResourceIndex::Entry* indexed =
                stamp ? index.Find(IndexName(folder, pending.files[k]), *stamp) : nullptr) {
            pending.stamps[k] = *stamp;
            for (std::size_t i = 0; i < indexed->ids.size(); ++i)
                pending.owner.push_back({indexed->ids[i], std::uint32_t(k),
                                         indexed->spans.empty() ? ResourceIndex::Span{} : indexed->spans[i]});
            continue;
        }
        if (!ReadAllInto(pending.files[k], text)) {
            AddError(pending.files[k], "unreadable file");
            pending.done[k] = true;
            ok = false;
            continue;
        }
        ids.clear();
        // A file that says a number twice over files, or one the scan cannot read, is parsed with
        // every other file of its kind at once, so the first file's number holds as it always does.
        whole = !ScanIds(text, element, ids) || whole;
        for (unsigned id : ids)
            pending.owner.push_back({id, std::uint32_t(k), {}});
    }
    // By number and then file, so that the first file keeps a number.
    std::sort(pending.owner.begin(), pending.owner.end(),
              [](const Pending::Owner& a, const Pending::Owner& b) {
                  return a.id != b.id ? a.id < b.id : a.file < b.file;
              });
    for (std::size_t i = 1; i < pending.owner.size(); ++i)
        whole = (pending.owner[i].id == pending.owner[i - 1].id &&
                 pending.owner[i].file != pending.owner[i - 1].file) ||
                whole;
    pending.owner.erase(std::unique(pending.owner.begin(), pending.owner.end(),
                                    [](const auto& a, const auto& b) { return a.id == b.id; }),
                        pending.owner.end());
    pending.read.assign(pending.owner.size(), false);
    for (std::size_t k = 0; whole && k < pending.files.size(); ++k)
        if (!pending.done[k]) parseNow.push_back(k);
    return ok;
}

std::optional<std::string> ResourceLibrary::TakePending(Pending& pending, std::size_t file) {
    pending.done[file] = true;
    std::string text;
    if (std::optional<std::string>& kept = pending.texts[file]) {
        text = std::move(*kept);
        kept.reset();
    } else if (!ReadAllInto(pending.files[file], text)) {
        AddError(pending.files[file], "unreadable file");
        return std::nullopt;
    }
    // An empty file is parsed as one blank, which the parser reports.
    if (text.empty()) text = " ";
    return text;
}

namespace {

// A file written plainly and without fault, as the library's own are, is read without a document;
// the parser reads any other and tells its problems.
// The parts of a file some elements of which were read alone are read into maps of their own, so
// that those elements are not told as given twice, and only what is new is kept.
template <class Map, class ReadPlain, class ReadParsed>
void readPendingText(const std::optional<std::string>& text, bool partly, Map& all, ReadPlain plain,
                     ReadParsed parsed) {
    if (!text) return;
    Map own;
    Map& into = partly ? own : all;
    if (!plain(*text, into)) parse(*text, [&](tinyxml2::XMLDocument& doc) { parsed(doc, into); });
    all.merge(own);
}

} // namespace

void ResourceLibrary::ParsePendingStrings(std::size_t file) {
    const bool partly = pendingStrings_.texts[file].has_value();
    readPendingText(
        TakePending(pendingStrings_, file), partly, english_,
        [](std::string_view text, TextMap& into) { return ReadPlainStrings(text, into); },
        [&](tinyxml2::XMLDocument& doc, TextMap& into) {
            ReadStrings(pendingStrings_.files[file], doc, into);
        });
}

void ResourceLibrary::ParsePendingDialogs(std::size_t file) {
    const bool partly = pendingDialogs_.texts[file].has_value();
    readPendingText(
        TakePending(pendingDialogs_, file), partly, dialogs_,
        [](std::string_view text, DialogMap& into) { return ReadPlainDialogs(text, into); },
        [&](tinyxml2::XMLDocument& doc, DialogMap& into) {
            ReadDialogs(pendingDialogs_.files[file], doc, into);
        });
}

std::optional<std::string_view> ResourceLibrary::PendingSpan(Pending& pending, std::size_t owner) {
    const Pending::Owner& o = pending.owner[owner];
    if (o.span.length == 0) return std::nullopt;
    std::optional<std::string>& text = pending.texts[o.file];
    if (!text) {
        std::string bytes;
        struct stat status {};
        // A file changed since the opening is read whole, as it now is.
        if (!ReadAllInto(pending.files[o.file], bytes, &status) ||
            ResourceIndex::StampOf(status) != pending.stamps[o.file])
            return std::nullopt;
        text = std::move(bytes);
    }
    if (o.span.offset > text->size() || o.span.length > text->size() - o.span.offset) return std::nullopt;
    return std::string_view(*text).substr(o.span.offset, o.span.length);
}

bool ResourceLibrary::ReadStringAlone(std::size_t owner) {
    const auto span = PendingSpan(pendingStrings_, owner);
    if (!span || !ReadPlainString(*span, pendingStrings_.owner[owner].id, english_)) return false;
    pendingStrings_.read[owner] = true;
    return true;
}

bool ResourceLibrary::ReadDialogAlone(std::size_t owner) {
    const auto span = PendingSpan(pendingDialogs_, owner);
    if (!span || !ReadPlainDialog(*span, pendingDialogs_.owner[owner].id, dialogs_)) return false;
    pendingDialogs_.read[owner] = true;
    return true;
}

void ResourceLibrary::ReadStringOf(unsigned id) {
    if (const auto at = pendingStrings_.Find(id); at && !ReadStringAlone(*at))
        ParsePendingStrings(pendingStrings_.owner[*at].file);
}

void ResourceLibrary::ReadDialogOf(unsigned id) {
    if (const auto at = pendingDialogs_.Find(id); at && !ReadDialogAlone(*at))
        ParsePendingDialogs(pendingDialogs_.owner[*at].file);
    const auto found = dialogs_.find(id);
    if (found == dialogs_.end()) return;
    ReadStringOf(found->second.captionId);
    for (const DialogControlTemplate& control : found->second.controls)
        ReadStringOf(control.textId);
}

bool ResourceLibrary::NeedsReading(unsigned dialogId) const {
    if (pendingDialogs_.Holds(dialogId)) return true;
    const auto found = dialogs_.find(dialogId);
    if (found == dialogs_.end()) return false;
    if (found->second.captionId && pendingStrings_.Holds(found->second.captionId)) return true;
    return std::any_of(
        found->second.controls.begin(), found->second.controls.end(),
        [&](const DialogControlTemplate& c) { return c.textId && pendingStrings_.Holds(c.textId); });
}

bool ResourceLibrary::IsOpen() const {
    std::shared_lock lock(mutex_);
    return open_;
}

fs::path ResourceLibrary::Folder() const {
    std::shared_lock lock(mutex_);
    return folder_;
}

bool ResourceLibrary::SetLanguage(std::wstring_view code) {
    if (code.empty() || code == L"en") {
        std::unique_lock lock(mutex_);
        overlay_.clear();
        language_.clear();
        generation_.fetch_add(1, std::memory_order_release);
        return true;
    }
    // A language code names a folder beside en/; nothing that could leave the library.
    const bool safe = std::all_of(code.begin(), code.end(), [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
               c == L'-' || c == L'_';
    });
    if (!safe) return false;
    const bool ok = SetLanguagePath(Folder() / fs::path(std::wstring(code)));
    if (ok) {
        std::unique_lock lock(mutex_);
        language_ = code;
        generation_.fetch_add(1, std::memory_order_release);
    }
    return ok;
}

bool ResourceLibrary::SetLanguagePath(const fs::path& path) {
    TextMap texts;
    std::error_code ec;
    bool ok = false;
    {
        std::unique_lock lock(mutex_);
        if (fs::is_directory(path, ec)) {
            ok = ReadStringsFolder(path, texts) && !texts.empty();
        } else if (fs::is_regular_file(path, ec)) {
            ok = ReadStringsFile(path, texts);
        } else {
            AddError(path, "no such language");
        }
        if (!ok) return false;
        overlay_ = std::move(texts);
        language_ = path.filename().wstring();
        generation_.fetch_add(1, std::memory_order_release);
    }
    return true;
}

std::wstring ResourceLibrary::Language() const {
    std::shared_lock lock(mutex_);
    return language_;
}

std::optional<std::wstring> ResourceLibrary::String(unsigned id) const {
    {
        std::shared_lock lock(mutex_);
        if (!pendingStrings_.Holds(id)) return StringLocked(id);
    }
    std::unique_lock lock(mutex_);
    // Reading a file on demand fills the library's maps: the library looks the same from outside.
    const_cast<ResourceLibrary*>(this)->ReadStringOf(id);
    return StringLocked(id);
}

std::optional<std::wstring> ResourceLibrary::StringLocked(unsigned id) const {
    if (const auto found = overlay_.find(id); found != overlay_.end()) return found->second;
    if (const auto found = english_.find(id); found != english_.end()) return found->second;
    return std::nullopt;
}

std::optional<std::wstring> ResourceLibrary::EnglishString(unsigned id) const {
    if (StringPending(id)) {
        std::unique_lock lock(mutex_);
        const_cast<ResourceLibrary*>(this)->ReadStringOf(id);
    }
    std::shared_lock lock(mutex_);
    if (const auto found = english_.find(id); found != english_.end()) return found->second;
    return std::nullopt;
}

bool ResourceLibrary::StringPending(unsigned id) const {
    std::shared_lock lock(mutex_);
    return pendingStrings_.Holds(id);
}

std::optional<DialogTemplate> ResourceLibrary::Dialog(unsigned id) const {
    bool needed = false;
    {
        std::shared_lock lock(mutex_);
        needed = NeedsReading(id);
    }
    if (needed) {
        std::unique_lock lock(mutex_);
        const_cast<ResourceLibrary*>(this)->ReadDialogOf(id);
    }
    std::shared_lock lock(mutex_);
    const auto found = dialogs_.find(id);
    if (found == dialogs_.end()) return std::nullopt;
    DialogTemplate dialog = found->second;
    if (dialog.captionId) dialog.caption = StringLocked(dialog.captionId).value_or(dialog.caption);
    for (DialogControlTemplate& control : dialog.controls)
        if (control.textId) control.text = StringLocked(control.textId).value_or(control.text);
    return dialog;
}

std::optional<fs::path> ResourceLibrary::NumberedFile(const char* folder, unsigned id,
                                                      const char* ext) const {
    std::shared_lock lock(mutex_);
    if (!open_) return std::nullopt;
    fs::path file = folder_ / folder / (std::to_string(id) + ext);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

std::optional<fs::path> ResourceLibrary::BitmapPath(unsigned id) const {
    return NumberedFile("images", id, ".png");
}

std::optional<fs::path> ResourceLibrary::IconPath(unsigned id) const {
    return NumberedFile("icons", id, ".png");
}

std::shared_ptr<const DecodedImages> ResourceLibrary::Images() const {
    std::shared_lock lock(mutex_);
    std::lock_guard images(imagesMutex_);
    if (!images_) {
        auto opened = std::make_shared<DecodedImages>();
        if (open_) opened->Open(folder_);
        images_ = std::move(opened);
    }
    return images_;
}

std::optional<std::vector<std::uint8_t>> ResourceLibrary::Sound(unsigned id) const {
    const auto file = NumberedFile("sounds", id, ".wav");
    return file ? ReadBytes(*file) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ResourceLibrary::Blob(unsigned id) const {
    const auto file = NumberedFile("binary", id, ".bin");
    return file ? ReadBytes(*file) : std::nullopt;
}

std::vector<std::wstring> ResourceLibrary::Errors() const {
    std::shared_lock lock(mutex_);
    return errors_;
}

void ResourceLibrary::AddError(const fs::path& file, const std::string& message) {
    errors_.push_back(file.wstring() + L": " + FromUtf8(message));
}

bool ResourceLibrary::ReadStringsFolder(const fs::path& folder, TextMap& into) {
    const std::vector<fs::path> files = XmlFiles(folder, "strings");
    if (files.empty()) {
        AddError(folder, "no strings files");
        return false;
    }
    const std::vector<Document> docs = LoadXmlFiles(files);
    bool ok = true;
    for (std::size_t k = 0; k < files.size(); ++k)
        ok = ReadStrings(files[k], *docs[k], into) && ok;
    return ok;
}

bool ResourceLibrary::ReadStringsFile(const fs::path& file, TextMap& into) {
    return ReadStrings(file, *LoadXml(file), into);
}

bool ResourceLibrary::ReadStrings(const fs::path& file, const tinyxml2::XMLDocument& doc, TextMap& into) {
    if (doc.Error()) {
        AddError(file, std::string("unreadable XML: ") + doc.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::string_view(root->Name()) != "Strings") {
        AddError(file, "the root element is not Strings");
        return false;
    }
    bool ok = true;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement("String"); e;
         e = e->NextSiblingElement("String")) {
        const auto id = ParseNumber(e->Attribute("id"));
        if (!id) {
            AddError(file, "a String without a valid id");
            ok = false;
            continue;
        }
        const char* text = e->GetText();
        // The first file that gives a number keeps it: a second one is an authoring fault.
        if (!into.emplace(*id, FromUtf8(text ? text : "")).second) {
            AddError(file, "text " + std::to_string(*id) + " given twice");
            ok = false;
        }
    }
    return ok;
}

bool ResourceLibrary::ReadDialogs(const fs::path& file, const tinyxml2::XMLDocument& doc, DialogMap& into) {
    if (doc.Error()) {
        AddError(file, std::string("unreadable XML: ") + doc.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::string_view(root->Name()) != "Dialogs") {
        AddError(file, "the root element is not Dialogs");
        return false;
    }
    bool ok = true;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement("Dialog"); e;
         e = e->NextSiblingElement("Dialog")) {
        std::optional<DialogTemplate> dialog = DialogFrom(Attributes(e, kDialogAttributes));
        if (!dialog) {
            AddError(file, "a Dialog without a valid id or style");
            ok = false;
            continue;
        }
        bool controlsOk = true;
        for (const tinyxml2::XMLElement* c = e->FirstChildElement("Control"); c;
             c = c->NextSiblingElement("Control")) {
            std::optional<DialogControlTemplate> control = ControlFrom(Attributes(c, kControlAttributes));
            if (!control) {
                AddError(file, "dialog " + std::to_string(dialog->id) +
                                   ": a Control without a class or with a bad style");
                controlsOk = false;
                continue;
            }
            dialog->controls.push_back(std::move(*control));
        }
        if (!controlsOk) {
            ok = false;
            continue;
        }
        const unsigned id = dialog->id;
        if (!into.emplace(id, std::move(*dialog)).second) {
            AddError(file, "dialog " + std::to_string(id) + " given twice");
            ok = false;
        }
    }
    return ok;
}
