/*
 * Asks the user which candidate station is meant, through a popup list, unless another chooser is
 * installed. Choose() formats the typed station and the candidates alike with stationText() and
 * returns the picked candidate's value, not its text.
 */
#include "program/projectmodel/CStationChoiceServices.h"

#include "program/ui/CMenuPopup.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

namespace {
CStationChoiceServices defaultChoice;
CStationChoiceServices* installed = nullptr;

CString stationText(double station) {
    CQVBaseApp* app = CQVBaseApp::Current();
    CSurveyUtilityBase* utility = app ? app->UtilBase() : nullptr;
    // Without an application or its utility, or when the formatting gives nothing, plain text with
    // three decimals is used: 1234.5 reads "1234.500".
    CString text = utility ? utility->FormatUnitLen(station, 1, 0, 0, -1) : CString();
    if (!text.IsEmpty()) return text;
    text.Format(L"%.3f", station);
    return text;
}
} // namespace

CStationChoiceServices& CStationChoiceServices::Current() {
    return installed ? *installed : defaultChoice;
}

void CStationChoiceServices::Install(CStationChoiceServices* choice) {
    installed = choice;
}

int CStationChoiceServices::Choose(double display, const std::vector<double>& candidates, Alignment*,
                                   double* chosen) {
    // The typed station heads the lines; the candidates follow in their given order.
    std::vector<CString> lines{stationText(display)};
    for (double candidate : candidates)
        lines.push_back(stationText(candidate));
    CMenuPopup menu;
    if (!menu.Build(lines, 1, -1)) return 0;
    const int index = menu.Track(-1, -1, nullptr);
    // The index counts in the candidates, not in the lines. A negative or too large one ends as a
    // cancel, with *chosen left as it was.
    if (index < 0 || index >= int(candidates.size())) return 0;
    if (chosen) *chosen = candidates[size_t(index)];
    return 1;
}
