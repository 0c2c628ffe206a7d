#pragma once
// The job information page: crew, instrument name and serial number, temperature, pressure, PPM
// and two notes, each at most 64 characters. Callers load it from a job record, run it and, on OK,
// write the changes to the raw file before taking the texts back into the record.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <array>

class CTDSRaw;
class TscStat;

class CPageProjJob : public CXGDialog {
public:
    static constexpr UINT kTemplate = 133;
    static constexpr int kTexts = 8;
    static constexpr int kMaxLength = 64;
    static constexpr UINT kTextTitle = 23386;
    // The fields in the record's order, with the raw note text of each.
    static constexpr std::array<UINT, kTexts> kFieldIds = {2627, 2628, 2629, 2630, 2631, 2632, 805, 806};
    static constexpr std::array<UINT, kTexts> kNoteTexts = {21991, 21992, 21993, 21994,
                                                            21995, 21996, 21997, 21998};

    explicit CPageProjJob(CWnd* parent = nullptr);

    // None does nothing.
    void SetJob(const TscStat* record);
    // 0 for none.
    int GetJob(TscStat* record) const;
    // When any text differs from the record's (case counts), all eight go to the raw file as
    // notes. 0 when either is none.
    int WriteJobChanges(const TscStat* record, CTDSRaw* raw) const;

    // The record's eight texts in the page's order.
    static std::array<CString*, kTexts> JobTexts(TscStat& record);
    static std::array<const CString*, kTexts> JobTexts(const TscStat& record);

    const CString& GetText(int i) const { return m_texts[size_t(i)]; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    void OnLayout(const CRect& body) override;

private:
    void onFieldLeft();

    std::array<CEditEx, kTexts> m_fields;
    std::array<CString, kTexts> m_texts;
    int widened_ = 0;
};
