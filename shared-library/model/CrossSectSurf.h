#pragma once
// One surface line of a cross section: (offset, elevation) pairs in one or more point lists,
// with the queries the stakeout and the section view ask: pairs by offset or running index, the
// elevation between pairs, a walk over the pairs and the extents.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"
#include "shared-library/model/PntList2DCollection.h"

class PntList2D;

class CrossSectSurf : public Object {
public:
    explicit CrossSectSurf(Object* parent = nullptr);
    CrossSectSurf(const CrossSectSurf&) = delete;
    CrossSectSurf& operator=(const CrossSectSurf&) = delete;
    ~CrossSectSurf() override = default;

    void toXml(FStream& stream) const override;
    virtual void OnStartElement(const wchar_t* const* attrs);
    virtual void OnEndElement();

    virtual const PntList2DCollection& getPntList2D() const { return lists_; }
    virtual PntList2DCollection& getPntList2D() { return lists_; }
    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(State, int, int, state_)

    // Pairs over all lists; a value without a partner counts for none.
    int getCount() const;
    // Running index of the first pair within 0.0001 of the offset, or -1.
    int getOffsetIndex(double offset) const;
    // 1 and the elevation interpolated in the first segment of a list that brackets the offset;
    // 0 when none does, or when that segment is vertical (its two offsets equal).
    int getOffsetElev(double offset, double* elev) const;
    // 1 and the pair at the running index, 0 outside 0..getCount()-1.
    int getOffsetElevAt(int index, double* offset, double* elev) const;
    // A walk over the pairs of the first list.
    void setListStart() { walk_ = 0; }
    int getNextOffsetElev(double* offset, double* elev);
    // Extents of all pairs; with none the smallest stays above the largest.
    void CalcMinMax();

    double getMaxOffset() const { return maxOffset_; }
    double getMinOffset() const { return minOffset_; }
    double getMaxElev() const { return maxElev_; }
    double getMinElev() const { return minElev_; }

private:
    // Calls visit(offset, elevation) for every pair in running order until it answers false.
    template <class F> void forEachPair(F&& visit) const;

    PntList2DCollection lists_;
    FeatureCollection features_;
    FlaggedAttribute<CString> name_, desc_;
    FlaggedAttribute<int> state_;
    int walk_ = 0;
    double maxOffset_ = 0.0, minOffset_ = 0.0, maxElev_ = 0.0, minElev_ = 0.0;
};
