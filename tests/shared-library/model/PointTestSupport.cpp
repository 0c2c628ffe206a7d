#include "PointTestSupport.h"

#include "ModelTestSupport.h"
#include "shared-library/model/FeatureControl.h"

#include <cmath>

double StandInUtility::ConvertAng(double value, int fromUnit, int toUnit) {
    if (fromUnit == 6 && toUnit == 11) return value * M_PI / 180.0;
    if (fromUnit == 11 && toUnit == 6) return value * 180.0 / M_PI;
    return value;
}

CString StandInUtility::FormatUnitLen(double value, int, int, int, int) {
    if (value <= -99999999.0) return CString();
    return CString(FormatText(L"%.3f", value));
}

TestProjectDoc::TestProjectDoc() {
    m_pEdFcfDoc = &library;
    m_pSvPnts = &store;
}

TestProjectDoc::~TestProjectDoc() {
    m_pEdFcfDoc = nullptr;
    m_pSvPnts = nullptr;
}

void TestProjectDoc::Reset() {
    DeleteContents();
    library.ResetContents();
    store.points.clear();
}

namespace {

CQVBaseDoc* firstDocument(CSingleDocTemplate* docTemplate) {
    return reinterpret_cast<CQVBaseDoc*>(docTemplate);
}

class PointEnvironment : public ::testing::Environment {
public:
    void SetUp() override { pointApp(); }
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new PointEnvironment);

} // namespace

PointTestApp::PointTestApp() {
    SetFirstDocumentLookup(firstDocument);
    OpenDocument();
    SetHoopsAccess(&map);
}

void PointTestApp::OpenDocument() {
    SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
}

void PointTestApp::CloseDocument() {
    SetProjectDocTemplate(nullptr);
}

CgPoint* PointTestApp::LxDoc_ResolvePntRefBase(const wchar_t* name) {
    const auto it = named.find(CString(name));
    return it == named.end() ? nullptr : it->second;
}

void PointTestApp::Reset() {
    OpenDocument();
    SetHoopsAccess(&map);
    doc.Reset();
    map = RecordingMap();
    stake = StkManagerBase();
    named.clear();
    platformType = 0;
    viewDebug = 0;
    traced.clear();
    SetXMLPrefixCode(0);
    utility.SetScale(1.0, 0);
}

PointTestApp& pointApp() {
    static PointTestApp app;
    return app;
}

std::string xmlOf(const Object& element) {
    return written([&](FStream& stream) { element.toXml(stream); });
}
