/*
 * Moves through, changes and stores the records of one open table, in file order or in the key
 * order of the selected tag. A record is copied into buffer_, changed there through edit() and
 * stored by writeCurrent(), which the moving methods call before they move, so a refused write
 * stops the move. A new record takes appendStart() and then append(). Storing a record updates the
 * tags of the open indexes and raises generation, which outdates the cursor that lets a walk along
 * a tag go on without a lookup.
 */
#include "outside/pldatabase/Table4.h"

#include "outside/pldatabase/Code4.h"
#include "outside/pldatabase/TablePath4.h"
#include "platform/system/FileReplacement.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace {

// What a pack writes to its copy at once: a bounded buffer, whatever the table's size.
constexpr size_t kPackBatchBytes = size_t(256) << 10;

// Accepts both separators and drops just the last extension: "maps/roads.old.dbf" gives
// "roads.old".
std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

int DATA4::error(int code, const char* what) {
    return session ? session->error(code, what) : code;
}

int DATA4::open(const std::string& hostPath) {
    if (!file.open(hostPath)) return file.heldElsewhere() ? e4lock : e4open;
    path = hostPath;
    alias = baseName(hostPath);
    // The FIELD4 objects are held by pointer, so what field() returns keeps its address until the
    // next open; readAgain() keeps these objects and accepts only an unchanged field list.
    fields.clear();
    int number = 0;
    for (const DbfField& def : file.fields()) {
        auto f = std::make_unique<FIELD4>();
        f->def = def;
        f->table = this;
        f->number = ++number;
        fields.push_back(std::move(f));
    }
    buffer_.assign(size_t(file.recordLength()), ' ');
    blankBuffer();
    tellMissingRecords();
    // An empty table opens successfully at its end: atEof() returns r4eof, which the comma
    // discards.
    return recordCount() > 0 ? load(1) : (atEof(), r4success);
}

void DATA4::tellMissingRecords() {
    if (file.missingRecords() > 0)
        error(e4data, (path + ": " + std::to_string(file.missingRecords()) + " records missing").c_str());
}

int DATA4::close() {
    // A pending change is stored while the file is open and the tags exist, as writeCurrent()
    // needs both; an unfinished append is dropped. A failed store does not stop the closing, but
    // its code is the one returned.
    int rc = appending ? r4success : writeCurrent();
    appending = false;
    bool ok = file.close();
    current_ = buffer_.data();
    indexes.clear();
    selected = nullptr;
    alive.reset();
    if (rc != r4success) return rc;
    return ok ? r4success : error(e4close, path.c_str());
}

FIELD4* DATA4::field(const char* name) {
    if (!name) return nullptr;
    for (auto& f : fields)
        if (strcasecmp(f->def.name.c_str(), name) == 0) return f.get();
    return nullptr;
}

Tag4Keys* DATA4::tag(const char* name) {
    if (!name) return nullptr;
    for (INDEX4& index : indexes)
        for (auto& t : index.tags)
            if (strcasecmp(t->name().c_str(), name) == 0) return t.get();
    return nullptr;
}

std::vector<Tag4Keys*> DATA4::allTags() {
    std::vector<Tag4Keys*> all;
    for (INDEX4& index : indexes)
        for (auto& t : index.tags)
            all.push_back(t.get());
    return all;
}

char* DATA4::edit() {
    if (current_ != buffer_.data()) {
        if (current_) buffer_.assign(current_, buffer_.size());
        current_ = buffer_.data();
    }
    return buffer_.data();
}

// A live record: the deletion flag of a record deleted earlier must not reach the next one stored.
void DATA4::blankBuffer() {
    current_ = buffer_.data();
    if (!buffer_.empty()) buffer_[0] = ' ';
    for (auto& f : fields)
        buffer_.replace(size_t(f->def.offset), size_t(f->def.len), size_t(f->def.len),
                        f->def.type == 'W' ? '\0' : ' ');
    changed = true;
}

// The record is copied out: the file's buffer moves on with the next read.
int DATA4::load(long n) {
    if (!file.read(n, buffer_)) return error(e4read, path.c_str());
    current_ = buffer_.data();
    recno = n;
    eof = bof = false;
    changed = false;
    return r4success;
}

int DATA4::loadAt(Tag4Keys::Iter it) {
    // Both directions are tried because a walk may run backwards. Anything else, such as a jump of
    // several entries, resets the run, so the next walk starts small again.
    const bool forward = stepsTo(it, true);
    // A walk that follows the file reads on chunk by chunk; reading ahead is for one that does not.
    if (!forward && !stepsTo(it, false))
        aheadRun_ = 0;
    else if (!file.held(it->recno) && !file.followsHeld(it->recno))
        readAhead(it, forward);
    // Set after the comparisons above, which need the previous position. If the load then fails,
    // recno stays behind, and tagPosition() sees the mismatch and looks the record up.
    cursor_ = {selected, generation, it->recno, it};
    if (const auto next = std::next(it); next != selected->tree().end()) file.prefetch(next->recno);
    return load(it->recno);
}

// Whether the entry is the one after (or before) where the last move along the tag left off.
bool DATA4::stepsTo(Tag4Keys::Iter it, bool forward) const {
    // Checked before cursor_.at is used: once generation has moved on, the stored iterator may no
    // longer be valid.
    if (cursor_.tag != selected || cursor_.generation != generation) return false;
    const Tag4Keys::Tree& tree = selected->tree();
    if (forward) return it != tree.begin() && std::prev(it) == cursor_.at;
    return std::next(it) != tree.end() && std::next(it) == cursor_.at;
}

void DATA4::readAhead(Tag4Keys::Iter from, bool forward) {
    // From 0 the run becomes 64, then 512, then 4096, as far as the file's capacity allows but
    // never under 64.
    aheadRun_ = std::clamp(8 * aheadRun_, kFirstAhead, std::max(kFirstAhead, file.aheadCapacity()));
    const Tag4Keys::Tree& tree = selected->tree();
    std::vector<long> recnos;
    recnos.reserve(size_t(aheadRun_));
    // The starting entry is included, so the record about to be loaded comes with this pass; the
    // list stops short at either end of the tag.
    for (auto at = from;;) {
        recnos.push_back(at->recno);
        if (long(recnos.size()) >= aheadRun_) break;
        if (forward) {
            if (++at == tree.end()) break;
        } else {
            if (at == tree.begin()) break;
            --at;
        }
    }
    file.readAhead(recnos);
}

Tag4Keys::Iter DATA4::tagPosition(long n) const {
    // The record number must match too, as go() and seek() load records without moving the cursor.
    if (cursor_.tag == selected && cursor_.generation == generation && cursor_.recno == n) return cursor_.at;
    return selected->find(n);
}

// A walk that ends needs none of the records read ahead: a table kept open keeps no buffer.
int DATA4::walkedOffEnd() {
    file.releaseAhead();
    aheadRun_ = 0;
    return atEof();
}

int DATA4::atEof() {
    recno = recordCount() + 1;
    eof = true;
    bof = recordCount() == 0;
    blankBuffer();
    // blankBuffer() marks the buffer changed, so the mark is cleared after it: there is no record
    // here to store.
    changed = false;
    return r4eof;
}

int DATA4::atBof(long first) {
    // load() clears bof, so the flag is set afterwards. The first record stays current, and r4bof
    // tells the caller that the move was cut short.
    int rc = load(first);
    bof = true;
    return rc == r4success ? r4bof : rc;
}

bool DATA4::uniqueClash(const char* rec, long n) {
    for (Tag4Keys* t : allTags())
        if (t->clashes(rec, n)) return true;
    return false;
}

void DATA4::updateTags(long n) {
    for (Tag4Keys* t : allTags())
        t->update(current_, n);
    ++generation;
}

int DATA4::writeCurrent() {
    if (appending) {
        appending = false; // moving away drops an append that was not completed
        changed = false;
        return r4success;
    }
    if (!changed || recno < 1 || recno > recordCount()) {
        changed = false;
        return r4success;
    }
    // Keys are checked before the file is written, so a refusal leaves file and tags as they were,
    // with changed still set. The tags follow only once the write has succeeded.
    if (uniqueClash(current_, recno)) return r4unique;
    if (!file.write(recno, std::string_view(current_, buffer_.size()))) return error(e4write, path.c_str());
    updateTags(recno);
    changed = false;
    return r4success;
}

int DATA4::top() {
    if (int rc = writeCurrent()) return rc;
    if (selected) return selected->tree().empty() ? atEof() : loadAt(selected->tree().begin());
    return recordCount() > 0 ? load(1) : atEof();
}

int DATA4::bottom() {
    if (int rc = writeCurrent()) return rc;
    if (selected) return selected->tree().empty() ? atEof() : loadAt(std::prev(selected->tree().end()));
    return recordCount() > 0 ? load(recordCount()) : atEof();
}

int DATA4::go(long n) {
    if (int rc = writeCurrent()) return rc;
    // A number out of range leaves the position as it was, but a pending change has been stored by
    // then.
    if (n < 1 || n > recordCount()) return r4entry;
    return load(n);
}

int DATA4::skip(long n) {
    if (int rc = writeCurrent()) return rc;
    if (selected) return skipTag(n);
    long count = recordCount();
    if (count == 0) return atEof();
    // With 10 records, the end counts as 11: skip(-1) from there loads record 10, and skip(1) from
    // record 10 gives target 11, the end again.
    long target = (eof ? count + 1 : recno) + n;
    if (target > count) return atEof();
    if (target < 1) return atBof(1);
    return load(target);
}

int DATA4::skipTag(long n) {
    const Tag4Keys::Tree& tree = selected->tree();
    if (tree.empty()) return atEof();
    Tag4Keys::Iter it = tree.end();
    if (!eof) {
        it = tagPosition(recno);
        if (it == tree.end()) {
            // The record left the tag: continue from where its key would stand.
            if (n == 0) return load(recno);
            it = selected->lowerBound(selected->keyOf(current_), recno);
            // The entry found already lies one step forward, so it uses up one of n: skip(1) loads
            // that entry itself. Going back, the entry before it counts as the first step in the
            // same way.
            if (n > 0) {
                if (it == tree.end()) return atEof();
                --n;
            } else {
                if (it == tree.begin()) return atBof(tree.begin()->recno);
                --it;
                ++n;
            }
        }
    }
    // The end is tested before the step, since an iterator already there must not be advanced.
    for (; n > 0; --n)
        if (it == tree.end() || ++it == tree.end()) return walkedOffEnd();
    // From the end of the tag, the first step back reaches the last entry.
    for (; n < 0; ++n) {
        if (it == tree.begin()) return atBof(it->recno);
        --it;
    }
    if (it == tree.end()) return atEof();
    return loadAt(it);
}

int DATA4::seek(std::string_view text) {
    if (int rc = writeCurrent()) return rc;
    if (!selected) return r4noTag;
    std::string key = selected->searchKey(text);
    Tag4Keys::Iter it = selected->seek(key);
    if (it == selected->tree().end()) return atEof();
    if (int rc = load(it->recno)) return rc;
    // A key that begins with the search key is a match, so a short key finds a longer one. With
    // r4after the record is loaded all the same.
    return selected->keyAt(it->recno).starts_with(key) ? r4success : r4after;
}

int DATA4::seekNext(std::string_view text) {
    if (!selected) return r4noTag;
    std::string key = selected->searchKey(text);
    if (int rc = writeCurrent()) return rc;
    Tag4Keys::Iter it = eof ? selected->tree().end() : selected->find(recno);
    // Steps on only from an entry that already matches; from anywhere else this is a plain seek.
    if (it == selected->tree().end() || !selected->keyAt(it->recno).starts_with(key)) return seek(text);
    if (++it == selected->tree().end()) return atEof();
    if (int rc = load(it->recno)) return rc;
    return selected->keyAt(it->recno).starts_with(key) ? r4success : r4after;
}

int DATA4::appendStart() {
    if (int rc = writeCurrent()) return rc;
    if (eof || recno < 1) blankBuffer();
    // Away from the end, the new record starts as a copy of the current one, whose deletion flag
    // may be set.
    edit()[0] = ' ';
    appending = true;
    return r4success;
}

int DATA4::append() {
    if (!appending) return error(e4parm, "append without appendStart");
    long n = recordCount() + 1;
    const char* record = edit();
    // A clash or a failed write leaves appending set, so the caller can change the buffer and call
    // append() again.
    if (uniqueClash(record, n)) return r4unique;
    if (!file.write(n, std::string_view(record, buffer_.size()))) return error(e4write, path.c_str());
    appending = false;
    changed = false;
    recno = n;
    eof = bof = false;
    updateTags(n);
    return r4success;
}

int DATA4::refresh() {
    // No writeCurrent() here: an edit not yet stored is given up, as the buffer is filled again
    // from the file or blanked.
    appending = false;
    if (file.readOnly() && file.changedOnDisk())
        if (const int rc = readAgain()) return rc;
    if (recno >= 1 && recno <= recordCount()) return load(recno);
    return atEof(), r4success;
}

// Another process may write a table this one only reads: its file is opened again and its tags
// built again from the records it now holds. A table whose fields changed is closed.
int DATA4::readAgain() {
    edit(); // the current record stays in the buffer while the file closes and opens again
    const std::vector<DbfField> fieldsRead = file.fields();
    if (!file.reopen()) return error(e4open, path.c_str());
    if (file.fields() != fieldsRead) {
        file.close();
        return error(e4data, (path + ": its fields changed").c_str());
    }
    tellMissingRecords();
    aheadRun_ = 0;
    buildTags(allTags(), nullptr);
    return r4success;
}

int DATA4::flush() {
    // writeCurrent() would drop an unfinished append, so then only the file is flushed.
    if (!appending)
        if (int rc = writeCurrent()) return rc;
    return file.flush() ? r4success : error(e4write, path.c_str());
}

void DATA4::buildTags(const std::vector<Tag4Keys*>& tags, bool* uniqueOk) {
    long count = recordCount();
    for (Tag4Keys* t : tags)
        t->clear(count);
    for (long n = 1; n <= count; ++n) {
        const char* record = recordAt(n);
        // A record that cannot be read is reported and left out of the tags; the build goes on
        // with the rest.
        if (!record) {
            error(e4read, path.c_str());
            continue;
        }
        for (Tag4Keys* t : tags)
            t->collect(record, n);
    }
    bool ok = true;
    // finish() stands before the && so that each tag is finished even after an earlier one
    // returned false.
    for (Tag4Keys* t : tags)
        ok = t->finish() && ok;
    ++generation;
    if (uniqueOk) *uniqueOk = ok;
}

int DATA4::reindex() {
    if (int rc = writeCurrent()) return rc;
    bool ok = true;
    buildTags(allTags(), &ok);
    return ok ? r4success : r4unique;
}

INDEX4* DATA4::attachIndex(const std::string& indexPath, std::vector<std::unique_ptr<Tag4Keys>> tags,
                           bool* uniqueOk) {
    writeCurrent();
    // indexes is a std::list, so the pointer returned stays valid while other indexes are attached
    // or detached.
    indexes.push_back(INDEX4{indexPath, std::move(tags)});
    std::vector<Tag4Keys*> built;
    for (auto& t : indexes.back().tags)
        built.push_back(t.get());
    buildTags(built, uniqueOk);
    return &indexes.back();
}

void DATA4::detachIndex(INDEX4* index) {
    for (auto it = indexes.begin(); it != indexes.end(); ++it) {
        if (&*it != index) continue;
        // selected may point into this index, so it is cleared before the erase destroys the tags;
        // moves then follow the file's order.
        for (auto& t : it->tags)
            if (t.get() == selected) selected = nullptr;
        indexes.erase(it);
        ++generation;
        return;
    }
}

INDEX4* DATA4::findIndex(const std::string& indexPath) {
    for (INDEX4& index : indexes)
        if (index.path == indexPath) return &index;
    return nullptr;
}

int DATA4::pack() {
    if (int rc = writeCurrent()) return rc;
    if (file.readOnly()) return error(e4write, path.c_str());
    // The current record is kept in the buffer while the file closes and opens again.
    edit();
    // The temporary name keeps the extension, as shapelib opens only ".dbf" names.
    const std::string temp = pl::sys::TemporaryPathFor(path).string();
    DbfFile copy;
    bool ok = DbfFile::create(temp, file.fields(), file.kind()) && copy.open(temp);
    ok = ok && copy.recordLength() == file.recordLength();
    // The records kept go to the copy a batch at a time: one write a batch, not one a record.
    std::string batch;
    const auto writeBatch = [&] {
        // An empty batch counts as success, so a table whose records are all deleted packs to an
        // empty one.
        ok = batch.empty() || copy.writeRecords(copy.recordCount() + 1, batch);
        batch.clear();
    };
    for (long n = 1; ok && n <= recordCount(); ++n) {
        const char* rec = recordAt(n);
        ok = rec != nullptr;
        if (ok && rec[0] != '*') batch.append(rec, buffer_.size());
        // With records of 100 bytes a batch goes out after 2622 of them: 262200 bytes is the first
        // total to reach 262144.
        if (ok && batch.size() >= kPackBatchBytes) writeBatch();
    }
    if (ok) writeBatch();
    ok = copy.close() && ok;
    // Both files are closed before the copy takes the table's name. When a step fails, the copy is
    // removed and the table's file opened again if it was closed.
    if (!ok || !file.close() || !pl::sys::ReplaceWithFile(temp, path)) {
        std::remove(temp.c_str());
        pl::sys::ReleaseTemporaryPath(temp);
        if (!file.isOpen()) file.open(path);
        return error(e4write, path.c_str());
    }
    if (!file.open(path)) return error(e4open, path.c_str());
    // Leaving out deleted records renumbers those after them, so the tags are built anew and the
    // position returns to the top.
    buildTags(allTags(), nullptr);
    top();
    return r4success;
}
