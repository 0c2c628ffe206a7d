#pragma once
// The surfaces the surface library holds, by their library name. A name is the surface's safe
// name: plain ASCII letters, digits, '_' and '-', at most kMaxNameLength bytes, so it can serve
// as a file name later without ever leaving its folder. The registry is process-wide and locked,
// since the library may be called from a worker thread.
#include "outside/plsurface/Tin.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// A surface with its triangulation and what it was built from, so it can be built again when a
// point is added.
struct HeldSurface {
    enum Kind : std::uint8_t { TinKind = 0, GridKind = 1 };
    Kind kind = TinKind;
    Tin tin;
    std::vector<TinPoint> points;
    std::vector<TinBreakline> breaklines;
    // The triangulation's outline length, measured once when the surface is stored.
    double outline = 0;
};

class SurfaceRegistry {
public:
    enum class Source { LandXml, User, File };
    enum class AddResult { Added, InvalidName, AlreadyHeld };
    // The name buffer of the callers holds 260 bytes with the terminating zero.
    static constexpr std::size_t kMaxNameLength = 259;

    static SurfaceRegistry& Instance();

    // A non-empty name of the safe characters that fits the callers' buffer.
    static bool IsValidName(std::string_view name);

    AddResult Add(std::string_view name, Source source);
    // Gives a name its surface: a name not yet held is added with the source, a held one keeps
    // its source. False for a name that is not valid.
    bool Store(std::string_view name, Source source, std::shared_ptr<const HeldSurface> surface);
    // The surface of a held name, or null when none was built or read for it.
    std::shared_ptr<const HeldSurface> Find(std::string_view name) const;
    // Forgets the surface; 1 when it was held, 0 for a name the library does not know.
    int Remove(std::string_view name);
    bool Contains(std::string_view name) const;
    // The source of a held surface; false for a name the library does not know.
    bool SourceOf(std::string_view name, Source& source) const;
    std::size_t Count() const;
    // The held names in byte order.
    std::vector<std::string> Names() const;
    void Clear();
    // Changes with every change of the surfaces Find gives: a caller that keeps what Find gave
    // may use it again while this stays the same.
    std::uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }

private:
    SurfaceRegistry() = default;

    mutable std::mutex mutex_;
    std::atomic<std::uint64_t> generation_{0};
    struct Entry {
        Source source;
        std::shared_ptr<const HeldSurface> surface;
    };
    std::map<std::string, Entry, std::less<>> surfaces_;
};
