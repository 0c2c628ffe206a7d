/*
 * Shows the instrument's settings as a property tree and carries edits back through one record.
 * RefreshPage fills the record from the driver when asked and rebuilds the tree from it; ApplyPage
 * takes the page's entries into the record and, when asked, hands it to the driver. A changed item
 * only posts a message, whose handler applies the page first and rebuilds it afterwards, so the
 * tree is not torn down inside its own notification. The record stays in °C and mbar, and the
 * chosen units affect only what is shown and how typed text is read.
 */
#include "program/totalstation/screens/CT2SettingDlg.h"

#include "platform/framework/WaitCursor.h"
#include "platform/system/RegisteredMessage.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "shared-library/appbase/CLoadStr.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr UINT kTextCelsius = 15244;
constexpr UINT kTextFahrenheit = 15339;
constexpr UINT kTextMbar = 15364;
constexpr UINT kTextMmHg = 15365;
constexpr UINT kTextInHg = 15366;
constexpr UINT kTextDualAxis = 15382;
constexpr UINT kTextSingleAxis = 15383;
constexpr UINT kTextDualAxisCompensator = 15385;
constexpr UINT kTextSingleAxisCompensator = 15386;

constexpr UINT kTextTitle = 15248;
constexpr UINT kTextAtmosphere = 15308, kTextInstrument = 15368;
constexpr UINT kTextTemperature = 15242, kTextTemperatureUnit = 15243, kTextPressure = 15362,
               kTextPressureUnit = 15363, kTextPpm = 15241, kTextRefractionChoice = 15367, kTextDo3 = 15384,
               kTextCompensator = 15380, kTextIllumination = 15387, kTextDn1 = 15369, kTextDn0 = 15388,
               kTextRefraction = 15073, kTextHzCorrection = 15074;
constexpr UINT kTextOff = 15310, kTextLevel1 = 15370, kTextOn = 15309;
constexpr const wchar_t* kMessage = L"T2_Message";
constexpr int kAlternativeSecond = 2;
constexpr int kFooterCloseOnly = 2;
constexpr int kCancelIcon = 595, kCancelDisabledIcon = 3153;
constexpr int kTreeInset = 20;
constexpr DWORD kTreeOptions = COptionTree::kShadeExpandColumn | COptionTree::kShadeRootItems;
constexpr DWORD kDisabled = 0x8000000;

using Entries = std::initializer_list<std::pair<CString, int>>;

CString text(UINT id) {
    return CString(CLoadStr(id));
}

// The levels 1 to count with their texts after "off" (0) when asked.
std::vector<std::pair<CString, int>> levels(int count, bool withOff) {
    std::vector<std::pair<CString, int>> entries;
    if (withOff) entries.emplace_back(text(kTextOff), 0);
    // The texts of the levels have consecutive ids, so level 1 uses 15370 and level 9 uses 15378.
    for (int level = 1; level <= count; ++level)
        entries.emplace_back(text(kTextLevel1 + UINT(level - 1)), level);
    return entries;
}

// A temperature or pressure with up to the given decimals and no trailing zeros.
CString compact(double value, int decimals) {
    CString shown = FormatText(L"%.*f", decimals, value);
    // Without a point the zeros belong to the number: trimming would turn 100 into 1.
    if (shown.Find(L'.') < 0) return shown;
    shown.TrimRight(L'0');
    shown.TrimRight(L'.');
    // A small negative value can round to nothing: -0.04 with one decimal gives -0.0, which is
    // trimmed to -0 and shown as 0.
    return shown == L"-0" ? CString(L"0") : shown;
}

} // namespace

CT2SettingDlg::CT2SettingDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    // The first parameter says whether the applied page is also sent (1) or only kept in the
    // record (0), the second whether the settings are read from the instrument again before the
    // rebuild. Applying has to come first, since the rebuild deletes the items that hold the
    // entries.
    MapRegisteredMessage(kMessage, [this](WPARAM wp, LPARAM lp) -> LRESULT {
        if (wp == 1) ApplyPage(1);
        if (!wp) ApplyPage(0);
        RefreshPage(lp == 1 ? 1 : 0);
        return 0;
    });
}

CT2SettingDlg::~CT2SettingDlg() {
    // The window goes first, while the tree object behind it still exists.
    if (tree_ && tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

// A model in neither group gets Page::None, for which buildPage adds no items.
CT2SettingDlg::Page CT2SettingDlg::PageOf(std::uint32_t model) {
    if (T2CodeAmong(model, {0x100004, 0x100008, 0x4000001, 0x4000008, 0x40000002, 0x80010002, 0x80020002}))
        return Page::A;
    return model == 0x10000004 ? Page::B : Page::None;
}

T2* CT2SettingDlg::driver() const {
    return CT2Services::Current().GetDriver();
}

BOOL CT2SettingDlg::OnInitDialog() {
    SetTitle(text(kTextTitle));
    SetButtonLayout(kFooterCloseOnly);
    SetCancelButton(m_standardCaptions[kAlternativeSecond], kCancelIcon, kCancelDisabledIcon);
    CXGDialog::OnInitDialog();
    // The dialog object can be shown more than once, so a tree from an earlier showing is removed
    // and the pointers to its items are cleared before a new one is made.
    if (tree_ && tree_->GetSafeHwnd()) tree_->DestroyWindow();
    clearItems();
    tree_ = std::make_unique<COptionTree>();
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kTreeInset, kTreeInset);
    if (!tree_->Create(WS_CHILD | WS_VISIBLE, client, this, kTreeOptions, kTree)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Makes the tree report item changes to this dialog, where OnNotify picks them up.
    tree_->SetNotify(1, this);
    RefreshPage(1);
    SetLayoutPending();
    return TRUE;
}

void CT2SettingDlg::clearItems() {
    temperature_ = pressure_ = ppm_ = refraction_ = optionDo3_ = nullptr;
    temperatureUnit_ = pressureUnit_ = refractionChoice_ = compensator_ = illumination_ = optionDn1_ =
        optionDn0_ = hzCorrection_ = nullptr;
}

// With query 1 the record is read from the instrument first. With any other value the page is
// rebuilt from the record as it stands, which is enough to show the same values in another unit.
void CT2SettingDlg::RefreshPage(int query) {
    T2* t2 = driver();
    if (!t2 || !tree_) return;
    if (query == 1) {
        CWaitCursor wait;
        t2->ReadInstrumentSettings(&record_);
    }
    // Hidden during the rebuild, so that the user does not see the items vanish and return one by
    // one.
    tree_->ShowWindow(SW_HIDE);
    tree_->DeleteAllItems();
    // The old items are gone, so their pointers must not survive. Those the new page does not
    // create stay null, and ApplyPage relies on that to skip them.
    clearItems();
    buildPage(PageOf(t2->GetModelCode()));
    tree_->ExpandAllItems();
    tree_->ShowWindow(SW_SHOW);
    tree_->RefreshTree();
}

void CT2SettingDlg::buildPage(Page page) {
    if (page == Page::None) return;
    COptionTree& tree = *tree_;
    // Adds an edit field and stores its text in shown, against which ApplyPage later compares the
    // field. If the edit control cannot be created, the item is returned without text and shown
    // keeps its former value.
    auto edit = [&tree](COptionTreeItem* group, UINT label, DWORD options, CString value, CString& shown) {
        auto* item =
            static_cast<COptionTreeItemEdit*>(tree.InsertItem(new COptionTreeItemEdit, group, text(label)));
        if (!item) return item;
        if (!item->CreateEditItem(options, options == COptionTreeItemEdit::kReadOnly ? kDisabled : 0, 0))
            return item;
        item->SetWindowText(value);
        shown = value;
        return item;
    };
    auto list = [&tree](COptionTreeItem* group, UINT label,
                        const std::vector<std::pair<CString, int>>& entries, int value) {
        auto* item = static_cast<COptionTreeItemComboBox*>(
            tree.InsertItem(new COptionTreeItemComboBox, group, text(label)));
        if (!item || !item->CreateComboItem(0)) return item;
        for (const auto& [caption, data] : entries)
            item->AddItem(caption, data);
        // Selects by the entry's code and not by its position, because the two can differ: in page
        // B's illumination list the first entry has code 1.
        item->SelectItemData(value, 1);
        return item;
    };
    // Code 0 is the record's own unit, so this converts from °C to the shown unit: 20 °C appears
    // as 68 when °F is chosen.
    const double shownTemperature =
        CSurveyUtility::ConvertTemperature(record_.temperature, 0, temperatureUnit);
    const double shownPressure = CSurveyUtility::ConvertPressure(record_.pressure, 0, pressureUnit);
    CString unused;
    if (COptionTreeItem* atmosphere = tree.InsertItem(new COptionTreeItem, nullptr, text(kTextAtmosphere))) {
        temperature_ = edit(atmosphere, kTextTemperature, 0, compact(shownTemperature, 1), shownTemperature_);
        temperatureUnit_ = list(atmosphere, kTextTemperatureUnit,
                                {{text(kTextCelsius), 0}, {text(kTextFahrenheit), 1}}, temperatureUnit);
        // An inch of mercury is about 34 mbar, so a single decimal would be too coarse and this
        // unit gets two.
        pressure_ = edit(atmosphere, kTextPressure, 0, compact(shownPressure, pressureUnit == kInHg ? 2 : 1),
                         shownPressure_);
        pressureUnit_ =
            list(atmosphere, kTextPressureUnit,
                 {{text(kTextMbar), 0}, {text(kTextMmHg), 1}, {text(kTextInHg), 2}}, pressureUnit);
        // Page A shows ppm for reading only and offers refraction as a list of codes. Page B lets
        // the user type both ppm and the refraction coefficient.
        if (page == Page::A) {
            ppm_ = edit(atmosphere, kTextPpm, COptionTreeItemEdit::kReadOnly,
                        FormatText(L"%.0f", record_.ppm), shownPpm_);
            refractionChoice_ =
                list(atmosphere, kTextRefractionChoice,
                     {{text(kTextOff), 0}, {CString(L"0.14"), 1}, {CString(L"0.20"), 2}}, record_.option6);
        } else {
            ppm_ = edit(atmosphere, kTextPpm, 0, FormatText(L"%.4f", record_.ppm), shownPpm_);
            refraction_ = edit(atmosphere, kTextRefraction, 0,
                               FormatText(L"%.6f", record_.refractionCoefficient), shownRefraction_);
        }
    }
    COptionTreeItem* instrument = tree.InsertItem(new COptionTreeItem, nullptr, text(kTextInstrument));
    if (!instrument) return;
    if (page == Page::A) {
        optionDo3_ = edit(instrument, kTextDo3, COptionTreeItemEdit::kNumber,
                          FormatText(L"%d", record_.option3), shownDo3_);
        // The codes run the opposite way on the two pages: dual axis is 0 here and 2 on page B,
        // off is 2 here and 0 there. The record's value therefore has a meaning only together with
        // the page.
        compensator_ = list(
            instrument, kTextCompensator,
            {{text(kTextDualAxisCompensator), 0}, {text(kTextSingleAxisCompensator), 1}, {text(kTextOff), 2}},
            record_.compensator);
        illumination_ = list(instrument, kTextIllumination, levels(5, true), record_.displayIllumination);
        optionDn1_ = list(instrument, kTextDn1, levels(3, true), record_.option1);
        optionDn0_ = list(instrument, kTextDn0, levels(9, true), record_.option0);
        return;
    }
    compensator_ = list(instrument, kTextCompensator,
                        {{text(kTextOff), 0}, {text(kTextSingleAxis), 1}, {text(kTextDualAxis), 2}},
                        record_.compensator);
    hzCorrection_ = list(instrument, kTextHzCorrection, {{text(kTextOff), 0}, {text(kTextOn), 1}},
                         record_.horizontalCorrection);
    // This list has no entry for off; codes 1 to 5 stand for steps of 20 percent.
    illumination_ = list(instrument, kTextIllumination,
                         {{CString(L"20%"), 1},
                          {CString(L"40%"), 2},
                          {CString(L"60%"), 3},
                          {CString(L"80%"), 4},
                          {CString(L"100%"), 5}},
                         record_.displayIllumination);
}

// Moves the page's entries into the record. Items the current page lacks are null and leave their
// fields untouched.
void CT2SettingDlg::ApplyPage(int send) {
    // A field the user left as it was shown keeps the exact value behind its rounded text.
    auto changed = [](COptionTreeItemEdit* item, const CString& shown) {
        return item && item->GetSafeHwnd() && item->GetEditText() != shown;
    };
    // A list needs no comparison with what was shown, since its code is exact. Without a selection
    // the field keeps its value.
    auto choice = [](COptionTreeItemComboBox* item, std::int32_t& field) {
        if (item && item->GetSafeHwnd() && item->GetCurSel() >= 0) field = item->GetSelectedData();
    };
    // The typed number is converted with the old unit before the unit list is read. If 25 was
    // typed under °C and the user then picks °F, it has to be stored as 25 °C and shown again as
    // 77; in the other order it would be taken as 25 °F. Pressure follows the same order.
    if (changed(temperature_, shownTemperature_))
        record_.temperature = CSurveyUtility::ConvertTemperature(
            CSurveyUtility::LeadingNumber(temperature_->GetEditText()), temperatureUnit, 0);
    choice(temperatureUnit_, temperatureUnit);
    if (changed(pressure_, shownPressure_))
        record_.pressure = CSurveyUtility::ConvertPressure(
            CSurveyUtility::LeadingNumber(pressure_->GetEditText()), pressureUnit, 0);
    choice(pressureUnit_, pressureUnit);
    if (changed(optionDo3_, shownDo3_)) record_.option3 = std::int32_t(optionDo3_->GetEditLong());
    // refraction_ exists only on page B, so it serves as the test for an editable ppm field.
    if (refraction_ && changed(ppm_, shownPpm_)) record_.ppm = ppm_->GetEditDouble();
    if (changed(refraction_, shownRefraction_)) record_.refractionCoefficient = refraction_->GetEditDouble();
    choice(refractionChoice_, record_.option6);
    choice(compensator_, record_.compensator);
    choice(illumination_, record_.displayIllumination);
    choice(optionDn1_, record_.option1);
    choice(optionDn0_, record_.option0);
    choice(hzCorrection_, record_.horizontalCorrection);
    // With any other value the entries stay in the record, to be handed over by a later call with
    // 1.
    if (send != 1) return;
    if (T2* t2 = driver()) {
        CWaitCursor wait;
        t2->ApplyInstrumentSettings(record_);
    }
}

BOOL CT2SettingDlg::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    // Notifications from other controls, or without data, go to the base class. Those of the tree
    // count as handled even when they are not item changes.
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    if (int(note->hdr.code) == COptionTree::kItemChanged) onItemChanged(note->opItem);
    return TRUE;
}

// Sorts a change into three cases: a unit, a setting to send at once, or one that waits. The
// waiting ones stay in the tree until the page closes or another change posts a message, since the
// handler applies the whole page.
void CT2SettingDlg::onItemChanged(COptionTreeItem* item) {
    if (!item) return;
    const UINT message = RegisterWindowMessage(kMessage);
    const COptionTreeItem* unit[] = {temperatureUnit_, pressureUnit_};
    const COptionTreeItem* atOnce[] = {temperature_, pressure_, illumination_, optionDn1_, optionDn0_};
    // The page may lack some of the listed items, but a null entry cannot match because item was
    // tested above.
    for (const COptionTreeItem* u : unit)
        if (u == item) {
            // A new unit changes only the display, so nothing is sent and the record is not read
            // again.
            PostMessage(message, 0, 0);
            return;
        }
    for (const COptionTreeItem* a : atOnce)
        if (a == item) {
            // Sends the record and then reads it back, so the page shows the values the instrument
            // reports after the change.
            PostMessage(message, 1, 1);
            return;
        }
}

// The page has a single closing button, and it keeps the entries: they are applied and handed to
// the driver, and the dialog ends through OnOK.
void CT2SettingDlg::OnCancel() {
    ApplyPage(1);
    CXGDialog::OnOK();
}

void CT2SettingDlg::OnLayout(const CRect& body) {
    // A layout can be asked for before the tree has been created.
    if (tree_ && tree_->GetSafeHwnd())
        tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3,
                            SWP_NOZORDER);
}
