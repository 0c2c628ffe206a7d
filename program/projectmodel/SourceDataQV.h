#pragma once
// The source data read with a LandXML surface: its named chains (breaklines).
#include "program/projectmodel/ChainCollectionQV.h"
#include "shared-library/model/SourceData.h"

class SourceDataQV : public SourceData {
public:
    enum : unsigned { kTextSegmentName = 28071 };
    static constexpr int kChainColour = 64;

    explicit SourceDataQV(Object* parent = nullptr);

    // Writes the chains too, so that a saved surface keeps its breaklines.
    void toXml(FStream& stream) const override;
    void CreateSegment();
    void OnLoaded();
    void CacheUnload() override;
    ChainCollectionQV& GetChains() { return chains_; }
    const ChainCollectionQV& GetChains() const { return chains_; }

private:
    ChainCollectionQV chains_;
    // Numbers the segments of the source data made in this run.
    static int created_;
};
