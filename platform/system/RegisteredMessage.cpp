#include "platform/system/RegisteredMessage.h"

#include "platform/system/WideText.h"

#include <map>
#include <mutex>
#include <string>

namespace {

struct NoCaseLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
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
    auto it = r.numbers.find(name);
    if (it != r.numbers.end()) return it->second;
    UINT next = FirstRegistered + UINT(r.numbers.size());
    if (next > LastRegistered) return 0;
    r.numbers.emplace(name, next);
    return next;
}
