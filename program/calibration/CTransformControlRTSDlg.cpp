/*
 * Lets pairs of project points be matched in two views that share the working pairs, the working
 * fit and pair_, the pair being edited. Open fills the working copies from the calibration, and
 * OnOK in the list view writes them back and saves. In the detail view data goes from pair_ to the
 * tree through ShowPair and back through ReadPair, so a pick reads the tree before it starts and
 * shows it again when it ends. Apply does not need OK: it runs the working fit over points chosen
 * in a second dialog and then closes. Pair coordinates are in metres, and project points are
 * converted on the way in.
 */
#include "program/calibration/CTransformControlRTSDlg.h"

#include "platform/framework/FormatArg.h"
#include "platform/kits/CProgressWnd.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransControl.h"
#include "program/calibration/CTransScale.h"
#include "program/calibration/CTransSimilarity.h"
#include "program/calibration/CTransform.h"
#include "program/calibration/CTransformSelectDlg.h"
#include "program/calibration/CTransformSettingsRTSDlg.h"
#include "program/calibration/CalibrationParameterRows.h"
#include "program/calibration/CalibrationPointMove.h"
#include "program/calibration/CalibrationUnits.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/CgPoints.h"

#include <cmath>

using Item = CTransformControlRTSDlg::Item;

namespace {

// String table ids, turned into words by text(). Some are format strings whose placeholders must
// fit the calls below: kSideMissing and kPickPrompt take one string, kStoredCount one whole
// number, kStoredAndFailed the stored count and then the failed one.
enum Text : UINT {
    kTitle = 22974,
    kHeaderUseHorizontal = 22980,
    kHeaderUseVertical = 22981,
    kGroupUse = 16794,
    kUseHorizontal = 16792,
    kUseVertical = 16793,
    kControl = 22044,
    kDescription = 27599,
    kPickLabel = 15060,
    kPickText = 20726,
    kLocalLong = 23474,
    kLocalShort = 23475,
    kMeasuredLong = 23476,
    kMeasuredShort = 23477,
    kSideMissing = 23478,
    kPickPrompt = 23480,
    kPointsMoved = 22975,
    kProgressTitle = 23419,
    kProgressText = 23473,
    kStoredCount = 23433,
    kStoredAndFailed = 23481,
    kSetupCleared = 23445,
};

constexpr const wchar_t* kHelpPage = L"RTS_Match_Points.htm";
constexpr const wchar_t* kCloseMessage = L"TransformControlRTSClose";
constexpr const wchar_t* kDeleteQuestion = L"Please confirm that the selected control pair is to be deleted?";
constexpr const wchar_t* kClearQuestion =
    L"Please confirm that all control pairs are to be deleted and the transformation parameters reset?";
constexpr int kColumns = 7;
constexpr int kProjectUnit = 0, kDegrees = 6, kDms = 8, kAnglePrecision = 5;
constexpr DWORD kReadOnly = 0x100;

CString text(UINT id) {
    return CLoadStr(id);
}

// Null when there is no application object or its utility base is of another type, so callers need
// a fallback of their own, as projectLength and WriteApplyNotes have.
CSurveyUtility* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
}

// Expects a value already in the project unit, as the residuals in FillList are: the same unit is
// passed twice, so nothing is converted here. A length in metres has to go through FromMetres
// first.
CString projectLength(double value) {
    CSurveyUtility* u = utility();
    return u ? u->FormatUnitLen(value, 0, kProjectUnit, kProjectUnit, -1)
             : calibration::ParameterRows::Format(value, calibration::Form::Number, 1.0, 3);
}

// A side of a pair by north, east and elevation (metres): the measured side lives in the fields
// a GNSS pair keeps its position in.
std::array<double*, 3> measuredSide(CCtrlPnt& pair) {
    // These are pointers into the pair, which lets ReadPair write through them. They are good only
    // while that pair lives.
    return {&pair.Lat, &pair.Lon, &pair.Ellipsoid_Elv};
}

// North comes first here too, so one index means the same axis on both sides. If displayAxes gives
// 1, 0, 2, column 0 shows Lon and Local_X, the two eastings.
std::array<double*, 3> localSide(CCtrlPnt& pair) {
    return {&pair.Local_Y, &pair.Local_X, &pair.Local_Z};
}

} // namespace

CTransformControlRTSDlg::CTransformControlRTSDlg(CWnd* parent)
    : CControlMatchDlg(kTemplate, parent), localLong_(CLoadStr(kLocalLong)),
      localShort_(CLoadStr(kLocalShort)), measuredLong_(CLoadStr(kMeasuredLong)),
      measuredShort_(CLoadStr(kMeasuredShort)) {
    MapCommand(kDelete, [this] { deleteSelected(kDeleteQuestion); });
    MapCommand(kClearAll, [this] { OnClearAll(); });
    MapCommand(kSettings, [this] { OnSettings(); });
    MapCommand(kApply, [this] { OnApply(); });
}

CTransformControlRTSDlg::~CTransformControlRTSDlg() = default;

// The buttons are added between startInit and finishInit. The four headings belong to columns 0 to
// 3 as FillList fills them, measured side first; the residuals follow in columns 4 to 6.
BOOL CTransformControlRTSDlg::OnInitDialog() {
    startInit(kTitle, kHelpPage);
    addButton(kClearAll, L"Clear all");
    addButton(kSettings, L"Settings");
    addButton(kApply, L"Apply");
    return finishInit({measuredShort_ + L" - ID", localShort_ + L" - ID", text(kHeaderUseHorizontal),
                       text(kHeaderUseVertical)});
}

// The calibration is kept as a plain pointer until OK or a refit uses it, so it must outlive the
// dialog's work. With null nothing is loaded, and refit and OnOK skip their work on it.
void CTransformControlRTSDlg::Open(CTransform* calibration, CGridCtrl* grid) {
    waitForFirstLayout();
    calibration_ = calibration;
    grid_ = grid;
    if (!calibration) return;
    // Working on copies means that leaving without OK keeps the calibration's own pairs and fit as
    // they were.
    pairs_->CopyFrom(&calibration->RtsControl);
    similarity_->Copy(&calibration->RtsSimilarity);
    SetMode(kListMode);
    // Row 0 is the heading, so the last index is the newest pair, or the heading itself when there
    // are no pairs.
    list_.EnsureVisible(list_.GetRowCount() - 1, 0);
    reportMovedPoints();
}

// Compares in metres, whatever the project unit, by the straight distance over all three axes.
// With the tolerance of 0.01, offsets of 6 mm and 7 mm give 9.2 mm and count as in place, while 8
// mm and 8 mm give 11.3 mm and count as moved.
int CTransformControlRTSDlg::IsAtPosition(const CgPoint* point, double east, double north, double elevation) {
    if (!point) return 0;
    const double dx = calibration::ToMetres(point->getEasting()) - east;
    const double dy = calibration::ToMetres(point->getNorthing()) - north;
    const double dz = calibration::ToMetres(point->getElevation()) - elevation;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= kMovedTolerance ? 1 : 0;
}

// Tells the user which paired points no longer lie where their pair has them. It only informs: the
// pairs keep their stored coordinates, and a name the project doesn't have is passed over. A point
// used in several pairs is named once for each side that disagrees.
void CTransformControlRTSDlg::reportMovedPoints() {
    CgPoints* points = CCalibrationServices::Current().GetProjectPoints();
    if (!points) return;
    // The cast gives null for a member that is not a CgPoint, so it is treated like a missing
    // name.
    const auto find = [points](const CString& name) -> CgPoint* {
        auto at = points->Members().find(name);
        return at == points->Members().end() ? nullptr : dynamic_cast<CgPoint*>(at->second);
    };
    CString moved;
    const auto check = [&](const CString& name, double east, double north, double elevation) {
        const CgPoint* point = find(name);
        if (!point || IsAtPosition(point, east, north, elevation) == 1) return;
        if (!moved.IsEmpty()) moved += L", ";
        moved += name;
    };
    for (int i = 0; i < pairs_->GetCount(); ++i) {
        const CCtrlPnt& pair = *pairs_->GetAt(i);
        // The order here is east, north, elevation, so Local_X and Lon go first. The side arrays
        // used for the tree start with north instead.
        check(pair.ID, pair.Local_X, pair.Local_Y, pair.Local_Z);
        check(pair.SourceID, pair.Lon, pair.Lat, pair.Ellipsoid_Elv);
    }
    if (moved.IsEmpty()) return;
    CPrompt box(GetTitle(), this);
    box.ShowSingleChoice(text(kPointsMoved) + moved);
}

// Rebuilds the rows from pairs_ and works out the residuals afresh with the current similarity_.
// Call it after any change to either, since nothing is cached between calls.
void CTransformControlRTSDlg::FillList() {
    // The selection refers to a pair that may be gone by now, as after OnClearAll, so it is
    // dropped before the rows are rebuilt.
    selected_ = nullptr;
    list_.SetRowCount(pairs_->GetCount() + 1);
    const std::array<int, 3> axes = displayAxes();
    for (int i = 0; i < pairs_->GetCount(); ++i) {
        CCtrlPnt& pair = *pairs_->GetAt(i);
        const int row = i + 1;
        list_.SetItemText(row, 0, pair.SourceID);
        // The row carries the address of its pair inside pairs_. Once pairs are deleted that
        // address is stale until the list is filled again.
        list_.SetItemData(row, 0, LPARAM(&pair));
        list_.SetItemText(row, 1, pair.ID);
        list_.SetItemText(row, 2, pair.Use_Horizontal == 1 ? L"Yes" : L"No");
        list_.SetItemText(row, 3, pair.Use_Vertical == 1 ? L"Yes" : L"No");
        // Both sides are brought to the project unit before the fit is applied, so the residual
        // comes out in the unit projectLength expects.
        double x = calibration::FromMetres(pair.Lon), y = calibration::FromMetres(pair.Lat),
               z = calibration::FromMetres(pair.Ellipsoid_Elv);
        CTransScale noScale;
        similarity_->Apply(x, y, z, &noScale);
        // Fitted minus known, in the order north, east, elevation that displayAxes indexes. A
        // measured point that lands at east 100.02 where the local point has 100.00 shows +0.02.
        const double residual[3] = {y - calibration::FromMetres(pair.Local_Y),
                                    x - calibration::FromMetres(pair.Local_X),
                                    z - calibration::FromMetres(pair.Local_Z)};
        for (int column = 0; column < 3; ++column)
            list_.SetItemText(row, 4 + column, projectLength(residual[axes[column]]));
    }
    list_.Refresh();
}

// The base class sets its buttons first, then the three added here are enabled only while there is
// a pair to clear, fit or apply.
void CTransformControlRTSDlg::UpdateButtons() {
    CControlMatchDlg::UpdateButtons();
    const BOOL any = pairs_->GetCount() > 0;
    for (auto& button : buttons_) {
        const UINT id = UINT(button->GetDlgCtrlID());
        if (id == kClearAll || id == kSettings || id == kApply) button->EnableWindow(any);
    }
}

// The calibration object does the computing, but the result goes into the working similarity_. The
// type is fixed to similarity, whatever type the calibration itself has.
void CTransformControlRTSDlg::refit() {
    if (calibration_)
        calibration_->Calculate(CTransform::kTypeSimilarity, similarity_.get(), nullptr, pairs_.get());
}

void CTransformControlRTSDlg::showDetail() {
    ShowPair();
    tree_->SendUpdateMessage();
}

// Deleting the items makes the pointers in items_ stale, so each one is set again here. ShowPair
// and ReadPair use these entries without a null check, so a new Item they touch must be inserted
// here as well.
void CTransformControlRTSDlg::BuildTree() {
    tree_->ShowWindow(SW_HIDE);
    tree_->DeleteAllItems();
    const auto check = [this](COptionTreeItem* parent, Item item, UINT caption) {
        items_[int(item)] = insertCheck(parent, text(caption));
    };
    const auto field = [this](COptionTreeItem* parent, Item item, const CString& caption) {
        COptionTreeItemEdit* e = insertField(parent, caption, kReadOnly);
        // The qualified name calls COptionTreeItem's own version, even if the edit item has one of
        // its own.
        e->COptionTreeItem::SetReadOnly(1);
        items_[int(item)] = e;
        return e;
    };
    // Builds one side of the pair. The description and the coordinates hang below the ID item
    // rather than the group, so folding the ID hides them together.
    const auto side = [&](const CString& name, Item pick, Item id, Item description, Item first) {
        COptionTreeItem* group =
            tree_->InsertItem(new COptionTreeItem, nullptr, name + L" " + text(kControl));
        auto* button = static_cast<COptionTreeItemStatic*>(
            tree_->InsertItem(new COptionTreeItemStatic, group, text(kPickLabel)));
        button->SetStaticText(text(kPickText));
        button->m_buttonLook = 1;
        items_[int(pick)] = button;
        COptionTreeItem* idItem = field(group, id, L"ID");
        field(idItem, description, text(kDescription));
        // Counts on from the first coordinate, so the three coordinate entries of a side must stay
        // next to each other in Item. The same holds for the loops in ShowPair, ReadPair and
        // onTreeItemChanged.
        for (int column = 0; column < 3; ++column)
            field(idItem, Item(int(first) + column), coordLabel(column, 0));
    };
    COptionTreeItem* use = tree_->InsertItem(new COptionTreeItem, nullptr, text(kGroupUse));
    check(use, Item::UseHorizontal, kUseHorizontal);
    check(use, Item::UseVertical, kUseVertical);
    side(measuredLong_, Item::PickMeasured, Item::MeasuredId, Item::MeasuredDescription, Item::Measured0);
    side(localLong_, Item::PickLocal, Item::LocalId, Item::LocalDescription, Item::Local0);
    tree_->ExpandAllItems();
    // Folded after ExpandAllItems, which would open them again. Each side then starts with its
    // pick button and ID in view.
    GetItem(Item::MeasuredId)->Expand(0);
    GetItem(Item::LocalId)->Expand(0);
}

void CTransformControlRTSDlg::ShowPair() {
    static_cast<COptionTreeItemCheckBox*>(GetItem(Item::UseHorizontal))->SetCheck(pair_.Use_Horizontal);
    static_cast<COptionTreeItemCheckBox*>(GetItem(Item::UseVertical))->SetCheck(pair_.Use_Vertical);
    setEditText(GetItem(Item::MeasuredId), pair_.SourceID);
    setEditText(GetItem(Item::MeasuredDescription), pair_.SourceDesc);
    setEditText(GetItem(Item::LocalId), pair_.ID);
    setEditText(GetItem(Item::LocalDescription), pair_.Description);
    const std::array<int, 3> axes = displayAxes();
    const auto measured = measuredSide(pair_);
    const auto local = localSide(pair_);
    for (int column = 0; column < 3; ++column) {
        setEditText(GetItem(Item(int(Item::Measured0) + column)), formatLength(*measured[axes[column]]));
        setEditText(GetItem(Item(int(Item::Local0) + column)), formatLength(*local[axes[column]]));
    }
}

// The reverse of ShowPair, and it must use the same axes: with another order the north field would
// end up in the east value.
void CTransformControlRTSDlg::ReadPair() {
    pair_.Use_Horizontal = static_cast<COptionTreeItemCheckBox*>(GetItem(Item::UseHorizontal))->GetCheck();
    pair_.Use_Vertical = static_cast<COptionTreeItemCheckBox*>(GetItem(Item::UseVertical))->GetCheck();
    pair_.SourceID = editText(GetItem(Item::MeasuredId));
    pair_.SourceDesc = editText(GetItem(Item::MeasuredDescription));
    pair_.ID = editText(GetItem(Item::LocalId));
    pair_.Description = editText(GetItem(Item::LocalDescription));
    const std::array<int, 3> axes = displayAxes();
    const auto measured = measuredSide(pair_);
    const auto local = localSide(pair_);
    for (int column = 0; column < 3; ++column) {
        readLength(editText(GetItem(Item(int(Item::Measured0) + column))), measured[axes[column]]);
        readLength(editText(GetItem(Item(int(Item::Local0) + column))), local[axes[column]]);
    }
}

// A changed coordinate goes into pair_ and back to the tree, so the field shows it in the form
// formatLength gives. A change to any other item, such as a check box, only marks the detail as
// modified.
void CTransformControlRTSDlg::onTreeItemChanged(COptionTreeItem* item) {
    if (!item) return;
    for (int column = 0; column < 3; ++column)
        if (item == GetItem(Item(int(Item::Measured0) + column)) ||
            item == GetItem(Item(int(Item::Local0) + column))) {
            ReadPair();
            ShowPair();
            tree_->SendUpdateMessage();
        }
    detailModified_ = 1;
}

void CTransformControlRTSDlg::onTreeItemClicked(COptionTreeItem* item) {
    if (!item || (item != GetItem(Item::PickLocal) && item != GetItem(Item::PickMeasured))) return;
    // The tree is read before the pick because takePickedPoint ends in ShowPair, which rewrites
    // the items from pair_. Without this, a check box changed just before the pick would jump
    // back.
    ReadPair();
    const bool local = item == GetItem(Item::PickLocal);
    CString prompt;
    prompt.Format(text(kPickPrompt).GetString(), (local ? localLong_ : measuredLong_).GetString());
    startPick(local ? kPickLocal : kPickMeasured, prompt);
}

// Replaces the name, code and position of one side and leaves the other side and the use flags
// alone. Any target but kPickLocal is taken as the measured side, where Lon holds the east and Lat
// the north.
void CTransformControlRTSDlg::takePickedPoint(int target, const CgPoint& point) {
    const double east = calibration::ToMetres(point.getEasting());
    const double north = calibration::ToMetres(point.getNorthing());
    const double elevation = calibration::ToMetres(point.getElevation());
    if (target == kPickLocal) {
        pair_.ID = point.getName(), pair_.Description = point.getCode();
        pair_.Local_X = east, pair_.Local_Y = north, pair_.Local_Z = elevation;
    } else {
        pair_.SourceID = point.getName(), pair_.SourceDesc = point.getCode();
        pair_.Lon = east, pair_.Lat = north, pair_.Ellipsoid_Elv = elevation;
    }
    ShowPair();
}

// Clears the working copies only; the calibration follows when OK is pressed in the list. The fit
// is reset along with the pairs so that no parameters stay behind without the points they came
// from.
void CTransformControlRTSDlg::OnClearAll() {
    if (ask(kClearQuestion) != 1) return;
    pairsChanged_ = 1;
    pairs_->DeleteAll();
    similarity_->ResetParameters();
    FillList();
    UpdateButtons();
}

void CTransformControlRTSDlg::OnSettings() {
    CTransformSettingsRTSDlg settings(this);
    // The settings dialog is given the working fit and pairs themselves, so the list is filled
    // again whatever way it ends.
    settings.Run(similarity_.get(), pairs_.get());
    FillList();
    UpdateButtons();
}

void CTransformControlRTSDlg::close() {
    CCalibrationServices& services = CCalibrationServices::Current();
    services.ClearMenuStack();
    services.ClearMenuResume();
    postClose(kCloseMessage);
}

void CTransformControlRTSDlg::closeFromList() {
    CCalibrationServices::Current().ClearMenuResume();
    postClose(kCloseMessage);
}

// OK has two meanings. In the list it puts the working copies into the calibration, saves and
// closes; in the detail view it takes over the edited pair.
void CTransformControlRTSDlg::OnOK() {
    if (mode_ == kListMode) {
        if (calibration_) {
            calibration_->RtsControl.CopyFrom(pairs_.get());
            calibration_->RtsSimilarity.Copy(similarity_.get());
            // An empty path stands for the calibration's own file.
            calibration_->Save(CString());
        }
        CCalibrationServices::Current().ClearMenuStack();
        return postClose(kCloseMessage);
    }
    // Has to come first, since keepEditedPair and the checks on the IDs look at pair_ and not at
    // the tree.
    ReadPair();
    if (keepEditedPair()) return;
    if (pair_.ID.IsEmpty() || pair_.SourceID.IsEmpty()) {
        CString message;
        // Names one missing side at a time: with both IDs empty the local side is asked for first.
        message.Format(text(kSideMissing).GetString(),
                       (pair_.ID.IsEmpty() ? localLong_ : measuredLong_).GetString());
        CPrompt box(GetTitle(), this);
        return box.ShowSingleChoice(message);
    }
    addPair(1);
}

// False means cancelled only. A choice that matches no point still returns true with the vector
// left empty, and OnApply must cope with that.
bool CTransformControlRTSDlg::choosePoints(std::vector<CgPoint*>& points) {
    CgPoints* project = CCalibrationServices::Current().GetProjectPoints();
    CTransformSelectDlg select(this);
    if (select.DoModal() != IDOK) return false;
    CString range = select.UsesRange() ? select.GetRange() : CString();
    std::vector<CString> referenced;
    // The referenced names are joined to the typed range as one comma list: range P1 with names A
    // and B becomes P1,A,B. The loop below runs over the project's points, so a point named twice
    // in that list is still taken once.
    if (select.UsesRawFilePoints() && CCalibrationServices::Current().GetReferencedPoints(&referenced) == 1)
        for (const CString& name : referenced) {
            if (!range.IsEmpty()) range += L",";
            range += name;
        }
    if (!project || range.IsEmpty()) return true;
    CPntNames ranges;
    for (auto& [name, member] : project->Members())
        if (auto* point = dynamic_cast<CgPoint*>(member); point && ranges.IsInRange(name, range) == 1)
            points.push_back(point);
    return true;
}

void CTransformControlRTSDlg::OnApply() {
    CCalibrationServices& services = CCalibrationServices::Current();
    std::vector<CgPoint*> points;
    // Cancelling the choice of points closes this dialog too.
    if (!choosePoints(points)) return close();
    CgPoints* project = services.GetProjectPoints();
    // Immediate flushing is off while the points are moved and goes back on right after. No return
    // may be added between the two calls, or it would stay off.
    if (project) project->SetFlushImmediate(0);
    CProgressWnd progress(nullptr, text(kProgressTitle));
    // At least 1, so the bar has a proper range even when no point was chosen.
    progress.SetRange(0, std::max<int>(int(points.size()), 1), 1);
    progress.SetText(text(kProgressText));
    // Only a run that moves points takes the rotate, translate and scale page's undo over.
    if (!points.empty()) services.ClearUndoPoints();
    // Written ahead of the move, so the notes with the parameters come before anything the move
    // itself adds to the raw file.
    WriteApplyNotes();
    const calibration::MoveResult moved = calibration::MovePoints(similarity_.get(), points, &progress);
    if (project) project->SetFlushImmediate(1);
    progress.Hide();
    services.RedrawFigures();
    if (moved.stored != 0 || moved.failed != 0) {
        CString summary;
        if (moved.failed != 0)
            summary.Format(text(kStoredAndFailed).GetString(), moved.stored, moved.failed);
        else
            summary.Format(text(kStoredCount).GetString(), moved.stored);
        CPrompt box(GetTitle(), this);
        box.ShowMessage(summary);
    }
    // With the setup moved, the orientation is reset, and the user is told of it after the point
    // counts.
    if (moved.setupMoved) {
        services.ResetOrientation();
        CPrompt box(GetTitle(), this);
        box.ShowSingleChoice(text(kSetupCleared));
    }
    close();
}

// Does nothing without a raw file. The values come from the working fit, the one OnApply hands to
// MovePoints, so the notes match the move even when OK was never pressed.
void CTransformControlRTSDlg::WriteApplyNotes() {
    CTDSRaw* raw = CCalibrationServices::Current().GetRawFile();
    if (!raw) return;
    CSurveyUtility* u = utility();
    const auto length = [](double metres) {
        return calibration::ParameterRows::Format(metres, calibration::Form::Length, 1, 0);
    };
    raw->WriteNoteText(L"Rotate/Translate/Scale - Calculated Similarity Transformation");
    raw->WriteNote(L"  Translate X: " + length(similarity_->TransX));
    raw->WriteNote(L"  Translate Y: " + length(similarity_->TransY));
    raw->WriteNote(L"  Translate Z: " + length(similarity_->TransZ));
    raw->WriteNote(
        L"  Rotation:    " +
        (u ? u->FormatUnitAng(similarity_->Rotation, 0, kDegrees, kDms, kAnglePrecision)
           : calibration::ParameterRows::Format(similarity_->Rotation, calibration::Form::Number, 1.0, 6)));
    raw->WriteNote(L"  Scale:       " + calibration::ParameterRows::Format(
                                            similarity_->Scale, calibration::Form::Number, 1.0, 10));
}
