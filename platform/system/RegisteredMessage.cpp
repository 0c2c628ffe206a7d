#include "platform/system/RegisteredMessage.h"

#include "platform/system/WideText.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace {

// Transparent, so that a lookup by a caller's text builds no string.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const {
        return pl::sys::CompareNoCase(a, b) < 0;
    }
};

constexpr UINT FirstRegistered = 0xC000;
constexpr UINT LastRegistered = 0xFFFF;

struct Registry {
    std::mutex mutex;
    std::map<std::wstring, UINT, NoCaseLess> numbers;
};

// Function-local so that callers in other libraries' static initialisers find it constructed.
Registry& Messages() {
    static Registry registry;
    return registry;
}

} // namespace

UINT RegisterWindowMessage(LPCTSTR name) {
    if (!name || !*name) return 0;
    Registry& r = Messages();
    std::lock_guard lock(r.mutex);
    const std::wstring_view key(name);
    auto it = r.numbers.find(key);
    if (it != r.numbers.end()) return it->second;
    UINT next = FirstRegistered + UINT(r.numbers.size());
    if (next > LastRegistered) return 0;
    r.numbers.emplace(key, next);
    return next;
}
