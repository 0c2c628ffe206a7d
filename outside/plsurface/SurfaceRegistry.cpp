/*
 * Maps names to shared, read-only surfaces behind one mutex, which each lookup and change holds
 * for its whole length. A name can be reserved first with Add and given its surface later by
 * Store, or Store can do both. Changes to what Find returns also raise a counter, so callers can
 * keep a result until the number moves.
 */
#include "outside/plsurface/SurfaceRegistry.h"

namespace {

bool isSafeChar(char c) {
    // Explicit ranges keep the test independent of the locale; '.', '/' and '\\' all fail it.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

} // namespace

SurfaceRegistry& SurfaceRegistry::Instance() {
    static SurfaceRegistry registry;
    return registry;
}

bool SurfaceRegistry::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name)
        if (!isSafeChar(c)) return false;
    return true;
}

SurfaceRegistry::AddResult SurfaceRegistry::Add(std::string_view name, Source source) {
    if (!IsValidName(name)) return AddResult::InvalidName;
    std::lock_guard lock(mutex_);
    // A held name keeps its entry untouched. The generation stays as it is, since Find gives null
    // both before and after a new entry without a surface.
    if (!surfaces_.emplace(std::string(name), Entry{source, nullptr}).second) return AddResult::AlreadyHeld;
    return AddResult::Added;
}

bool SurfaceRegistry::Store(std::string_view name, Source source,
                            std::shared_ptr<const HeldSurface> surface) {
    if (!IsValidName(name)) return false;
    std::lock_guard lock(mutex_);
    auto entry = surfaces_.try_emplace(std::string(name), Entry{source, nullptr}).first;
    entry->second.surface = std::move(surface);
    // Raised after the change, still under the lock: a caller should read Generation before Find,
    // so that a change in between costs only a repeated lookup, not a stale surface kept under the
    // new number.
    generation_.fetch_add(1, std::memory_order_release);
    return true;
}

std::shared_ptr<const HeldSurface> SurfaceRegistry::Find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto found = surfaces_.find(name);
    // The returned pointer shares ownership, so the surface outlives a later Remove, Store or
    // Clear.
    return found == surfaces_.end() ? nullptr : found->second.surface;
}

int SurfaceRegistry::Remove(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto found = surfaces_.find(name);
    if (found == surfaces_.end()) return 0;
    surfaces_.erase(found);
    generation_.fetch_add(1, std::memory_order_release);
    return 1;
}

bool SurfaceRegistry::Contains(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return surfaces_.find(name) != surfaces_.end();
}

bool SurfaceRegistry::SourceOf(std::string_view name, Source& source) const {
    std::lock_guard lock(mutex_);
    auto found = surfaces_.find(name);
    if (found == surfaces_.end()) return false;
    source = found->second.source;
    return true;
}

std::size_t SurfaceRegistry::Count() const {
    std::lock_guard lock(mutex_);
    return surfaces_.size();
}

std::vector<std::string> SurfaceRegistry::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(surfaces_.size());
    for (const auto& entry : surfaces_)
        names.push_back(entry.first);
    return names;
}

void SurfaceRegistry::Clear() {
    std::lock_guard lock(mutex_);
    surfaces_.clear();
    generation_.fetch_add(1, std::memory_order_release);
}
