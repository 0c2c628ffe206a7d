#pragma once
// The point tool bar (UI mode 5) of a point tapped in the map: it names and marks the point and
// offers what can be done with it: choose another, inverse, store a new point, edit, delete,
// offsets, drawing, zoom, stake, the previous and next point of the point table and the seed
// position of a connected receiver. A point of a background drawing (role 2) or of another point
// collection (role 3) can be stored into the project instead. Stored, edited and deleted points
// are recorded in the raw file (SP and DP records).
//
// Units: coordinates in the project's length unit; the seed position's height and deviations go
// to the receiver in metres.
#include "program/map/CMapBarBase.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Object.h"

#include <array>

class CgPoint;
class PointType;

class CPointTool : public CMapBarBase, public Object {
public:
    static constexpr UINT kTemplate = 2031;
    static constexpr int kUIMode = 5;
    enum Button : UINT {
        kNewPoint = 2807,
        kChoose = 2986,
        kClose = 2691,
        kZoom = 1632,
        kEdit = 1184,
        kStake = 1995,
        kNext = 1719,
        kPrevious = 1641,
        kDelete = 1188,
        kOffset = 1152,
        kDraw = 50,
        kStore = 2837,
        kInverse = 2683,
        kSeed = 53,
    };
    static constexpr UINT kIdField = 2813;
    static constexpr int kEscapeCommand = 52;
    static constexpr int kButtonCount = 14;
    // What the shown point is.
    enum Role { kProjectPoint = 1, kDrawingPoint = 2, kOtherPoint = 3 };

    CPointTool();
    ~CPointTool() override;
    void toXml(FStream&) const override {}
    int IsValid() const override { return m_valid; }
    // Code 2382 takes the tapped point, 2472 closes the bar.
    void InputCallback(int code, void* data, long value, unsigned int extra) override;

    // point is never null; blockInsert is the drawing's selected block reference or null.
    void Start(PointType* point, const void* blockInsert);
    // Reads the point of the id text and updates buttons, prompt and marker: m_valid.
    int Refresh();
    void DrawMarker(int hide);
    void RunCommand(UINT button);
    void OnIdChange(int leaving);

    // The role of a point the bar is started with: a drawing's point (type 61, or a survey point
    // of a drawing's layer), a project point, a point of another collection; otherwise for other
    // objects.
    static int RoleOf(const PointType& point, int otherwise);
    // The enabling rule of a button for a bar showing a usable point (valid) of the role.
    static bool IsEnabled(UINT button, int valid, int role);
    // Whether the layout offers the seed button.
    int OffersSeed() const { return m_seedOffered; }

    int GetRole() const { return m_role; }
    const CString& GetIdText() const { return m_idText; }
    const Pnt& GetPnt() const { return m_pnt; }
    PointType* GetPoint() const { return m_point; }
    const CString& GetPrompt() const { return m_prompt; }

protected:
    void Layout(const CRect& client) override;

private:
    void setUp();
    void showId();
    void clearSketch();
    void close();
    void onZoom();
    void onStake();
    void onStep(int forward);
    void onChoose();
    void onEdit();
    void onDelete();
    void onNewPoint();
    void onStore();
    void onSeed();
    // Shows the stored point: the id, its record and the project point.
    void showStored(const Pnt& stored);
    CgPoint* projectPoint() const;

    std::array<CBtn, kButtonCount> m_buttons;
    CString m_idText;
    CEditEx m_idField;
    int m_valid = 0;
    PointType* m_point = nullptr;
    Pnt m_pnt;
    int m_role = kProjectPoint;
    const void* m_blockInsert = nullptr;
    CString m_prompt;
    int m_seedOffered = 0;
    int m_writing = 0;
};
