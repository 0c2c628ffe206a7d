#include "platform/system/Handles.h"

#include <mutex>
#include <unordered_map>

namespace pl::sys {

namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
    std::uintptr_t next = 4;
};

// Never destroyed: threads may still close handles while the process exits.
HandleTable& Table() {
    static HandleTable* table = new HandleTable;
    return *table;
}

std::uintptr_t KeyOf(HANDLE handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

} // namespace

HANDLE NewHandle(std::shared_ptr<KernelObject> object) {
    if (!object) return nullptr;
    HandleTable& t = Table();
    std::lock_guard lock(t.mutex);
    // Values step by 4 like the handheld's, skip 0 and INVALID_HANDLE_VALUE, and are not reused
    // soon, so a stale handle rarely names a new object.
    std::uintptr_t key = t.next;
    t.next += 4;
    if (t.next >= (std::uintptr_t(1) << 31)) t.next = 4;
    if (t.objects.count(key)) return nullptr;
    t.objects.emplace(key, std::move(object));
    return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<KernelObject> ObjectOf(HANDLE handle) {
    HandleTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(KeyOf(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

} // namespace pl::sys

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<pl::sys::KernelObject> last;
    {
        pl::sys::HandleTable& t = pl::sys::Table();
        std::lock_guard lock(t.mutex);
        auto it = t.objects.find(pl::sys::KeyOf(handle));
        if (it == t.objects.end()) return pl::sys::Fail(ERROR_INVALID_HANDLE);
        last = std::move(it->second);
        t.objects.erase(it);
    }
    // The object may close a descriptor in its destructor: not under the table lock.
    last.reset();
    return TRUE;
}
