#include "program/app/CNoteDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/system/Files.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/settings/CSettingsXML.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CWriteNotice.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kDeletePhotoQuestion = 15042,
    kTitleFormat = 23286,
    kRecordCaption = 23287,
    kPlayCaption = 23289,
    kStopCaption = 23291,
    kDeleteVoiceCaption = 23293,
    kDeleteVoiceTitle = 23295,
    kDeleteVoiceQuestion = 23296,
};

enum Icon : UINT {
    kPlayIcon = 645,
    kRecordIcon = 646,
    kStopIcon = 647,
    kDeleteIcon = 695,
    kDeleteDisabledIcon = 3259,
    kPlayDisabledIcon = 3289,
    kRecordDisabledIcon = 3290,
    kStopDisabledIcon = 3291,
    kPhotoIcon = 3519,
    kPhotoViewIcon = 3520,
    kPhotoDisabledIcon = 3521,
    kPhotoViewDisabledIcon = 3522,
};

constexpr int kIconSize = 32;
constexpr const wchar_t* kHelpPage = L"notes.htm";

CString projectFolder() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetProjectFolder() : CString();
}

bool fileExists(const CString& path) {
    return !path.IsEmpty() && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

void enable(CWnd& control, bool on) {
    if (control.GetSafeHwnd()) control.EnableWindow(on ? TRUE : FALSE);
}

// Places the buttons side by side, equally wide, in the row's rectangle.
void placeRow(CBtn* const* buttons, int count, const CRect& row, int gap) {
    const int width = (row.Width() - (count - 1) * gap) / count;
    for (int k = 0; k < count; ++k)
        buttons[k]->MoveWindow(row.left + k * (width + gap), row.top, width, row.Height());
}

} // namespace

CNoteDlg::CNoteDlg(CWnd* parent)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kTemplateLandscape : kTemplate, parent) {
    MapControl(EN_KILLFOCUS, kNote, [this] { onNoteLeft(); });
    MapCommand(kRecord, [this] { onRecord(); });
    MapCommand(kPlay, [this] { onPlay(); });
    MapCommand(kStop, [this] { onStop(); });
    MapCommand(kDeleteVoice, [this] { onDeleteVoice(); });
    MapCommand(kDeletePhoto, [this] { onDeletePhoto(); });
    MapCommand(kPhotoView, [this] { UpdateState(); });
}

CNoteDlg::~CNoteDlg() {
    sound_.Stop();
}

void CNoteDlg::SetPoint(Pnt* point) {
    pointId_ = point ? point->idTxt : CString();
    m_note = point ? point->note : CString();
    sound_.SetFolder(projectFolder());
    // One fixed name for recording, finding and deleting, whatever the language.
    sound_.SetPointNote(pointId_);
}

CString CNoteDlg::GetPhotoPath() const {
    const CString folder = projectFolder();
    if (folder.IsEmpty() || pointId_.IsEmpty()) return CString();
    CString path;
    path.Format(L"%s%s.jpg", folder.GetString(), CSound::SafeNoteName(pointId_).GetString());
    return path;
}

CBtn& CNoteDlg::GetButton(Control id) {
    switch (id) {
    case kDeletePhoto:
        return deletePhoto_;
    case kPhoto:
        return photo_;
    case kPhotoView:
        return photoView_;
    case kStop:
        return stop_;
    case kRecord:
        return record_;
    case kPlay:
        return play_;
    default:
        return deleteVoice_;
    }
}

void CNoteDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kNote, m_note);
    DDV_MaxChars(dx, m_note, kNoteLength);
    DDX_Check(dx, kKeepNote, m_keepNote);
    DDX_Control(dx, kHidden, hidden_);
}

void CNoteDlg::initButton(CBtn& button, Control id, UINT icon, UINT disabledIcon, UINT caption) {
    button.Initialize(this, id, icon, CString(), 0, kIconSize, 1);
    button.SetDisabledIcon(disabledIcon);
    button.SetAlign(CCeButtonST::ST_ALIGN_VERT);
    button.SetWindowText(caption ? CString(CLoadStr(caption)) : CString());
}

BOOL CNoteDlg::OnInitDialog() {
    CString title;
    title.Format(CLoadStr(kTitleFormat), pointId_.GetString());
    SetTitle(title);
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    initButton(deletePhoto_, kDeletePhoto, kDeleteIcon, kDeleteDisabledIcon, 0);
    initButton(photo_, kPhoto, kPhotoIcon, kPhotoDisabledIcon, 0);
    initButton(photoView_, kPhotoView, kPhotoViewIcon, kPhotoViewDisabledIcon, 0);
    initButton(stop_, kStop, kStopIcon, kStopDisabledIcon, kStopCaption);
    initButton(record_, kRecord, kRecordIcon, kRecordDisabledIcon, kRecordCaption);
    record_.SetCheckBox(TRUE);
    initButton(play_, kPlay, kPlayIcon, kPlayDisabledIcon, kPlayCaption);
    initButton(deleteVoice_, kDeleteVoice, kDeleteIcon, kDeleteDisabledIcon, kDeleteVoiceCaption);
    m_noteField.SubclassDlgItem(kNote, this);
    m_noteField.Init(CEditEx::kKeypad, nullptr);
    m_noteField.LimitText(kNoteLength);
    if (CWnd* hidden = GetDlgItem(kHidden)) hidden->ShowWindow(SW_HIDE);
    UpdateState();
    UpdateData(FALSE);
    return TRUE;
}

void CNoteDlg::OnLayout(const CRect& body) {
    const int gap = X(4);
    const int line = Y(20);
    CRect row(body.left + gap, body.top + gap, body.right - gap, body.top + gap + line);
    m_noteField.MoveWindow(row.left, row.top, row.Width(), line);
    row.OffsetRect(0, line + gap);
    if (CWnd* keep = GetDlgItem(kKeepNote)) keep->MoveWindow(row.left, row.top, row.Width(), line);
    row.top = row.bottom + 2 * gap;
    CBtn* voice[] = {&record_, &stop_, &play_, &deleteVoice_};
    CBtn* photos[] = {&photo_, &photoView_, &deletePhoto_};
    const int buttonHeight = Y(kIconSize + 22);
    row.bottom = row.top + buttonHeight;
    placeRow(voice, 4, row, gap);
    row.OffsetRect(0, buttonHeight + 2 * gap);
    row.bottom = row.top + Y(kIconSize + 8);
    placeRow(photos, 3, row, gap);
}

void CNoteDlg::UpdateState() {
    voicePresent_ = sound_.FileExists() ? 1 : 0;
    enable(deleteVoice_, voicePresent_);
    enable(play_, voicePresent_);
    enable(record_, !voicePresent_);
    enable(stop_, record_.GetSafeHwnd() && record_.GetCheck());
    enable(photoView_, false);
    enable(deletePhoto_, fileExists(GetPhotoPath()));
    enable(photo_, false);
}

void CNoteDlg::afterVoiceCommand() {
    UpdateData(FALSE);
    UpdateState();
}

void CNoteDlg::onNoteLeft() {
    CString text;
    m_noteField.GetWindowText(text);
    // The field keeps as much as the point's note holds.
    m_note = text.GetLength() > kNoteLength ? text.Left(kNoteLength) : text;
    m_noteField.SetWindowText(m_note);
}

void CNoteDlg::onRecord() {
    if (!record_.GetCheck()) {
        sound_.Stop();
    } else if (!sound_.Record()) {
        // A recording that cannot start leaves no file behind.
        sound_.Stop();
        record_.SetCheck(0);
        sound_.DeleteSoundFile();
    }
    afterVoiceCommand();
}

void CNoteDlg::onPlay() {
    sound_.Play();
    afterVoiceCommand();
}

void CNoteDlg::onStop() {
    stopSound();
    afterVoiceCommand();
}

void CNoteDlg::onDeleteVoice() {
    CPrompt box(CLoadStr(kDeleteVoiceTitle), this);
    if (box.AskYesNo(CLoadStr(kDeleteVoiceQuestion)) == 1) {
        sound_.Stop();
        sound_.DeleteSoundFile();
    }
    afterVoiceCommand();
}

void CNoteDlg::onDeletePhoto() {
    CPrompt box(GetTitle(), this);
    const CString photo = GetPhotoPath();
    if (box.AskYesNo(CLoadStr(kDeletePhotoQuestion)) == 1 && !photo.IsEmpty()) DeleteFile(photo);
    UpdateState();
}

void CNoteDlg::stopSound() {
    sound_.Stop();
    if (record_.GetSafeHwnd()) record_.SetCheck(0);
}

void CNoteDlg::endDialog() {
    stopSound();
    if (CQuovaleApp* app = CQuovaleApp::Current()) CWriteNotice::SaveSettings(*app->GetSettingsXML());
}

void CNoteDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    endDialog();
    CXGDialog::OnOK();
}

void CNoteDlg::OnCancel() {
    endDialog();
    CXGDialog::OnCancel();
}
