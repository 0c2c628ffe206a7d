#include "program/ui/CSurveyUtilityServices.h"

#include "platform/framework/WindowTypes.h"
#include "shared-library/appbase/AppAlerts.h"

#include <atomic>
#include <fstream>
#include <string>

namespace {

CSurveyUtilityServices g_defaults;
std::atomic<CSurveyUtilityServices*> g_current{nullptr};

constexpr int kPlatformManufacturer = 262;
constexpr int kOemInfo = 258;
constexpr size_t kSystemTextLimit = 255;

CString firstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return CString();
    if (line.size() > kSystemTextLimit) line.resize(kSystemTextLimit);
    return CString::FromUtf8(line);
}

} // namespace

void CSurveyUtilityServices::ShowMessage(const CString& title, const CString& message,
                                         const CString& helpPage) {
    AppMessageBox(title.IsEmpty() ? message : title + L"\n" + message, MB_OK | MB_ICONEXCLAMATION);
}

CString CSurveyUtilityServices::GetSystemText(int code) {
    // A Linux host names its maker and model in the firmware tables.
    if (code == kPlatformManufacturer) return firstLineOf("/sys/class/dmi/id/sys_vendor");
    if (code == kOemInfo) return firstLineOf("/sys/class/dmi/id/product_name");
    return CString();
}

CSurveyUtilityServices& CSurveyUtilityServices::Get() {
    CSurveyUtilityServices* current = g_current.load();
    return current ? *current : g_defaults;
}

void CSurveyUtilityServices::Set(CSurveyUtilityServices* services) {
    g_current.store(services);
}
