/*
 * Keeps the tree of segments and items, the table that finds them by key, and the records held for
 * each window, all in one Engine made at first use. Resolve turns a path into a segment: Walk
 * follows it and may create what is absent, and RollBack removes those additions if the walk
 * fails. AddChild, AddItem and Delete keep the key table and the change counters in step with the
 * tree, so changes to its structure should go through them. The key table and the stack of open
 * segments hold raw pointers, which have to be dropped before the entities they point to are
 * destroyed.
 */
#include "outside/plgraphics/Engine.h"

#include "outside/plgraphics/OptionString.h"

#include <algorithm>
#include <cctype>
#include <new>

namespace plg {

namespace {

constexpr std::size_t kMaxPath = 4096;
constexpr std::size_t kMaxComponents = 256;
// Bounds the aliases followed in a row, so that one leading back to itself ends in an error.
constexpr int kMaxAliasDepth = 8;

struct Component {
    std::string name;
    // Set once any part of the name was quoted; Walk then takes "..", "*" or "@42" as plain names.
    bool literal = false;
};

// Splits at "/" outside back-quotes; a back-quoted name is literal, "``" inside it is one back-quote.
bool SplitPath(std::string_view path, std::vector<Component>& out) {
    Component current;
    bool quoted = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one, or the first of the pair
            // would end the quoting. Outside quotes a slash splits, so `a/b`/c gives a literal
            // "a/b" and a plain "c".
            if (c == '`' && i + 1 < path.size() && path[i + 1] == '`') {
                current.name += '`';
                ++i;
            } else if (c == '`') {
                quoted = false;
            } else {
                current.name += c;
            }
        } else if (c == '`') {
            quoted = true;
            current.literal = true;
        } else if (c == '/') {
            out.push_back(std::move(current));
            current = Component();
        } else {
            current.name += c;
        }
        if (out.size() > kMaxComponents) return false;
    }
    // A quote left open makes the whole path bad.
    if (quoted) return false;
    // The last part has no slash after it to push it. A path ending in "/" thus yields an empty
    // part, which Walk skips.
    out.push_back(std::move(current));
    return true;
}

} // namespace

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void Error(int category, int code, const std::string& message) {
    ReportError(category, code, kError, {message}, {});
}

const char* ItemTypeName(ItemType type) {
    switch (type) {
    case ItemType::Include:
        return "include";
    case ItemType::Style:
        return "style";
    case ItemType::Line:
        return "line";
    case ItemType::Polyline:
        return "polyline";
    case ItemType::Marker:
        return "marker";
    case ItemType::Text:
        return "text";
    case ItemType::Polygon:
        return "polygon";
    case ItemType::Circle:
        return "circle";
    case ItemType::Arc:
        return "circular arc";
    case ItemType::Shell:
        return "shell";
    case ItemType::Grid:
        return "grid";
    case ItemType::Image:
        return "image";
    }
    return "unknown";
}

// Types are added to what filter already holds. When an unknown name makes the answer false, the
// names ahead of it have already been added.
bool ParseTypeFilter(std::string_view types, TypeFilter& filter) {
    std::vector<Option> options;
    std::string error;
    if (!OptionString::Parse(types, options, error)) {
        Error(kErrorOption, 1, error);
        return false;
    }
    constexpr unsigned kGeometry =
        ~((1u << static_cast<unsigned>(ItemType::Include)) | (1u << static_cast<unsigned>(ItemType::Style)));
    for (Option o : options) {
        std::string n = o.name;
        // Plurals are taken as singulars, so "shells" is looked up as "shell".
        if (n.size() > 1 && n.back() == 's' && n != "text" && n != "circular arcs") n.pop_back();
        if (n == "circular arcs" || n == "arc") n = "circular arc";
        if (n == "everything") {
            filter.segments = true;
            filter.items = ~0u;
        } else if (n == "geometry") {
            filter.items |= kGeometry;
        } else if (n == "segment") {
            filter.segments = true;
        } else if (n == "attribute") {
            // Attributes go with "everything" only.
        } else {
            bool found = false;
            // Relies on the enum running without gaps from 0 to Image; a type added after Image
            // would not be found here.
            for (int t = 0; t <= static_cast<int>(ItemType::Image); ++t)
                if (n == ItemTypeName(static_cast<ItemType>(t))) {
                    filter.items |= 1u << t;
                    found = true;
                }
            if (!found) {
                Error(kErrorOption, 2, "unknown type \"" + o.name + "\"");
                return false;
            }
        }
    }
    return true;
}

// The points lie directly behind the object in the same block, so an Item must be made by Make,
// which allocates that room.
Item::Item(std::size_t room) : points(reinterpret_cast<Point*>(this + 1), room) {}

std::unique_ptr<Item> Item::Make(std::size_t room) {
    // For a room of 3 this asks for one Item and three Points in a single allocation.
    void* block = ::operator new(sizeof(Item) + room * sizeof(Point));
    return std::unique_ptr<Item>(new (block) Item(room));
}

Item& Item::operator=(const Item& other) {
    Entity::operator=(other);
    type = other.type;
    inkOpen = other.inkOpen;
    points = other.points;
    text = other.text;
    target = other.target;
    // A deep copy, so that the two items do not share or both own one extra.
    extra = other.extra ? std::make_unique<ItemExtra>(*other.extra) : nullptr;
    textShape = other.textShape;
    return *this;
}

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() {
    Reset();
}

void Engine::Reset() {
    // The stack and the key table point into the old tree, so both are emptied before the new root
    // replaces it.
    stack_.clear();
    keys_.Clear();
    aliases_.clear();
    images.clear();
    textures.clear();
    outputs.clear();
    drawnAt.clear();
    windowSizes.clear();
    drawnTexts.clear();
    keptPictures.clear();
    selection.clear();
    systemOptions.clear();
    root_ = std::make_unique<Segment>();
    root_->key = root_->systemKey = NewKey();
    Register(*root_);
    aliases_["?include library"] = "/include library";
    aliases_["?style library"] = "/style library";
    aliases_["?driver"] = "/driver";
    Changed();
}

void Engine::Changed(const Segment* where) {
    ++changes_;
    // A change under quick moves advances only the first counter. A null place counts as a change
    // of the scene.
    if (!where || !InQuickMoves(*where)) ++sceneChanges_;
}

bool Engine::InQuickMoves(const Segment& s) {
    // The nearest setting on the way up wins, so a segment can switch off what its owner switched
    // on.
    for (const Segment* p = &s; p; p = p->owner)
        if (p->attributes.quickMoves) return *p->attributes.quickMoves;
    return false;
}

Segment* Engine::Open() {
    return stack_.empty() ? nullptr : stack_.back();
}

Segment& Engine::OpenOrRoot() {
    // Paths and additions need a place even when nothing is open, and the root serves then.
    return stack_.empty() ? *root_ : *stack_.back();
}

bool Engine::Pop() {
    if (stack_.empty()) return false;
    stack_.pop_back();
    return true;
}

void Engine::Register(Entity& e) {
    keys_.Insert(e.key, &e);
}

void Engine::Unregister(Entity& e) {
    keys_.Erase(e.key);
}

Entity* Engine::Find(Key key) const {
    return keys_.Find(key);
}

Segment* Engine::FindSegment(Key key) const {
    Entity* e = Find(key);
    return e && e->isSegment ? static_cast<Segment*>(e) : nullptr;
}

Item* Engine::FindItem(Key key) const {
    Entity* e = Find(key);
    return e && !e->isSegment ? static_cast<Item*>(e) : nullptr;
}

bool Engine::Rekey(Entity& e, Key newKey) {
    if (newKey == e.key) return true;
    // Zero and keys already in use are refused, and the entity keeps its old key.
    if (newKey == 0 || Find(newKey)) return false;
    // Erasing goes by e.key, so it must come before the key changes. The system key stays as it
    // was, and with it the "@" paths and the order RollBack relies on.
    Unregister(e);
    e.key = newKey;
    Register(e);
    return true;
}

void Engine::DefineAlias(std::string_view alias, std::string_view path) {
    // Stored in lower case because Walk looks aliases up that way; a second definition replaces
    // the first.
    aliases_[Lower(alias)] = path;
}

// Does not look for an existing child of the same name; Walk searches before it calls this.
Segment* Engine::AddChild(Segment& parent, std::string name) {
    auto child = std::make_unique<Segment>();
    child->key = child->systemKey = NewKey();
    child->owner = &parent;
    child->name = std::move(name);
    Segment* s = child.get();
    parent.children.push_back(std::move(child));
    Register(*s);
    Changed(&parent);
    return s;
}

Item* Engine::AddItem(Segment& s, ItemType type, std::size_t room) {
    std::unique_ptr<Item> item = Item::Make(room);
    item->key = item->systemKey = NewKey();
    item->owner = &s;
    item->type = type;
    // Bound reads the grid counts and DropImageName the image pixels through extra without a null
    // test, so these types must have it from the start.
    if (type == ItemType::Shell || type == ItemType::Grid || type == ItemType::Image)
        item->extra = std::make_unique<ItemExtra>();
    Item* i = item.get();
    CountReference(s, type, 1);
    s.items.push_back(std::move(item));
    ++s.version;
    Register(*i);
    Changed(&s);
    return i;
}

// A nameless segment goes by "@" and its system key without the sign in the paths PathOf gives.
Segment* Engine::NamelessChild(const Segment& parent, const std::string& name) {
    // At least one digit must follow the "@", and nothing but digits.
    if (name.size() < 2 || name[0] != '@' || name.find_first_not_of("0123456789", 1) != std::string::npos)
        return nullptr;
    // System keys are negative, so a nameless child with system key -42 answers to "@42". A named
    // child is not found this way.
    for (const auto& child : parent.children)
        if (child->name.empty() && "@" + std::to_string(-child->systemKey) == name) return child.get();
    return nullptr;
}

Segment* Engine::Walk(std::string_view path, bool create) {
    if (path.size() > kMaxPath) {
        Error(kErrorSegment, 1, "segment path too long");
        return nullptr;
    }
    std::string text(path);
    // A relative path starts at the open segment, or at the root if none is open.
    Segment* s = &OpenOrRoot();
    for (int depth = 0; !text.empty() && text[0] == '?'; ++depth) {
        const std::size_t slash = text.find('/');
        const auto it = aliases_.find(Lower(text.substr(0, slash)));
        if (it == aliases_.end() || depth == kMaxAliasDepth) {
            Error(kErrorSegment, 2,
                  "unknown alias \"" + text.substr(0, std::min<std::size_t>(slash, 80)) + "\"");
            return nullptr;
        }
        // The alias replaces the text up to the first slash: "?driver/a" becomes "/driver/a". The
        // result may begin with another alias, hence the loop.
        text = it->second + (slash == std::string::npos ? "" : text.substr(slash));
    }
    if (!text.empty() && text[0] == '/') {
        // A leading slash restarts at the root, whichever segment is open.
        s = root_.get();
        text.erase(0, 1);
    }
    if (text.empty()) return s;
    std::vector<Component> parts;
    if (!SplitPath(text, parts)) {
        Error(kErrorSegment, 1, "bad segment path");
        return nullptr;
    }
    for (const Component& c : parts) {
        // Empty parts and "." stay where they are, so "a//b" and "a/./b" both mean "a/b".
        if (!c.literal && (c.name.empty() || c.name == ".")) continue;
        if (!c.literal && c.name == "..") {
            if (!s->owner) {
                Error(kErrorSegment, 3, "\"..\" above the root");
                return nullptr;
            }
            s = s->owner;
            continue;
        }
        if (!c.literal && c.name.find_first_of("*?") != std::string::npos) {
            Error(kErrorSegment, 4, "wildcard in a segment name");
            return nullptr;
        }
        // Names match regardless of case, while a newly created child keeps the spelling of the
        // path.
        const std::string lower = Lower(c.name);
        Segment* next = nullptr;
        for (auto& child : s->children)
            if (!child->name.empty() && Lower(child->name) == lower) {
                next = child.get();
                break;
            }
        // Tried only after the named children, so a child really named "@42" comes first.
        if (!next && !c.literal) next = NamelessChild(*s, c.name);
        // Not finding a segment without create is a plain null with no error reported.
        if (!next && !create) return nullptr;
        s = next ? next : AddChild(*s, c.name);
    }
    return s;
}

Segment* Engine::Resolve(std::string_view path, bool create) {
    const Key mark = Mark();
    Segment* s = Walk(path, create);
    // A walk that handed out no key made nothing: no scan of every entity for what it made.
    if (!s && Mark() != mark) RollBack(mark);
    return s;
}

void Engine::RollBack(Key mark) {
    // Keys count down: everything made since the mark has a smaller system key.
    std::vector<Segment*> made;
    keys_.ForEach([&](Entity& e) {
        auto* s = e.isSegment ? static_cast<Segment*>(&e) : nullptr;
        // Only the topmost new segments are taken, as Delete removes what is below them. With a
        // mark of -10, a new -11 under -4 is taken but -12 under -11 is not; listing both would
        // leave a dangling pointer.
        if (s && s->systemKey < mark && s->owner && s->owner->systemKey >= mark) made.push_back(s);
    });
    for (Segment* s : made)
        Delete(*s);
}

// A segment counts as its own ancestor, which Delete needs in order to close the deleted segment
// itself.
bool Engine::IsAncestor(const Segment& a, const Segment& b) const {
    for (const Segment* s = &b; s; s = s->owner)
        if (s == &a) return true;
    return false;
}

std::string Engine::PathOf(const Segment& s) const {
    if (!s.owner) return "/";
    std::string path;
    // Climbs from s to the root and puts each name in front, which gives paths such as "/top/@42".
    // The root adds no name.
    for (const Segment* p = &s; p->owner; p = p->owner) {
        const std::string name = p->name.empty() ? "@" + std::to_string(-p->systemKey) : p->name;
        path = "/" + name + path;
    }
    return path;
}

void Engine::CountReference(Segment& s, ItemType type, int change) {
    if (type == ItemType::Include) s.includeCount += change;
    if (type == ItemType::Style) s.styleCount += change;
}

void Engine::DropImageName(const Item& item) {
    if (item.type != ItemType::Image) return;
    const auto it = images.find(item.text);
    // The name may by now belong to another image, so it is removed only if it still points to
    // this item's pixels.
    if (it != images.end() && it->second.pixels == &item.extra->pixels) images.erase(it);
}

void Engine::DeleteContents(Segment& s) {
    for (auto& item : s.items) {
        DropImageName(*item);
        // Keys are taken out of the table while the item still exists, as the table holds raw
        // pointers to it.
        Unregister(*item);
    }
    s.items.clear();
    s.includeCount = s.styleCount = 0;
    ++s.version;
    for (auto& child : s.children) {
        // A child is emptied before its own key goes, so the whole subtree leaves the key table
        // before clear destroys it.
        DeleteContents(*child);
        Unregister(*child);
        ForgetWindow(child->key);
    }
    s.children.clear();
}

void Engine::ForgetWindow(Key key) {
    outputs.erase(key);
    windowSizes.erase(key);
    drawnTexts.erase(key);
    keptPictures.erase(key);
}

void Engine::Delete(Entity& e) {
    // Called first, while the chain of owners that decides about quick moves is still whole.
    Changed(e.isSegment ? static_cast<Segment*>(&e) : e.owner);
    if (!e.isSegment) {
        auto& item = static_cast<Item&>(e);
        // The owner is read up front, since the item must not be used after Remove.
        Segment* owner = item.owner;
        DropImageName(item);
        Unregister(item);
        CountReference(*owner, item.type, -1);
        ++owner->version;
        owner->items.Remove(item);
        return;
    }
    auto& s = static_cast<Segment&>(e);
    // The root can only be emptied; it remains as the start of absolute paths.
    if (!s.owner) {
        DeleteContents(s);
        return;
    }
    // Closes s and any open segment beneath it before they are destroyed, or the stack would keep
    // pointers to them.
    std::erase_if(stack_, [&](Segment* open) { return IsAncestor(s, *open); });
    DeleteContents(s);
    Unregister(s);
    ForgetWindow(s.key);
    Segment* owner = s.owner;
    owner->children.Remove(s);
}

} // namespace plg
