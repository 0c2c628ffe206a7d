// The segment calls of the engine's interface.
#include "outside/plgraphics/Engine.h"

#include <functional>

namespace plg {

namespace {

// Builds, searches, renames, copies and deletes the segment tree held by one shared Engine.
// Callers name a segment by path, which goes through Resolve, or by key, which goes through Find
// or FindSegment; calls that return a key give 0 when they fail. OpenSegment pushes onto a stack
// of open segments and CloseSegment pops it, while IncludeSegment, StyleSegment and SetUserIndex
// need an open segment to work on. RenameSegment, CopySegment and the reference calls may create
// segments before they can judge the request, so they take a Mark first and roll back to it on
// refusal.
Engine& E() {
    return Engine::Get();
}

// A name pattern with "*" for any run of characters, compared without regard to case.
bool Matches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        // Tries the rest of the pattern at each suffix of the name, the empty one included, so "*"
        // also matches nothing. For "a*c" and "ABC" the rest "c" fails at "BC" and succeeds at
        // "C".
        for (std::size_t i = 0; i <= name.size(); ++i)
            if (Matches(pattern.substr(1), name.substr(i))) return true;
        return false;
    }
    // The casts matter because std::tolower is undefined for a negative char.
    return !name.empty() &&
           std::tolower(static_cast<unsigned char>(pattern[0])) ==
               std::tolower(static_cast<unsigned char>(name[0])) &&
           Matches(pattern.substr(1), name.substr(1));
}

// Looks a path up without creating what is missing; callers must be ready for null.
Segment* Existing(std::string_view path) {
    return E().Resolve(path, false);
}

// Adds to what the target already holds, but replaces its attributes, camera and user options. The
// target must not lie inside the source, or the recursion would keep finding the children it has
// just made; CopySegment checks this.
void CopyInto(const Segment& from, Segment& to) {
    to.attributes = from.attributes;
    to.camera = from.camera;
    to.userOptions = from.userOptions;
    for (const auto& item : from.items) {
        Item* copy = E().AddItem(to, item->type, item->points.size());
        // The assignment below overwrites the whole item, so the fresh key is saved here and the
        // identity and owner are put back after it. The target of an include or style is copied as
        // it is: a copied reference still points at the original's target.
        const Key key = copy->key;
        *copy = *item;
        copy->key = copy->systemKey = key;
        copy->owner = &to;
        if (copy->type == ItemType::Image) copy->text.clear(); // the name stays with the original
    }
    for (const auto& child : from.children)
        CopyInto(*child, *E().AddChild(to, child->name));
}

} // namespace

void DefineErrorHandler(ErrorHandler handler) {
    E().errorHandler = std::move(handler);
}

void ReportError(int category, int code, int severity, const std::vector<std::string>& messages,
                 const std::vector<std::string>& stack) {
    if (!E().errorHandler) return;
    // These arrays borrow the strings' storage, so the handler must copy any text it wants to keep
    // after it returns.
    std::vector<const char*> m;
    for (const auto& s : messages)
        m.push_back(s.c_str());
    std::vector<const char*> st;
    for (const auto& s : stack)
        st.push_back(s.c_str());
    E().errorHandler(category, code, severity, static_cast<int>(m.size()), m.data(),
                     static_cast<int>(st.size()), st.data());
}

// An empty path makes a new child of the open segment, or of the root when none is open, on each
// call.
Key OpenSegment(std::string_view path) {
    Segment* s = path.empty() ? E().AddChild(E().OpenOrRoot(), "") : E().Resolve(path, true);
    if (!s) return 0;
    E().Push(*s);
    return s->key;
}

void OpenSegmentByKey(Key key) {
    Segment* s = E().FindSegment(key);
    if (!s) {
        Error(kErrorKey, 1, "open by a key that is not a segment's");
        return;
    }
    E().Push(*s);
}

void CloseSegment() {
    if (!E().Pop()) Error(kErrorSegment, 5, "close without an open segment");
}

Key OpenSegmentKey() {
    Segment* s = E().Open();
    return s ? s->key : 0;
}

// Finds or makes the segment as OpenSegment does, but leaves the stack of open segments alone.
Key CreateSegment(std::string_view path) {
    Segment* s = path.empty() ? E().AddChild(E().OpenOrRoot(), "") : E().Resolve(path, true);
    return s ? s->key : 0;
}

void DefineAlias(std::string_view alias, std::string_view path) {
    // Refuses a lone "?" and a name with a slash, which would read as several path steps.
    if (alias.size() < 2 || alias[0] != '?' || alias.find('/') != std::string_view::npos) {
        Error(kErrorSegment, 2, "an alias is \"?\" and a name");
        return;
    }
    E().DefineAlias(alias, path);
}

std::string EscapeName(std::string_view name) {
    std::string out = "`";
    for (char c : name) {
        // A back quote inside the name is doubled so that it can't be taken for the closing one:
        // a, back quote, b comes out as six characters.
        if (c == '`') out += '`';
        out += c;
    }
    return out + "`";
}

void DeleteByKey(Key key) {
    Entity* e = E().Find(key);
    if (!e) {
        Error(kErrorKey, 2, "delete of an invalid key");
        return;
    }
    E().Delete(*e);
}

void DeleteSegment(std::string_view path) {
    if (Segment* s = Existing(path)) E().Delete(*s);
}

void FlushContents(std::string_view path, std::string_view types) {
    TypeFilter filter;
    Segment* s = Existing(path);
    if (!s || !ParseTypeFilter(types, filter)) return;
    // Gathered first and deleted afterwards, since deleting while walking the segment's own lists
    // would upset the loops.
    std::vector<Entity*> doomed;
    for (auto& item : s->items)
        if (filter.Matches(item->type)) doomed.push_back(item.get());
    if (filter.segments)
        for (auto& child : s->children)
            doomed.push_back(child.get());
    for (Entity* e : doomed)
        E().Delete(*e);
    // Emptied whole, a segment that sets quick moves itself loses them.
    const bool heuristicGoes = filter.segments && filter.items == ~0u && s->attributes.quickMoves;
    // This also clears quickMoves, which is why heuristicGoes is worked out before it. User
    // options and user index stay.
    if (filter.segments && filter.items == ~0u) {
        s->attributes = Attributes();
        s->camera.reset();
    }
    E().Changed(heuristicGoes ? nullptr : s);
}

void RenameSegment(std::string_view oldPath, std::string_view newPath) {
    Segment* s = Existing(oldPath);
    if (!s || !s->owner) {
        Error(kErrorSegment, 6, "rename of a missing segment");
        return;
    }
    const std::string target(newPath);
    // The part after the last slash is the new name and the part before it the new parent: "a/b/c"
    // gives "c" under "a/b/". Without a slash the segment keeps its owner.
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // Resolving the new parent may create segments, and a refusal below must take them away again.
    const Key mark = E().Mark();
    Segment* parent = slash == std::string::npos ? s->owner : E().Resolve(target.substr(0, slash + 1), true);
    // Names clash without regard to case. The segment itself is left out, so that changing just
    // the case of its own name works.
    const bool clash =
        parent && std::any_of(parent->children.begin(), parent->children.end(),
                              [&](const auto& c) { return c.get() != s && Lower(c->name) == Lower(name); });
    if (!parent || name.empty() || E().IsAncestor(*s, *parent) || clash) {
        E().RollBack(mark);
        Error(kErrorSegment, 6, clash ? "rename onto an existing segment" : "bad rename target");
        return;
    }
    s->name = name;
    if (parent != s->owner) {
        auto& siblings = s->owner->children.Mutable();
        const auto it =
            std::find_if(siblings.begin(), siblings.end(), [s](const auto& p) { return p.get() == s; });
        // The pointer moves to the new parent before its emptied slot is erased; the segment
        // object lives on, and so keys and pointers to it still hold. The two lists differ here,
        // so the push doesn't disturb the iterator.
        parent->children.push_back(std::move(*it));
        siblings.erase(it);
        s->owner = parent;
    }
    E().Changed();
}

Key CopySegment(std::string_view from, std::string_view to) {
    Segment* source = Existing(from);
    if (!source) {
        Error(kErrorSegment, 7, "copy of a missing segment");
        return 0;
    }
    const Key mark = E().Mark();
    Segment* target = E().Resolve(to, true);
    if (!target) return 0;
    // Copying "a" to "a/b" would copy b into itself without end.
    if (E().IsAncestor(*source, *target)) {
        E().RollBack(mark);
        Error(kErrorSegment, 7, "copy of a segment into itself");
        return 0;
    }
    CopyInto(*source, *target);
    // The copied attributes may bring quick moves with them, or take them away.
    E().Changed();
    return target->key;
}

namespace {

// Makes an item in the open segment that refers to another segment by key. A missing target is
// created, so a segment can be referred to before it is filled.
Key Reference(std::string_view path, ItemType type) {
    Segment* open = E().Open();
    if (!open) {
        Error(kErrorSegment, 5, "no open segment");
        return 0;
    }
    const Key mark = E().Mark();
    Segment* target = E().Resolve(path, true);
    if (!target) return 0;
    // Including a segment that holds the open one would make the tree contain itself. A style
    // reference isn't held to this rule.
    if (type == ItemType::Include && E().IsAncestor(*target, *open)) {
        E().RollBack(mark);
        Error(kErrorSegment, 8, "a segment cannot include its own owner");
        return 0;
    }
    Item* item = E().AddItem(*open, type);
    item->target = target->key;
    return item->key;
}

} // namespace

Key IncludeSegment(std::string_view path) {
    return Reference(path, ItemType::Include);
}

Key StyleSegment(std::string_view path) {
    return Reference(path, ItemType::Style);
}

void BringToFront(std::string_view path) {
    Segment* s = Existing(path);
    if (!s || !s->owner) return;
    auto& siblings = s->owner->children.Mutable();
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [s](const auto& p) { return p.get() == s; });
    // Moves the segment to the end of its siblings and keeps the others in order: A, B, C with A
    // brought forward becomes B, C, A.
    std::rotate(it, it + 1, siblings.end());
    E().Changed();
}

bool SegmentExists(std::string_view path) {
    return Existing(path) != nullptr;
}

std::vector<Key> FindSegments(std::string_view pattern) {
    const std::string text(pattern);
    const std::size_t slash = text.rfind('/');
    // Searches the direct children of one parent, not deeper levels. Wildcards are matched in the
    // last path step: "a/b*" looks in "a/" for names that begin with b.
    Segment* parent = slash == std::string::npos ? &E().OpenOrRoot() : Existing(text.substr(0, slash + 1));
    std::vector<Key> keys;
    if (!parent) return keys;
    const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    for (auto& child : parent->children)
        if (Matches(name, child->name)) keys.push_back(child->key);
    return keys;
}

std::vector<Key> FindContents(std::string_view path, std::string_view types) {
    TypeFilter filter;
    std::vector<Key> keys;
    Segment* s = Existing(path);
    if (!s || !ParseTypeFilter(types, filter)) return keys;
    // Items come first, then child segments, each in list order.
    for (auto& item : s->items)
        if (filter.Matches(item->type)) keys.push_back(item->key);
    if (filter.segments)
        for (auto& child : s->children)
            keys.push_back(child->key);
    return keys;
}

std::string ShowKeyType(Key key) {
    Entity* e = E().Find(key);
    if (!e) return "invalid";
    return e->isSegment ? "segment" : ItemTypeName(static_cast<Item*>(e)->type);
}

std::string ShowKeyStatus(Key key) {
    return E().Find(key) ? "valid" : "invalid";
}

bool IsValidKey(Key key) {
    return E().Find(key) != nullptr;
}

bool IsSegmentKey(Key key) {
    const Entity* e = E().Find(key);
    return e && e->isSegment;
}

Key ShowOwner(Key key) {
    Entity* e = E().Find(key);
    if (!e) Error(kErrorKey, 3, "owner of an invalid key");
    // A 0 comes back both for an invalid key and for an entity without an owner; just the first
    // reports an error.
    return e && e->owner ? e->owner->key : 0;
}

std::string ShowSegmentName(Key key) {
    Segment* s = E().FindSegment(key);
    if (!s) Error(kErrorKey, 3, "name of a key that is not a segment's");
    return s ? s->name : std::string();
}

std::string ShowSegmentPath(Key key) {
    Segment* s = E().FindSegment(key);
    if (!s) Error(kErrorKey, 3, "path of a key that is not a segment's");
    return s ? E().PathOf(*s) : std::string();
}

void RenumberKey(Key oldKey, Key newKey) {
    Entity* e = E().Find(oldKey);
    if (!e || !E().Rekey(*e, newKey)) Error(kErrorKey, 4, "renumbering of an invalid key or onto a used one");
}

Key ShowOriginalKey(Key key) {
    Entity* e = E().Find(key);
    return e ? e->systemKey : 0;
}

void SetUserIndex(long index, void* value) {
    Segment* s = E().Open();
    if (!s) {
        Error(kErrorSegment, 5, "no open segment");
        return;
    }
    // Stores the bare pointer, replacing an earlier one at that index. The caller still owns what
    // it points to, and CopySegment doesn't carry it over.
    s->userIndex[index] = value;
}

bool ShowUserIndex(long index, void** value) {
    Segment* s = E().Open();
    if (!s) return false;
    const auto it = s->userIndex.find(index);
    if (it == s->userIndex.end()) return false;
    // A null value pointer is allowed, to ask merely whether the index is set.
    if (value) *value = it->second;
    return true;
}

void ResetEngine() {
    E().Reset();
}

} // namespace plg
