#include "program/calibration/CTransformSettingsDlg.h"

#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransform.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

#include <utility>

using calibration::Form;
using calibration::ParameterRow;

namespace {

enum Text : UINT {
    kTitle = 35611,
    kSectionType = 35612,
    kTypeNone = 35613,
    kTypeSimilarity = 35614,
    kTypeHelmert = 35615,
    kFitted = 35616,
    kEntered = 35617,
    kTypeLabel = 35618,
    kSourceLabel = 35619,
    kCalculateScale = 35620,
    kCalculateSlope = 35621,
    kReset = 35622,
    kOriginNorth = 35623,
    kOriginEast = 35624,
    kShiftNorth = 35625,
    kShiftEast = 35626,
    kRotation = 35627,
    kScaleLabel = 35628,
    kShiftElevation = 35629,
    kSlopeNorth = 35630,
    kSlopeEast = 35631,
    kResetSimilarityQuestion = 35632,
    kResetHelmertQuestion = 35633,
    kNoGeodetic = 35634,
    kSectionSimilarity = 35636,
    kSectionHelmert = 35637,
    kMethodLabel = 35638,
    kMethodFactors = 35639,
    kMethodPoint = 35640,
    kMethodGnss = 35641,
    kGridFactor = 35642,
    kElevationFactor = 35643,
    kCombinedFactor = 35644,
    kReferenceLabel = 35645,
    kFromPoint = 35646,
    kFromGnss = 35647,
    kSectionScale = 35648,
};

constexpr const wchar_t* kHelpPage = L"transformation_parameters.htm";
constexpr int kMethodFromPoint = 1;
constexpr int kMethodFromGnss = 2;
constexpr int kGnssMeasureCommand = 34;

CString text(UINT id) {
    return CLoadStr(id);
}

int selected(COptionTreeItemComboBox* choice, int current) {
    const int data = choice ? choice->GetSelectedData() : -1;
    return data < 0 ? current : data;
}

} // namespace

CTransformSettingsDlg::CTransformSettingsDlg(CWnd* parent)
    : CXGDialog(kTemplate, parent), tree_(std::make_unique<COptionTree>()) {
    MapRegisteredMessage(L"G2_Message", [](WPARAM, LPARAM) { return LRESULT(0); });
}

CTransformSettingsDlg::~CTransformSettingsDlg() {
    rows_.reset();
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

INT_PTR CTransformSettingsDlg::Run(CTransform* calibration) {
    calibration_ = calibration;
    if (calibration) {
        workingType_ = calibration->Type;
        similarity_.Copy(&calibration->Similarity);
        helmert_.Copy(&calibration->Helmert);
        scale_.Copy(&calibration->ScaleModel);
    }
    return DoModal();
}

BOOL CTransformSettingsDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(3);
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    if (!calibration::CreateParameterTree(*tree_, this, kTree)) {
        EndDialog(2);
        return TRUE;
    }
    BuildTree();
    SetLayoutPending();
    return TRUE;
}

void CTransformSettingsDlg::OnLayout(const CRect& body) {
    tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3,
                        SWP_NOZORDER);
}

void CTransformSettingsDlg::BuildTree() {
    tree_->DeleteAllItems();
    rows_ = std::make_unique<calibration::ParameterRows>(*tree_);
    const auto section = [this](UINT caption) {
        return tree_->InsertItem(new COptionTreeItem, nullptr, text(caption));
    };
    const auto choice = [this](COptionTreeItem* parent, UINT caption,
                               std::initializer_list<std::pair<UINT, int>> entries) {
        auto* item = static_cast<COptionTreeItemComboBox*>(
            tree_->InsertItem(new COptionTreeItemComboBox, parent, text(caption)));
        if (item->CreateComboItem(0))
            for (const auto& [label, data] : entries)
                item->AddItem(text(label), data);
        return item;
    };
    const auto check = [this](COptionTreeItem* parent, UINT caption) {
        auto* item = static_cast<COptionTreeItemCheckBox*>(
            tree_->InsertItem(new COptionTreeItemCheckBox, parent, text(caption)));
        item->CreateCheckBoxItem(0, 1024);
        return item;
    };
    const auto action = [this](COptionTreeItem* parent, UINT caption, UINT label) {
        auto* item = static_cast<COptionTreeItemStatic*>(
            tree_->InsertItem(new COptionTreeItemStatic, parent, text(caption)));
        item->SetStaticText(text(label));
        item->m_buttonLook = 1;
        return item;
    };
    const auto isSimilarity = [this] { return workingType_ == CTransform::kTypeSimilarity; };
    const auto entered = [this] { return similarity_.Calculate == 0; };
    const auto factorsEntered = [this] { return scale_.Method == 0; };
    const auto referenced = [this] {
        return scale_.Method == kMethodFromPoint || scale_.Method == kMethodFromGnss;
    };
    const auto never = [] { return false; };

    COptionTreeItem* type = section(kSectionType);
    type_ = choice(type, kTypeLabel,
                   {{kTypeNone, CTransform::kTypeNone},
                    {kTypeSimilarity, CTransform::kTypeSimilarity},
                    {kTypeHelmert, CTransform::kTypeHelmert}});
    calculate_ = choice(type, kSourceLabel, {{kFitted, 1}, {kEntered, 0}});
    calculateScale_ = check(type, kCalculateScale);
    calculateSlope_ = check(type, kCalculateSlope);
    resetSimilarity_ = action(type, kSourceLabel, kReset);
    resetHelmert_ = action(type, kSourceLabel, kReset);

    similaritySection_ = section(kSectionSimilarity);
    const auto similarity = [&](UINT caption, double* value, Form form, int decimals = 0) {
        rows_->Add({.section = similaritySection_,
                    .caption = text(caption),
                    .value = value,
                    .form = form,
                    .decimals = decimals,
                    .shown = isSimilarity,
                    .editable = entered});
    };
    similarity(kOriginNorth, &similarity_.OriginY, Form::Length);
    similarity(kOriginEast, &similarity_.OriginX, Form::Length);
    similarity(kShiftNorth, &similarity_.TransY, Form::Length);
    similarity(kShiftEast, &similarity_.TransX, Form::Length);
    similarity(kRotation, &similarity_.Rotation, Form::Angle);
    similarity(kScaleLabel, &similarity_.Scale, Form::Number, 10);
    similarity(kShiftElevation, &similarity_.TransZ, Form::Length);
    similarity(kSlopeNorth, &similarity_.SlopeY, Form::Number, 5);
    similarity(kSlopeEast, &similarity_.SlopeX, Form::Number, 5);

    helmertSection_ = section(kSectionHelmert);
    const auto helmert = [&](const wchar_t* caption, double* value, double factor, int decimals) {
        rows_->Add({.section = helmertSection_,
                    .caption = caption,
                    .value = value,
                    .form = Form::Number,
                    .factor = factor,
                    .decimals = decimals,
                    .shown = [this] { return workingType_ == CTransform::kTypeHelmert; }});
    };
    constexpr double kMillimetres = 1000.0, kMilliarcseconds = 3600000.0, kPartsPerBillion = 1e9;
    helmert(L"Tx (mm)", &helmert_.Tx, kMillimetres, 1);
    helmert(L"Ty (mm)", &helmert_.Ty, kMillimetres, 1);
    helmert(L"Tz (mm)", &helmert_.Tz, kMillimetres, 1);
    helmert(L"Rx CCW (mas)", &helmert_.Rx, kMilliarcseconds, 3);
    helmert(L"Ry CCW (mas)", &helmert_.Ry, kMilliarcseconds, 3);
    helmert(L"Rz CCW (mas)", &helmert_.Rz, kMilliarcseconds, 3);
    helmert(L"Scale (ppb)", &helmert_.Scale, kPartsPerBillion, 4);

    COptionTreeItem* scale = section(kSectionScale);
    const int receiver = CCalibrationServices::Current().IsReceiverActive();
    method_ = choice(scale, kMethodLabel, {{kMethodFactors, 0}, {kMethodPoint, kMethodFromPoint}});
    if (receiver == 1) method_->AddItem(text(kMethodGnss), kMethodFromGnss);
    const auto factor = [&](UINT caption, double* value, std::function<bool()> editable) {
        rows_->Add({.section = scale,
                    .caption = text(caption),
                    .value = value,
                    .form = Form::Number,
                    .decimals = 10,
                    .editable = std::move(editable)});
    };
    factor(kGridFactor, &scale_.ScaleGrid, factorsEntered);
    factor(kElevationFactor, &scale_.ScaleElev, factorsEntered);
    factor(kCombinedFactor, &combined_, never);
    pointAction_ = action(scale, kReferenceLabel, kFromPoint);
    if (receiver == 1) gnssAction_ = action(scale, kReferenceLabel, kFromGnss);
    const auto reference = [&](const wchar_t* caption, double* value, Form form) {
        rows_->Add({.section = scale,
                    .caption = caption,
                    .value = value,
                    .form = form,
                    .shown = referenced,
                    .editable = never});
    };
    reference(L"Latitude", &scale_.Latitude, Form::Latitude);
    reference(L"Longitude", &scale_.Longitude, Form::Longitude);
    reference(L"Height", &scale_.Height, Form::Length);

    tree_->ExpandAllItems();
    ShowValues();
}

COptionTreeItem* CTransformSettingsDlg::FindRow(const CString& caption) const {
    calibration::ParameterRow* row = rows_ ? rows_->Find(caption) : nullptr;
    return row ? row->item : nullptr;
}

void CTransformSettingsDlg::ShowValues() {
    combined_ = scale_.Combined();
    type_->SelectItemData(workingType_, 1);
    calculate_->SelectItemData(similarity_.Calculate, 1);
    calculateScale_->SetCheck(similarity_.CalculateScale);
    calculateSlope_->SetCheck(similarity_.CalculateSlope);
    method_->SelectItemData(scale_.Method, 1);
    rows_->Show();
    const bool isSimilarity = workingType_ == CTransform::kTypeSimilarity;
    const bool fitted = similarity_.Calculate == 1;
    calculate_->SetHidden(isSimilarity ? 0 : 1);
    calculateScale_->SetHidden(isSimilarity && fitted ? 0 : 1);
    calculateSlope_->SetHidden(isSimilarity && fitted ? 0 : 1);
    resetSimilarity_->SetHidden(isSimilarity && !fitted ? 0 : 1);
    resetHelmert_->SetHidden(workingType_ == CTransform::kTypeHelmert ? 0 : 1);
    similaritySection_->SetHidden(isSimilarity ? 0 : 1);
    helmertSection_->SetHidden(workingType_ == CTransform::kTypeHelmert ? 0 : 1);
    pointAction_->SetHidden(scale_.Method == kMethodFromPoint ? 0 : 1);
    if (gnssAction_) gnssAction_->SetHidden(scale_.Method == kMethodFromGnss ? 0 : 1);
    tree_->SendUpdateMessage();
}

void CTransformSettingsDlg::ReadValues() {
    workingType_ = selected(type_, workingType_);
    similarity_.Calculate = selected(calculate_, similarity_.Calculate);
    similarity_.CalculateScale = calculateScale_->GetCheck();
    similarity_.CalculateSlope = calculateSlope_->GetCheck();
    scale_.Method = selected(method_, scale_.Method);
    if (rows_->Read()) modified_ = 1;
}

void CTransformSettingsDlg::fit() {
    if (calibration_)
        calibration_->Calculate(workingType_, &similarity_, &helmert_, &calibration_->GnssControl);
}

BOOL CTransformSettingsDlg::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    if (int(note->hdr.code) == COptionTree::kItemChanged) onItemChanged(note->opItem);
    if (int(note->hdr.code) == COptionTree::kItemClicked) onItemClicked(note->opItem);
    return TRUE;
}

void CTransformSettingsDlg::onItemChanged(COptionTreeItem* item) {
    if (!item) return;
    if (item == type_ || item == method_ || item == calculate_ || item == calculateScale_ ||
        item == calculateSlope_) {
        modified_ = 1;
        ReadValues();
        if (item == type_ && workingType_ == CTransform::kTypeSimilarity && similarity_.Calculate == 1) fit();
        if (item != type_ && item != method_ && similarity_.Calculate == 1) fit();
        ShowValues();
        return;
    }
    if (!rows_->Find(item)) return;
    ReadValues();
    ShowValues();
}

void CTransformSettingsDlg::takeReference(double latitude, double longitude, double height) {
    scale_.Latitude = latitude;
    scale_.Longitude = longitude;
    scale_.Height = height;
    scale_.Compute();
    ShowValues();
}

void CTransformSettingsDlg::onItemClicked(COptionTreeItem* item) {
    if (!item) return;
    modified_ = 1;
    CCalibrationServices& services = CCalibrationServices::Current();
    if (item == resetSimilarity_ || item == resetHelmert_) {
        CPrompt box(GetTitle(), this);
        if (box.AskYesNo(text(item == resetSimilarity_ ? kResetSimilarityQuestion : kResetHelmertQuestion)) !=
            1)
            return;
        ReadValues();
        if (item == resetSimilarity_)
            similarity_.ResetParameters();
        else
            helmert_.Reset();
        ShowValues();
    } else if (item == pointAction_) {
        CgPoint* point = services.BrowseProjectPoint();
        if (!point) return;
        if (point->HasGeodetic() != 1) {
            CPrompt box(GetTitle(), this);
            box.ShowSingleChoice(text(kNoGeodetic));
            return;
        }
        ReadValues();
        takeReference(point->GetLat(), point->GetLon(), point->GetHgt());
    } else if (item == gnssAction_) {
        double latitude = 0.0, longitude = 0.0, height = 0.0;
        if (services.MeasureGnssPosition(kGnssMeasureCommand, &latitude, &longitude, &height) != 1) return;
        ReadValues();
        takeReference(latitude, longitude, height);
    }
}

void CTransformSettingsDlg::OnOK() {
    ReadValues();
    if (scale_.Method == 0) scale_.Latitude = scale_.Longitude = scale_.Height = 0.0;
    if (calibration_) {
        calibration_->Type = workingType_;
        calibration_->Similarity.Copy(&similarity_);
        calibration_->Helmert.Copy(&helmert_);
        calibration_->ScaleModel.Copy(&scale_);
        calibration_->Save(CString());
        if (modified_ == 1) calibration_->WriteRawNotes();
    }
    CXGDialog::OnOK();
}

void CTransformSettingsDlg::OnCancel() {
    if (calibration::ConfirmCancel(modified_, GetTitle(), this)) CXGDialog::OnCancel();
}
