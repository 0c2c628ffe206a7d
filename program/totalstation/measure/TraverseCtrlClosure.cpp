/*
 * Runs the traverse closing dialog in rounds with point picks on the map. When the dialog closes
 * asking for a sight or a closing point, a map selection starts, and its callback hands the picked
 * point to the dialog and opens it again. Another result ends the rounds and posts the program
 * menu. The dialog is created on first use and kept by the controller, so each round works on the
 * same object.
 */
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/tools/CTravDefineDlg.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

enum Text : UINT { kPickSightPrompt = 25976, kPickPointPrompt = 25977 };
constexpr int kPicked = 2382;

} // namespace

CTravDefineDlg& TraverseCtrl::GetTravDefineDlg() {
    if (!m_travDefineDlg) m_travDefineDlg = std::make_unique<CTravDefineDlg>();
    return *m_travDefineDlg;
}

int TraverseCtrl::RunTraverseClosure() {
    const int result = int(GetTravDefineDlg().DoModal());
    CTraverseToolServices& tools = CTraverseToolServices::Current();
    if (result != CTravDefineDlg::kResultPickSight && result != CTravDefineDlg::kResultPickPoint) {
        tools.PostProgramMenu();
        return result;
    }
    const UINT prompt = result == CTravDefineDlg::kResultPickSight ? kPickSightPrompt : kPickPointPrompt;
    // The callback asks Registered() for the controller when the pick ends, so a pick that finds
    // none registered is dropped.
    tools.SelectPointInMap(CLoadStr(prompt), CString(), [result](int code, CgPoint* point) {
        if (TraverseCtrl* controller = Registered()) controller->OnTraversePointPicked(result, code, point);
    });
    return result;
}

void TraverseCtrl::OnTraversePointPicked(int result, int code, CgPoint* point) {
    CTraverseToolServices& tools = CTraverseToolServices::Current();
    tools.EndPointSelection();
    if (code != kPicked) tools.ClearToolState();
    // A pick that ended without a point leaves the closing points as they were, and the dialog
    // still opens again below.
    if (code == kPicked && point) {
        Pnt picked;
        point->getPnt(picked);
        picked.cgPoint = point;
        if (result == CTravDefineDlg::kResultPickSight)
            GetTravDefineDlg().SetClosingPoints(nullptr, &picked);
        else
            GetTravDefineDlg().SetClosingPoints(&picked, nullptr);
    }
    RunTraverseClosure();
}
