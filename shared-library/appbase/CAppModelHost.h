#pragma once
// The shared library's view of the running application. For the design model: the open project's
// length unit from the survey utility, texts from the current resource library over English, and
// the application's session, map, feature library, project document, stake manager, point store
// and trace.
// For the computations: the application's survey utility, its texts as CLoadStr gives them and
// its program settings.
#include "shared-library/computation/ComputationHost.h"
#include "shared-library/model/ModelHost.h"

class CAppModelHost : public ModelHost {
public:
    LengthUnit ProjectLengthUnit() const override;
    CString LoadText(unsigned id) const override;
    Code4* Session() const override;
    CHoopsAccessBase* Drawing() const override;
    const CEdFcfDocBase* FeatureLibrary() const override;
    CgPoints* ProjectPointGroup() const override;
    CEPDManager* AttributeManager() const override;
    bool ShowsStoredStakedPoints() const override;
    CgPoint* PointById(long id) const override;
    CgPoint* PointByName(const wchar_t* name) const override;
    bool PrefixesNamesWithCodes() const override;
    bool TracesProgress() const override;
    void Trace(const CString& text) const override;
};

class CAppComputationHost : public ComputationHost {
public:
    CSurveyUtilityBase* SurveyUtility() const override;
    CString LoadText(unsigned id) const override;
    unsigned Encoding() const override;
    unsigned DefaultRawEncrypt() const override;
    CString DefaultAutomap(int fullPath) const override;
    CString DefaultAutomapPath() const override;
    unsigned PlatformType() const override;
    bool AlphaNumericIds() const override;
};
