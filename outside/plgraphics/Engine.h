#pragma once
// The engine's own state: the segment tree, the key table and the open-segment stack. Only the
// engine's sources include this.
#include "outside/plgraphics/Attributes.h"
#include "outside/plgraphics/Graphics.h"
#include "outside/plgraphics/KeyTable.h"
#include "outside/plgraphics/OwnedList.h"
#include "outside/plgraphics/PointList.h"
#include "platform/system/PrefaultedBlock.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plg {

// One byte, so that an item's type packs beside its entity's flags.
enum class ItemType : std::uint8_t {
    Include,
    Style,
    Line,
    Polyline,
    Marker,
    Text,
    Polygon,
    Circle,
    Arc,
    Shell,
    Grid,
    Image
};

struct Segment;
struct MarkerIndex;
struct DrawList;
struct TextShape;

struct Entity {
    Key key = 0;
    Key systemKey = 0;
    Segment* owner = nullptr;
    // Place in the owner's list; four bytes, so that a marker with its point fits a smaller heap
    // block (no segment holds billions).
    std::uint32_t slot = 0;
    // Spares look-ups by key a dynamic_cast, which costs more than the look-up itself.
    bool isSegment = false;
    virtual ~Entity() = default;
};

// Shell, grid and image data. Few items have any while a drawing can hold millions of items, so
// they sit behind one pointer that only those items set.
struct ItemExtra {
    std::vector<int> faces;      // shell: count, indices...
    std::vector<int> faceColors; // per face, -1 unset
    std::map<std::pair<int, int>, int> edgeColors;
    std::vector<float> vertexParameters;
    int count1 = 0; // grid
    int count2 = 0;
    int width = 0; // image
    int height = 0;
    std::vector<std::uint32_t> pixels; // image, 0xFFRRGGBB
    std::vector<Point> within;         // text: the outline it is drawn inside, or empty
};

struct Item : Entity {
    // An item with room for this many points in its own allocation.
    static std::unique_ptr<Item> Make(std::size_t room);
    Item() = default;
    // Copies the extra data, too.
    Item& operator=(const Item& other);
    // Made by Make or by a plain new: both come from the global operator new.
    static void operator delete(void* block) { ::operator delete(block); }

    // These two fill the entity's last bytes, so that a marker with its point fits a smaller block.
    bool inkOpen = false;
    ItemType type = ItemType::Marker;
    PointList points;
    std::string text;                 // text, or an image's name
    Key target = 0;                   // include and style
    std::unique_ptr<ItemExtra> extra; // set for shells, grids and images
    // A text laid out for the font it was last drawn with.
    std::shared_ptr<TextShape> textShape;

private:
    explicit Item(std::size_t room);
};

struct Segment : Entity {
    Segment() { isSegment = true; }

    std::string name; // empty for a nameless one
    Attributes attributes;
    std::optional<Camera> camera;
    OwnedList<Item> items;
    OwnedList<Segment> children;
    std::map<long, void*> userIndex;
    std::string userOptions;
    long version = 0; // grows with every change to the items
    // Walks look for includes and styles only where there are some.
    int includeCount = 0;
    int styleCount = 0;
    // Built by selection when first needed, for the version it was built for.
    std::shared_ptr<MarkerIndex> markerIndex;
    long markerIndexVersion = -1;
    // Built by the renderer in the same way.
    std::shared_ptr<DrawList> drawList;
    long drawListVersion = -1;
};

// What a window showed under its quick-moves segments when last drawn whole: the picture, in rows
// of width pixels (0x00RRGGBB), and the texts drawn in it, for the engine's scene change count then.
// The picture's pages are mapped at once: it is kept in one copy of the whole frame, which would
// otherwise take a page fault for each of its pages.
struct KeptPicture {
    long sceneChanges = -1;
    int width = 0;
    int height = 0;
    pl::sys::PrefaultedBlock pixels; // width * height pixels, empty until kept
    std::vector<DrawnText> texts;
};

struct NamedImage {
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t>* pixels = nullptr;
};

class Engine {
public:
    static Engine& Get();

    Segment& Root() { return *root_; }
    Segment* Open(); // the open segment, or null
    Segment& OpenOrRoot();
    void Push(Segment& s) { stack_.push_back(&s); }
    bool Pop();

    Key NewKey() { return --nextKey_; }
    void Register(Entity& e);
    void Unregister(Entity& e);
    Entity* Find(Key key) const;
    Segment* FindSegment(Key key) const;
    Item* FindItem(Key key) const;
    bool Rekey(Entity& e, Key newKey);

    // path: created when missing if create is set. Reports an error and answers null on a bad path.
    Segment* Resolve(std::string_view path, bool create);
    // What a call can undo when it fails part way: every segment made after the mark goes.
    Key Mark() const { return nextKey_; }
    void RollBack(Key mark);
    void DefineAlias(std::string_view alias, std::string_view path);
    Segment* AddChild(Segment& parent, std::string name);
    // room: the points the item holds in its own allocation.
    Item* AddItem(Segment& s, ItemType type, std::size_t room = 0);
    // Deletes the entity, its contents and the references others hold to it.
    void Delete(Entity& e);
    bool IsAncestor(const Segment& a, const Segment& b) const; // a above or equal b
    std::string PathOf(const Segment& s) const;

    // Counts a change for the next update. where: the segment changed, when known; a change inside
    // a quick-moves segment leaves the pictures kept under them as they were, any other does not.
    void Changed(const Segment* where = nullptr);
    // Has every window drawn at the next update, with nothing changed.
    void Redraw() { ++changes_; }
    long Changes() const { return changes_; }
    long SceneChanges() const { return sceneChanges_; }
    // The quick-moves heuristic in force at the segment, from itself or its owners.
    static bool InQuickMoves(const Segment& s);

    std::map<std::string, NamedImage> images;
    struct Texture {
        std::string source;
    };
    std::map<std::string, Texture> textures;
    std::map<std::string, MarkerCallback> markerCallbacks;
    std::map<std::string, PolylineCallback> polylineCallbacks;
    std::map<Key, WindowOutput*> outputs;
    std::map<Key, long> drawnAt;
    std::map<Key, std::pair<int, int>> windowSizes;
    std::map<Key, std::vector<DrawnText>> drawnTexts;
    std::map<Key, KeptPicture> keptPictures;
    ErrorHandler errorHandler;
    std::vector<SelectionHit> selection;
    std::string systemOptions;
    // The renderer's marks of marker centres drawn, one per pixel, kept from frame to frame; each use
    // takes a new stamp, so they are never cleared.
    std::vector<std::uint32_t> markerStamps;
    std::uint32_t markerStamp = 0;

    void Reset();

private:
    Engine();
    void DeleteContents(Segment& s);
    void ForgetWindow(Key key);
    Segment* Walk(std::string_view path, bool create);
    static Segment* NamelessChild(const Segment& parent, const std::string& name);
    void DropImageName(const Item& item);
    static void CountReference(Segment& s, ItemType type, int change);

    std::unique_ptr<Segment> root_;
    std::vector<Segment*> stack_;
    KeyTable keys_;
    std::map<std::string, std::string> aliases_;
    Key nextKey_ = 0;
    long changes_ = 0;
    long sceneChanges_ = 0;
};

// Lower-case ASCII; names and option words compare this way.
std::string Lower(std::string_view text);
void Error(int category, int code, const std::string& message);
const char* ItemTypeName(ItemType type);
// Types named in a contents search or flush: bit per item type, plus segments.
struct TypeFilter {
    bool segments = false;
    unsigned items = 0;
    bool Matches(ItemType t) const { return items & (1u << static_cast<unsigned>(t)); }
};
bool ParseTypeFilter(std::string_view types, TypeFilter& filter);

} // namespace plg
