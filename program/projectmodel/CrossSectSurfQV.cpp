#include "program/projectmodel/CrossSectSurfQV.h"

#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CrossSectQV.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Enumerations.h"

namespace {
// How far past the alignment's end a station still lies on it.
constexpr double kEndTolerance = 0.001;
} // namespace

CrossSectQV* CrossSectSurfQV::section() const {
    return dynamic_cast<CrossSectQV*>(getParent());
}

CString CrossSectSurfQV::GetLabel() const {
    if (!hasValue_Desc()) return getName();
    return getName() + L" (" + getDesc() + L")";
}

void CrossSectSurfQV::getHUDInfo(CString& text) const {
    text = CString(CLoadStr(kTextSurface)) + getName() + L"  " + getDesc();
    if (hasValue_State()) text += L" (" + EnumStateType::ToString(getState()) + L")";
    text += L"\n";
    if (CrossSectQV* parent = section()) {
        CString more;
        parent->getHUDInfo(more);
        text += more;
    }
}

int CrossSectSurfQV::GetGroundPoint(Pnt* point, int index, double extra, int outward) const {
    CrossSectQV* parent = section();
    CrossSectsQV* sections = parent ? parent->GetCrossSects() : nullptr;
    AlignmentQV* alignment = sections ? sections->GetAlignment() : nullptr;
    if (!point || !alignment) return 0;
    const double station = parent->getSta();
    const double distance = alignment->StationToDistance(station);
    if (distance < 0 || distance > alignment->GetLength() + kEndTolerance) return 0;
    double offset = 0, elevation = 0;
    if (!getOffsetElevAt(index, &offset, &elevation)) return 0;
    if (outward && offset < 0) extra = -extra;
    if (!alignment->StationOffsetToPoint(station, offset + extra, point, 0)) return 0;
    point->elev = elevation;
    return 1;
}
