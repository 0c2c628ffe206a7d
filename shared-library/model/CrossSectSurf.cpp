/*
 * Answers offset and elevation queries on a surface line and reads and writes its XML element. The
 * point lists hold flat values, offset then elevation, and every query goes through them in list
 * order. A running index counts pairs across all lists, while interpolation stays inside one list.
 * The stepwise walk keeps its position in the object, and the extents are only as fresh as the
 * last CalcMinMax.
 */
#include "shared-library/model/CrossSectSurf.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/PntList2D.h"
#include "shared-library/model/UnsetValue.h"

#include <cmath>

namespace {

// Offsets match within this whatever the project's units.
constexpr double kOffsetTolerance = 0.0001;
// Starting value for the minimums: the first smaller offset or elevation replaces it.
constexpr double kExtentStart = 99999999.0;
// A new surface is neither shown nor loaded into the graphics until its owner says so.
constexpr int kCrossSectSurfFlags = 0x4;

// Integer division drops a last value without a partner: 5 values make 2 pairs. A null list has
// none.
int pairCount(const PntList2D* list) {
    return list ? list->getCollection().GetSize() / 2 : 0;
}

} // namespace

CrossSectSurf::CrossSectSurf(Object* parent) : Object(parent) {
    setType(kCrossSectSurf);
    setLoadFlag(kCrossSectSurfFlags);
}

// A false answer leaves both loops at once, so no later list is visited.
template <class F> void CrossSectSurf::forEachPair(F&& visit) const {
    for (int l = 0; l < lists_.GetCount(); ++l) {
        const PntList2D* list = lists_.GetAt(l);
        for (int k = 0; k < pairCount(list); ++k) {
            const Pnt2DCollection& values = list->getCollection();
            if (!visit(values.GetAt(2 * k), values.GetAt(2 * k + 1))) return;
        }
    }
}

int CrossSectSurf::getCount() const {
    int count = 0;
    for (int l = 0; l < lists_.GetCount(); ++l)
        count += pairCount(lists_.GetAt(l));
    return count;
}

// The index carries on from list to list: after a first list of 3 pairs, the first pair of the
// second list has index 3.
int CrossSectSurf::getOffsetIndex(double offset) const {
    int index = 0, found = -1;
    forEachPair([&](double o, double) {
        if (std::fabs(o - offset) < kOffsetTolerance) {
            found = index;
            return false;
        }
        ++index;
        return true;
    });
    return found;
}

// Lists are never joined, so an offset in the gap between two lists gets no elevation. Between (0,
// 100) and (10, 102), offset 2.5 gives 100 + 2 / 10 * 2.5 = 100.5. At a break that follows a
// sloping segment, the earlier segment answers first: with (10, 105) added, offset 10 gives 102.
int CrossSectSurf::getOffsetElev(double offset, double* elev) const {
    for (int l = 0; l < lists_.GetCount(); ++l) {
        const PntList2D* list = lists_.GetAt(l);
        for (int k = 0; k + 1 < pairCount(list); ++k) {
            const Pnt2DCollection& v = list->getCollection();
            const double o1 = v.GetAt(2 * k), e1 = v.GetAt(2 * k + 1);
            const double o2 = v.GetAt(2 * k + 2), e2 = v.GetAt(2 * k + 3);
            // Written as a negated test so that a NaN offset also counts as not bracketed.
            if (!(o1 <= offset && offset <= o2)) continue;
            // A vertical break has no single elevation at its offset.
            if (o2 == o1) return 0;
            if (elev) *elev = e1 + (e2 - e1) / (o2 - o1) * (offset - o1);
            return 1;
        }
    }
    return 0;
}

int CrossSectSurf::getOffsetElevAt(int index, double* offset, double* elev) const {
    if (index < 0) return 0;
    int j = index;
    for (int l = 0; l < lists_.GetCount(); ++l) {
        const PntList2D* list = lists_.GetAt(l);
        const int pairs = pairCount(list);
        if (j < pairs) {
            if (offset) *offset = list->getCollection().GetAt(2 * j);
            if (elev) *elev = list->getCollection().GetAt(2 * j + 1);
            return 1;
        }
        // Makes the index relative to the next list: with lists of 3 and 2 pairs, index 4 becomes
        // 1, the second pair of the second list.
        j -= pairs;
    }
    return 0;
}

// walk_ counts values, not pairs, hence the step of 2. At the end it stays put and further calls
// return 0 until setListStart, unless the list grows.
int CrossSectSurf::getNextOffsetElev(double* offset, double* elev) {
    const PntList2D* first = lists_.GetAt(0);
    if (!first || walk_ + 1 >= first->getCollection().GetSize()) return 0;
    if (offset) *offset = first->getCollection().GetAt(walk_);
    if (elev) *elev = first->getCollection().GetAt(walk_ + 1);
    walk_ += 2;
    return 1;
}

void CrossSectSurf::CalcMinMax() {
    maxOffset_ = maxElev_ = UnsetValue::kDouble;
    minOffset_ = minElev_ = kExtentStart;
    forEachPair([this](double o, double e) {
        if (o > maxOffset_) maxOffset_ = o;
        if (o < minOffset_) minOffset_ = o;
        if (e > maxElev_) maxElev_ = e;
        if (e < minElev_) minElev_ = e;
        return true;
    });
}

void CrossSectSurf::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<CrossSectSurf");
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    lists_.toXml(stream);
    features_.toXml(stream);
    stream.write(L"</CrossSectSurf>");
}

void CrossSectSurf::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readNameDescState(*this, attrs);
    // Name and description together label the segment, as in EG+Ground, so both must be read
    // first.
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName() + L"+" + getDesc());
}

void CrossSectSurf::OnEndElement() {
    if (loadCache()) setCache();
    if (loadNDC()) setNDC();
}
