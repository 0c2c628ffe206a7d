// The options of multiple sets of angles, their element "MultiSetSetting" of "Settings.xml", and
// the tolerance check of two readings of one target.
#include "program/totalstation/driver/T2.h"

#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>
#include <tinyxml2.h>

namespace {

constexpr UINT kTextHorzOutside = 16817;
constexpr UINT kTextVertOutside = 16818;
constexpr UINT kTextDistOutside = 16819;
constexpr UINT kTextAcceptAnyway = 35511;
constexpr int kProjectUnit = 0;
constexpr int kMetres = 1;

// Ties an element name to a member of T2, so that loading and saving walk the same table and an
// option added there is covered by both.
struct BoolOption {
    const wchar_t* key;
    int T2::*member;
};
// In the element's order.
constexpr BoolOption kBoolOptions[] = {
    {L"MultiSetAutoRun", &T2::m_multiSetAutoRun},
    {L"MultiSetAutoRead", &T2::m_multiSetAutoRead},
    {L"MultiSetAutoComplete", &T2::m_multiSetAutoComplete},
    {L"MultiSetReviewReading", &T2::m_multiSetReviewReading},
    {L"MultiSetReviewNManageSet", &T2::m_multiSetReviewNManageSet},
    {L"MultiSetSetOnlyRawDataForDupPnt", &T2::m_multiSetRawOnlyForDupPnt},
};

// The element's number; false, with value unchanged, when it is missing or does not start with one.
bool readNumber(tinyxml2::XMLElement* parent, const wchar_t* name, int& value) {
    tinyxml2::XMLElement* element = CSettingsXML::FindChild(name, parent);
    return element && element->QueryIntText(&value) == tinyxml2::XML_SUCCESS;
}

} // namespace

// Choosing a number of sets also switches on automatic running and reading, so a caller wanting
// either off must clear it afterwards.
void T2::SetMultiSetNumOfSets(int sets) {
    m_multiSetNumOfSets = sets;
    m_multiSetAutoRun = 1;
    m_multiSetAutoRead = 1;
}

void T2::LoadMultiSetSettings(tinyxml2::XMLElement* element) {
    if (!element) return;
    for (const BoolOption& option : kBoolOptions)
        CSettingsXML::GetBoolElement(element, option.key, this->*option.member);
    readNumber(element, L"MultiSetNumOfSets", m_multiSetNumOfSets);
    // A missing method keeps the present value, while one that is there but does not read as a
    // number falls back to 0.
    if (CSettingsXML::FindChild(L"MultiSetMethod", element) &&
        !readNumber(element, L"MultiSetMethod", m_multiSetMethod))
        m_multiSetMethod = 0;
}

void T2::SaveMultiSetSettings(tinyxml2::XMLElement* parent) {
    tinyxml2::XMLElement* element = CFileXML::AddElement(L"MultiSetSetting", parent);
    if (!element) return;
    for (const BoolOption& option : kBoolOptions)
        CSettingsXML::AddBoolElement(element, option.key, this->*option.member);
    CSettingsXML::AddIntElement(element, L"MultiSetNumOfSets", m_multiSetNumOfSets);
    CSettingsXML::AddIntElement(element, L"MultiSetMethod", m_multiSetMethod);
    // The working count follows the number of sets only once the element has been added; a failed
    // AddElement returns earlier and leaves it as it was.
    m_multiSetCount = m_multiSetNumOfSets;
}

// Returns 1 when all three differences are within tolerance or the user accepts them, otherwise 0.
// A difference equal to its tolerance passes, as only a larger one is reported.
int T2::CheckObservationTolerances(const CString& title, double dHz, double dV, double dDist) {
    CSurveyUtility& units = CT2Services::Current().GetSurveyUtility();
    const double tolHz = GetTolerance(4);
    const double tolV = GetTolerance(5);
    // The tolerance is converted from metres to the project unit, so dDist must be passed in the
    // project unit. The angle tolerances are compared as they come, so dHz and dV must share their
    // unit.
    const double tolDist = units.ConvertLength(GetTolerance(6), kMetres, kProjectUnit);
    CString message;
    // Differences of either sign count by their size.
    if (std::fabs(dHz) > tolHz) message += FormatText(CLoadStr(kTextHorzOutside).GetString(), tolHz);
    if (std::fabs(dV) > tolV) message += FormatText(CLoadStr(kTextVertOutside).GetString(), tolV);
    if (std::fabs(dDist) > tolDist)
        message += FormatText(CLoadStr(kTextDistOutside).GetString(),
                              units.FormatUnitLen(tolDist, 0, kProjectUnit, kProjectUnit, -1).GetString());
    if (message.IsEmpty()) return 1;
    // The texts of all exceeded tolerances are gathered first, so the user answers a single
    // question for the whole observation.
    message += CLoadStr(kTextAcceptAnyway);
    CPrompt box(title);
    return box.AskYesNo(message) == 1 ? 1 : 0;
}
