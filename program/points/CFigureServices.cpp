#include "program/points/CFigureServices.h"

#include <thread>

namespace {

CFigureServices defaults;
CFigureServices* installed = nullptr;
// The first thread that asks is taken as the user-interface thread.
const std::thread::id uiThread = std::this_thread::get_id();

} // namespace

CFigureServices& CFigureServices::Current() {
    return installed ? *installed : defaults;
}

void CFigureServices::Install(CFigureServices* services) {
    installed = services;
}

CString CFigureServices::FormatLength(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

CString CFigureServices::FormatAngle(double degrees) {
    CString text;
    text.Format(L"%.4f", degrees);
    return text;
}

bool CFigureServices::OnUiThread() {
    return std::this_thread::get_id() == uiThread;
}
