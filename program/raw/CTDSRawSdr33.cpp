// The SDR33 export: each raw record as zero or more fixed-width SDR33 lines. Values are copied as
// the raw file holds them, angles in the raw file's own unit.
#include "platform/system/DateTimeFormat.h"
#include "program/raw/CRawWriterServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"

#include <cmath>

namespace {

// Exactly 16 characters, which fills its column in the 00NM line. The format pads but does not
// cut, so a longer text would shift every column after it.
constexpr wchar_t kVersion[] = L"SDR33  V04-04.00";
// A note of 62 characters goes out whole on one line, while one of 65 is wrapped into pieces of at
// most kNoteWidth.
constexpr int kNoteLimit = 64;
constexpr int kNoteWidth = 60;

int angleCode() {
    switch (CSurveyUtilityBase::GetUnitAngBase(CTDSRaw::utility().GetUnitAng(0))) {
    case 12:
        return 2; // gons
    case 11:
        return 4; // radians
    default:
        return 1;
    }
}

int distanceCode() {
    const int base = CSurveyUtilityBase::GetUnitLenBase(CTDSRaw::utility().GetUnitLen(0));
    // Both foot units share code 2; metres and any unlisted base give 1.
    return base == 2 || base == 4 ? 2 : 1;
}

// The invariant locale keeps the month names the same on every system. If formatting fails the
// text is empty and the header is still written.
CString formatted(const SYSTEMTIME& now, bool date) {
    wchar_t text[32] = {};
    const int made = date ? GetDateFormat(LOCALE_INVARIANT, 0, &now, L"dd-MMM-yy", text, 32)
                          : GetTimeFormat(LOCALE_INVARIANT, 0, &now, L"HH:mm", text, 32);
    return made ? CString(text) : CString();
}

// The limits are in metres and inclusive: 0.025 is class 1 and 0.03 is class 2.
int qualityClass(double metres) {
    if (metres <= 0.025) return 1;
    if (metres <= 0.05) return 2;
    if (metres <= 0.1) return 3;
    if (metres <= 0.25) return 4;
    return 5;
}

// Not reversible: modes 3 and 5 both come out as 5, and an unlisted mode passes through unchanged.
int solutionCode(int mode) {
    switch (mode) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 5;
    case 4:
        return 6;
    case 6:
    case 7:
        return 4;
    default:
        return mode;
    }
}

CString padded(const CString& text) {
    return FormatText(L"%-60s", text);
}

} // namespace

void CTDSRaw::writeSdr33(const CString& line) {
    // While a set-up waits for its height, lines are held behind it, because the 02NM line must
    // come out before them. The line end is added only on output.
    if (sdr33_.setup) {
        sdr33_.setup->heldLines.push_back(line);
        return;
    }
    if (output_) output_->Write(line + L"\r\n");
}

// The writer puts a set-up's height after its OC, with the first shot, when it changed, and
// before it when it writes the set-up in force: an LS directly before an OC is that set-up's.
void CTDSRaw::settleSdr33Setup(const CString& code) {
    const Sdr33Setup& setup = *sdr33_.setup;
    // The record after the LS decides whose height it was. With 1.5 in force, OC A, LS 1.6, OB
    // writes A with 1.6; OC A, LS 1.6, OC B writes A with 1.5 and leaves 1.6 for B.
    if (setup.heightFollowed) {
        writeSdr33Setup(code == L"OC" ? setup.heightBefore : setup.heightAfter);
        return;
    }
    // Notes, backsights and the LS itself keep the set-up waiting. Any other record means no
    // height followed, so the one in force at the OC is used.
    const bool ofTheSetup = code == L"--" || code == L"BK" || code == L"BR" || code == L"LS";
    if (!ofTheSetup) writeSdr33Setup(setup.heightBefore);
}

void CTDSRaw::writeSdr33Setup(double instrumentHeight) {
    const Sdr33Setup setup = std::move(*sdr33_.setup);
    // The set-up is taken out before anything is written. Were it still there, writeSdr33 would
    // put these lines back among the held ones instead of sending them to the output.
    sdr33_.setup.reset();
    const Sdr33Station& s = setup.station;
    writeSdr33(FormatText(L"02NM%16s%-16.4f%-16.4f%-16.4f%16.4f%-16s", s.id, s.north, s.east, s.elevation,
                          instrumentHeight, s.description));
    for (const CString& line : setup.heldLines)
        writeSdr33(line);
}

// Needed after the last record: a set-up still waiting then has no later record to settle it, and
// its held lines would be lost.
void CTDSRaw::endSdr33() {
    if (!sdr33_.setup) return;
    writeSdr33Setup(sdr33_.setup->heightFollowed ? sdr33_.setup->heightAfter : sdr33_.setup->heightBefore);
}

void CTDSRaw::writeSdr33Header() {
    SYSTEMTIME now{};
    CRawWriterServices::Current().GetLocalTime(&now);
    // Nine characters of date, a blank and five of time make 15, within the column of 16.
    const CString stamp = FormatText(L"%s %s", formatted(now, true), formatted(now, false));
    writeSdr33(
        FormatText(L"00NM%-16s%-4s%-16s%1d%1d1111", kVersion, L"", stamp, angleCode(), distanceCode()));
    writeSdr33(FormatText(L"10NM%-16s021111", CRawWriterServices::Current().GetProjectFileName()));
}

// A short note is one line; a long one is wrapped at blanks into lines of 60 characters, a word
// longer than a line cut, so that no text is lost.
void CTDSRaw::writeSdr33Note(const CString& text) {
    if (text.GetLength() <= kNoteLimit) {
        writeSdr33(L"13NM" + text);
        return;
    }
    int start = 0;
    while (text.GetLength() - start > kNoteWidth) {
        // This looks at the character just after the 60, so a word ending exactly there stays
        // whole. With blanks at 55 and 70 in a text of 100, the first line takes 0 to 54 and the
        // rest starts at 56.
        int end = start + kNoteWidth;
        while (end > start && text[end] != L' ')
            --end;
        // No blank to break at, so 60 characters are cut and none skipped; in the other case the
        // blank itself is dropped.
        if (end == start) {
            writeSdr33(L"13NM" + text.Mid(start, kNoteWidth));
            start += kNoteWidth;
            continue;
        }
        writeSdr33(L"13NM" + padded(text.Mid(start, end - start)));
        start = end + 1;
    }
    writeSdr33(L"13NM" + padded(text.Mid(start)));
}

int CTDSRaw::readSdr33Epoch(const RawFields& f) {
    double latitude = 0.0, longitude = 0.0, height = 0.0, north = 0.0, east = 0.0, vertical = 0.0;
    int mode = 0;
    int ok = f.Double(2, L"LA", latitude);
    ok &= f.Double(3, L"LN", longitude);
    ok &= f.Double(4, L"HT", height);
    CString probe;
    // The layout with one horizontal value is a field shorter, which puts GM at 9 instead of 10.
    // East then stays 0 in the sum: 0.012 and 0.016 give a spread of 0.02, in metres class 1.
    if (f.Text(5, L"RH", probe) && f.Text(6, L"RV", probe)) {
        ok &= f.Double(5, L"RH", north);
        ok &= f.Double(6, L"RV", vertical);
        ok &= f.Int(9, L"GM", mode);
    } else {
        ok &= f.Double(5, L"RN", north);
        ok &= f.Double(6, L"RE", east);
        ok &= f.Double(7, L"RV", vertical);
        ok &= f.Int(10, L"GM", mode);
    }
    // On failure the quality and solution of the previous epoch stay in force.
    if (!ok) return 0;
    const double spread = std::sqrt(north * north + east * east + vertical * vertical);
    sdr33_.quality = qualityClass(utility().ConvertLength(spread, 0, 1));
    sdr33_.solution = solutionCode(mode);
    return 1;
}

// Returns 1 for every record; one whose fields cannot be read simply writes no line of its own.
int CTDSRaw::ExportSDR33(const CString& record) {
    const RawFields f(record);
    const CString code = f.Code();
    // Has to come before the record's own line, so that a settled set-up and its held lines
    // precede it.
    if (sdr33_.setup) settleSdr33Setup(code);
    if (code == L"--") {
        writeSdr33Note(record.Mid(2));
        return 1;
    }
    CString id, second, description;
    double a = 0.0, b = 0.0, c = 0.0;
    if (code == L"AH") {
        int kind = 0;
        if (f.Int(1, L"DC", kind) && f.Double(4, L"RA", a)) writeSdr33(FormatText(L"57RK%16.4f", a));
    } else if (code == L"BK") {
        if (f.Text(1, L"OP", id) && f.Text(2, L"BP", second) && f.Double(3, L"BS", a) &&
            f.Double(4, L"BC", b))
            writeSdr33(FormatText(L"07NM%16s%16s%16.7f%16.7f", id, second, a, b));
    } else if (code == L"EP") {
        // Writes nothing itself: the quality and solution it leaves are printed by the GS or GK
        // line that follows.
        readSdr33Epoch(f);
    } else if (code == L"LS") {
        if (f.Double(1, L"HI", a) && f.Double(2, L"HR", b)) {
            // The height goes to the waiting set-up, and the 03NM line below is then held until
            // the 02NM line is out.
            if (sdr33_.setup && !sdr33_.setup->heightFollowed) {
                sdr33_.setup->heightFollowed = true;
                sdr33_.setup->heightAfter = a;
            }
            sdr33_.instrumentHeight = a;
            sdr33_.targetHeight = b;
            writeSdr33(FormatText(L"03NM%16.4f", b));
        }
    } else if (code == L"MO") {
        if (f.Double(3, L"SF", a)) writeSdr33(FormatText(L"06NM%16.10f", a));
    } else if (code == L"GS" || code == L"GK" || code == L"SP" || code == L"AP" || code == L"OC") {
        const wchar_t* idTag = code == L"OC" ? L"OP" : L"";
        if (!f.Text(1, idTag, id) || !f.Double(2, L"N ", a) || !f.Double(3, L"E ", b) ||
            !f.Double(4, L"EL", c) || !f.Text(5, L"--", description))
            return 1;
        // An OC is not written yet. It takes the height now in force as its fallback until an LS
        // or another record settles it.
        if (code == L"OC")
            sdr33_.setup.emplace(Sdr33Station{id, a, b, c, description}, sdr33_.instrumentHeight);
        else if (code == L"GS" || code == L"GK")
            writeSdr33(FormatText(L"18RK%16s%-16.4f%-16.4f%-16.4f%-16s%1d%1d", id, a, b, c, description,
                                  sdr33_.quality, sdr33_.solution));
        else
            writeSdr33(FormatText(L"08NM%16s%-16.4f%-16.4f%-16.4f%-16s", id, a, b, c, description));
    } else if (code == L"OB" || code == L"SK" || code == L"SS" || code == L"TR") {
        const wchar_t* angleTag = code == L"OB" ? L"AZ" : L"AR";
        double slope = 0.0;
        if (!f.Text(1, L"OP", id) || !f.Text(2, L"FP", second) || !f.Double(3, angleTag, a) ||
            !f.Double(4, L"ZE", b) || !f.Double(5, L"SD", slope) || !f.Text(6, L"--", description))
            return 1;
        // A TR record's face follows from its zenith value: 92.5 gives F1 and 267.5 gives F2.
        const CString kind = code == L"OB"   ? CString(L"MC")
                             : code == L"SK" ? CString(L"SO")
                             : b < 180.0     ? CString(L"F1")
                                             : CString(L"F2");
        // The columns are not in the order of reading: slope distance, then zenith, then the
        // horizontal angle.
        writeSdr33(
            FormatText(L"09%2s%16s%16s%16.4f%16.7f%16.7f%-16s", kind, id, second, slope, b, a, description));
    }
    return 1;
}
