#pragma once
// The invert tool (UI mode 15, measuring-bar mode 30): a stored point picked in the map and a
// measure-down length give a new point at the same plan position, the length below it, stored
// through the store point dialog with an "OS" note in the raw file. The picked point, the length
// and the ready state stay between uses.
//
// Units: the length in the project's length unit.
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/computation/Pnt.h"

#include <array>

class CgPoint;

class CInvertTool : public CXGToolbar {
public:
    static constexpr UINT kTemplate = 2113;
    static constexpr int kUIMode = 15;
    enum Control : UINT { kStore = 1, kPick = 1787, kLengthLabel = 1616, kLength = 1799, kClose = 52 };
    static constexpr UINT kTextNoElevation = 22520;

    CInvertTool();
    ~CInvertTool() override;
    // The one bar the point-selection callback reaches; null when none exists.
    static CInvertTool* Instance();

    void Start();
    virtual void Store();
    void OnPick();
    void OnLengthKillFocus();
    void OnClose();
    // The point-selection tool's answer: 2382 with the picked point, 2383 given up.
    static void OnPointSelected(int code, CgPoint* point);

    int IsReady() const { return m_ready; }
    double GetLength() const { return m_length; }
    const CString& GetPointName() const { return m_name; }

protected:
    void ApplyScaling() override { SetLayoutNeeded(1); }

private:
    void setUp();
    void takePoint(CgPoint* point);
    void showLength();
    void updateStore();
    void layOut();

    std::array<CBtn, 3> m_buttons;
    CEditEx m_lengthField;
    CString m_name;
    Pnt m_picked;
    Pnt m_record;
    double m_length = 0.0;
    int m_ready = 0;
    int m_setUp = 0;
};
