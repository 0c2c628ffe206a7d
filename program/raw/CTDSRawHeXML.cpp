// The HeXML survey feed: the set-ups made by OC records, their orientation from BK records, the
// scans of SC records and the time, mode and filter notes that follow them.
#include "program/raw/CRawConsumerServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"

namespace {

CRawConsumerServices& survey() {
    return CRawConsumerServices::Current();
}

// The count is tested first, so LastSetupIsHex is asked about a set-up that exists.
bool hasHexSetup() {
    return survey().GetSetupCount() > 0 && survey().LastSetupIsHex();
}

bool startsWithNoCase(const CString& text, const wchar_t* prefix) {
    const int length = int(std::wcslen(prefix));
    return text.GetLength() >= length && text.Left(length).CompareNoCase(prefix) == 0;
}

} // namespace

void CTDSRaw::addHexSetup(const CString& id, double north, double east, double elevation) {
    // Numbers start at 1: with no set-up yet the count is 0 and the new one gets 1. The height is
    // whatever stands in lastInstrumentHeight_ at this moment, so it has to be current before the
    // call.
    survey().AddInstrumentSetup(survey().GetSetupCount() + 1, id, north, east, elevation,
                                lastInstrumentHeight_);
}

void CTDSRaw::orientHexSetup(double azimuth, bool knownBacksight) {
    if (!hasHexSetup()) return;
    survey().SetSetupOrientation(azimuth, knownBacksight ? L"knownBacksight" : L"setOrientation");
}

// Returns 1 without reading a field when there is no set-up at all. Once one exists the fields are
// read and their result returned, even if the set-up is not a HeXML one and no scan is added.
int CTDSRaw::replayHexScan(const RawFields& f) {
    if (survey().GetSetupCount() < 1) return 1;
    int type = 0;
    CString file;
    double horizontal = 0.0, vertical = 0.0;
    // Joining the results with &= reads all four fields even after one has failed.
    int ok = f.Int(1, L"TY", type);
    ok &= f.Text(2, L"FI", file);
    ok &= f.Double(4, L"HS", horizontal);
    ok &= f.Double(5, L"VS", vertical);
    if (!survey().LastSetupIsHex()) return ok;
    // Types 1 and 2 change places, 3 stays 3, and anything else, such as 7, becomes 0.
    const int area = type == 1 ? 2 : type == 2 ? 1 : type == 3 ? 3 : 0;
    // With a set-up count of 2 and a scan count of 4 the name is 2_5.
    const CString name = FormatText(L"%d_%d", survey().GetSetupCount(), survey().GetScanCount() + 1);
    survey().AddScan(name, area, L"scanned", file, horizontal, vertical);
    return ok;
}

void CTDSRaw::replayHexNote(const CString& record) {
    if (!hasHexSetup()) return;
    // Skips the two characters before the note's keyword, which leaves the keyword as field 0 and
    // the values from field 1 on.
    const CString note = record.Mid(2);
    const RawFields f(note);
    CString date, time, endDate, endTime;
    if (startsWithNoCase(note, L"setup_time,")) {
        if (f.Text(1, L"DT", date) && f.Text(2, L"TM", time))
            survey().SetSetupTime(FormatHeXMLTime(date, time));
        return;
    }
    // The scan notes speak of the set-up's last scan.
    if (survey().GetScanCount() < 1) return;
    if (startsWithNoCase(note, L"scan_time,")) {
        // The times are set together or not at all, so a note lacking one field leaves the scan as
        // it was.
        if (f.Text(1, L"DT", date) && f.Text(2, L"TM", time) && f.Text(3, L"DT", endDate) &&
            f.Text(4, L"TM", endTime))
            survey().SetScanTimes(FormatHeXMLTime(date, time), FormatHeXMLTime(endDate, endTime));
    } else if (startsWithNoCase(note, L"scan_mode_rate,")) {
        int mode = 0, rate = 0;
        if (f.Int(1, L"MO", mode) && f.Int(2, L"RA", rate)) survey().SetScanModeRate(mode, rate);
    } else if (startsWithNoCase(note, L"scan_dist_filter,")) {
        int on = 0;
        double minimum = 0.0, maximum = 0.0;
        if (f.Int(1, L"FL", on) && f.Double(2, L"MN", minimum) && f.Double(3, L"MX", maximum))
            survey().SetScanDistanceFilter(on != 0 ? 1 : 0, minimum, maximum);
    } else if (startsWithNoCase(note, L"scan_def_dir,")) {
        double hz = 0.0, zenith = 0.0;
        if (f.Double(1, L"HZ", hz) && f.Double(2, L"ZE", zenith)) survey().SetScanDirection(hz, zenith);
    }
}
