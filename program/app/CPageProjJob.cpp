#include "program/app/CPageProjJob.h"

#include "platform/framework/CDataExchange.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/TscStat.h"

using dlgscale::X;
using dlgscale::Y;

CPageProjJob::CPageProjJob(CWnd* parent) : CXGDialog(kTemplate, parent) {
    for (UINT id : kFieldIds)
        MapControl(EN_KILLFOCUS, id, [this] { onFieldLeft(); });
}

std::array<CString*, CPageProjJob::kTexts> CPageProjJob::JobTexts(TscStat& r) {
    return {&r.crewMembers, &r.instrumentName, &r.instrumentSN, &r.temperature, &r.pressure,
            &r.ppm,         &r.note1,          &r.note2};
}

std::array<const CString*, CPageProjJob::kTexts> CPageProjJob::JobTexts(const TscStat& r) {
    return {&r.crewMembers, &r.instrumentName, &r.instrumentSN, &r.temperature, &r.pressure,
            &r.ppm,         &r.note1,          &r.note2};
}

void CPageProjJob::SetJob(const TscStat* record) {
    if (!record) return;
    const auto texts = JobTexts(*record);
    for (int i = 0; i < kTexts; ++i)
        m_texts[size_t(i)] = *texts[size_t(i)];
}

int CPageProjJob::GetJob(TscStat* record) const {
    if (!record) return 0;
    const auto texts = JobTexts(*record);
    for (int i = 0; i < kTexts; ++i)
        *texts[size_t(i)] = m_texts[size_t(i)];
    return 1;
}

int CPageProjJob::WriteJobChanges(const TscStat* record, CTDSRaw* raw) const {
    if (!record || !raw) return 0;
    const auto texts = JobTexts(*record);
    bool changed = false;
    for (int i = 0; i < kTexts; ++i)
        changed = changed || m_texts[size_t(i)] != *texts[size_t(i)];
    if (!changed) return 1;
    for (int i = 0; i < kTexts; ++i) {
        CString note;
        note.Format(CLoadStr(kNoteTexts[size_t(i)]), m_texts[size_t(i)]);
        raw->WriteNote(note);
    }
    return 1;
}

void CPageProjJob::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    for (int i = 0; i < kTexts; ++i) {
        DDX_Text(dx, int(kFieldIds[size_t(i)]), m_texts[size_t(i)]);
        DDV_MaxChars(dx, m_texts[size_t(i)], kMaxLength);
    }
}

BOOL CPageProjJob::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetHelpPage(L"job_info.htm");
    CXGDialog::OnInitDialog();
    for (int i = 0; i < kTexts; ++i) {
        m_fields[size_t(i)].SubclassDlgItem(kFieldIds[size_t(i)], this);
        m_fields[size_t(i)].Init(CEditEx::kKeypad, nullptr);
    }
    return FALSE;
}

// The limit applies as the user moves on: the texts go through the members and back.
void CPageProjJob::onFieldLeft() {
    if (!UpdateData(TRUE)) return;
    UpdateData(FALSE);
}

void CPageProjJob::OnLayout(const CRect& body) {
    if (widened_) return;
    widened_ = 1;
    for (CEditEx& field : m_fields) {
        CRect r;
        field.GetWindowRect(&r);
        ScreenToClient(&r);
        field.MoveWindow(r.left, r.top, body.right - X(10) - r.left, r.Height() + Y(2));
    }
}
