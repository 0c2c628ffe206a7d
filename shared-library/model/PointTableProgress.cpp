/*
 * Shows the window for as long as the object lives: the constructor fills it, Advance moves the
 * bar and the destructor hides it.
 */
#include "shared-library/model/PointTableProgress.h"

#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr UINT kTitleText = 16202;
constexpr UINT kCountText = 27591;

} // namespace

PointTableProgress::PointTableProgress(long count) : count_(count) {
    CQVBaseApp* app = CQVBaseApp::Current();
    // The listener goes in before Create and SetText, so the texts set there can reach the trace.
    if (app && app->GetViewDebug() == 1)
        window_.SetTextListener([app](const CString& text) { app->PrintTrace(text); });
    window_.Create(nullptr, CLoadStr(kTitleText));
    window_.SetRange(0, 100, 5);
    CString text;
    text.Format(CLoadStr(kCountText).GetString(), int(count));
    window_.SetText(text);
}

PointTableProgress::~PointTableProgress() {
    window_.Hide();
}

void PointTableProgress::Advance(long done) {
    if (count_ > 0) {
        // Worked out in double, so a large count cannot overflow: 50 of 1000 gives 5, more than 4
        // past 0, and steps.
        const int percent = int(double(done) / double(count_) * 100.0);
        if (percent - stepped_ > 4) {
            window_.StepIt();
            stepped_ = percent;
        }
    }
    window_.PeekAndPump(FALSE);
}
