/*
 * Holds the application object, which owns the program's long-lived parts (map, raw file,
 * instrument and GNSS drivers, stake and traverse managers, settings, menus) and connects them.
 * Two adapters let the settings dialog and the menus reach those parts by key or operation code.
 * InitInstance prepares folders and language, takes the single-instance lock, makes the drivers,
 * then loads the settings and opens the first document. Several managers and dialogs are made on
 * first use. ExitInstance and the destructor take things down in a set order, withdrawing
 * installed services before the objects behind them go.
 */
#include "program/app/CQuovaleApp.h"
#include "program/app/AppRotTrans.h"
#include "program/cogo/CPageRotTrans.h"
#include "program/cogo/CParcelsDlg.h"
#include "program/map/NDCFigureDrawing.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "outside/plsurface/SurfaceRegistry.h"

#include "platform/framework/CMenu.h"
#include "platform/framework/CSingleDocTemplate.h"
#include "platform/framework/Icon.h"
#include "platform/framework/SysColor.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/net/SocketLayer.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/MemoryStatus.h"
#include "platform/system/Registry.h"
#include "platform/system/Sound.h"
#include "platform/system/WideText.h"
#include "program/app/AdminAccess.h"
#include "program/app/AppAlignmentDisplay.h"
#include "program/app/AppDocumentServices.h"
#include "program/app/AppFeatureTables.h"
#include "program/app/AppFormatServices.h"
#include "program/app/AppPaths.h"
#include "program/app/AppServiceHandlers.h"
#include "program/app/AppTapeLayout.h"
#include "program/app/BatteryStatus.h"
#include "program/app/CCoordSysServices.h"
#include "program/app/CDlgKeyPadColor.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CMapLabelWindow.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CQuovaleView.h"
#include "program/app/CSettingsDlg.h"
#include "program/app/CSettingsTargets.h"
#include "program/app/CStationSetupServices.h"
#include "program/app/CSvPnts.h"
#include "program/app/ColourIndexTable.h"
#include "program/app/LanguagePreRead.h"
#include "program/app/ProgramIniFile.h"
#include "program/calibration/CTransform.h"
#include "program/cogo/CAreaCalcDlg.h"
#include "program/cogo/CCalculatorDlg.h"
#include "program/cogo/CGeoCalcDlg.h"
#include "program/cogo/CTriangleDlg.h"
#include "program/drawing/NDCErrorTrace.h"
#include "program/drawing/NDCMapHookServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/exchange/CExchangeFormat.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeoSelectDlg.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGnssMeasureScreens.h"
#include "program/map/CBackGndMgrDlg.h"
#include "program/map/CLayerObjects.h"
#include "program/map/CSelectPointToolbar.h"
#include "program/map/NDCGnssTrack.h"
#include "program/map/NDCMap.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/COffsets.h"
#include "program/points/CSaveRawHelper.h"
#include "program/points/CStorePointServices.h"
#include "program/points/CTopoToolbar1.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/raw/CRawToolbar.h"
#include "program/raw/CTDSRaw.h"
#include "program/roads/CRoadStakeManager.h"
#include "program/roads/CSurfaceMgrDlg.h"
#include "program/roads/CSurfaceSelectDlg.h"
#include "program/roads/RoadEditors.h"
#include "program/settings/CSettingsXML.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/CStakeHgtDlg.h"
#include "program/stakeout/CStakeListDlg.h"
#include "program/stakeout/StkManager.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CKeyMapDlg.h"
#include "program/ui/CKeyPadDlg.h"
#include "program/ui/CKeypadColours.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CMenuServices.h"
#include "program/ui/CProjectPromptServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CWaitDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/AppAlerts.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/IntegerOf.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr UINT kTextNotEnoughFreeMemory = 22026;
constexpr UINT kTextMemory = 22027;
constexpr UINT kTextKeepWarning = 22029;

// The current alignment, else the first of the project's alignment groups.
AlignmentQV* alignmentToEdit() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc) return nullptr;
    if (AlignmentQV* current = doc->GetCurrentAlignment()) return current;
    AlignmentsCollectionQV* groups = doc->GetAlignmentGroups();
    AlignmentQV* first = nullptr;
    if (groups)
        groups->ForEach([&](const CString&, Alignments* group) {
            // The callback has no way to stop the walk, so the test on first makes later groups
            // pass without effect. Empty groups are left out because begin() would point at no
            // item.
            if (!first && !group->alignments().Items().empty())
                first = group->alignments().Items().begin()->second;
        });
    return first;
}

constexpr UINT kDocTemplateId = 1;
constexpr const wchar_t* kMappingFolder = L"\\mapping";
constexpr int kTextModeCancel = 21848;
constexpr int kTextDisto = 15030;
constexpr int kTextNeedsAdmin = 15029;
constexpr int kTextInvertedRange = 28971;
constexpr int kTextPickToAverage = 16244;

// Whether base, when it is a folder at the top of the device root ("\\Name"), is there in any
// case: one listing of the root, made at the first such base, answers for all of them, where
// mapping each to the host would list the root for each. Any other base may be there.
bool mayBeAtRoot(const CString& base, std::optional<std::vector<std::wstring>>& rootNames) {
    // Only a plain top-level name is checked: "\Pellarin" goes on to the listing, while "\Program
    // Files\Quovale" has a second backslash and is answered with true at once.
    if (base.GetLength() < 2 || base[0] != L'\\' || base.Find(L'\\', 1) >= 0) return true;
    if (!rootNames) {
        std::error_code ec;
        std::vector<std::wstring> names;
        for (std::filesystem::directory_iterator it(DeviceRoot::Root(), ec), end; !ec && it != end;
             it.increment(ec))
            names.push_back(pl::sys::FromUtf8(it->path().filename().string()));
        // A root that cannot be listed is left to the mapping to look in.
        if (ec) return true;
        // Stored only after a complete listing, so a failed one is tried again for the next base
        // instead of passing for an empty root.
        rootNames = std::move(names);
    }
    // The leading backslash is dropped, as the listing holds bare names, and letter case is
    // ignored as on the device.
    const std::wstring name(base.GetString() + 1);
    return std::any_of(rootNames->begin(), rootNames->end(),
                       [&](const std::wstring& entry) { return pl::sys::EqualNoCase(entry, name); });
}

// The first folder "Help*" inside base (in name order), with a trailing backslash; empty when none.
CString firstHelpFolder(const CString& base) {
    // The mapping to the host may give no path at all, which is treated like a folder that is not
    // there.
    const auto host = DeviceRoot::ToHost((base + L"\\").GetString());
    std::error_code ec;
    if (!host || !std::filesystem::is_directory(*host, ec)) return CString();
    std::vector<std::filesystem::path> matches;
    // Stepped with the error code: a folder that cannot be read to its end throws otherwise.
    for (std::filesystem::directory_iterator it(*host, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        const CString name = CString::FromUtf8(entry.path().filename().string());
        // A separate error code: an entry that cannot be examined is passed over, whereas an error
        // left in ec would end the walk.
        std::error_code unreadable;
        if (name.Left(4).CompareNoCase(L"Help") == 0 && entry.is_directory(unreadable))
            matches.push_back(entry.path());
    }
    if (matches.empty()) return CString();
    // A directory is listed in no set order, so sorting makes the choice the same on each run.
    // With "Help" and "Help2" inside "\Pellarin" the result is "\Pellarin\Help\".
    std::sort(matches.begin(), matches.end());
    return base + L"\\" + CString::FromUtf8(matches.front().filename().string()) + L"\\";
}

// The input field's popup menu: one entry per mode bit set, in this order.
struct ModeEntry {
    // Tested against the mode mask of the input field.
    UINT bit;
    // What the menu item sends, which need not equal the bit: 0x400 and 0x2 both send command 2
    // with the same text.
    UINT command;
    int text;
};
constexpr ModeEntry kModeEntries[] = {
    {0x1, 1, 21842},   {0x1000, 4096, 21855}, {0x100, 256, 21849},     {0x200, 512, 21849}, {0x400, 2, 21843},
    {0x800, 4, 21843}, {0x2, 2, 21843},       {0x4, 4, 21843},         {0x8, 8, 21845},     {0x10, 16, 21846},
    {0x20, 32, 21854}, {0x40, 64, 21847},     {0x80, 128, kTextDisto},
};

} // namespace

namespace {

// The settings dialog's way to the application: its INI file, keypad colours and menus.
class AppSettingsTargets : public CSettingsTargets {
public:
    // The application is held by reference and owns this adapter, so it outlives it.
    explicit AppSettingsTargets(CQuovaleApp& app) : app_(app) {}
    // The owners are asked in a fixed order and the first that knows the key answers, so a key the
    // stake manager claims hides the same key further down. An unknown key gives no value, which
    // keeps it apart from a stored 0.
    std::optional<int> Get(const CString& key) override {
        int value = 0;
        if (app_.GetStakeManager()->GetOption(key, &value)) return value;
        if (key == L"SurfaceStaking") return app_.GetStakeManager()->GetStakeSurface();
        if (int* option = ownedOption(key)) return *option;
        if (auto setting = utilitySetting(key)) return *setting;
        if (auto setting = rawSetting(key)) return *setting;
        return alignmentSetting(key);
    }
    int Set(const CString& key, int value) override {
        TraverseCtrl* controller = app_.GetTraverseCtrl();
        // Taken before the general lookup, so this change goes through the controller's own setter
        // and that setter's result is the answer.
        if (controller && key == L"DefaultMeasureMode") return controller->SetDefaultMeasureMode(value);
        if (key == L"SurfaceStaking") {
            app_.GetStakeManager()->SetStakeSurface(value);
            return 1;
        }
        if (app_.GetStakeManager()->SetOption(key, value)) return 1;
        // The pointer leads into the owner's live member, so writing through it is the whole
        // change.
        if (int* option = ownedOption(key)) {
            *option = value;
            // The raw file writes the post-processing time notes the GNSS setting asks for.
            if (key == L"DODUzODEZarevod") app_.GetRawFile()->SetPpTimeAlways(value);
            return 1;
        }
        // Each of the three answers 1 only for its own keys, so the first that takes the key ends
        // the chain. A result of 0 means that nobody knew the key.
        return setUtility(key, value) || setRaw(key, value) || setAlignment(key, value);
    }
    // The stake manager's lengths (metres), ratios and texts.
    std::optional<double> GetDouble(const CString& key) override {
        double value = 0.0;
        if (app_.GetStakeManager()->GetLengthOption(key, &value)) return value;
        return std::nullopt;
    }
    int SetDouble(const CString& key, double value) override {
        return app_.GetStakeManager()->SetLengthOption(key, value) ? 1 : 0;
    }
    std::optional<CString> GetText(const CString& key) override {
        CString value;
        if (app_.GetStakeManager()->GetTextOption(key, &value)) return value;
        return std::nullopt;
    }
    int SetText(const CString& key, const CString& value) override {
        return app_.GetStakeManager()->SetTextOption(key, value) ? 1 : 0;
    }
    int IsDistoSelected() override { return app_.GetT2() ? app_.GetT2()->IsRemoteCapable(1) : 0; }
    // The stake points screen's offset holds its layout option.
    int IsSurfaceStaking() override {
        // An area on the stake bar counts as surface staking even while the manager's own setting
        // is off.
        const CStakeBar* bar = CStakeBar::Instance();
        if (bar && bar->m_nStakeKind == CStakeBar::kArea) return 1;
        return app_.GetStakeManager()->GetStakeSurface();
    }
    // The stake bar's settings command opened the dialog: the bar takes positions again.
    void ResumeStakeBar(int applied) override {
        // A bar whose kind is 0 is staking nothing and is left alone.
        if (CStakeBar* bar = CStakeBar::Instance(); bar && bar->m_nStakeKind != 0) bar->Refresh(applied);
    }
    int IsReadOnly(const CString& key) override {
        // While the stake manager has a point offset, this option can be seen but not changed.
        return key == L"ShowPointLayoutDlg" && app_.GetStakeManager()->HasPointOffset() ? 1 : 0;
    }
    int SaveSettings() override { return app_.SaveSettings(nullptr); }
    int ChooseKeypadColour(int text) override { return app_.ChooseKeypadColour(text); }
    void ClearMenuStack() override { app_.GetMenuApp()->ClearMenuStack(); }
    void RedrawMap(int full) override {
        if (NDCView* view = app_.GetNDCView()) view->UpdateDisplay(full);
    }
    void ApplyMapOrientation() override { RedrawMap(1); }
    void LayOutBarsAgain() override {
        CMainFrame* frame = CMainFrame::Instance();
        // The cast covers both a missing bar and one of another class; the frame is laid out again
        // in either case.
        if (auto* bar = frame ? dynamic_cast<CTopoToolbar1*>(frame->GetBar(MainFrameBar::Topo1)) : nullptr)
            bar->RequestLayout();
        if (frame) frame->RecalcLayout();
    }
    void SetHudFontChanged() override { app_.SetHudFontChanged(1); }
    void ApplyMapSelection() override {
        NDCView* view = app_.GetNDCView();
        if (!view) return;
        view->SetMarkersSelectable(app_.Settings().mapPointSelect);
        view->SetLinesSelectable(app_.Settings().mapLineSelect);
    }
    void RefreshCurrentAlignment() override {
        // The alignment is set to itself so that the document's setter runs again after a settings
        // change.
        if (CQuovaleDoc* doc = CQuovaleDoc::Current()) doc->SetCurrentAlignment(doc->GetCurrentAlignment());
    }
    int ArePointsLoaded() override {
        CQuovaleDoc* doc = CQuovaleDoc::Current();
        return doc && doc->DBFPointsBase() ? 1 : 0;
    }
    // The design document's built surfaces, as the surface screens list them.
    std::vector<CString> GetLoadedSurfaces() override {
        std::vector<CString> names;
        for (SurfaceQV* surface : CSurfaceMgrDlg::BuiltSurfaces())
            names.push_back(surface->getName());
        return names;
    }
    // The position is counted from 1 and 0 means none: with surfaces A and B and B current, the
    // answer is 2. The application remembers the name, not the position, so the answer stays right
    // when surfaces before it come or go.
    int GetCurrentSurface() override {
        const std::vector<SurfaceQV*> surfaces = CSurfaceMgrDlg::BuiltSurfaces();
        for (std::size_t i = 0; i < surfaces.size(); ++i)
            if (CString::FromUtf8(surfaces[i]->getNameChar()) == app_.GetCurrentSurface()) return int(i) + 1;
        return 0;
    }
    void SetCurrentSurface(int index) override {
        const std::vector<SurfaceQV*> surfaces = CSurfaceMgrDlg::BuiltSurfaces();
        // Turns the position back into a name: 2 takes element 1. Zero, a negative number or one
        // past the end clears the current surface.
        app_.SetCurrentSurface(index > 0 && index <= int(surfaces.size())
                                   ? CString::FromUtf8(surfaces[size_t(index - 1)]->getNameChar())
                                   : CString());
    }

private:
    // The GNSS manager's settings, the controller's options, the map's scale bar and the
    // total-station driver's multiple-set options.
    int* ownedOption(const CString& key) {
        // Gives the address of the member that holds the option, or null when nobody has the key
        // or its owner does not exist. The address is for immediate use, as the drivers behind it
        // are released at the end of the program.
        if (key == L"ScaleBar") return &app_.Settings().scaleBar;
        if (TraverseCtrl* controller = app_.GetTraverseCtrl())
            if (int* option = controller->Option(key)) return option;
        if (G2* gnss = app_.GetG2())
            if (int* setting = gnss->Settings().Find(key)) return setting;
        // Asked last, so a missing driver can end the search here without hiding the other owners.
        T2* driver = app_.GetT2();
        if (!driver) return nullptr;
        if (key == L"MultiSetAutoRun") return &driver->m_multiSetAutoRun;
        if (key == L"MultiSetAutoRead") return &driver->m_multiSetAutoRead;
        return nullptr;
    }
    // The survey utility's station format and coordinate order, one for all projects.
    std::optional<int> utilitySetting(const CString& key) {
        CSurveyUtilityBase* units = app_.UtilBase();
        if (key == L"StationFormat") return units->GetStation();
        if (key == L"CoordinateOrder") return units->GetCoordOrder();
        return std::nullopt;
    }
    // Answers 0 for a foreign key, which lets Set go on to the raw file and the alignment marks.
    int setUtility(const CString& key, int value) {
        CSurveyUtilityBase* units = app_.UtilBase();
        if (key == L"StationFormat")
            units->SetStation(value);
        else if (key == L"CoordinateOrder")
            units->SetCoordOrder(value);
        else
            return 0;
        return 1;
    }
    // The raw file's records: time stamps, point notes and the EP record's form.
    std::optional<int> rawSetting(const CString& key) {
        CTDSRaw* raw = app_.GetRawFile();
        if (key == L"TimeStamp") return raw->GetTimeStamp();
        if (key == L"IncludeNotes") return raw->GetIncludeNotes();
        if (key == L"EP+Record") return raw->GetEpPrecisionForm();
        return std::nullopt;
    }
    int setRaw(const CString& key, int value) {
        CTDSRaw* raw = app_.GetRawFile();
        if (key == L"TimeStamp")
            raw->SetTimeStamp(value);
        else if (key == L"IncludeNotes")
            raw->SetIncludeNotes(value);
        else if (key == L"EP+Record")
            raw->SetEpPrecisionForm(value);
        else
            return 0;
        return 1;
    }
    // The application's alignment station marks.
    std::optional<int> alignmentSetting(const CString& key) {
        if (key == L"StationLabels") return app_.GetElementStationLabels();
        // The marks keep unsigned values while the settings dialog works with int, so these are
        // converted on the way out and back again in setAlignment.
        if (key == L"StationMarkInterval") return int(app_.GetStationMarkInterval());
        if (key == L"StationLabelAngle") return int(app_.GetStationTextRotation());
        if (key == L"StationLabelSize") return int(app_.GetStationTextSize());
        return std::nullopt;
    }
    int setAlignment(const CString& key, int value) {
        if (key == L"StationLabels")
            app_.SetElementStationLabels(value);
        else if (key == L"StationMarkInterval")
            app_.SetStationMarkInterval(UINT(value));
        else if (key == L"StationLabelAngle")
            app_.SetStationTextRotation(UINT(value));
        else if (key == L"StationLabelSize")
            app_.SetStationTextSize(UINT(value));
        else
            return 0;
        return 1;
    }

    CQuovaleApp& app_;
};

// What the menus reach in the application; the rest keeps the menus' safe defaults.

class AppMenuServices : public CMenuServices {
public:
    // What the stake menu stakes.
    static constexpr int kStakePoint = 0;
    static constexpr int kStakeLine = 1;
    static constexpr int kStakeAlignment = 2;
    explicit AppMenuServices(CQuovaleApp& app) : app_(app) {}
    // What the connected receiver's driver says; 0 without one.
    int receiverCheck(MenuCheck check) {
        // Two links can be missing: the GNSS manager, which exists only between InitInstance and
        // ExitInstance, and the driver inside it.
        G2Base* driver = app_.GetG2() ? app_.GetG2()->Driver() : nullptr;
        if (!driver) return 0;
        switch (check) {
        case MenuCheck::RawLogging:
            // Only the full "on" state counts; any other logging state reads as 0.
            return driver->GetRawLoggingState() == G2Base::kRawOn ? 1 : 0;
        case MenuCheck::TiltOption:
            return driver->IsTiltAvailable();
        case MenuCheck::TiltSensor:
            return driver->HasTiltHardware();
        case MenuCheck::TiltBlocked:
            return driver->IsTiltOffsetMeasuring();
        case MenuCheck::SecondTiltMode:
            return driver->SupportsShakeMode();
        default:
            return 0;
        }
    }
    std::vector<MenuFormatEntry> GetFormatEntries(int menu) override {
        std::vector<MenuFormatEntry> entries;
        // Entries keep the order of the table, so moving a format there moves it in its menu.
        for (const CExchangeFormat& format : CExchangeFormat::Table())
            if (format.menu == menu)
                entries.push_back({format.command, format.caption, format.icon, format.op});
        return entries;
    }
    // Checks that lean on the total-station driver, the GNSS manager or the active calibration
    // answer 0 while that object is missing, so the menu entry reads as off.
    int Check(MenuCheck check) override {
        CTransform* calibration = CTransform::GetActive();
        switch (check) {
        case MenuCheck::InstrumentConnected:
            return CInstrumentServices::Current().IsConnected(int(app_.GetInstType()));
        case MenuCheck::RotTransHasPoints:
            return app_.GetRotTransPage()->CanUndo();
        case MenuCheck::RemoteCapable:
            return app_.GetT2() ? app_.GetT2()->IsRemoteCapable(0) : 0;
        case MenuCheck::CanTurn:
            return app_.GetT2() ? app_.GetT2()->CanTurnTo() : 0;
        case MenuCheck::UseAssistantOnOpen:
            return CStationSetupServices::Current().GetUseAssistantOnOpen();
        case MenuCheck::ShowUseLastSetup:
            return CStationSetupServices::Current().GetShowUseLastSetup();
        case MenuCheck::SetupOffered:
            return app_.GetSetupOffered();
        case MenuCheck::DistoModel:
            return app_.GetT2() ? app_.GetT2()->IsDistoModelCode() : 0;
        case MenuCheck::MenuShortcuts:
            return app_.Settings().menuShortcuts;
        case MenuCheck::CalibrationCalculate:
            return calibration ? calibration->Similarity.Calculate : 0;
        case MenuCheck::AllowPointAdjustment:
            return calibration ? calibration->AllowPointAdjustment : 0;
        case MenuCheck::GpsAdvancedSettings:
            return app_.GetG2() ? app_.GetG2()->Settings().advancedSettings : 0;
        // These five need the receiver's driver and share its null checks in receiverCheck.
        case MenuCheck::RawLogging:
        case MenuCheck::TiltOption:
        case MenuCheck::TiltSensor:
        case MenuCheck::TiltBlocked:
        case MenuCheck::SecondTiltMode:
            return receiverCheck(check);
        default:
            return 0;
        }
    }
    int GetCalibrationMethod() override {
        CTransform* calibration = CTransform::GetActive();
        return calibration ? calibration->Type : 0;
    }
    void InitCoordSys() override { app_.GetEngine()->InitCoordSys(1, 0); }
    void ShowSettingsDlg(int page) override { app_.ShowSettingsDlg(page); }
    void SetStakeMode(int mode) override {
        StkManager& stake = *app_.GetStakeManager();
        // Ending and starting have methods of their own in the stake manager; only the remaining
        // modes are passed on as a number.
        if (mode == StkManager::kModeNone)
            stake.ClearStakeMode();
        else if (mode == StkManager::kModePoint)
            stake.StartStakeMode();
        else
            stake.SetStakeMode(UINT(mode));
    }
    void Stake(int what) override {
        StkManager& stake = *app_.GetStakeManager();
        // The null object leaves the choice of what to stake to the manager. A code other than
        // these three does nothing.
        if (what == kStakePoint) stake.StakePoint(nullptr, 0);
        if (what == kStakeLine) stake.StakeLine(nullptr, 1);
        if (what == kStakeAlignment) stake.StakeAlignment(nullptr, 0);
    }
    CString GetProjectFile() override {
        CQuovaleDoc* doc = CQuovaleDoc::Current();
        return doc ? doc->GetProjectFile() : CString();
    }
    int RunStartDialog(int option) override { return app_.RunStartDialog(option); }
    int ConfirmExit() override { return app_.ConfirmExit(); }
    void OpenStartMenu() override { app_.OpenStartMenu(); }
    void ClearStartMarks(int both) override { app_.ClearStartMarks(both); }
    void RequestSetupAfterOpen() override { app_.RequestSetupAfterOpen(); }
    // A menu entry's measurement mode, started by the measuring bar.
    void RunMeasurementMode(int code, const CString& title) override {
        CStationSetupServices::Current().RunBarMode(code, title);
    }
    void ContinueStationSetup(int fromMenu, int useLast, int fresh) override {
        app_.ResumeSetup(fromMenu, useLast, fresh);
    }
    // The value goes back to the menus, but it does not always tell success: some operations hand
    // on the result of the call, others answer a fixed 0 or 1 whatever happened, such as
    // UndoLastPoint with 0.
    int Run(MenuOp op) override {
        switch (op) {
        case MenuOp::ChooseLanguage:
            return app_.ChooseLanguage();
        case MenuOp::ResetSettings:
            return app_.ResetSettings();
        case MenuOp::StorePoints:
            return app_.EnterPoints();
        case MenuOp::UndoLastPoint:
            // Without open points there is nothing to undo and the entry does nothing.
            if (CSvPnts* points = CQuovaleDoc::OpenPoints()) points->UndoLastPoint();
            return 0;
        case MenuOp::StartAverageFromMap:
            return app_.StartAverageFromMap();
        case MenuOp::DefineTraverse: {
            TraverseCtrl* controller = app_.GetTraverseCtrl();
            return controller ? controller->RunTraverseClosure() : 0;
        }
        case MenuOp::ShowCutSheetReport:
            app_.GetStakeManager()->ShowCutSheetReport();
            return 0;
        case MenuOp::OfferStationSetup:
            return app_.OfferOccupiedPoint();
        case MenuOp::DisconnectInstrument:
            CInstrumentServices::Current().DisconnectAll();
            return 0;
        case MenuOp::ConnectInstrument:
            app_.ConnectInstrument(nullptr);
            return 0;
        case MenuOp::ShowRawFileView:
            ShowRawFileEditor(*app_.GetRawFile());
            return 0;
        case MenuOp::AddRawComment:
            return AddRawFileComment(*app_.GetRawFile());
        case MenuOp::EditGroupCodes:
            return app_.EditGroupCodes();
        case MenuOp::EditUnitsAndScale:
            return app_.EditUnitsAndScale();
        case MenuOp::EditJobInfo:
            return app_.EditJobInfo();
        case MenuOp::EditAutomapLibrary:
            return app_.SelectAutomapFromBar();
        case MenuOp::ShowCogoHistory:
            app_.ShowCogoHistory(CString());
            return 0;
        case MenuOp::Calculator:
            app_.Calculator(CString(), 0);
            return 0;
        case MenuOp::RunGeoCalculator: {
            // Made for this one run and modal, unlike the triangle and area screens, which the
            // application keeps and shows modeless.
            CGeoCalcDlg calculator(AfxGetMainWnd());
            calculator.DoModal();
            return 0;
        }
        case MenuOp::ShowTriangleSolver:
            return app_.GetTriangleDlg()->ShowModeless(1);
        case MenuOp::ShowAreaCalc:
            return app_.GetAreaCalcDlg()->ShowModeless(1);
        case MenuOp::ShowTapeLayout:
            return ShowTapeLayout(app_);
        case MenuOp::RunKeyMapDlg:
            if (app_.GetKeyMap()) app_.GetKeyMap()->DoModal();
            return 0;
        case MenuOp::SelectCoordSys:
            return app_.SelectCoordSys();
        case MenuOp::ImportUserCoordSys:
            return app_.RestoreUserCoordSys();
        case MenuOp::ExportUserCoordSys:
            return app_.ExportUserCoordSys();
        case MenuOp::EditAlignment:
            return roadedit::EditAlignment(alignmentToEdit());
        case MenuOp::ShowStakeList:
            // A stake mode still running is ended before the list opens; the elevation screen
            // below does the same.
            if (StkManager* stake = app_.GetStakeManager()) stake->ClearStakeMode();
            app_.ShowStakeList(nullptr, nullptr);
            return 1;
        case MenuOp::ShowStakeElevation:
            if (StkManager* stake = app_.GetStakeManager()) stake->ClearStakeMode();
            app_.ShowStakeHgtDlg(nullptr);
            return 1;
        case MenuOp::ShowCurveEditor:
            return app_.GetStakeManager() ? app_.GetStakeManager()->ShowCurveEditor() : 0;
        case MenuOp::ShowSurfaceManager: {
            CSurfaceMgrDlg& manager = *app_.GetSurfaceMgrDlg();
            manager.ShowModeless(1);
            manager.Refresh();
            return 1;
        }
        case MenuOp::SelectStakeSurface: {
            CSurfaceSelectDlg choice;
            // Surface staking is switched on only once a surface was confirmed; a cancelled choice
            // leaves the stake setting alone.
            if (choice.DoModal() != IDOK) return 0;
            if (StkManagerBase* stake = app_.GetStakeManagerBase()) stake->SetStakeSurface(1);
            return 1;
        }
        case MenuOp::ShowBackgroundLayers:
            CBackGndMgrDlg::Get().OpenManager(1, 0, CBackGndMgrDlg::kAllKinds);
            return 1;
        case MenuOp::AddDrawingLayer:
            CBackGndMgrDlg::Get().OpenManager(1, 1, CBackGndMgrDlg::kDrawings);
            return 1;
        case MenuOp::AddLandXmlLayer:
            CBackGndMgrDlg::Get().OpenManager(1, 1, CBackGndMgrDlg::kLandXML);
            return 1;
        case MenuOp::CalibrationSettings:
            if (CTransform* calibration = CTransform::GetActive()) calibration->ShowSettings();
            return 0;
        case MenuOp::RotTransStart: {
            CPageRotTrans* page = app_.GetRotTransPage();
            // The page is prepared before it is shown. It belongs to the application and can still
            // hold an earlier run.
            page->Start(nullptr);
            return page->ShowModeless(1);
        }
        case MenuOp::RotTransStore:
            // Leads to the page's Undo; the check RotTransHasPoints asks the same page through
            // CanUndo.
            return app_.GetRotTransPage()->Undo();
        case MenuOp::RotTransMatch:
            if (CTransform* calibration = CTransform::GetActive()) calibration->ShowRTSMatch(nullptr);
            return 0;
        case MenuOp::CalibrationGnssMatch:
            if (CTransform* calibration = CTransform::GetActive()) calibration->ShowControlMatch();
            return 0;
        case MenuOp::CalibrationAdjustPoints:
            AdjustGnssPoints();
            return 0;
        case MenuOp::CalibrationImport:
            if (CTransform* calibration = CTransform::GetActive()) calibration->ImportLocFile();
            return 0;
        case MenuOp::CalibrationClear:
            if (CTransform* calibration = CTransform::GetActive()) calibration->Clear(1, 1);
            return 0;
        case MenuOp::ImportCoordinates:
            return app_.ImportAscii();
        case MenuOp::ExportAscii:
            return app_.ExportAscii();
        case MenuOp::ImportSima:
            return app_.ImportSima();
        case MenuOp::ExportSima:
            return app_.ExportSima();
        case MenuOp::ExportSdr:
            return app_.ExportSdr();
        case MenuOp::ExportFieldbook:
            return app_.ExportFbk();
        case MenuOp::ExportCr5:
            return app_.ExportCr5Sequential();
        case MenuOp::ExportCr5Points:
            return app_.ExportCr5Indexed();
        case MenuOp::ExportGnssReport:
            return app_.ExportSurveyReport();
        case MenuOp::ExportAverageReport:
            return app_.ExportAverageReport();
        case MenuOp::ExportDxf:
            return app_.ExportDxf();
        case MenuOp::ImportShapefile:
            return app_.ImportShapefile();
        case MenuOp::EditGisAttributes:
            return app_.ExportShapefiles();
        case MenuOp::ExportKml:
            return app_.ExportKml();
        case MenuOp::ExportLandXml:
            return app_.ExportLandXml();
        default:
            // The subsystem behind the operation is not built yet.
            return CMenuServices::Run(op);
        }
    }

private:
    CQuovaleApp& app_;
};

} // namespace

CQuovaleApp::CQuovaleApp()
    : documentServices_(std::make_unique<AppDocumentServices>(*this)),
      formatServices_(std::make_unique<AppFormatServices>(*this)), menus_(std::make_unique<CMenuApp>()),
      rawFile_(std::make_unique<CTDSRaw>()), transform_(std::make_unique<CTransform>()),
      colours_(std::make_unique<structAppColours>()) {
    // Comes before the map is made, because the map takes its colour from these settings.
    SetDefaultSettings(0);
    // The active calibration is a plain pointer to an object owned here, so the destructor has to
    // withdraw it before releasing the transform.
    CTransform::SetActive(transform_.get());
    // Needed before the figure drawing, which takes the map's model by reference. The view is
    // handed over as a function because CreateMapView makes it later, once there is a window.
    map_ = std::make_unique<NDCMap>(*this, settings_.mapColour);
    // The figures draw into this map from now on.
    figureDrawing_ =
        std::make_unique<NDCFigureDrawing>(*map_->GetMapModel(), [this] { return GetNDCView(); });
    CFigureDrawingServices::Install(figureDrawing_.get());
    labelPass_ = MakePointLabelPass(*this);
    // Install receives a plain pointer, here and for the figures and menus; ownership stays with
    // the member.
    NDCMapHookServices::Install(labelPass_.get());
    menuServices_ = std::make_unique<AppMenuServices>(*this);
    CMenuServices::Install(menuServices_.get());
    alignmentDisplay_ = std::make_unique<AppAlignmentDisplay>(*this);
}

// Answers -1 when there is no point, no opened project or no point group to store into. The
// observation is taken by value: on a refusal it is destroyed here, otherwise its ownership passes
// to the averaging manager.
int CQuovaleApp::StorePointWithAverage(std::unique_ptr<CSaveRawHelper> observation, Pnt* point, int mode,
                                       Shot* shot, G2DataStatistics* gnssStats, const CString& text,
                                       int* sideshot) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!point || !projectOpened_ || !doc || !doc->GetPoints() || !doc->GetPoints()->GetPointGroup())
        return -1;
    return CStorePointServices::Current().GetCoordAvManager().StorePointWithAverage(
        point, mode, shot, gnssStats, text, std::move(observation), AfxGetMainWnd(), sideshot);
}

// stakeManager_ owns the object, and m_pStakeManager is the base class's plain view of it. Both
// are set together, and the destructor clears the plain one first.
void CQuovaleApp::InstantiateStakeManager() {
    if (stakeManager_) return;
    stakeManager_ = std::make_unique<CRoadStakeManager>();
    m_pStakeManager = stakeManager_.get();
}

StkManager* CQuovaleApp::GetStakeManager() {
    // Called for its effect, as the result is dropped: stakeManager_ is read afterwards, so a
    // manager made during the call is the one returned.
    GetStakeManagerBase();
    return stakeManager_.get();
}

void CQuovaleApp::InstantiateTraverseCtrl() {
    if (traverseCtrl_) return;
    traverseCtrl_ = std::make_unique<TraverseCtrl>();
    // The same pairing as for the stake manager: an owning member here and a plain pointer for the
    // base class.
    m_pTraverseCtrl = traverseCtrl_.get();
}

TraverseCtrl* CQuovaleApp::GetTraverseCtrl() {
    // As in GetStakeManager, the base getter runs first so that traverseCtrl_ is read after a
    // possible creation.
    GetTraverseCtrlBase();
    return traverseCtrl_.get();
}

TscStat* CQuovaleApp::GetState() {
    TraverseCtrl* controller = GetTraverseCtrl();
    return controller ? &controller->GetState() : nullptr;
}

// One point a pass until a pass is cancelled, then the map shows them.
int CQuovaleApp::EnterPoints() {
    if (!CQuovaleDoc::OpenPoints()) return 0;
    CDlgEditPnts dialog(AfxGetMainWnd());
    dialog.EnterPoints();
    if (NDCView* view = GetNDCView()) view->UpdateDisplay(0);
    return 0;
}

namespace {

// The map pick of the average entry: the picked point's average is reviewed, or the user is told
// that it has none; the menus come back either way.
void onAveragePointPicked(int code, CgPoint* point) {
    CQuovaleApp* app = CQuovaleApp::Current();
    CMainFrame* frame = CMainFrame::Instance();
    if (!app || !frame) return;
    // The pick tool is switched off first, for a cancelled pick as well as for a chosen point.
    frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
    // A cancelled pick comes with another code or without a point and goes straight on to the
    // menus.
    if (code == CSelectPointToolbar::kChosen && point) {
        CCoordAv_CollectionManager& averages = app->GetCoordAvManager();
        if (averages.FindForPoint(point) != 1) return frame->OnPointNotFound(point->getName());
        averages.EditAverage(point, frame);
    }
    app->GetMenuApp()->SetSuspended(0);
}

} // namespace

// Returns as soon as the tool is on; the pick itself arrives later in onAveragePointPicked. The
// answer 1 means that picking has begun, not that a point was found.
int CQuovaleApp::StartAverageFromMap() {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return 0;
    frame->ActivateSelectPointTool(1, CString(CLoadStr(kTextPickToAverage)).GetString(), nullptr,
                                   &onAveragePointPicked, 1, nullptr, 0);
    return 1;
}

CCoordAv_CollectionManager& CQuovaleApp::GetCoordAvManager() {
    if (!averaging_) averaging_ = std::make_unique<CCoordAv_CollectionManager>();
    return *averaging_;
}

CQuovaleApp::~CQuovaleApp() {
    // The plain pointer is cleared before its object goes, so code reached during the destruction
    // finds null and not a dead manager. The traverse controller follows the same order.
    m_pStakeManager = nullptr;
    stakeManager_.reset();
    m_pTraverseCtrl = nullptr;
    traverseCtrl_.reset();
    // Each service is withdrawn only if it is still the one installed here, so a replacement
    // installed since then stays in place.
    if (&NDCMapHookServices::Current() == labelPass_.get()) NDCMapHookServices::Install(nullptr);
    if (&CMenuServices::Current() == menuServices_.get()) CMenuServices::Install(nullptr);
    alignmentDisplay_.reset();
    settingsDlg_.reset();
    triangleDlg_.reset();
    areaCalcDlg_.reset();
    rotTrans_.reset();
    parcelsDlg_.reset();
    // The figures draw into the map's model, so they are withdrawn and released before the map.
    if (CFigureDrawingServices::Current() == figureDrawing_.get()) CFigureDrawingServices::Install(nullptr);
    figureDrawing_.reset();
    map_.reset();
    started_ = 0;
    // The active pointer is withdrawn first, since GetActive would otherwise hand out a released
    // calibration.
    if (CTransform::GetActive() == transform_.get()) CTransform::SetActive(nullptr);
    transform_.reset();
    rawFile_.reset();
    settingsXml_.reset();
    menus_.reset();
}

int CQuovaleApp::CollectLayerObjects(std::vector<Object*>* list, Object* current) {
    return CLayerObjects::CollectLayerObjects(list, current);
}

NDCModel* CQuovaleApp::GetNDCModel() const {
    return map_ ? map_->GetMapModel() : nullptr;
}

// Null without a map, and possibly until CreateMapView has run, so callers test it before use.
NDCView* CQuovaleApp::GetNDCView() {
    return map_ ? map_->GetMapView() : nullptr;
}

NDCView* CQuovaleApp::CreateMapView(HWND window) {
    return map_ ? map_->CreateView(window) : nullptr;
}

void CQuovaleApp::ShowSettingsDlg(int page) {
    ShowSettingsDlg(page, nullptr);
}

// Each call builds a new dialog, so the page shown starts from the settings as they are now. The
// closed function is handed on to the dialog and may be empty.
void CQuovaleApp::ShowSettingsDlg(int page, std::function<void()> closed) {
    // The window of an earlier dialog is destroyed before its object; if the user has already
    // closed it there is no handle left, and only the object goes.
    if (settingsDlg_ && settingsDlg_->GetSafeHwnd()) settingsDlg_->DestroyWindow();
    settingsDlg_.reset();
    // Made once and kept: the dialog holds a reference to it, so it must live at least as long as
    // the dialog.
    if (!settingsTargets_) settingsTargets_ = std::make_unique<AppSettingsTargets>(*this);
    settingsDlg_ = std::make_unique<CSettingsDlg>(settings_, *settingsTargets_);
    settingsDlg_->SetPage(page);
    settingsDlg_->SetClosedHook(std::move(closed));
    settingsDlg_->ShowModeless(1);
}

// The cast gives null when there is no application or it is of another class, so callers have to
// test the result.
CQuovaleApp* CQuovaleApp::Current() {
    return dynamic_cast<CQuovaleApp*>(CQVBaseApp::Current());
}

// Everything returns to the member defaults of ProgramSettings, and the argument has no effect.
// The instrument type lies outside that structure and is set by itself.
void CQuovaleApp::SetDefaultSettings(int) {
    settings_ = ProgramSettings{};
    instType_ = 64;
}

// The order counts. The program folder comes before the resources, whose INI path is built from
// it; the drivers and the key map come before LoadSettings, which fills them; the settings come
// before the map's colours; and the document comes last. Each FALSE ends the start before the
// steps after it have run.
BOOL CQuovaleApp::InitInstance() {
    CQVBaseApp::InitInstance();
    // A host folder set before the start is kept.
    if (hostFolder_.empty()) hostFolder_ = AppPaths::ProgramHostFolder();
    // The device's file system starts empty on a new installation; the coordinate-system library
    // keeps the user's own definitions in the program folder's "\mapping".
    std::error_code ec;
    // The form with an error code is used so that a folder that cannot be made does not throw out
    // of the start.
    std::filesystem::create_directories(DeviceRoot::Root(), ec);
    programFolder_ = AppPaths::DeviceFolder(hostFolder_);
    if (const auto mapping = DeviceRoot::ToHost((programFolder_ + kMappingFolder).GetString()))
        std::filesystem::create_directories(*mapping, ec);
    t2_ = std::make_unique<T2>();
    GetHiDpi()->InitScaling();
    InitButtonFonts();
    handlers_ = std::make_unique<AppServiceHandlers>(*this);
    if (!LoadResourceLibraries()) return FALSE;
    // Has to follow LoadResourceLibraries, which reads checkLanguageVersion from the INI file;
    // this check passes at once when that is 0.
    if (!CheckDllVersions(1)) return FALSE;
    // Comes before the running status is written, so a refused second start does not touch the
    // registry entry of the first.
    if (!acquireSingleInstance()) return FALSE;
    SetRunningStatus(1);
    keyMap_ = std::make_unique<CKeyMapDlg>();
    keyMap_->SetSettingsWriter([this] { return SaveSettings(nullptr); });
    // The GNSS manager with its default profiles, which the settings file's replace when it has
    // them.
    g2_ = std::make_unique<G2>(GetEngine());
    gnssTrack_ = std::make_unique<NDCGnssTrack>([this] { return GetNDCView(); });
    // The GNSS manager is given a plain pointer to the track, so ExitInstance unsubscribes it
    // before releasing it.
    g2_->Subscribe(gnssTrack_.get());
    gnssScreens_ = std::make_unique<CGnssMeasureScreens>(*g2_);
    CGnssScreenServices::Install(gnssScreens_.get());
    // Loaded before the INI file: the import of old GNSS groups in LoadSettings passes the device
    // collection from here.
    GetSettingsXML()->Load(programFolder_ + kSettingsName);
    // A start type of 0 means that none was given, and the 64 from SetDefaultSettings stands.
    if (startInstType_ != 0) instType_ = startInstType_;
    LoadSettings(nullptr);
    ProgramIniFile::CheckFontSizes(settings_);
    // Reads the map colour and therefore has to follow LoadSettings.
    InitColours();
    // The map's colours follow the "DISPLAY" settings just read; its errors go to the program folder.
    GetNDCModel()->SetColourScheme(settings_.mapColour);
    GetNDCModel()->Reset();
    GetNDCModel()->SetCurveResolution(settings_.viewRes);
    if (const auto trace = DeviceRoot::ToHost((programFolder_ + L"\\MapErrors.txt").GetString()))
        NDCErrorTrace::SetFile(*trace);
    makeDocumentTemplate();
    // Makes the document, the frame and the view through the template registered just before.
    OnFileNew();
    return TRUE;
}

bool CQuovaleApp::acquireSingleInstance() {
    // The lock file lies in the program's host folder, so two starts from the same folder meet at
    // the same file.
    const SingleInstance::Result result = instance_.Acquire(hostFolder_ / kLockName);
    if (result == SingleInstance::Result::Held) return true;
    // A second start changes nothing: the message and the end. A lock that cannot be taken could
    // not keep a second program out either, so it refuses the start as well.
    if (result == SingleInstance::Result::Busy) {
        AppMessageBox(CLoadStr(kTextAlreadyRunning), MB_OK);
        return false;
    }
    CString text;
    // The formats differ because the path is wide text (%ls) while strerror gives narrow text
    // (%hs).
    text.Format(L"The program cannot start: its lock file %ls cannot be opened (%hs). Without it a second "
                L"program could write the same project. Remove what stands in its place or make the "
                L"program folder writable, then start again.",
                (programFolder_ + L"\\" + CString::FromUtf8(kLockName)).GetString(),
                std::strerror(instance_.Error()));
    AppMessageBox(text, MB_OK);
    return false;
}

void CQuovaleApp::makeDocumentTemplate() {
    // The three functions only say how to make the document, frame and view; nothing is built
    // until the template is used. The template is not deleted here, as it is handed over to the
    // application's list.
    auto* docTemplate = new CSingleDocTemplate(
        kDocTemplateId, [] { return new CQuovaleDoc; }, [] { return new CMainFrame; },
        [] { return new CQuovaleView; });
    AddDocTemplate(docTemplate);
    SetProjectDocTemplate(docTemplate);
}

int CQuovaleApp::ExitInstance() {
    // The driver lets go of its instrument before it goes; shut-down has normally done so.
    if (t2_ && t2_->IsConnected()) t2_->Disconnect(1);
    t2_.reset();
    // The receiver is let go while the track and the screens still exist, so anything reported
    // during the disconnect finds its listeners alive.
    if (g2_) g2_->Disconnect(1, 0);
    // The screens hold a reference to the GNSS manager, so they are withdrawn and released before
    // it.
    CGnssScreenServices::Install(nullptr);
    gnssScreens_.reset();
    if (g2_) g2_->Unsubscribe(gnssTrack_.get());
    gnssTrack_.reset();
    g2_.reset();
    keyMap_.reset();
    const int result = CQVBaseApp::ExitInstance();
    // The handlers outlive the base class's own shut-down and go only after it.
    handlers_.reset();
    return result;
}

// Answers 0 only when the main resources cannot be opened, which ends the start. Trouble with the
// chosen language is told to the user and the program goes on in English with 1.
int CQuovaleApp::LoadResourceLibraries() {
    ResourceLibrary& library = ResourceLibrary::Instance();
    const auto folder = resourceFolder_.empty() ? ResourceLibrary::DefaultFolder() : resourceFolder_;
    // A library already open on the same folder is kept; one open on another folder is replaced.
    if (!(library.IsOpen() && library.Folder() == folder) &&
        !library.Open(folder, ResourceLibrary::Reading::OnDemand)) {
        AppMessageBox(L"Corrupt Installation, missing plresources.dll", MB_OK);
        return 0;
    }
    // English is set first, so each later way out of this method leaves a usable language.
    library.SetLanguage(L"");
    const auto ini = DeviceRoot::ToHost((programFolder_ + kIniName).GetString());
    // Only the language and the version switch are read this early. The full read waits for
    // LoadSettings, when the objects that receive the settings exist.
    const LanguagePreRead pre = ini ? LanguagePreRead::Read(*ini) : LanguagePreRead{};
    settings_.checkLanguageVersion = pre.checkVersion;
    if (pre.language.IsEmpty()) return 1;
    CString own;
    GetExeVersion(&own);
    const CString bundle = ResourceBundleVersion(folder / pre.language.utf8());
    // A language is turned down only when the check is on, its folder states a version and that
    // version differs from the program's. A folder without a version is accepted.
    if (settings_.checkLanguageVersion == 1 && !bundle.IsEmpty() && CompareFileVersions(&bundle, &own) != 1) {
        CString text;
        text.Format(L"The language resource file \"%s\" version number \"%s\" does not match the application "
                    L"version number \"%s\".\r\n\r\nThe language will default to English.",
                    pre.language.GetString(), bundle.GetString(), own.GetString());
        AppMessageBox(text, MB_OK);
        return 1;
    }
    // A file the user picked is named by its device path; a library's own name lies beside the
    // program.
    const auto file = pre.language.Left(1) == L"\\" ? DeviceRoot::ToHost(pre.language.GetString())
                                                    : std::optional(hostFolder_ / pre.language.utf8());
    // The library's own lookup by name comes first; the file is tried only when that fails and a
    // host path is known.
    const bool loaded =
        library.SetLanguage(pre.language.GetString()) || (file && library.SetLanguagePath(*file));
    if (!loaded)
        AppMessageBox(L"Failed to load the language resource. The language will default to English.", MB_OK);
    return 1;
}

// Tells the registry whether the program runs and where it is installed. It answers 1 even when
// the key cannot be opened, so a failure does not hold up the caller.
int CQuovaleApp::SetRunningStatus(int running) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &key, &disposition) != ERROR_SUCCESS)
        return 1;
    auto write = [key](const wchar_t* name, const CString& value) {
        // A REG_SZ value is measured in bytes and includes its terminator: "YES" counts 4
        // characters times the size of wchar_t.
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                      DWORD((value.GetLength() + 1) * sizeof(wchar_t)));
    };
    write(L"StatusRunning", running == 1 ? L"YES" : L"NO");
    write(L"InstallLoc", AppPaths::InstallLocation(programFolder_));
    RegCloseKey(key);
    return 1;
}

// The version is the first line of the file "version", without surrounding blanks. A missing file
// leaves the line empty, and so the result too.
CString CQuovaleApp::ResourceBundleVersion(const std::filesystem::path& folder) {
    std::ifstream in(folder / "version");
    std::string line;
    std::getline(in, line);
    CString version = CString::FromUtf8(line);
    version.Trim();
    return version;
}

bool CQuovaleApp::libraryVersion(const CString& name, CString* version) const {
    // The resources carry their own version beside them; the program's libraries are built in.
    if (name.CompareNoCase(L"plresources.dll") == 0) {
        const auto folder = resourceFolder_.empty() ? ResourceLibrary::DefaultFolder() : resourceFolder_;
        const CString bundle = ResourceBundleVersion(folder);
        if (!bundle.IsEmpty()) {
            *version = bundle;
            return true;
        }
    }
    // Also reached for the resources when no version lies beside them.
    return GetDllVersion(name, version) == 1;
}

// Compares the program's version with that of each listed library and stops at the first
// difference, so at most one message appears. The answer is 1 when all agree or the check is
// switched off.
int CQuovaleApp::CheckDllVersions(int showMessage) {
    if (settings_.checkLanguageVersion == 0) return 1;
    CString own;
    if (!GetExeVersion(&own)) return 1;
    std::vector<CString> libraries;
    GetDllList(&libraries);
    for (const CString& name : libraries) {
        CString version;
        // A library that states no version cannot disagree and is passed over.
        if (!libraryVersion(name, &version)) continue;
        if (CompareFileVersions(&version, &own) == 1) continue;
        if (showMessage == 1) {
            CString text;
            text.Format(
                L"The version number \"%s\" of the application file \"%s\" does not match the application "
                L"version number \"%s\".\r\n\r\nPlease re-install \"%s\".",
                version.GetString(), name.GetString(), own.GetString(), L"Pellarin Quovale");
            AppMessageBox(text, MB_OK);
        }
        return 0;
    }
    return 1;
}

// Gathers plain pointers to the objects that hold settings, for a single load or save. The key
// map, the driver and the GNSS settings may be null; the stake manager and the controller are
// fetched through getters that can make them. The result should not be kept, as it owns nothing.
ProgramIniOwners CQuovaleApp::iniOwners() {
    ProgramIniOwners owners;
    owners.keyMap = keyMap_.get();
    owners.rawFile = rawFile_.get();
    owners.driver = t2_.get();
    owners.stake = GetStakeManager();
    owners.gnss = g2_ ? &g2_->Settings() : nullptr;
    owners.controller = GetTraverseCtrl();
    owners.utility = UtilBase();
    return owners;
}

// Answers 1 only when a file was read. A missing file is written at once with the defaults, and an
// unreadable one is left alone; both give 0.
int CQuovaleApp::LoadSettings(const wchar_t* path) {
    const CString file = path ? CString(path) : GetIniPath();
    // The old GNSS groups are imported once, from the same read of the file: it is written again
    // without them.
    bool importedLegacy = false;
    const auto importLegacy = [&] {
        importedLegacy =
            g2_ && g2_->Profiles().ImportLoadedLegacyGroups(GetSettingsXML()->GetBTDeviceCollection());
    };
    const int loaded = ProgramIniFile::Load(file, settings_, iniOwners(), importLegacy);
    // What other objects keep a copy of is handed on after each load, also when the file was
    // missing and the defaults apply.
    SetMemoryStatusCheck(UINT(settings_.memoryStatusCheck));
    if (g2_) rawFile_->SetPpTimeAlways(g2_->Settings().pozTimeTagging);
    applyKeypadColours();
    if (loaded == ProgramIniFile::kMissing) {
        SaveSettings(path);
        return 0;
    }
    if (loaded == ProgramIniFile::kUnreadable) {
        keepUnreadableSettings(file);
        return 0;
    }
    if (importedLegacy) {
        // The profiles are stored before the INI file is rewritten without the old groups; in the
        // other order, a stop between the two steps would lose them.
        CGPSConfig::SaveImportedProfiles();
        SaveSettings(path);
    }
    return 1;
}

// The file may hold the administrator lock and the user's folders: it stays as it is, this run
// goes on the defaults without the first run's questions, and nothing is saved over it.
void CQuovaleApp::keepUnreadableSettings(const CString& file) {
    // SaveSettings compares its target with this path and leaves the file out for the rest of the
    // run.
    keptSettingsFile_ = file;
    settings_.firstLoadLanguage = 0;
    AppMessageBox(L"The program settings file " + file +
                      L" cannot be read. It is kept as it is: the program runs on its default settings and "
                      L"does not save over the file, so settings changed now are not kept. Replace or remove "
                      L"the file, then start the program again.",
                  MB_OK);
}

void CQuovaleApp::applyKeypadColours() {
    CKeypadColours::Set(COLORREF(settings_.keypadTextColour), COLORREF(settings_.keypadBackColour));
}

void CQuovaleApp::KeyPad(CWnd* field, int numeric, int password, int limit) {
    CKeyPadDlg::EditField(field, numeric, password, limit);
}

namespace {

// One message naming each settings file a save could not write.
void tellSettingsNotWritten(const std::vector<CString>& files) {
    // The list must hold at least one file. Three files read "a, b and c": the comma joins the
    // second, and "and" goes before the last.
    CString names = files.front();
    for (size_t i = 1; i < files.size(); ++i)
        names += (i + 1 == files.size() ? L" and " : L", ") + files[i];
    AppMessageBox(
        L"The program settings could not be written to " + names +
            (files.size() == 1 ? L"; the previous file is kept." : L"; the previous files are kept."),
        MB_OK);
}

} // namespace

// Each file is written on its own, so that one that fails keeps none of the others from being
// saved; one message names every file that failed.
int CQuovaleApp::SaveSettings(const wchar_t* path) {
    const CString file = path ? CString(path) : GetIniPath();
    // The base application holds the working value, so it is copied back before the settings are
    // written.
    settings_.memoryStatusCheck = int(GetMemoryStatusCheck());
    // The user was told at start that a file the program could not read is not written this run.
    const bool kept = !keptSettingsFile_.IsEmpty() && file.CompareNoCase(keptSettingsFile_) == 0;
    std::vector<CString> failed;
    // A kept file is left out without counting as a failure, so no second message appears for it.
    if (!kept && !ProgramIniFile::Save(file, settings_, iniOwners())) failed.push_back(file);
    if (!saveProfiles()) failed.push_back(GetSettingsXML()->GetDefaultPath());
    if (!failed.empty()) tellSettingsNotWritten(failed);
    // Also 0 for a kept file: nothing went wrong, but the caller learns that the settings were not
    // written. The profiles were still saved in that case.
    return kept || !failed.empty() ? 0 : 1;
}

// Without a driver there is nothing to save, which counts as success.
int CQuovaleApp::saveProfiles() {
    // The driver's profiles, targets and multiple-set options go with them.
    return !t2_ || t2_->SaveProfilesNow() == 1 ? 1 : 0;
}

// A user is counted only after the socket layer has started, so a failed start needs no matching
// clean-up.
int CQuovaleApp::SocketsStartup() {
    if (!CSocketLayer::Startup()) return 0;
    ++socketUsers_;
    return 1;
}

int CQuovaleApp::SocketsCleanup() {
    // Lowers the count by one unless it is already 0, even when several threads clean up together.
    // A failed exchange loads the current count into users, so the test for 0 is made again. After
    // two starts, three calls answer 1, 1 and 0.
    int users = socketUsers_.load();
    do {
        if (users == 0) return 0;
    } while (!socketUsers_.compare_exchange_weak(users, users - 1));
    CSocketLayer::Cleanup();
    return 1;
}

void CQuovaleApp::initSurfaceLibrary() {
    qsLoadQs(programFolder_);
    vfSetContourInterval(2);
    vfSetMinElev(0);
    vfSetMaxElev(1000);
    vfSetFilterElev(0);
    vfSetGridSize(0);
    vfSetMaxside(0);
    vfSetTinOrTgrid(0);
}

int CQuovaleApp::CheckAdminMode(int tell) {
    if (adminMode_ == 0 && tell == 1) {
        CPrompt box(L"Quovale");
        box.ShowMessage(CLoadStr(kTextNeedsAdmin));
    }
    return adminMode_;
}

int CQuovaleApp::CheckAdminWord(CString word) {
    // A wrong word changes nothing, so it does not end an administrator mode already on. The
    // comparison uses the salt and hash from the settings, not a stored word.
    if (AdminAccess::Matches(word, settings_.adminSalt, settings_.adminHash)) adminMode_ = 1;
    return adminMode_;
}

int CQuovaleApp::ChooseKeypadColour(int text) {
    DoWaitCursor(1);
    CDlgKeyPadColor dialog(AfxGetMainWnd(), text);
    const bool chosen = dialog.DoModal() == IDOK;
    if (chosen) {
        const int index = text ? dialog.GetTextColorIndex() : dialog.GetBackColorIndex();
        // The last index of the table, and anything above it, falls back to colour 0.
        const long colour = long(ColourIndexTable::At(index >= ColourIndexTable::kSize - 1 ? 0 : index));
        (text ? settings_.keypadTextColour : settings_.keypadBackColour) = colour;
        applyKeypadColours();
    }
    // Runs after a cancelled dialog too; the colour is then unchanged.
    SaveSettings(nullptr);
    return chosen ? 1 : 0;
}

// Blocks until the task ends or the user cancels, while the task reports through
// SetWaitStatusText, SetWaitFailText, SetWaitInfoText and FinishWait. Those may run on another
// thread and reach the dialog through the shared wait_, guarded by waitMutex_. The answer is 1
// only for a good end.
int CQuovaleApp::ShowWaitDialog(const CString& title, const CString& message, int cancelAllowed) {
    CWaitDlg dialog(AfxGetMainWnd());
    dialog.SetTitle(title);
    dialog.SetMessage(message);
    dialog.SetCancelAllowed(cancelAllowed);
    {
        // Testing for an early end and publishing wait_ happen under one lock. Otherwise the task
        // could finish between the two, and the dialog would wait for an end that had already
        // passed.
        std::lock_guard<std::mutex> lock(waitMutex_);
        // An early end counts only for kWaitScreenMs. An older one is a leftover of some earlier
        // task and must not close this wait.
        const bool early = waitFinishedEarly_ == 1 && std::chrono::steady_clock::now() - waitEarlyTime_ <
                                                          std::chrono::milliseconds(kWaitScreenMs);
        // Cleared in both cases, so one early end answers one wait at most.
        waitFinishedEarly_ = 0;
        if (early) {
            // The task is over already: its failure is told all the same, and nothing waits.
            if (!waitEarlyText_.IsEmpty()) AppMessageBox(waitEarlyText_, MB_OK);
            // An empty text means that the task ended well.
            return waitEarlyText_.IsEmpty() ? 1 : 0;
        }
        wait_ = dialog.GetState();
    }
    // Runs without the lock; holding it here would block the task's own reports until the dialog
    // closed.
    const INT_PTR result = dialog.DoModal();
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        // From here on, late texts of the task find no dialog and are dropped.
        wait_.reset();
    }
    return result == 1 ? 1 : 0;
}

// A text without an open wait is lost, as with the two setters below. Only the end of a task is
// remembered, in FinishWait.
void CQuovaleApp::SetWaitStatusText(const CString& message) {
    std::lock_guard<std::mutex> lock(waitMutex_);
    if (wait_) wait_->SetStatusText(message);
}

void CQuovaleApp::SetWaitFailText(const CString& text) {
    std::lock_guard<std::mutex> lock(waitMutex_);
    if (wait_) wait_->SetFailText(text);
}

void CQuovaleApp::SetWaitInfoText(const CString& text) {
    std::lock_guard<std::mutex> lock(waitMutex_);
    if (wait_) wait_->SetInfoText(text);
}

void CQuovaleApp::FinishWait(const CString& text) {
    // The state posts the end as soon as the dialog's window exists: nothing to wait for here.
    std::lock_guard<std::mutex> lock(waitMutex_);
    // The task was quicker than the dialog: its end, text and time are kept for ShowWaitDialog to
    // find.
    if (!wait_) {
        waitFinishedEarly_ = 1;
        waitEarlyText_ = text;
        waitEarlyTime_ = std::chrono::steady_clock::now();
        return;
    }
    // The text goes in before the end is signalled, so the dialog has it when it closes.
    wait_->SetFailText(text);
    wait_->Finish();
}

int CQuovaleApp::GetPowerStatus(CString* text) {
    return BatteryStatus::Read(BatteryStatus::DefaultRoot()).Describe(text);
}

// A folder that was found is remembered for the rest of the run; an empty result is not, so help
// added later is found by the next call. The bases are tried in order, the program folder first,
// and share a single listing of the root.
CString CQuovaleApp::GetHelpFolder() {
    if (!helpFolder_.IsEmpty()) return helpFolder_;
    std::optional<std::vector<std::wstring>> rootNames;
    for (const CString& base :
         {programFolder_, CString(L"\\Pellarin"), CString(L"\\Pellarin Quovale Help")}) {
        if (!mayBeAtRoot(base, rootNames)) continue;
        helpFolder_ = firstHelpFolder(base);
        if (!helpFolder_.IsEmpty()) break;
    }
    return helpFolder_;
}

namespace {

CString checkedKey(const CString& key, int* unknown) {
    // An empty key means that no system is chosen and does not count as unknown. The key is
    // returned unchanged even when unknown, so the caller can still name it; unknown may be null.
    if (unknown) *unknown = !key.IsEmpty() && !CCoordSysServices::Current().IsKnown(key) ? 1 : 0;
    return key;
}

} // namespace

CString CQuovaleApp::GetProjectCoordSys(int* unknown) {
    return checkedKey(projectCoordSys_, unknown);
}

CString CQuovaleApp::GetDefaultCoordSys(int* unknown) {
    return checkedKey(settings_.datumHorz, unknown);
}

// The dialog's outcome is not tested, so the caller gets whatever GetResult holds, also after a
// cancel.
CString CQuovaleApp::Calculator(CString text, int flag) {
    CCalculatorDlg calculator(AfxGetMainWnd());
    if (!text.IsEmpty()) calculator.SetInitialText(text);
    calculator.SetResultFlag(flag);
    calculator.SetStackFile(1, GetProgramPath());
    calculator.DoModal();
    return calculator.GetResult();
}

CAreaCalcDlg* CQuovaleApp::GetAreaCalcDlg() {
    // Made at the first request and kept, so a later opening returns to the same object.
    if (!areaCalcDlg_) areaCalcDlg_ = std::make_unique<CAreaCalcDlg>();
    return areaCalcDlg_.get();
}

CTriangleDlg* CQuovaleApp::GetTriangleDlg() {
    if (!triangleDlg_) triangleDlg_ = std::make_unique<CTriangleDlg>();
    return triangleDlg_.get();
}

CString CQuovaleApp::GetGeoCalcHorz1(int* unknown) {
    return checkedKey(settings_.geoCalcHorz1, unknown);
}

CString CQuovaleApp::GetGeoCalcHorz2(int* unknown) {
    return checkedKey(settings_.geoCalcHorz2, unknown);
}

// The list returned has at least one entry, as an empty one first receives the default system. It
// is the settings' own list, so a change by the caller is a change of the settings.
std::vector<CString>& CQuovaleApp::GetCoordSysList() {
    if (settings_.coordSysList.empty()) settings_.coordSysList.push_back(ProgramIniFile::kDefaultCoordSys);
    return settings_.coordSysList;
}

int CQuovaleApp::BackupUserCoordSys() {
    // Only a negative result is a failure; 0 counts as success.
    return CCoordSysServices::Current().WriteBackup() >= 0 ? 1 : 0;
}

CGPSConfig* CQuovaleApp::GetGPSConfig() const {
    return g2_ ? &g2_->Profiles() : nullptr;
}

CGPSPosition* CQuovaleApp::GetEngine() {
    // The GNSS manager is given this pointer at the start, so the engine has to stay the same
    // object until that manager is released.
    if (!engine_) engine_ = std::make_unique<CGPSPosition>();
    return engine_.get();
}

int CQuovaleApp::SelectCoordSys() {
    CGeodesyServices& geodesy = CGeodesyServices::Current();
    CGeoSelectDlg dialog;
    // The dialog works on the settings' own list through the pointer, whereas the chosen system
    // takes effect only in ApplySelection after OK.
    dialog.SetSelection(CGeoSelectDlg::kNormal, CString(), &GetCoordSysList(), GetProjectCoordSys(nullptr),
                        geodesy.GetVerticalModelKind(), geodesy.GetGeoidName());
    if (dialog.DoModal() != IDOK) return 0;
    dialog.ApplySelection();
    return 1;
}

int CQuovaleApp::ExportUserCoordSys() {
    return CCoordSysServices::Current().ExportUserSystems();
}

int CQuovaleApp::RestoreUserCoordSys() {
    return CCoordSysServices::Current().ImportUserSystems();
}

void CQuovaleApp::InitColours() {
    constexpr int kBlackMap = 1;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    // Text on the map is white for the black scheme and black for any other.
    const COLORREF mapText = settings_.mapColour == kBlackMap ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // The entries count by position: colours_ takes them over one for one, so an insertion here
    // would shift the meaning of all that follow.
    const COLORREF scheme[10] = {face,
                                 mapText,
                                 text,
                                 text,
                                 text,
                                 0x28FFC0,
                                 face,
                                 face,
                                 ::GetSysColor(COLOR_BTNSHADOW),
                                 ::GetSysColor(COLOR_BTNHIGHLIGHT)};
    for (int i = 0; i < 10; ++i)
        colours_->colour[i] = scheme[i];
    settings_.displayTheme = 0;
}

// An empty maximum leaves the range open, and any minimum is accepted. Otherwise the minimum must
// come strictly before the maximum, so "100" to "100" is refused. On a refusal the stored range
// stays and message says why; on success message is empty.
int CQuovaleApp::SetPointIDRange(const CString& min, const CString& max, CString* message) {
    if (message) message->Empty();
    if (!max.IsEmpty() && CPntNames::CompareNames(min, max) >= 0) {
        if (message) *message = CLoadStr(kTextInvertedRange);
        return 0;
    }
    settings_.pointIdMin = min;
    settings_.pointIdMax = max;
    return 1;
}

CMenuApp* CQuovaleApp::GetMenuApp() {
    if (!menus_) menus_ = std::make_unique<CMenuApp>();
    return menus_.get();
}

CSettingsXML* CQuovaleApp::GetSettingsXML() {
    if (!settingsXml_) settingsXml_ = std::make_unique<CSettingsXML>();
    return settingsXml_.get();
}

COffsets* CQuovaleApp::GetOffsets() {
    // Null when the settings hold no offsets or an object of another class; the group codes below
    // work the same way.
    return dynamic_cast<COffsets*>(GetSettingsXML()->GetOffsets());
}

CGroupCodeEngine* CQuovaleApp::GetGroupCodeDefaults() {
    return dynamic_cast<CGroupCodeEngine*>(GetSettingsXML()->GetGroupCodeDefaults());
}

CGroupCodeEngine* CQuovaleApp::GetGroupCodeEngine() {
    // The document of no project holds no groups of its own.
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc && doc->IsProjectOpen() ? doc->GetGroupCodeEngine() : GetGroupCodeDefaults();
}

CString CQuovaleApp::GetBuildVer() {
    return ProgramIniFile::kVersionText;
}

int CQuovaleApp::IsLanguageEnglish() const {
    const std::wstring language = ResourceLibrary::Instance().Language();
    return language.empty() || language == L"en" ? 1 : 0;
}

// Builds the mode menu in table order, whatever the bits: modes 0x1001 gives command 1 and then
// 4096. A mask without known bits still gets the separator and the cancel entry, whose command is
// 0. Only a missing menu answers 0.
int CQuovaleApp::CEditEx_CreateMenu(UINT modes, CMenu* menu) {
    if (!menu) return 0;
    for (const ModeEntry& entry : kModeEntries) {
        if ((modes & entry.bit) == 0) continue;
        menu->AppendMenu(MF_STRING, entry.command, CLoadStr(UINT(entry.text)));
    }
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, 0, CLoadStr(kTextModeCancel));
    return 1;
}

void CQuovaleApp::playSound(int type) {
    static constexpr UINT kSounds[] = {69, 72, 71, 74, 76, 65, 614, 615, 616, 617, 618, 619};
    // Types count from 1 and the table from 0, so type 3 plays entry 2, sound 71. The limit 12 is
    // the length of the table and has to change with it; any other type gives a plain beep.
    if (type < 1 || type > 12) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    pl::sys::SoundEvent sound;
    sound.kind = pl::sys::SoundEvent::Kind::Resource;
    sound.type = kSounds[type - 1];
    pl::sys::EmitSound(sound);
}

HICON CQuovaleApp::LoadIconPL(UINT id) {
    // Icons always come from the main library, whatever the language.
    return LoadIconById(id & 0xFFFF);
}

// The point brings its own ID as the key and is also where the result goes. The answer is 0
// without a point or an open project.
int CQuovaleApp::crds_readPnt(Pnt* pnt) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!pnt || !doc || !doc->IsProjectOpen()) return 0;
    return doc->GetPoints()->GetPnt(pnt, pnt->GetIdTxt());
}

int CQuovaleApp::crds_IsPntInUse(const wchar_t* id, long* ref) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!id || !doc || !doc->IsProjectOpen()) return 0;
    return doc->GetPoints()->PointExists(id, 0);
}

CString CQuovaleApp::GetDefaultAutomapPath() {
    // The projects folder lies beside the program folder.
    const int slash = programFolder_.ReverseFind(L'\\');
    // "\Program Files\Quovale" gives "\Program Files\QV Projects\". A program folder at the root,
    // such as "\Quovale", leaves the parent empty and gives "\QV Projects\", which is still a full
    // path.
    const CString parent = slash >= 0 ? programFolder_.Left(slash) : CString();
    return parent + L"\\QV Projects\\";
}

CString CQuovaleApp::GetDefaultAutomap(int fullPath) {
    // The first request without a default fills it in and keeps it, so it is saved with the
    // settings from then on.
    if (settings_.defaultAutomap.IsEmpty())
        settings_.defaultAutomap = GetDefaultAutomapPath() + L"survey.csv";
    if (fullPath == 1) return settings_.defaultAutomap;
    const int slash = settings_.defaultAutomap.ReverseFind(L'\\');
    // Without a backslash the search gives -1, and Mid(0) returns the whole text.
    return settings_.defaultAutomap.Mid(slash + 1);
}

void CQuovaleApp::PrintTrace(CString text) {
    CInstrumentServices::Current().WriteUserTrace(text);
}

bool CQuovaleApp::hasFreeMemory(double requiredKB) {
    // A load asks at every step of its progress: a reading of a moment ago that was enough still
    // is, and a shortage is always read afresh.
    constexpr auto kReadingKept = std::chrono::milliseconds(500);
    const auto now = std::chrono::steady_clock::now();
    // With 80000 KB read 200 ms ago, a request for 50000 is answered from that reading, while one
    // for 90000 reads afresh. The steady clock keeps the age right when the system time is
    // changed.
    if (freeMemoryKB_ >= requiredKB && now - freeMemoryReadAt_ < kReadingKept) return true;
    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    freeMemoryKB_ = double(status.dwAvailPhys) / 1024.0;
    freeMemoryReadAt_ = now;
    return freeMemoryKB_ >= requiredKB;
}

// Answers 1 when there is enough memory, but also once the warning is switched off; memory is then
// not read at all. A caller therefore cannot take 1 as proof that the memory is there.
int CQuovaleApp::CheckFreeMemory(double requiredKB, int showMessage) {
    if (!memoryWarningArmed_) return 1;
    if (hasFreeMemory(requiredKB)) return 1;
    if (showMessage == 1) {
        CString message;
        // The amount is brought into the range of int, as the text formats a whole number.
        message.Format(CLoadStr(kTextNotEnoughFreeMemory).GetString(), ClampedIntegerOf<int>(requiredKB));
        // The box carries a choice to keep the warning, and its result becomes the new state. This
        // call still reports the shortage with 0, even if the user has just switched the warning
        // off.
        memoryWarningArmed_ = CProjectPromptServices::Current().ShowSingleChoice(
            CLoadStr(kTextMemory), message, CLoadStr(kTextKeepWarning), memoryWarningArmed_);
    }
    return 0;
}

void CQuovaleApp::FollowProgressText(CProgressWnd& window) {
    window.SetTextListener([this](const CString& text) {
        // The setting is looked at for each text, so switching it during a run takes effect at
        // once. The listener uses the application, which must outlive the window.
        if (settings_.viewDebug == 1) PrintTrace(text);
    });
}

void CQuovaleApp::InstantiateSurveyUtility() {
    // Calling this again keeps the same object and just sets the base class's pointer once more.
    if (!surveyUtility_) surveyUtility_ = std::make_unique<CSurveyUtility>();
    m_pSurveyUtility = surveyUtility_.get();
}

double CQuovaleApp::MetresToProject(double metres) {
    auto* units = dynamic_cast<CSurveyUtility*>(UtilBase());
    // The last two arguments name the units from and to, 1 for metres and 0 for the project's
    // unit; ProjectToMetres passes them the other way round. Without the survey utility the value
    // comes back unconverted.
    return units ? units->ConvertLength(metres, 1, 0) : metres;
}

double CQuovaleApp::ProjectToMetres(double value) {
    auto* units = dynamic_cast<CSurveyUtility*>(UtilBase());
    return units ? units->ConvertLength(value, 0, 1) : value;
}

AppFeatureTables* CQuovaleApp::GetFeatureTables() const {
    // The handlers exist from InitInstance to ExitInstance; outside that time the answer is null,
    // and GetFeatureDB passes the null on.
    return handlers_ ? &handlers_->FeatureTables() : nullptr;
}

CFeatureDB* CQuovaleApp::GetFeatureDB() const {
    AppFeatureTables* tables = GetFeatureTables();
    return tables ? tables->GetFeatureDB() : nullptr;
}
