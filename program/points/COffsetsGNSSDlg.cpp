#include "program/points/COffsetsGNSSDlg.h"

#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr UINT kTextZero = 16470;
constexpr UINT kFieldIds[3] = {COffsetsGNSSDlg::kDirection, COffsetsGNSSDlg::kHzDist,
                               COffsetsGNSSDlg::kVtDist};
constexpr UINT kZeroIds[3] = {COffsetsGNSSDlg::kZeroDirection, COffsetsGNSSDlg::kZeroHzDist,
                              COffsetsGNSSDlg::kZeroVtDist};

UINT templateFor() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() ? COffsetsGNSSDlg::kTemplateLandscape : COffsetsGNSSDlg::kTemplate;
}

} // namespace

COffsetsGNSSDlg::COffsetsGNSSDlg(CWnd* parent) : COffsetsDlg(templateFor(), kFieldIds, parent) {
    for (int field = 0; field < 3; ++field)
        MapControl(BN_CLICKED, kZeroIds[field], [this, field] { command([this, field] { zero(field); }); });
}

void COffsetsGNSSDlg::initExtras() {
    for (int field = 0; field < 3; ++field)
        zeroButtons_[field].Initialize(this, kZeroIds[field], 0, CLoadStr(kTextZero, L"Zero"), 0, 32, 1);
}

void COffsetsGNSSDlg::readTexts() {
    texts_[0] = formatField(0, copy_.GetDirection());
    texts_[1] = formatField(1, copy_.GetHzDist());
    texts_[2] = formatField(2, copy_.GetVtDist());
}

int COffsetsGNSSDlg::storeTexts(int& failed, CString& error) {
    return copy_.SetGnssOffsetsFromText(CStorePointServices::Current().Utility(), texts_[0], texts_[1],
                                        texts_[2], failed, error);
}
