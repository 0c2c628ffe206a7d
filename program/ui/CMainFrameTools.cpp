// The start and end of every map tool, the tool state and the current point.
#include "platform/framework/CWinApp.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPlaceholderBar.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CXGDialog.h"
#include "program/ui/StandIns.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Object.h"

namespace {

constexpr int kNoPick = -1;
constexpr int kPickCode = 2382;

} // namespace

void CMainFrame::restoreMode(Saved slot, int ownMode) {
    int& saved = savedModes_[size_t(slot)];
    if (saved == ownMode) saved = kModeTopo;
    uiMode_ = saved;
}

void CMainFrame::clearWorkerIfOwn(MainFrameBar bar) {
    if (workerBar_ && workerBar_ == GetBar(bar)) workerBar_ = nullptr;
}

void CMainFrame::setWorker(MainFrameBar bar) {
    workerBar_ = GetBar(bar);
}

void CMainFrame::setPick(int mode) {
    neighbours().SetPickOperator(mode);
}

void CMainFrame::postProgramMenu() {
    CWnd* main = AfxGetMainWnd();
    HWND target = main ? main->GetSafeHwnd() : m_hWnd;
    ::PostMessage(target, WM_COMMAND, kCmdProgramMenu, 0);
}

bool CMainFrame::refuseUnbuiltBar(MainFrameBar bar) {
    const auto* placeholder = dynamic_cast<const CPlaceholderBar*>(GetBar(bar));
    if (!placeholder || placeholder->TakesStarts()) return false;
    StandIns::Reached("tool bar " + placeholder->GetCaption().utf8());
    CString text;
    text.Format(CLoadStr(kTextToolNotBuilt).GetString(), placeholder->GetCaption().GetString());
    CPrompt prompt(L"Quovale");
    prompt.ShowMessage(text);
    return true;
}

bool CMainFrame::EndCurrentTool() {
    switch (uiMode_) {
    case kModeSelectPoint:
        ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
        return true;
    case 11:
        ActivateSelectLineTool(0, nullptr, 0);
        return true;
    case 14:
        Activate3DControlBar(0);
        return true;
    case 17:
        neighbours().SetPromptText(CString(), 0);
        ActivateDrawTool(0, nullptr, nullptr);
        return true;
    default:
        return false;
    }
}

int CMainFrame::runSimpleTool(const SimpleTool& tool, int start, const ToolStart& args) {
    if (!GetBar(tool.bar)) return 1;
    if (start == 1 && refuseUnbuiltBar(tool.bar)) return 1;
    int result = 1;
    if (start == 1) {
        saveMode(tool.saved);
        setWorker(tool.bar);
        uiMode_ = tool.mode;
        if (tool.startPick != kNoPick) setPick(tool.startPick);
        result = neighbours().StartTool(tool.bar, args);
    } else {
        if (tool.endsBar) neighbours().EndTool(tool.bar);
        if (tool.workerEnd == WorkerEnd::Always) workerBar_ = nullptr;
        if (tool.workerEnd == WorkerEnd::IfOwn) clearWorkerIfOwn(tool.bar);
        restoreMode(tool.saved, tool.mode);
        if (tool.endPick != kNoPick) setPick(tool.endPick);
        if (tool.postsMenu) postProgramMenu();
    }
    SetCmdMenu(1);
    return result;
}

void CMainFrame::ActivateDrawTool(int start, const Pnt* point, const void* figure) {
    runSimpleTool({Saved::Draw, MainFrameBar::Draw, 17, kNoPick, kNoPick, true, true, WorkerEnd::Always},
                  start, ToolStart::With(point, figure));
}

void CMainFrame::ActivatePatternTool(int start, const CString& text) {
    ToolStart args;
    args.text = text;
    runSimpleTool(
        {Saved::Pattern, MainFrameBar::Pattern, 18, kNoPick, kNoPick, false, true, WorkerEnd::Always}, start,
        args);
}

void CMainFrame::ActivateResectionTool(int start) {
    // The traverse bar's clean-up clears the map prompt and the tool state first.
    if (start == 0 && GetBar(MainFrameBar::Resection)) {
        neighbours().SetPromptText(CString(), 0);
        ClearToolState();
    }
    runSimpleTool(
        {Saved::Resection, MainFrameBar::Resection, 27, kNoPick, kNoPick, true, false, WorkerEnd::Always},
        start, ToolStart{});
}

void CMainFrame::ActivateLinePartitionTool(int start, const void* line) {
    runSimpleTool({Saved::LinePartition, MainFrameBar::LinePartition, 28, kNoPick, kNoPick, true, false,
                   WorkerEnd::Always},
                  start, ToolStart::With(line));
}

void CMainFrame::ActivateTemplateSaveTool(int start) {
    runSimpleTool({Saved::TemplateSave, MainFrameBar::TemplateSave, 29, kNoPick, kNoPick, true, true,
                   WorkerEnd::Always},
                  start, ToolStart{});
}

int CMainFrame::ActivateTemplateOpenTool(int start) {
    return runSimpleTool({Saved::TemplateOpen, MainFrameBar::TemplateOpen, 30, kNoPick, kNoPick, true, true,
                          WorkerEnd::Always},
                         start, ToolStart{});
}

void CMainFrame::ActivateMapTool(int start, const Pnt* point) {
    runSimpleTool({Saved::MapTool, MainFrameBar::MapTool, 20, kNoPick, 1, false, false, WorkerEnd::Always},
                  start, ToolStart::With(point));
}

void CMainFrame::ActivateParcelTool(int start, const void* parcel) {
    runSimpleTool(
        {Saved::Parcel, MainFrameBar::Parcel, 21, kNoPick, kNoPick, false, false, WorkerEnd::Always}, start,
        ToolStart::With(parcel));
}

void CMainFrame::ActivateInvertTool(int start) {
    runSimpleTool({Saved::Invert, MainFrameBar::Invert, 15, 0, 1, false, false, WorkerEnd::Always}, start,
                  ToolStart{});
}

void CMainFrame::ActivateAreaTool(int start) {
    runSimpleTool({Saved::Area, MainFrameBar::Area, 24, kNoPick, kNoPick, false, false, WorkerEnd::Always},
                  start, ToolStart{});
}

void CMainFrame::ActivateSurfaceTool(int start) {
    runSimpleTool(
        {Saved::Surface, MainFrameBar::Surface, 26, kNoPick, kNoPick, false, false, WorkerEnd::Always}, start,
        ToolStart{});
}

void CMainFrame::ActivateBaselineTool(int start) {
    runSimpleTool(
        {Saved::Baseline, MainFrameBar::Baseline, 25, kNoPick, kNoPick, false, false, WorkerEnd::Always},
        start, ToolStart{});
}

void CMainFrame::Activate3DControlBar(int start) {
    ToolStart args;
    // The width option: full width, or half plus 3 when the view-control bar is not compact.
    if (GetBar(MainFrameBar::ViewControl)) args.option = neighbours().IsViewControlCompact() ? 1 : 0;
    runSimpleTool(
        {Saved::Control3D, MainFrameBar::Control3D, 14, kNoPick, kNoPick, false, false, WorkerEnd::IfOwn},
        start, args);
}

void CMainFrame::ActivateOffsetIntersection(int start) {
    runSimpleTool(
        {Saved::OffsetIntersection, MainFrameBar::RunningOffset, 12, 0, 1, false, false, WorkerEnd::IfOwn},
        start, ToolStart{});
}

void CMainFrame::ActivateRoadTool(int start) {
    runSimpleTool({Saved::Road, MainFrameBar::Road, 31, 1, 1, false, false, WorkerEnd::IfOwn}, start,
                  ToolStart{});
}

CXGToolbar* CMainFrame::ActivateTravIntersectTool(int start) {
    runSimpleTool({Saved::TravIntersect, MainFrameBar::Traverse, 9, 0, 1, false, true, WorkerEnd::Stays},
                  start, ToolStart{});
    return GetBar(MainFrameBar::Traverse);
}

CXGToolbar* CMainFrame::ActivateWorkerTool(int start, CWnd* dialog) {
    CXGToolbar* bar = GetBar(MainFrameBar::MapView);
    if (start == 1) {
        saveMode(Saved::WorkerTool);
        setWorker(MainFrameBar::MapView);
        workerDialog_ = dialog ? dialog->GetSafeHwnd() : nullptr;
        uiMode_ = 22;
        neighbours().StartTool(MainFrameBar::MapView, ToolStart::With(dialog));
        SetCmdMenu(1);
        RefreshLayout();
        return bar;
    }
    workerBar_ = nullptr;
    // Shown as a modeless dialog again: in front of the map, and the frame's taps go to it.
    if (auto* shown = dynamic_cast<CXGDialog*>(CWnd::FromHandlePermanent(workerDialog_));
        shown && shown->IsModeless() == 1)
        shown->ShowModeless(1);
    else if (::IsWindow(workerDialog_))
        ::ShowWindow(workerDialog_, SW_SHOW);
    workerDialog_ = nullptr;
    uiMode_ = kModeTopo;
    SetCmdMenu(1);
    return bar;
}

void CMainFrame::ActivateOffsetTool(int start, void* figure, void* alignment, int useGiven,
                                    const CgPoint* point, int backToMenu) {
    if (start == 1 && refuseUnbuiltBar(MainFrameBar::Offset)) return;
    if (start == 1 && !figure && !alignment && useGiven != 0) {
        // The line is picked first; the select-line tool comes back here with it.
        ActivateSelectLineTool(1, nullptr, 0);
        lineForOffset_ = true;
        offsetPoint_ = point;
        return;
    }
    if (start == 1) {
        saveMode(Saved::Offset);
        setWorker(MainFrameBar::Offset);
        uiMode_ = 13;
        setPick(0);
        ToolStart args = ToolStart::With(figure, alignment);
        args.option = useGiven;
        if (useGiven == 1) args.extra = point ? 1 : 0;
        if (useGiven == 1) args.item3 = point;
        neighbours().StartTool(MainFrameBar::Offset, args);
    } else {
        neighbours().EndTool(MainFrameBar::Offset);
        setPick(1);
        clearWorkerIfOwn(MainFrameBar::Offset);
        restoreMode(Saved::Offset, 13);
        if (backToMenu == 1) postProgramMenu();
    }
    SetCmdMenu(1);
}

void CMainFrame::ActivateStakeLine(int start, const void* line, int option) {
    if (start == 1 && refuseUnbuiltBar(MainFrameBar::Stake)) return;
    if (start == 1) {
        saveMode(Saved::StakeLine);
        setWorker(MainFrameBar::Stake);
        uiMode_ = kModeStake;
        ToolStart args = ToolStart::With(nullptr, line);
        args.option = option;
        args.extra = kStakeKindLine;
        neighbours().StartTool(MainFrameBar::Stake, args);
        setPick(0);
    } else {
        workerBar_ = nullptr;
        restoreMode(Saved::StakeLine, kModeStake);
        neighbours().SetPromptText(CString(), 0);
        setPick(1);
    }
    SetCmdMenu(1);
}

void CMainFrame::ActivateStakeHeight(int start, double height) {
    if (start == 1 && refuseUnbuiltBar(MainFrameBar::Stake)) return;
    if (start == 1) {
        setWorker(MainFrameBar::Stake);
        uiMode_ = kModeStake;
        ToolStart args;
        args.value = height;
        args.extra = kStakeKindHeight;
        neighbours().StartTool(MainFrameBar::Stake, args);
        setPick(0);
    } else {
        workerBar_ = nullptr;
        uiMode_ = kModeTopo;
        setPick(1);
        neighbours().SetPromptText(CString(), 0);
    }
    SetCmdMenu(1);
}

void CMainFrame::ActivateStakeSurface(int start) {
    if (start == 1 && refuseUnbuiltBar(MainFrameBar::Stake)) return;
    if (start == 1) {
        surfaceStaking_ = 1;
        neighbours().SetSurfaceStaking(1);
        setWorker(MainFrameBar::Stake);
        uiMode_ = kModeStake;
        ToolStart args;
        args.option = 1;
        args.extra = kStakeKindSurface;
        neighbours().StartTool(MainFrameBar::Stake, args);
        setPick(0);
    } else {
        workerBar_ = nullptr;
        uiMode_ = kModeTopo;
        surfaceStaking_ = 0;
        neighbours().SetSurfaceStaking(0);
        setPick(1);
        neighbours().SetPromptText(CString(), 0);
    }
    SetCmdMenu(1);
}

bool CMainFrame::refuseStakePoint(const Pnt* point) {
    if (!point || !neighbours().HasTraverseCtrl() || !neighbours().IsStationPoint(*point) ||
        !neighbours().IsConnected())
        return false;
    CPrompt prompt(L"Quovale");
    prompt.ShowMessage(CLoadStr(kTextStationPoint));
    SetCmdMenu(1);
    return true;
}

void CMainFrame::endStakePoint() {
    neighbours().SetColorMode(1);
    restoreMode(Saved::StakePoint, kModeStake);
    setPick(1);
    if (surfaceStaking_ == 1) ActivateStakeSurface(0);
    clearWorkerIfOwn(MainFrameBar::Stake);
    neighbours().SetPromptText(CString(), 0);
    SetCmdMenu(1);
}

void CMainFrame::ActivateStakePoint(int start, const Pnt* point) {
    if (start == 0) {
        endStakePoint();
        return;
    }
    if (refuseStakePoint(point) || refuseUnbuiltBar(MainFrameBar::Stake)) return;
    if (point) {
        saveMode(Saved::StakePoint);
        setWorker(MainFrameBar::Stake);
        uiMode_ = kModeStake;
        neighbours().SetColorMode(0);
        setPick(0);
    }
    neighbours().StartTool(MainFrameBar::Stake, ToolStart::With(point));
    SetCmdMenu(1);
}

void CMainFrame::ActivateStakeBar(int start, const void* alignment, const Pnt* point, const void* record) {
    ToolStart args = ToolStart::With(point, alignment);
    args.text2 = record ? L"record" : L"";
    startStakeBar(start, point, args);
}

void CMainFrame::ActivateStakeBar(int start, const void* alignment, const Pnt* point, double station,
                                  double offset, const void* refLogic) {
    ActivateStakeBar(start, alignment, point, nullptr, station, offset, refLogic);
}

void CMainFrame::ActivateStakeBar(int start, const void* alignment, const Pnt* point, const void* record,
                                  double station, double offset, const void* refLogic) {
    ToolStart args = ToolStart::With(point, alignment);
    args.option = 1;
    args.value = station;
    args.value2 = offset;
    args.item3 = refLogic;
    args.text2 = record ? L"record" : L"";
    startStakeBar(start, point, args);
}

void CMainFrame::startStakeBar(int start, const Pnt* point, ToolStart& args) {
    if (start == 0) {
        endStakePoint();
        return;
    }
    if (refuseStakePoint(point) || refuseUnbuiltBar(MainFrameBar::Stake)) return;
    saveMode(Saved::StakePoint);
    setWorker(MainFrameBar::Stake);
    uiMode_ = kModeStake;
    neighbours().SetColorMode(0);
    setPick(0);
    args.extra = kStakeKindStationOffset;
    neighbours().StartTool(MainFrameBar::Stake, args);
    SetCmdMenu(1);
}

void CMainFrame::ActivateLineCommandBar(int start, const void* line) {
    if (start == 1 && refuseUnbuiltBar(MainFrameBar::LineCommand)) return;
    if (start == 1) {
        if (uiMode_ == kModeTopo || uiMode_ == kModePointTool || uiMode_ == kModeLineCommand) {
            saveMode(Saved::LineCommand);
            uiMode_ = kModeLineCommand;
            neighbours().StartTool(MainFrameBar::LineCommand, ToolStart::With(line));
        }
    } else {
        restoreMode(Saved::LineCommand, kModeLineCommand);
        neighbours().SetPromptText(CString(), 0);
        setPick(1);
    }
    SetCmdMenu(1);
}

void CMainFrame::ActivateSelectLineTool(int start, Object* requester, int option) {
    if (start == 1) {
        saveMode(Saved::SelectLine);
        setWorker(MainFrameBar::SelectLine);
        uiMode_ = 11;
        lineRequester_ = requester;
        lineForOffset_ = false;
        ToolStart args;
        args.option = option;
        neighbours().StartTool(MainFrameBar::SelectLine, args);
        SetCmdMenu(1);
        return;
    }
    clearWorkerIfOwn(MainFrameBar::SelectLine);
    restoreMode(Saved::SelectLine, 11);
    Object* waiting = lineRequester_;
    const bool forOffset = lineForOffset_;
    lineRequester_ = nullptr;
    lineForOffset_ = false;
    SetCmdMenu(1);
    void* figure = neighbours().GetPickedFigure();
    void* alignment = neighbours().GetPickedAlignment();
    // The point the offset tool was asked from opens it in its point kind on the picked line.
    const CgPoint* offsetPoint = figure || alignment ? offsetPoint_ : nullptr;
    offsetPoint_ = nullptr;
    if (forOffset)
        ActivateOffsetTool(1, figure, alignment, offsetPoint ? 1 : 0, offsetPoint, 1);
    else if (waiting)
        neighbours().HandPickedLine(waiting, figure);
}

CXGToolbar* CMainFrame::ActivateSelectedAreaTool(int start, void* callback) {
    CXGToolbar* bar = GetBar(MainFrameBar::SelectedArea);
    if (start == 1 && refuseUnbuiltBar(MainFrameBar::SelectedArea)) return nullptr;
    if (start == 1) {
        if (bar) {
            saveMode(Saved::SelectedArea);
            setWorker(MainFrameBar::SelectedArea);
            uiMode_ = 32;
            neighbours().StartTool(MainFrameBar::SelectedArea, ToolStart::With(callback));
        }
        SetCmdMenu(1);
        RefreshLayout();
        return bar;
    }
    if (bar) {
        neighbours().EndTool(MainFrameBar::SelectedArea);
        restoreMode(Saved::SelectedArea, 32);
        workerBar_ = nullptr;
        ClearToolState();
    }
    SetCmdMenu(1);
    return bar;
}

CXGToolbar* CMainFrame::ActivatePointTool(int start, const CgPoint* point) {
    CXGToolbar* bar = GetBar(MainFrameBar::PointTool);
    if (start == 1 && refuseUnbuiltBar(MainFrameBar::PointTool)) return nullptr;
    if (start == 1) {
        saveMode(Saved::PointTool);
        setWorker(MainFrameBar::PointTool);
        uiMode_ = kModePointTool;
        neighbours().StartTool(MainFrameBar::PointTool, ToolStart::With(point, highlightedBlock_));
        SetToolState(2, dynamic_cast<Object*>(bar));
    } else {
        clearWorkerIfOwn(MainFrameBar::PointTool);
        restoreMode(Saved::PointTool, kModePointTool);
        neighbours().ClearPendingNavigation();
        ClearToolState();
        highlightedBlock_ = nullptr;
    }
    SetCmdMenu(1);
    return bar;
}

void CMainFrame::ActivateGroupCodeBar(int start) {
    if (start == 1 && refuseUnbuiltBar(MainFrameBar::GroupCode)) return;
    if (start == 1) {
        saveMode(Saved::GroupCode);
        setWorker(MainFrameBar::GroupCode);
        uiMode_ = 33;
        neighbours().SetGroupCodeActive(1);
        neighbours().StartTool(MainFrameBar::GroupCode, ToolStart{});
        setPick(3);
        if (neighbours().IsGroupCodePanelWanted()) ShowGroupCodePanel(1);
    } else {
        ShowGroupCodePanel(0);
        neighbours().SetGroupCodeActive(0);
        neighbours().EndTool(MainFrameBar::GroupCode);
        clearWorkerIfOwn(MainFrameBar::GroupCode);
        restoreMode(Saved::GroupCode, 33);
        setPick(1);
    }
    SetCmdMenu(1);
}

void CMainFrame::returnToField(const CString& text, double value) {
    CEditEx* field = requestingField_;
    returnMode_ = kModeTopo;
    requestingField_ = nullptr;
    if (field) field->ModeReturn(text, value);
}

CInverseToolbar* CMainFrame::ActivateInverseTool(int start, CgPoint* point, CEditEx* field, UINT request) {
    if (start == 1 && refuseUnbuiltBar(MainFrameBar::Inverse)) return nullptr;
    if (start == 1) {
        saveMode(Saved::Inverse);
        setWorker(MainFrameBar::Inverse);
        if (field) {
            requestingField_ = field;
            requestValue_ = request;
            returnMode_ = kModeInverse;
        }
        uiMode_ = kModeInverse;
        neighbours().StartTool(MainFrameBar::Inverse, ToolStart::With(point));
    } else {
        workerBar_ = nullptr;
        restoreMode(Saved::Inverse, kModeInverse);
        if (returnMode_ == kModeInverse) {
            const bool direction =
                requestValue_ == CEditEx::kInverse2 || requestValue_ == CEditEx::kInverse1024;
            const bool distance =
                requestValue_ == CEditEx::kInverse4 || requestValue_ == CEditEx::kInverse2048;
            CString text;
            double value = 0.0;
            if ((direction || distance) && neighbours().GetInverseResult(distance ? 1 : 0, &text, &value))
                returnToField(text, value);
            else {
                returnMode_ = kModeTopo;
                requestingField_ = nullptr;
            }
        } else {
            postProgramMenu();
        }
    }
    SetCmdMenu(1);
    return neighbours().GetInverseBar();
}

void CMainFrame::EndPointToolCallback() {
    ActivatePointTool(0, nullptr);
}

CSelectPointToolbar* CMainFrame::ActivateSelectPointTool(int start, const wchar_t* text1,
                                                         const wchar_t* text2, SelectPointCallback callback,
                                                         int option, CEditEx* field, int extra) {
    CXGToolbar* bar = GetBar(MainFrameBar::SelectPoint);
    if (start == 1) {
        ToolStart args;
        args.text = text1 ? text1 : L"";
        args.text2 = text2 ? text2 : L"";
        args.option = option;
        args.extra = callback ? extra : 0;
        // Without a callback or a field the point tool's end is the callback.
        args.item = callback ? reinterpret_cast<const void*>(callback) : nullptr;
        neighbours().StartTool(MainFrameBar::SelectPoint, args);
        if (callback || field) SetToolState(2, dynamic_cast<Object*>(bar));
        setWorker(MainFrameBar::SelectPoint);
        saveMode(Saved::SelectPoint);
        uiMode_ = kModeSelectPoint;
        if (field) {
            requestingField_ = field;
            returnMode_ = kModeSelectPoint;
        }
        SetCmdMenu(1);
        RefreshLayout();
        return neighbours().GetSelectPointBar();
    }
    clearWorkerIfOwn(MainFrameBar::SelectPoint);
    restoreMode(Saved::SelectPoint, kModeSelectPoint);
    ClearToolState();
    if (returnMode_ == kModeSelectPoint && requestingField_) {
        CgPoint* chosen = neighbours().GetSelectedPoint();
        requestingField_->SetPoint(chosen);
        CString text = neighbours().GetSelectPointText();
        if (requestingField_->GetElevationMode() != 0 && chosen) text.Format(L"%f", chosen->getElevation());
        returnToField(text, 0.0);
    } else {
        postProgramMenu();
    }
    SetCmdMenu(1);
    return neighbours().GetSelectPointBar();
}

CgPoint* CMainFrame::DBFBrowseSelect(int option) {
    return neighbours().BrowsePoint(option);
}

void CMainFrame::SetToolState(int state, Object* requester) {
    pickRequester_ = requester;
    toolState_ = state;
    setPick(state);
    neighbours().ClearPendingNavigation();
}

void CMainFrame::ClearToolState() {
    neighbours().SetPromptText(CString(), 0);
    if (neighbours().HasMapView()) setPick(1);
}

void CMainFrame::NotifyPointPicked(CgPoint* point, long extra) {
    if (pickRequester_) pickRequester_->InputCallback(kPickCode, point, extra, 2);
}

void CMainFrame::NotifyAlignmentPicked(void* alignment) {
    if (pickRequester_) pickRequester_->InputCallback(kPickCode, alignment, 0, 10);
}

void CMainFrame::NotifyNothingPicked() {
    if (pickRequester_) pickRequester_->InputCallback(kPickCode, nullptr, 0, 9);
}

void CMainFrame::NotifyFigurePicked(void* figure) {
    if (pickRequester_ && figure) pickRequester_->InputCallback(kPickCode, figure, 0, 3);
}

void CMainFrame::OnPointNotFound(const CString& name) {
    CString text;
    text.Format(CLoadStr(kTextPointNotFound).GetString(), name.GetString());
    CPrompt prompt(L"Quovale");
    prompt.ShowMessage(text);
    if (CMenuApp* menus = app().GetMenuApp()) menus->SetSuspended(0);
}

void CMainFrame::SetCurrentPoint(CgPoint* point, const void* block) {
    const bool fromName = point == nullptr;
    if (fromName) {
        if (currentPoint_.IsEmpty()) return;
        point = CSurveyUtilityServices::Current().GetPoint(currentPoint_);
        if (!point) return;
    }
    currentPoint_ = CSurveyUtilityServices::Current().GetPointName(point);
    if (neighbours().HasMapView() && uiMode_ >= kModeTopo && uiMode_ <= kModeLineCommand) {
        if (block) highlightedBlock_ = block;
        ActivatePointTool(1, point);
    }
    if (!fromName) return;
    Pnt record;
    CSurveyUtilityServices::Current().FillPnt(point, record);
    neighbours().StakePoint(record);
}
