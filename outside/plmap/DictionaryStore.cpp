/*
 * Holds the definitions in two layers: a catalogue, loaded once, and the user's three files in a
 * device folder, which Open reads again when the folder or the files' stamps change. Lookups ask
 * the catalogue first, so its definitions win over user ones with the same key. Changes go to the
 * user layer through update and remove, which edit a copy, write the file and take the copy over
 * only after the write succeeded. Lookups and group lists give out pointers into the dictionaries,
 * so a change or a reload ends their use.
 */
#include "outside/plmap/DictionaryStore.h"

#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace plmap {
namespace {

constexpr const char* kSystemsFile = "Rad3_Systems";
constexpr const char* kDatumsFile = "Rad3_Datums";
constexpr const char* kEllipsoidsFile = "Rad3_Ellipsoids";
constexpr const char* kCatalogueKind = "Catalogue";
constexpr const char* kUserGroup = "UDS";

// Guards g_cataloguePath, which is shared by all stores in the process.
std::mutex g_catalogueMutex;
std::filesystem::path g_cataloguePath;

// These overloads let the loadUser template pick the right field table from the record's type.
bool fillRecord(const TextRecord& text, cs_Csdef_& record, std::string& error) {
    return FillSystem(text, record, error);
}
bool fillRecord(const TextRecord& text, cs_Dtdef_& record, std::string& error) {
    return FillDatum(text, record, error);
}
bool fillRecord(const TextRecord& text, cs_Eldef_& record, std::string& error) {
    return FillEllipsoid(text, record, error);
}
TextRecord toText(const cs_Csdef_& record) {
    return FromSystem(record);
}
TextRecord toText(const cs_Dtdef_& record) {
    return FromDatum(record);
}
TextRecord toText(const cs_Eldef_& record) {
    return FromEllipsoid(record);
}

template <class R> std::string keyOf(const R& record) {
    return std::string(record.key_nm, strnlen(record.key_nm, sizeof record.key_nm));
}

// Compares addresses, not characters, so callers have to pass the file name constants of this file
// themselves. An equal string from elsewhere would fall through to "ELLIPSOID".
std::string recordKind(const char* file) {
    if (file == kSystemsFile) return "SYSTEM";
    if (file == kDatumsFile) return "DATUM";
    return "ELLIPSOID";
}

} // namespace

// Ignores case, because keys are indexed in upper case. The pointer is into records_ and ends with
// the next change that moves or frees the records.
template <class R> const R* Dictionary<R>::Find(const std::string& key) const {
    const auto found = index_.find(UpperKey(key));
    return found == index_.end() ? nullptr : &records_[found->second];
}

// Returns 1 when a record of that key was replaced, which keeps its position, and 0 when the
// record was added at the end. loadCatalogue relies on this to notice duplicates.
template <class R> int Dictionary<R>::Put(const R& record) {
    const std::string key = UpperKey(keyOf(record));
    if (const auto found = index_.find(key); found != index_.end()) {
        records_[found->second] = record;
        return 1;
    }
    // The size before push_back is the position the new record is about to get.
    index_.emplace(key, records_.size());
    records_.push_back(record);
    return 0;
}

template <class R> bool Dictionary<R>::Remove(const std::string& key) {
    const auto found = index_.find(UpperKey(key));
    if (found == index_.end()) return false;
    records_.erase(records_.begin() + std::ptrdiff_t(found->second));
    // Erasing shifts the later records down, so their stored positions are stale: removing
    // position 1 of 4 moves records 2 and 3 to 1 and 2. The index is therefore rebuilt from the
    // records.
    index_.clear();
    for (std::size_t i = 0; i < records_.size(); ++i)
        index_.emplace(UpperKey(keyOf(records_[i])), i);
    return true;
}

template <class R> void Dictionary<R>::Reserve(std::size_t count) {
    records_.reserve(count);
    index_.reserve(count);
}

template <class R> void Dictionary<R>::Clear() {
    records_.clear();
    index_.clear();
}

// Returns a copy made under the lock, so a later SetCataloguePath does not affect the caller's
// path.
std::filesystem::path DictionaryStore::CataloguePath() {
    std::lock_guard lock(g_catalogueMutex);
    if (!g_cataloguePath.empty()) return g_cataloguePath;
    return ResourceLibrary::Instance().Folder() / "mapping" / "Catalogue";
}

// An empty path brings back the default below the resource folder. A store that has already loaded
// its catalogue keeps it, since loadCatalogue then returns at once.
void DictionaryStore::SetCataloguePath(const std::filesystem::path& path) {
    std::lock_guard lock(g_catalogueMutex);
    g_cataloguePath = path;
}

bool DictionaryStore::loadCatalogue(StoreError& error) {
    if (catalogueLoaded_) return true;
    std::string text, problem;
    std::vector<TextRecord> records;
    const auto path = CataloguePath();
    if (!ReadWholeFile(path, text, problem) || !ParseRecords(text, kCatalogueKind, 1, records, problem)) {
        error = {cs_DICT_VERSION,
                 "The coordinate system catalogue " + path.string() + " is not usable: " + problem};
        return false;
    }
    groups_.clear();
    // The systems are most of the catalogue and large: they are placed once, not moved as it grows.
    catalogueSystems_.Reserve(std::size_t(std::count_if(
        records.begin(), records.end(), [](const TextRecord& record) { return record.kind == "SYSTEM"; })));
    for (const TextRecord& record : records) {
        bool ok = true;
        if (record.kind == "GROUP") {
            const std::string* description = record.Field("descr");
            // A group without "descr" shows its key as the description.
            groups_.push_back({record.key, description ? *description : record.key});
        } else if (record.kind == "SYSTEM") {
            cs_Csdef_ system;
            // Put must return 0: a second record with the same key, in whatever case, makes the
            // catalogue unusable. In a user file the later record replaces the earlier one
            // instead.
            ok = FillSystem(record, system, problem) && catalogueSystems_.Put(system) == 0;
        } else if (record.kind == "DATUM") {
            cs_Dtdef_ datum;
            ok = FillDatum(record, datum, problem) && catalogueDatums_.Put(datum) == 0;
        } else if (record.kind == "ELLIPSOID") {
            cs_Eldef_ ellipsoid;
            ok = FillEllipsoid(record, ellipsoid, problem) && catalogueEllipsoids_.Put(ellipsoid) == 0;
        } else {
            ok = false;
            problem = "unknown record kind " + record.kind;
        }
        if (!ok) {
            error = {cs_DICT_VERSION,
                     "The coordinate system catalogue is not usable: " + record.key + ": " + problem};
            return false;
        }
    }
    bool hasUserGroup = false;
    // Makes sure that the user's group is listed even when the catalogue does not name it. The
    // comparison works because kUserGroup is itself in upper case.
    for (const Group& group : groups_)
        hasUserGroup = hasUserGroup || UpperKey(group.name) == kUserGroup;
    if (!hasUserGroup) groups_.push_back({kUserGroup, "User defined systems"});
    catalogueLoaded_ = true;
    return true;
}

// Takes a user file as a whole or not at all. After a failure the dictionary is empty and readable
// is false, which makes update and remove refuse; otherwise the next save would replace the file
// with one lacking the records that were not read.
template <class R>
bool DictionaryStore::loadUser(Dictionary<R>& user, UserFile& file, const char* kind, StoreError& error) {
    user.Clear();
    file.readable = true;
    file.problem.clear();
    std::error_code ec;
    // A missing file is a normal state and means no user definitions yet.
    if (!std::filesystem::exists(file.path, ec)) return true;
    std::string text, problem;
    std::vector<TextRecord> records;
    bool ok = ReadWholeFile(file.path, text, problem) &&
              ParseRecords(text, kind, kDictionaryVersion, records, problem);
    for (std::size_t i = 0; ok && i < records.size(); ++i) {
        R record;
        ok = records[i].kind == recordKind(kind) && fillRecord(records[i], record, problem);
        if (ok) user.Put(record);
        // fillRecord sets problem whenever it fails, so an empty one here means that the record's
        // kind was wrong, such as a DATUM in Rad3_Systems.
        if (!ok && problem.empty()) problem = "record " + records[i].key + " is not a " + recordKind(kind);
    }
    if (ok) return true;
    user.Clear();
    file.readable = false;
    file.problem =
        "Invalid version of coordinate system files: " + file.path.filename().string() + ": " + problem;
    error = {cs_DICT_VERSION, file.problem};
    return false;
}

// One stat a file: the stamps are taken each time a wrapper points the library at its folder.
DictionaryStore::FileStamps DictionaryStore::stamps() const {
    FileStamps result;
    for (const UserFile* file : {&systemsFile_, &datumsFile_, &ellipsoidsFile_}) {
        struct stat status {};
        // A file that is absent or not a regular file gets an empty entry, so the three entries
        // keep their places and a file created later changes the stamps.
        if (::stat(file->path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            result.push_back({std::int64_t(status.st_mtim.tv_sec), std::int64_t(status.st_mtim.tv_nsec),
                              std::int64_t(status.st_size)});
        else
            result.push_back({});
    }
    return result;
}

// Returns whether all three user files are usable. A false result can still leave the store open
// with the readable files in use; a missing folder or an unusable catalogue leaves it closed.
bool DictionaryStore::Open(const std::string& deviceFolder, StoreError& error, bool& reloaded) {
    reloaded = false;
    std::error_code ec;
    // The same device folder under another device root is another folder.
    const auto host = DeviceRoot::ToHost(pl::sys::FromCp1252(deviceFolder));
    // With nothing changed, the earlier result is repeated without reading, failures included. The
    // directory test is needed because a deleted folder and an existing one without files give the
    // same stamps.
    if (open_ && deviceFolder == folder_ && host && *host / kSystemsFile == systemsFile_.path &&
        std::filesystem::is_directory(systemsFile_.path.parent_path(), ec) && stamps() == stamps_) {
        error = lastError_;
        return lastOk_;
    }
    reloaded = true;
    // Reset first, so that a return with an error below leaves the store closed and the next Open
    // cannot take the shortcut. members_ points into the dictionaries that are about to be
    // refilled.
    open_ = false;
    folder_.clear();
    members_.clear();
    if (!loadCatalogue(error)) return false;

    if (!host || !std::filesystem::is_directory(*host, ec)) {
        error = {cs_DICT_FOLDER, "The dictionary folder " + deviceFolder + " does not exist."};
        return false;
    }
    systemsFile_.path = *host / kSystemsFile;
    datumsFile_.path = *host / kDatumsFile;
    ellipsoidsFile_.path = *host / kEllipsoidsFile;
    // Every file is read even after a failure, so each one's state is known; the readable ones
    // stay in use.
    StoreError systems, datums, ellipsoids;
    const bool systemsOk = loadUser(userSystems_, systemsFile_, kSystemsFile, systems);
    const bool datumsOk = loadUser(userDatums_, datumsFile_, kDatumsFile, datums);
    const bool ellipsoidsOk = loadUser(userEllipsoids_, ellipsoidsFile_, kEllipsoidsFile, ellipsoids);
    // Reports the first failure in the order systems, datums, ellipsoids. When all three
    // succeeded, this copies an error that was never set.
    error = !systemsOk ? systems : !datumsOk ? datums : ellipsoids;
    open_ = true;
    const bool ok = systemsOk && datumsOk && ellipsoidsOk;
    folder_ = deviceFolder;
    stamps_ = stamps();
    lastOk_ = ok;
    lastError_ = error;
    return ok;
}

// A user system whose key is also in the catalogue stays hidden behind the distributed one.
const cs_Csdef_* DictionaryStore::System(const std::string& key) const {
    if (const cs_Csdef_* found = catalogueSystems_.Find(key)) return found;
    return userSystems_.Find(key);
}

bool DictionaryStore::IsDistributedSystem(const std::string& key) const {
    return catalogueSystems_.Find(key) != nullptr;
}

const cs_Dtdef_* DictionaryStore::Datum(const std::string& key) const {
    if (const cs_Dtdef_* found = catalogueDatums_.Find(key)) return found;
    return userDatums_.Find(key);
}

const cs_Eldef_* DictionaryStore::Ellipsoid(const std::string& key) const {
    if (const cs_Eldef_* found = catalogueEllipsoids_.Find(key)) return found;
    return userEllipsoids_.Find(key);
}

// Rewrites the whole file from the records, so comment lines that someone put into it are not
// kept.
template <class R>
bool DictionaryStore::save(const Dictionary<R>& user, UserFile& file, const char* kind, StoreError& error) {
    std::vector<TextRecord> records;
    for (const R& record : user.Records())
        records.push_back(toText(record));
    if (pl::sys::ReplaceFile(file.path, FormatRecords(kind, kDictionaryVersion, records))) return true;
    error = {cs_DICT_WRITE, "cannot write " + file.path.string()};
    return false;
}

// Returns 1 for a replaced record, 0 for an added one and -1 with the error set. The checks come
// before any change, so a refused record leaves both memory and file as they were.
template <class R>
int DictionaryStore::update(Dictionary<R>& user, const Dictionary<R>& catalogue, UserFile& file,
                            const R& record, const char* kind, StoreError& error) {
    const std::string key = keyOf(record);
    std::string field;
    if (!open_) {
        error = {cs_DICT_FOLDER, "No dictionary folder is in use."};
        return -1;
    }
    if (!file.readable) {
        error = {cs_DICT_VERSION, file.problem};
        return -1;
    }
    if (CS_nampp(key.c_str()) == -1) {
        error = {cs_BAD_KEY, "\"" + key + "\" is not a valid key name."};
        return -1;
    }
    if (!TextFieldsArePrintable(record, field)) {
        error = {cs_BAD_KEY, "The " + field + " of " + key + " holds a control character."};
        return -1;
    }
    // Find ignores case, so a key that differs from a distributed one only in case is protected
    // too.
    if (catalogue.Find(key)) {
        error = {cs_PROTECTED, key + " is a distributed definition and cannot be changed."};
        return -1;
    }
    // The change is made on a copy, so after a failed write the dictionary in use still matches
    // the file.
    Dictionary<R> changed = user;
    const int result = changed.Put(record);
    if (!save(changed, file, kind, error)) return -1;
    user = std::move(changed);
    // Taking over the copy frees the old records, to which the cached group lists point. Pointers
    // to user records from earlier lookups end here as well.
    members_.clear();
    // Taken again after the store's own write, or the next Open would see a changed file and
    // reload everything.
    stamps_ = stamps();
    return result;
}

// Returns 0, or -1 with the error set. It follows the same copy, save and take-over steps as
// update. Removing the last record leaves a file with just its kind line, which ParseRecords
// accepts.
template <class R>
int DictionaryStore::remove(Dictionary<R>& user, const Dictionary<R>& catalogue, UserFile& file,
                            const std::string& key, const char* kind, StoreError& error) {
    if (catalogue.Find(key)) {
        error = {cs_PROTECTED, key + " is a distributed definition and cannot be deleted."};
        return -1;
    }
    if (!file.readable) {
        error = {cs_DICT_VERSION, file.problem};
        return -1;
    }
    Dictionary<R> changed = user;
    if (!changed.Remove(key)) {
        error = {cs_NOT_FOUND, key + " is not in " + kind + "."};
        return -1;
    }
    if (!save(changed, file, kind, error)) return -1;
    user = std::move(changed);
    members_.clear();
    stamps_ = stamps();
    return 0;
}

// The public overloads pair each user dictionary with its catalogue, file and name constant; these
// four have to belong together.
int DictionaryStore::Update(const cs_Csdef_& record, StoreError& error) {
    return update(userSystems_, catalogueSystems_, systemsFile_, record, kSystemsFile, error);
}
int DictionaryStore::Update(const cs_Dtdef_& record, StoreError& error) {
    return update(userDatums_, catalogueDatums_, datumsFile_, record, kDatumsFile, error);
}
int DictionaryStore::Update(const cs_Eldef_& record, StoreError& error) {
    return update(userEllipsoids_, catalogueEllipsoids_, ellipsoidsFile_, record, kEllipsoidsFile, error);
}
int DictionaryStore::DeleteSystem(const std::string& key, StoreError& error) {
    return remove(userSystems_, catalogueSystems_, systemsFile_, key, kSystemsFile, error);
}
int DictionaryStore::DeleteDatum(const std::string& key, StoreError& error) {
    return remove(userDatums_, catalogueDatums_, datumsFile_, key, kDatumsFile, error);
}
int DictionaryStore::DeleteEllipsoid(const std::string& key, StoreError& error) {
    return remove(userEllipsoids_, catalogueEllipsoids_, ellipsoidsFile_, key, kEllipsoidsFile, error);
}

// Lists the catalogue's members first, then the user's, each in record order, and ignores the case
// of the group name. The list is built at the first request and kept until members_ is cleared. An
// unknown group gives an empty list, which is cached too.
const std::vector<const cs_Csdef_*>& DictionaryStore::SystemsOfGroup(const std::string& group) {
    const std::string upper = UpperKey(group);
    if (const auto found = members_.find(upper); found != members_.end()) return found->second;
    std::vector<const cs_Csdef_*> members;
    const auto take = [&](const Dictionary<cs_Csdef_>& from) {
        for (const cs_Csdef_& system : from.Records())
            if (UpperKey(std::string(system.group, strnlen(system.group, sizeof system.group))) == upper)
                members.push_back(&system);
    };
    take(catalogueSystems_);
    take(userSystems_);
    return members_.emplace(upper, std::move(members)).first->second;
}

} // namespace plmap
