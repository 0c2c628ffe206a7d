/*
 * Builds up the survey's instrument setups and scans from single calls and supplies defaults for
 * the menu, the worker tool and the export formats. The order of calls carries the structure: a
 * setup comes before its orientation, time and scans, and a scan before its times, mode, filter
 * and direction. The setters change the last entry and do nothing when there is none.
 */
#include "program/raw/CRawConsumerServices.h"

#include "program/ui/CMainFrame.h"

#include <atomic>

namespace {

std::atomic<CRawConsumerServices*> g_installed{nullptr};

} // namespace

CRawConsumerServices& CRawConsumerServices::Current() {
    static CRawConsumerServices defaults;
    CRawConsumerServices* installed = g_installed.load();
    return installed ? *installed : defaults;
}

// The object is not taken over; it must outlive its use here, and null brings the default back.
void CRawConsumerServices::Install(CRawConsumerServices* services) {
    g_installed.store(services);
}

void CRawConsumerServices::ShowProgramMenu() {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->PostMessage(WM_COMMAND, CMainFrame::kCmdProgramMenu);
}

void CRawConsumerServices::ActivateWorkerTool(CWnd* dialog) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateWorkerTool(1, dialog);
}

// Looks in the last setup only. After a new setup is added, the scan setters do nothing until it
// has a scan of its own, so they cannot change one of an earlier setup. The pointer holds until
// the next scan or setup is added.
RawHexScan* CRawConsumerServices::lastScan() {
    RawHexSetup* setup = lastSetup();
    return setup && !setup->scans.empty() ? &setup->scans.back() : nullptr;
}

// Makes this setup the last one, to which the following calls apply.
void CRawConsumerServices::AddInstrumentSetup(int number, const CString& stationName, double north,
                                              double east, double elevation, double instrumentHeight) {
    RawHexSetup setup;
    setup.number = number;
    setup.stationName = stationName;
    setup.north = north;
    setup.east = east;
    setup.elevation = elevation;
    setup.instrumentHeight = instrumentHeight;
    survey_.setups.push_back(setup);
}

void CRawConsumerServices::SetSetupOrientation(double azimuth, const CString& method) {
    if (RawHexSetup* setup = lastSetup()) {
        setup->orientation = azimuth;
        setup->orientationMethod = method;
    }
}

void CRawConsumerServices::SetSetupTime(const CString& timeStamp) {
    if (RawHexSetup* setup = lastSetup()) setup->timeStamp = timeStamp;
}

// Without a setup the scan is dropped. A file name with no backslash is kept whole: ReverseFind
// gives -1, and Mid then starts at 0.
void CRawConsumerServices::AddScan(const CString& name, int areaType, const CString& text,
                                   const CString& fileName, double horizontalSpacing,
                                   double verticalSpacing) {
    RawHexSetup* setup = lastSetup();
    if (!setup) return;
    RawHexScan scan;
    scan.name = name;
    scan.areaType = areaType;
    scan.text = text;
    // The document keeps the file's own name, without its folder.
    scan.fileName = fileName.Mid(fileName.ReverseFind(L'\\') + 1);
    scan.horizontalSpacing = horizontalSpacing;
    scan.verticalSpacing = verticalSpacing;
    setup->scans.push_back(scan);
}

void CRawConsumerServices::SetScanTimes(const CString& start, const CString& end) {
    if (RawHexScan* scan = lastScan()) {
        scan->startTime = start;
        scan->endTime = end;
    }
}

void CRawConsumerServices::SetScanModeRate(int mode, int rate) {
    if (RawHexScan* scan = lastScan()) {
        scan->mode = mode;
        scan->rate = rate;
    }
}

void CRawConsumerServices::SetScanDistanceFilter(int on, double minimum, double maximum) {
    if (RawHexScan* scan = lastScan()) {
        scan->distanceFilter = on;
        scan->filterMin = minimum;
        scan->filterMax = maximum;
    }
}

void CRawConsumerServices::SetScanDirection(double hz, double zenith) {
    if (RawHexScan* scan = lastScan()) {
        scan->directionHz = hz;
        scan->directionZe = zenith;
    }
}

// Fills the format with the field numbers 1 to last, so CST gives 1, 2, 3, 4. The name must match
// exactly, including case. For an unknown name the result is false and the format stays as it was.
bool CRawConsumerServices::FindExportFormat(const CString& name, RawExportFormat* format) {
    // The built-in formats; the settings file's own ones come with the export.
    const struct {
        const wchar_t* name;
        int last;
    } builtIn[] = {{L"Standard", 5}, {L"Extended", 12}, {L"CST", 4}};
    for (const auto& b : builtIn) {
        if (name != b.name) continue;
        format->name = b.name;
        // Emptied first, so a format object used before does not keep its old fields in front of
        // the new ones.
        format->fields.clear();
        for (int field = 1; field <= b.last; ++field)
            format->fields.push_back(field);
        format->gnssTimeDefine = RawExportFormat::kGpsWeekSeconds;
        return true;
    }
    return false;
}
