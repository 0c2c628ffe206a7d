/*
 * Opens the progress window on construction, moves its bar from Advance and hides it on
 * destruction.
 */
#include "shared-library/model/TableUpgradeProgress.h"

#include "shared-library/computation/ComputationHost.h"
#include "shared-library/model/ModelHost.h"

TableUpgradeProgress::TableUpgradeProgress(long count, UINT titleText, UINT countText) : count_(count) {
    const ModelHost& host = ModelHost::Current();
    // Set before the window gets its texts, so the trace can receive them too.
    if (host.TracesProgress()) window_.SetTextListener([&host](const CString& text) { host.Trace(text); });
    window_.Create(nullptr, ComputationHost::Current().LoadText(titleText));
    window_.SetRange(0, 100, 5);
    CString text;
    text.Format(ComputationHost::Current().LoadText(countText).GetString(), int(count));
    window_.SetText(text);
}

TableUpgradeProgress::~TableUpgradeProgress() {
    window_.Hide();
}

void TableUpgradeProgress::Advance(long done) {
    if (count_ > 0) {
        const int percent = int(double(done) / double(count_) * 100.0);
        // With 200 records, record 9 is at 4 percent and does nothing; record 10 is at 5 and
        // steps; record 20 is next.
        if (percent - stepped_ > 4) {
            window_.StepIt();
            stepped_ = percent;
        }
    }
    window_.PeekAndPump(FALSE);
}
