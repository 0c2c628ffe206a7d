#pragma once
// The area tool bar (UI mode 24): collects the corners and sides of the area calculation from the
// map, project points tapped or typed by name (points mode, where an arc's centre or point on it
// is picked before its end) or linework segments tapped (lines mode), and hands each pick to the
// area dialog. Finishing computes the area and shows the dialog again. Mode and side kind stay
// between uses.
#include "program/map/CMapBarBase.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Object.h"

#include <array>

class CAreaCalcDlg;

class CAreaToolbar : public CMapBarBase, public Object {
public:
    static constexpr UINT kTemplate = 2696;
    static constexpr int kUIMode = 24;
    enum Control : UINT {
        kName = 2654,
        kModeSwitch = 1151,
        kStraight = 2781,
        kCentreArc = 2782,
        kPointArc = 2783,
        kReverse = 1983,
        kRemove = 1157,
        kFinish = 2691,
    };
    enum Text : UINT {
        kTextFinish = 20570,
        kTextSwitch = 20571,
        kTextRemove = 20572,
        kTextStraight = 20573,
        kTextPointArc = 20574,
        kTextCentreArc = 20575,
        kTextReverse = 20576,
        kTextPrompt = 20577,
        kTextPending = 20578,
        kTextPoints = 20579,
        kTextLines = 20580,
    };
    static constexpr int kFewIcon = 595, kEnoughIcon = 594;

    CAreaToolbar();
    ~CAreaToolbar() override;

    void Activate();
    void InputCallback(int code, void* object, long value, unsigned int kind) override;
    void toXml(FStream&) const override {}
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnFinish();
    void OnModeSwitch();
    void OnRemove();
    void SetSegmentType(int type);
    void OnReverse();

    int GetLinesMode() const { return m_linesMode; }
    int GetSegmentType() const { return m_segmentType; }
    int IsPending() const { return m_pending; }

protected:
    void Layout(const CRect& client) override;
    bool CanLayout() const override { return m_setUp == 1; }

private:
    void setUp();
    void refreshButtons();
    void pendingMarker(int clear);
    void pickFigureNode(const class SegmentPnt* node);
    void pickPoint(const Pnt& point);
    void setToolState();
    void mapUpdates();
    CAreaCalcDlg* dialog();

    CEditEx m_nameField;
    std::array<CBtn, 7> m_buttons;
    int m_setUp = 0;
    int m_linesMode = 0;
    int m_segmentType = 0;
    int m_pending = 0;
    Pnt m_pendingPoint;
    int m_pendingKind = 0;
    CString m_name;
};
