#pragma once
// The program's resource library, read as data from a folder:
//   en/strings*.xml        English texts: <Strings><String id="1234">text</String>...</Strings>
//   <code>/strings*.xml    a language's texts over English; a text it lacks falls back to English
//   dialogs/*.xml          dialog templates: <Dialogs><Dialog id=".."><Control .../></Dialog></Dialogs>
//   images/<number>.png    bitmaps
//   icons/<number>.png     icons (drawn at the size asked for)
//   sounds/<number>.wav    wave sounds
//   binary/<number>.bin    binary blocks
// Texts keep their spaces and line breaks as written. Styles are numbers ("0x50010000") or style names
// joined by '|' ("WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON").
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ResourceIndex.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DecodedImages;

namespace tinyxml2 {
class XMLDocument;
}

class ResourceLibrary {
public:
    ResourceLibrary() = default;

    // The process's library; opened on first use from DefaultFolder().
    static ResourceLibrary& Instance();
    // PL_RESOURCES, else resources/ beside the program, else the source tree's resources/.
    static std::filesystem::path DefaultFolder();
    // Writes the numbers the folder's files hold into its index (ResourceIndex), which an opening
    // on demand then reads in place of the files; false when it cannot be written.
    static bool WriteIndex(const std::filesystem::path& resourceFolder);

    // All: reads the English texts and the dialog templates, each file's problems in Errors().
    // OnDemand: finds the numbers each file holds, in the folder's index for the files it holds as
    // they are, else by reading the files; a file is read again and parsed when one of its texts or
    // dialogs is first asked for (its problems then join Errors()), or only that element, when the
    // index tells where it lies. Files that give a number twice, or one not written as a plain
    // number, are parsed at once.
    enum class Reading { All, OnDemand };
    // False when the folder or a file cannot be read, or (All) a file is not a valid resource file
    // (what could be read stays loaded).
    bool Open(const std::filesystem::path& resourceFolder, Reading reading = Reading::All);
    bool IsOpen() const;
    std::filesystem::path Folder() const;
    // A language's texts over English ("" or "en": English only); false when the language has no texts.
    bool SetLanguage(std::wstring_view code);
    // As SetLanguage, from a folder of strings*.xml or one strings file picked by the user.
    bool SetLanguagePath(const std::filesystem::path& path);
    std::wstring Language() const;
    // Larger after every Open and every language switch: texts kept from an older generation may
    // no longer be what String gives.
    std::uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }

    std::optional<std::wstring> String(unsigned id) const;
    // Only English, whatever the language.
    std::optional<std::wstring> EnglishString(unsigned id) const;
    // With text numbers resolved to the current language.
    std::optional<DialogTemplate> Dialog(unsigned id) const;
    std::optional<std::filesystem::path> BitmapPath(unsigned id) const;
    std::optional<std::filesystem::path> IconPath(unsigned id) const;
    // The folder's decoded icons and images (DecodedImages), opened when first asked for after an
    // Open; holding none when the folder has no such cache or a damaged one.
    std::shared_ptr<const DecodedImages> Images() const;
    std::optional<std::vector<std::uint8_t>> Sound(unsigned id) const;
    std::optional<std::vector<std::uint8_t>> Blob(unsigned id) const;

    // Problems met while reading (file and message), for tests and traces.
    std::vector<std::wstring> Errors() const;

private:
    using TextMap = std::map<unsigned, std::wstring>;
    using DialogMap = std::map<unsigned, DialogTemplate>;
    // Files of one kind not parsed yet, and the file that holds each number.
    struct Pending {
        struct Owner {
            unsigned id = 0;
            std::uint32_t file = 0;
            ResourceIndex::Span span; // where its element lies in the file, or none: read the file whole
        };
        std::vector<std::filesystem::path> files;
        std::vector<bool> done; // parsed whole, or unreadable
        // The stamps the files' spans were recorded for, and the text of a file one element of which
        // was read alone, kept to read the others from.
        std::vector<ResourceIndex::Stamp> stamps;
        std::vector<std::optional<std::string>> texts;
        std::vector<Owner> owner; // by number
        std::vector<bool> read;   // by owner: its element read alone
        // The number's place in owner while its element is not read yet.
        std::optional<std::size_t> Find(unsigned id) const;
        bool Holds(unsigned id) const { return Find(id).has_value(); }
    };
    // Reads the numbers of the files of the folder (a folder's name, "en") into pending, from the
    // index for the files it still holds; the files that cannot be indexed so are given back in the
    // order found. False when a file cannot be read. Only the numbers are kept: most files are
    // never asked for.
    bool Index(std::vector<std::filesystem::path> files, std::string_view folder, std::string_view element,
               const ResourceIndex& index, Pending& pending, std::vector<std::size_t>& parseNow);
    void ParsePendingStrings(std::size_t file);
    void ParsePendingDialogs(std::size_t file);
    // The element of the owner (its place in owner) read alone from its span; false, with nothing
    // kept, when it has none or its file is no longer as indexed.
    bool ReadStringAlone(std::size_t owner);
    bool ReadDialogAlone(std::size_t owner);
    std::optional<std::string_view> PendingSpan(Pending& pending, std::size_t owner);
    // The pending file's text, read again to be parsed or the one kept (none when it can no longer
    // be read); the file is no longer pending.
    std::optional<std::string> TakePending(Pending& pending, std::size_t file);
    // Parses what the text or dialog (with its texts) needs; under the unique lock.
    void ReadStringOf(unsigned id);
    void ReadDialogOf(unsigned id);
    bool NeedsReading(unsigned dialogId) const;
    bool StringPending(unsigned id) const;
    bool ReadStringsFolder(const std::filesystem::path& folder, TextMap& into);
    bool ReadStringsFile(const std::filesystem::path& file, TextMap& into);
    // The same from the file's document, parsed already (read and parse errors in the document).
    bool ReadStrings(const std::filesystem::path& file, const tinyxml2::XMLDocument& doc, TextMap& into);
    bool ReadDialogs(const std::filesystem::path& file, const tinyxml2::XMLDocument& doc, DialogMap& into);
    std::optional<std::filesystem::path> NumberedFile(const char* folder, unsigned id, const char* ext) const;
    std::optional<std::wstring> StringLocked(unsigned id) const;
    void AddError(const std::filesystem::path& file, const std::string& message);

    mutable std::shared_mutex mutex_;
    bool open_ = false;
    std::filesystem::path folder_;
    std::wstring language_;
    TextMap english_;
    TextMap overlay_;
    DialogMap dialogs_;
    std::vector<std::wstring> errors_;
    // Moved on under the unique lock.
    std::atomic<std::uint64_t> generation_{1};
    // Filled as texts and dialogs are asked for (Reading::OnDemand), under the unique lock.
    Pending pendingStrings_, pendingDialogs_;
    // Taken after mutex_ when both are.
    mutable std::mutex imagesMutex_;
    mutable std::shared_ptr<const DecodedImages> images_;
};
