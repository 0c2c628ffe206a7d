// The point group's summary of its points for the point screens.
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/PointIdRanges.h"

#include "platform/framework/WaitCursor.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <array>

namespace {

enum Text : UINT {
    kNoPoints = 27614,
    kCount = 27615,
    kMinimum = 27616,
    kMaximum = 27617,
    kUsedIds = 27618,
    kFreeIds = 27621,
};

// The smallest and largest defined value of each coordinate (north, east, elevation).
struct Ranges {
    std::array<double, 3> low{UNDEFINED_VALUE, UNDEFINED_VALUE, UNDEFINED_VALUE};
    std::array<double, 3> high{UNDEFINED_VALUE, UNDEFINED_VALUE, UNDEFINED_VALUE};

    void Add(const std::array<double, 3>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!defined(values[i])) continue;
            low[i] = defined(low[i]) ? std::min(low[i], values[i]) : values[i];
            high[i] = defined(high[i]) ? std::max(high[i], values[i]) : values[i];
        }
    }
};

// The triple's three coordinate labels and values in the project's order and units.
CString formatTriple(UINT format, const std::array<double, 3>& triple) {
    CQVBaseApp* app = CQVBaseApp::Current();
    CSurveyUtilityBase* utility = app ? app->UtilBase() : nullptr;
    CString labels[3], values[3];
    for (int c = 0; c < 3; ++c) {
        if (!utility) {
            labels[c] = CString(L"NEZ"[c]);
            values[c].Format(L"%.3f", triple[std::size_t(c)]);
            continue;
        }
        utility->SetCoordValue(triple[0], triple[1], triple[2]);
        labels[c] = utility->GetCoordLabel(c, 0, 0, 0, 0);
        values[c] = defined(triple[std::size_t(c)]) ? utility->GetCoordValue(c, 0, 0, -1) : CString(L"-");
    }
    CString text;
    text.Format(CLoadStr(format).GetString(), labels[0].GetString(), values[0].GetString(),
                labels[1].GetString(), values[1].GetString(), labels[2].GetString(), values[2].GetString());
    return text;
}

} // namespace

CString CgPointsQV::GetSummaryText() const {
    CWaitCursor wait;
    int count = 0;
    Ranges ranges;
    PointIdRanges ids;
    map_.ForEach([&](const CString& id, CgPoint* point) {
        ++count;
        ranges.Add({point->getNorthing(), point->getEasting(), point->getElevation()});
        ids.Add(id);
    });
    if (count == 0) return CString(CLoadStr(kNoPoints));
    CString text;
    text.Format(CLoadStr(kCount).GetString(), count);
    text += formatTriple(kMinimum, ranges.low);
    text += formatTriple(kMaximum, ranges.high);
    CString used, free;
    used.Format(CLoadStr(kUsedIds).GetString(), ids.GetUsed().GetString());
    free.Format(CLoadStr(kFreeIds).GetString(), ids.GetFree().GetString());
    return text + used + free;
}
