/*
 * Supplies the default answers to what the survey utility asks of the application, and picks which
 * services object is in force. Current() returns the installed object, or the built-in defaults
 * while the pointer is null, so callers get a usable reference without a null check. The defaults
 * forward to the point itself, the alert box and the host's firmware files.
 */
#include "program/survey/CSurveyUtilityServices.h"

#include "platform/framework/WindowTypes.h"
#include "shared-library/computation/AppAlerts.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <atomic>
#include <fstream>
#include <string>

namespace {

CSurveyUtilityServices g_defaults;
// Holds a plain pointer and never deletes it: whoever installs an object keeps it alive while it
// is installed or a reference from Current() is in use.
std::atomic<CSurveyUtilityServices*> g_current{nullptr};

constexpr int kPlatformManufacturer = 262;
constexpr int kOemInfo = 258;
constexpr size_t kSystemTextLimit = 255;

CString firstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    // A file that is missing, unreadable or empty gives an empty text.
    if (!in || !std::getline(in, line)) return CString();
    // The limit counts bytes and is applied before the UTF-8 is decoded.
    if (line.size() > kSystemTextLimit) line.resize(kSystemTextLimit);
    return CString::FromUtf8(line);
}

} // namespace

CString CSurveyUtilityServices::GetPointName(const CgPoint* point) {
    return point ? point->getName() : CString();
}

double CSurveyUtilityServices::Direction(const CgPoint* from, const CgPoint* to) {
    // A missing point gives 0, which a caller cannot tell from a true direction of 0.
    return from && to ? from->Direction(to) : 0.0;
}

double CSurveyUtilityServices::Distance(const CgPoint* from, const CgPoint* to) {
    return from && to ? from->Distance(to, 0) : 0.0;
}

void CSurveyUtilityServices::FillPnt(const CgPoint* point, Pnt& record) {
    if (point) point->getPnt(record);
}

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

CSurveyUtilityServices& CSurveyUtilityServices::Current() {
    // Loaded once into a local, so an Install() between the test and the return cannot turn the
    // result into a null reference.
    CSurveyUtilityServices* current = g_current.load();
    return current ? *current : g_defaults;
}

void CSurveyUtilityServices::Install(CSurveyUtilityServices* services) {
    g_current.store(services);
}
