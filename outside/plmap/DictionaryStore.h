#pragma once
// The definitions the library knows: the distributed catalogue (read once from the resource
// folder's "mapping/Catalogue") overlaid by the user's dictionaries of the current folder. Keys
// match without regard to case. Distributed definitions cannot be replaced or deleted. A user
// dictionary that could not be read is kept as it is: it offers nothing and refuses every change,
// so the file is never overwritten with less than it holds. Not locked: the library's lock guards
// every call.
#include "outside/plmap/CsMap.h"
#include "outside/plmap/DictionaryFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plmap {

struct Group {
    std::string name;
    std::string description;
};

// Failure of a store operation: a library error number and its text.
struct StoreError {
    int number = 0;
    std::string text;
};

template <class R> class Dictionary {
public:
    const R* Find(const std::string& key) const;
    // 0 added, 1 replaced.
    int Put(const R& record);
    bool Remove(const std::string& key);
    void Reserve(std::size_t count);
    const std::vector<R>& Records() const { return records_; }
    void Clear();

private:
    std::vector<R> records_;
    std::unordered_map<std::string, std::size_t> index_; // upper-case key -> position
};

class DictionaryStore {
public:
    // The catalogue file; Open reads it on first use.
    static std::filesystem::path CataloguePath();
    static void SetCataloguePath(const std::filesystem::path& path);

    // Points the store at a device folder ending in a separator. False (with the error) when the
    // folder does not exist, the catalogue cannot be read or a present dictionary is unreadable
    // or of another version (cs_DICT_VERSION); missing dictionaries are empty. The same folder
    // with unchanged files is not read again (reloaded false): every wrapper points the library
    // at its folder before it asks.
    bool Open(const std::string& deviceFolder, StoreError& error, bool& reloaded);
    bool IsOpen() const { return open_; }

    const cs_Csdef_* System(const std::string& key) const;
    const cs_Dtdef_* Datum(const std::string& key) const;
    const cs_Eldef_* Ellipsoid(const std::string& key) const;
    // Whether the system is the catalogue's.
    bool IsDistributedSystem(const std::string& key) const;

    // 0 added, 1 replaced, -1 refused or not written (error set; the dictionary is unchanged).
    int Update(const cs_Csdef_& record, StoreError& error);
    int Update(const cs_Dtdef_& record, StoreError& error);
    int Update(const cs_Eldef_& record, StoreError& error);
    // 0 deleted, -1 not there, distributed or not written.
    int DeleteSystem(const std::string& key, StoreError& error);
    int DeleteDatum(const std::string& key, StoreError& error);
    int DeleteEllipsoid(const std::string& key, StoreError& error);

    // The catalogue's groups in its order, then "UDS" when the catalogue lacks it.
    const std::vector<Group>& Groups() const { return groups_; }
    // The systems of a group (name without regard to case): the catalogue's, then the user's, in
    // their files' order. Valid until the next change.
    const std::vector<const cs_Csdef_*>& SystemsOfGroup(const std::string& group);

private:
    struct UserFile {
        std::filesystem::path path;
        bool readable = true;
        std::string problem;
    };
    template <class R>
    int update(Dictionary<R>& user, const Dictionary<R>& catalogue, UserFile& file, const R& record,
               const char* kind, StoreError& error);
    template <class R>
    int remove(Dictionary<R>& user, const Dictionary<R>& catalogue, UserFile& file, const std::string& key,
               const char* kind, StoreError& error);
    template <class R>
    bool loadUser(Dictionary<R>& user, UserFile& file, const char* kind, StoreError& error);
    template <class R>
    bool save(const Dictionary<R>& user, UserFile& file, const char* kind, StoreError& error);
    bool loadCatalogue(StoreError& error);

    // Each user file's last write time (seconds, nanoseconds) and size in bytes; zeros when missing.
    using FileStamps = std::vector<std::array<std::int64_t, 3>>;
    FileStamps stamps() const;

    std::string folder_;
    FileStamps stamps_;
    bool lastOk_ = false;
    StoreError lastError_;
    bool catalogueLoaded_ = false;
    bool open_ = false;
    Dictionary<cs_Csdef_> catalogueSystems_, userSystems_;
    Dictionary<cs_Dtdef_> catalogueDatums_, userDatums_;
    Dictionary<cs_Eldef_> catalogueEllipsoids_, userEllipsoids_;
    UserFile systemsFile_, datumsFile_, ellipsoidsFile_;
    std::vector<Group> groups_;
    std::unordered_map<std::string, std::vector<const cs_Csdef_*>> members_;
};

} // namespace plmap
