#include "shared-library/model/TableUpgradeProgress.h"

#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

TableUpgradeProgress::TableUpgradeProgress(long count, UINT titleText, UINT countText) : count_(count) {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (app && app->GetViewDebug() == 1)
        window_.SetTextListener([app](const CString& text) { app->PrintTrace(text); });
    window_.Create(nullptr, CLoadStr(titleText));
    window_.SetRange(0, 100, 5);
    CString text;
    text.Format(CLoadStr(countText).GetString(), int(count));
    window_.SetText(text);
}

TableUpgradeProgress::~TableUpgradeProgress() {
    window_.Hide();
}

void TableUpgradeProgress::Advance(long done) {
    if (count_ > 0) {
        const int percent = int(double(done) / double(count_) * 100.0);
        if (percent - stepped_ > 4) {
            window_.StepIt();
            stepped_ = percent;
        }
    }
    window_.PeekAndPump(FALSE);
}
