#include "program/projectmodel/ChainQV.h"

#include "program/projectmodel/CAlignmentDisplayServices.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/computation/stacalcLine.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/End.h"
#include "shared-library/model/LXDoc.h"
#include "shared-library/model/SegmentAccessServices.h"

namespace {

constexpr int kCurveGeometry = 2;
constexpr int kMaxElementText = 16384;
constexpr unsigned kTextNamesTitle = 15113;
constexpr unsigned kTextNamesTooLong = 15114;
constexpr double kEndTolerance = 0.001;

Pnt pntOfPoint(const CgPoint* point) {
    return Pnt(point->getEasting(), point->getNorthing(), point->getElevation());
}

// Grid lengths while a chain is measured: the scale factor is 1 and then restored.
class UnitScale {
public:
    UnitScale() {
        CQVBaseApp* app = CQVBaseApp::Current();
        utility_ = app ? app->UtilBase() : nullptr;
        if (!utility_) return;
        saved_ = utility_->GetScale(0);
        utility_->SetScale(1.0, 0);
    }
    ~UnitScale() {
        if (utility_) utility_->SetScale(saved_, 0);
    }
    UnitScale(const UnitScale&) = delete;
    UnitScale& operator=(const UnitScale&) = delete;

private:
    CSurveyUtilityBase* utility_ = nullptr;
    double saved_ = 1.0;
};

} // namespace

ChainQV::ChainQV(Object* parent) : Chain(parent) {}

ChainQV::ChainQV(const Chain& other) : Chain(other) {}

ChainQV& ChainQV::operator=(const ChainQV& other) {
    if (this != &other) Chain::operator=(other);
    return *this;
}

CgPoint* ChainQV::resolve(const CString& name) const {
    LXDoc* doc = GetLXDocParent();
    return doc ? doc->ResolvePntRef(name) : nullptr;
}

void ChainQV::walk(const std::function<bool(const Element&)>& visit) const {
    const std::vector<CString>& names = getList();
    const int count = int(names.size());
    if (count == 0) return;
    CgPoint* p = resolve(names[0]);
    int i = 0;
    while (p && i < count) {
        int qi = i + 1;
        CgPoint* q = nullptr;
        for (; qi < count && !q; ++qi)
            q = resolve(names[size_t(qi)]);
        if (!q) return;
        --qi;
        Element element;
        element.first = i;
        element.p = pntOfPoint(p);
        element.q = pntOfPoint(q);
        if (q->getPointGeometry() != kCurveGeometry) {
            element.last = qi;
            if (!visit(element)) return;
            p = q;
            i = qi;
            continue;
        }
        const int ri = qi + 1;
        if (ri >= count) return;
        CgPoint* r = resolve(names[size_t(ri)]);
        if (!r) return;
        element.arc = true;
        element.last = ri;
        element.r = pntOfPoint(r);
        if (!visit(element)) return;
        p = r;
        i = ri;
    }
}

void ChainQV::setUpArc(const Element& element) {
    stacalc_initWithPnts(2, 0, 0.0, &element.p, nullptr, &element.q, nullptr, &element.r);
}

double ChainQV::elementLength(const Element& element) {
    if (!element.arc) return dist(&element.p, &element.q, cogo_scaleFactor());
    setUpArc(element);
    return stacalc_getArclen();
}

double ChainQV::getLength() {
    UnitScale scale;
    double length = 0.0;
    walk([&](const Element& element) {
        length += elementLength(element);
        return true;
    });
    return length;
}

int ChainQV::getPntAtDistanceOffset(Pnt* result, double distance, double offset) {
    UnitScale scale;
    double before = 0.0;
    int found = 0;
    walk([&](const Element& element) {
        const double length = elementLength(element);
        if (distance >= before + length + kEndTolerance) {
            before += length;
            return true;
        }
        Pnt point;
        point.InitPnt();
        if (element.arc) {
            setUpArc(element);
            found = stacalc_xy(distance - before, offset, &point);
        } else {
            stacalc_lineXYZ(distance - before, offset, &element.p, &element.q, &point);
            found = 1;
        }
        if (found && result) {
            result->east = point.east;
            result->north = point.north;
            result->elev = point.elev;
        }
        return false;
    });
    return found;
}

int ChainQV::getDistanceOffsetAtPnt(double* distance, double* offset, double easting, double northing) {
    UnitScale scale;
    const std::vector<CString>& names = getList();
    Pnt query(easting, northing, UNDEFINED_VALUE);
    bool haveBest = false;
    double bestDistance = 0.0;
    double bestOffset = 0.0;
    double before = 0.0;
    walk([&](const Element& element) {
        const double length = elementLength(element);
        if (element.arc) {
            setUpArc(element);
        } else {
            stacalc_initWithPnts(0, 0, 0.0, &element.p, nullptr, nullptr, nullptr, &element.q);
            CgPoint* previous = element.first > 0 ? resolve(names[size_t(element.first - 1)]) : nullptr;
            CgPoint* next =
                element.last + 1 < int(names.size()) ? resolve(names[size_t(element.last + 1)]) : nullptr;
            Pnt prevPnt = previous ? pntOfPoint(previous) : Pnt();
            Pnt nextPnt = next ? pntOfPoint(next) : Pnt();
            stacalc_initPrevNext(previous ? &prevPnt : nullptr, next ? &nextPnt : nullptr);
        }
        double station = 0.0;
        double off = 0.0;
        if (stacalc_staoff(&query, &station, &off) && (!haveBest || std::abs(off) < std::abs(bestOffset))) {
            haveBest = true;
            bestDistance = station + before;
            bestOffset = off;
        }
        before += length;
        return true;
    });
    if (!haveBest) return 0;
    if (distance) *distance = bestDistance;
    if (offset) *offset = bestOffset;
    return 1;
}

double ChainQV::GetStartDirection() const {
    const std::vector<CString>& names = getList();
    if (names.size() < 2) return 0.0;
    CgPoint* a = resolve(names[0]);
    CgPoint* b = resolve(names[1]);
    if (!a || !b) return 0.0;
    Pnt from = pntOfPoint(a);
    Pnt to = pntOfPoint(b);
    return azm(&from, &to);
}

double ChainQV::GetEndDirection() const {
    const std::vector<CString>& names = getList();
    if (names.size() < 2) return 0.0;
    CgPoint* a = resolve(names[names.size() - 2]);
    CgPoint* b = resolve(names.back());
    if (!a || !b) return 0.0;
    Pnt from = pntOfPoint(a);
    Pnt to = pntOfPoint(b);
    return azm(&from, &to);
}

int ChainQV::GetEndPoint(Pnt* end) const {
    const std::vector<CString>& names = getList();
    CgPoint* last = names.empty() ? nullptr : resolve(names.back());
    if (!last) return 0;
    *end = pntOfPoint(last);
    return 1;
}

End* ChainQV::ResolveEndPoint() {
    const std::vector<CString>& names = getList();
    if (names.empty() || !resolve(names.back())) return nullptr;
    End* end = getEnd();
    if (end) end->setPntRef(names.back());
    return end;
}

int ChainQV::AllPointsResolve() const {
    const std::vector<CString>& names = getList();
    if (names.empty()) return 0;
    for (const CString& name : names)
        if (!resolve(name)) return 0;
    return 1;
}

int ChainQV::AddPointName(const CString& name) {
    if (name.IsEmpty() || name.GetLength() > kMaxNameLength) return 0;
    getList().push_back(name);
    return 1;
}

void ChainQV::SetPointNames(const CString& text) {
    if (text.GetLength() >= kMaxElementText) {
        CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextNamesTitle), CLoadStr(kTextNamesTooLong));
        return;
    }
    if (loadCache() == 1) setCache();
    const wchar_t* s = text.GetString();
    const int length = text.GetLength();
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && s[i] != L' ') continue;
        if (i > start) AddPointName(CString(s + start, i - start));
        start = i + 1;
    }
    if (loadNDC() && !isLoadedNDC()) {
        RebuildSegment();
        setNDC();
    }
}

void ChainQV::DrawGeometry() {
    CAlignmentDisplayServices& display = CAlignmentDisplayServices::Current();
    walk([&](const Element& element) {
        if (element.arc)
            display.InsertArc(element.p, element.q, element.r);
        else
            display.InsertLine(element.p, element.q);
        return true;
    });
}

void ChainQV::RebuildSegment() {
    if (getNDCkey() == 0) CreateNDCSegment(getName());
    if (getNDCkey() == 0) return;
    SegmentAccessServices& graphics = SegmentAccessServices::Current();
    graphics.OpenSegmentByKey(getNDCkey());
    CAlignmentDisplayServices::Current().FlushGeometry();
    DrawGeometry();
    graphics.CloseSegment();
}
