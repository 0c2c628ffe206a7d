// The resource folder's index holding a strings file's and a dialogs file's stamps and numbers,
// with places of any kind for their elements and numbers the files lack: the texts and dialogs
// read through it must still be those of the files read without it.
#include "fuzz/FuzzFolder.h"
#include "platform/resources/ResourceIndex.h"
#include "platform/resources/ResourceLibrary.h"

#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr char kStrings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Strings>
  <String id="1">One</String>
  <!-- a comment between -->
  <String id="2">Two &amp; a half</String>
  <String id="5">Five</String>
</Strings>
)";

constexpr char kDialogs[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dialogs>
  <Dialog id="100" x="0" y="0" width="240" height="300" style="WS_POPUP|WS_VISIBLE" font="Tahoma" fontSize="9">
    <Control id="1" class="Static" x="10" y="30" width="220" height="20" style="WS_CHILD|WS_VISIBLE"/>
  </Dialog>
  <Dialog id="556" x="0" y="0" width="240" height="300" style="WS_POPUP" font="Tahoma" fontSize="9"/>
</Dialogs>
)";

constexpr unsigned kAsked[] = {0, 1, 2, 5, 100, 556, 557};

// A file whose content is a day old, so that an index written now is newer than it.
std::filesystem::path writeOld(const FuzzFolder& folder, const std::string& name, const char* text) {
    const auto path = folder.Write(name, text);
    std::filesystem::last_write_time(path,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    return path;
}

// The file's own numbers, then further ones, each placed by the input's records of 16-bit
// numbers: an offset and a length for each of the file's numbers, then a number, an offset and a
// length for each further one, up to a record starting 0xFF.
void addEntry(ResourceIndex& index, const std::string& name, const std::filesystem::path& file,
              std::vector<unsigned> ids, const std::uint8_t*& data, std::size_t& size) {
    const auto stamp = ResourceIndex::StampOf(file);
    if (!stamp) return;
    const auto take16 = [&]() -> std::uint32_t {
        if (size < 2) return 0;
        std::uint16_t v = 0;
        std::memcpy(&v, data, sizeof v);
        data += sizeof v, size -= sizeof v;
        return v;
    };
    std::vector<ResourceIndex::Span> spans;
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::uint32_t offset = take16(), length = take16();
        spans.push_back({offset, length});
    }
    while (size >= 6 && data[0] != 0xFF) {
        ids.push_back(take16());
        const std::uint32_t offset = take16(), length = take16();
        spans.push_back({offset, length});
    }
    if (size > 0) ++data, --size;
    index.Add(name, *stamp, std::move(ids), std::move(spans));
}

bool sameDialog(const ResourceLibrary& a, const ResourceLibrary& b, unsigned id) {
    const auto x = a.Dialog(id), y = b.Dialog(id);
    if (x.has_value() != y.has_value()) return false;
    return !x || (x->caption == y->caption && x->controls.size() == y->controls.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzFolder& folder = FuzzFolder::Get();
    folder.Empty();
    for (const char* library : {"indexed", "plain"}) {
        writeOld(folder, std::string(library) + "/en/strings.xml", kStrings);
        writeOld(folder, std::string(library) + "/dialogs/dialogs.xml", kDialogs);
    }
    const auto indexed = folder.Root() / "indexed";
    ResourceIndex index;
    addEntry(index, "en/strings.xml", indexed / "en/strings.xml", {1, 2, 5}, data, size);
    addEntry(index, "dialogs/dialogs.xml", indexed / "dialogs/dialogs.xml", {100, 556}, data, size);
    if (!index.Save(indexed / ResourceIndex::kFileName)) __builtin_trap();

    ResourceLibrary throughIndex, plain;
    throughIndex.Open(indexed, ResourceLibrary::Reading::OnDemand);
    plain.Open(folder.Root() / "plain", ResourceLibrary::Reading::OnDemand);
    for (unsigned id : kAsked)
        if (throughIndex.String(id) != plain.String(id) || !sameDialog(throughIndex, plain, id))
            __builtin_trap();
    // The index's own bytes, whatever they are, are refused or read.
    ResourceIndex loaded;
    loaded.Load(FuzzFolder::Read(indexed / ResourceIndex::kFileName), 0);
    return 0;
}
