#include "program/ui/CWriteNotice.h"

#include "platform/framework/WindowSystem.h"
#include "program/settings/CSettingsXML.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr UINT kTextSettingsTitle = 22111;
constexpr UINT kTextSettingsNotWritten = 29546;

struct Notice {
    CString title;
    CString message;
    bool operator==(const Notice& other) const { return title == other.title && message == other.message; }
};

struct Pending {
    Notice notice;
    // Held by the posted task: a message queue dropped with its tasks (a test's) leaves nothing
    // pending.
    std::weak_ptr<int> token;
};

std::mutex g_lock;
std::vector<Pending> g_pending;
int g_batches = 0;
std::vector<Notice> g_gathered;

// With the lock held.
void post(const Notice& notice) {
    std::erase_if(g_pending, [](const Pending& p) { return p.token.expired(); });
    if (std::any_of(g_pending.begin(), g_pending.end(), [&](const Pending& p) { return p.notice == notice; }))
        return;
    auto token = std::make_shared<int>(0);
    g_pending.push_back({notice, token});
    WindowSystem::PostTask([token, notice] {
        {
            std::lock_guard<std::mutex> hold(g_lock);
            std::erase_if(g_pending, [&](const Pending& p) { return p.token.lock() == token; });
        }
        CProjectPromptServices::Current().ShowMessage(notice.title, notice.message);
    });
}

} // namespace

void CWriteNotice::Tell(const CString& title, const CString& message) {
    const Notice notice{title, message};
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_batches == 0) return post(notice);
    if (std::find(g_gathered.begin(), g_gathered.end(), notice) == g_gathered.end())
        g_gathered.push_back(notice);
}

int CWriteNotice::SaveSettings(CSettingsXML& file) {
    if (file.SaveDefault() == 1) return 1;
    Tell(CLoadStr(kTextSettingsTitle),
         FormatText(CLoadStr(kTextSettingsNotWritten).GetString(), file.GetDefaultPath()));
    return 0;
}

CWriteNotice::Batch::Batch() {
    std::lock_guard<std::mutex> hold(g_lock);
    ++g_batches;
}

CWriteNotice::Batch::~Batch() {
    std::lock_guard<std::mutex> hold(g_lock);
    if (--g_batches > 0) return;
    for (const Notice& notice : g_gathered)
        post(notice);
    g_gathered.clear();
}
