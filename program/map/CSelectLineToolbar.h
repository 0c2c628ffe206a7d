#pragma once
// The bar with which the user chooses the line a tool works on: a whole figure, one segment of a
// figure, a straight line or an arc through two or three points, or an alignment. It highlights
// the chosen line in the map with a description and leaves its result (a figure and an alignment)
// for the main frame, which hands it to the tool that asked.
#include "program/map/CMapBarBase.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CStaticEx.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/model/Object.h"

#include <array>
#include <memory>

class CFigures;
class CgPoint;
class FigInfo;
class SegmentPnt;

class CSelectLineToolbar : public CMapBarBase, public Object {
public:
    static constexpr UINT kTemplate = 2905;
    enum Control : UINT {
        kKindCaption = 1084,
        kKind = 1246,
        kReverse = 1983,
        kAccept = 1481,
        kCancel = 1501,
        kDescription = 2799,
        kSubKindCaption = 2942,
        kSubKind = 2804,
        kFirstCaption = 2938,
        kSecondCaption = 2946,
        kFirst = 2939,
        kSecond = 2947,
        kThirdCaption = 2948,
        kThird = 2949,
        kAlignmentCaption = 3501,
        kAlignment = 3502,
    };
    // Line kinds (item data of the kind list).
    static constexpr int kFigure = 1;
    static constexpr int kSegment = 2;
    static constexpr int kPoints = 3;
    static constexpr int kAlignmentKind = 5;
    // Point line sub-kinds.
    static constexpr int kStraight = 0;
    static constexpr int kArcCentreClockwise = 1;
    static constexpr int kArcCentreCounterClockwise = 2;
    static constexpr int kArcThrough = 3;
    static constexpr int kPicked = 2382;
    static constexpr const char* kSketch = "selectline";

    CSelectLineToolbar();
    ~CSelectLineToolbar() override;

    void Start();
    void InputCallback(int code, void* data, long value, unsigned int extra) override;
    void toXml(FStream&) const override {}

    // Results: the chosen figure (a project figure, or the temporary figure of the last accept)
    // and the chosen alignment.
    FigInfo* GetChosenFigure() const { return figure_; }
    // A line chosen elsewhere (the line command bar's stake) becomes the chosen figure.
    void SetChosenFigure(FigInfo* figure) { figure_ = figure; }
    Object* GetChosenAlignment() const { return alignment_; }
    int GetKind() const { return kind_; }
    int GetSubKind() const { return subKind_; }
    int IsPreviewDrawn() const { return previewDrawn_; }
    const CString& GetDescription() const { return description_; }

protected:
    void Layout(const CRect& client) override;
    bool CanLayout() const override { return GetInitialized() == 1 && setUp_; }

private:
    struct FigureDeleter {
        void operator()(FigInfo* figure) const;
    };

    void mapMessages();
    void setUpControls();
    void applyKind();
    void applySubKind();
    void reresolvePoints();
    void armPick(int field);
    void resolveField(int field);
    void pickFigure(SegmentPnt* segment);
    void pickPoint(CgPoint* point);
    void pickAlignment(Object* alignment);
    void chooseAlignment();
    void fillAlignments();
    void preview();
    void describe();
    void accept();
    void cancel();
    void reverse();
    void buildTemporaryFigure();
    void endSelection();
    void setPrompt(UINT text);
    void clearPick();
    void readTexts();
    void writeTexts();
    CEditEx& field(int index) { return fields_[size_t(index)]; }

    CComboEx kindList_;
    CComboEx subKindList_;
    CComboEx alignmentList_;
    CStaticEx descriptionBox_;
    std::array<CEditEx, 3> fields_;
    std::array<CBtn, 3> buttons_;
    int kind_ = kFigure;
    int subKind_ = kStraight;
    FigInfo* figure_ = nullptr;
    SegmentPnt* segment_ = nullptr;
    Object* alignment_ = nullptr;
    std::array<CgPoint*, 3> points_{};
    std::array<CString, 3> texts_;
    std::unique_ptr<FigInfo, FigureDeleter> temporary_;
    int previewDrawn_ = 0;
    int reverseAllowed_ = 1;
    int pickTarget_ = 0;
    CString suffix_;
    CString description_;
    bool setUp_ = false;
};
