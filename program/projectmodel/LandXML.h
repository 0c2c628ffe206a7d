#pragma once
// Reads a LandXML file into a design document as the parser reports its tags: one "current"
// object per element kind receives the tags that belong to it, and every object it makes is
// handed at once to its parent, which owns it. One reader loads one file and is then deleted.
#include "platform/framework/CString.h"
#include "shared-library/model/LandXMLElemType.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CProgressWnd;
class LXDocQV;
class LXP;
class LXPnts;
class Units;

class LandXML {
public:
    // The element names in the order of their kinds; a name that is none of them is kind 77.
    static constexpr int kNameCount = kNoElemType;
    // The name of a kind, or null past the table.
    static const char* ElementName(int index);

    enum : unsigned {
        kTextOpenTitle = 27845,
        kTextOpenFailed = 27846,
        kTextProgressTitle = 27847,
        kTextParseError = 27848,
        kTextProfile = 27849,
        kTextProfAlign = 27850,
        kTextProfSurf = 27851,
        kTextPlanFeatures = 27852,
        kTextPlanFeature = 27853,
        kTextProgressGradeModel = 27854,
        kTextGradeSurfaceKey = 27855,
        kTextProgressParcels = 27856,
        kTextParcels = 27857,
        kTextParcel = 27858,
        kTextProgressAlignments = 27859,
        kTextProgressPoints = 27865,
        kTextCgPoints = 27866,
        kTextProgressSurfaces = 27869,
        kTextProgressSurface = 27871,
        kTextSurface = 27872,
    };
    // The file is handed to the parser in blocks of this many bytes.
    static constexpr size_t kBlockSize = 8096;

    LandXML();
    LandXML(const LandXML&) = delete;
    LandXML& operator=(const LandXML&) = delete;
    ~LandXML();

    // Fills the document from the file (a device path). The file's units also go to the
    // receiver when one is given. 1 when the file was read and the document holds no load error;
    // else 0, with the document's load error text (when it has one) in *error.
    int LoadDocument(const CString& fileName, LXDocQV* doc, Units* units, CString* error);
    // Opens, parses and closes the file, telling the user what went wrong: 1 on success. Refused
    // (0) while another load runs, since the progress window lets input through.
    int Load(const CString& fileName);

    // The kind of an element name, without regard to case: its index in the table, or 77.
    static int ElementIndex(std::string_view utf8Name);
    static int ElementIndex(const CString& name);
    // 1 and the value of the attribute (name without regard to case) in out; else 0 and out
    // unchanged.
    static int GetAttribute(CString& out, const wchar_t* name, const wchar_t* const* attrs);

    // The parser's events, names and texts as the parser gives them (UTF-8).
    void OnStartElement(const char* name, const char** attrs);
    void OnEndElement(const char* name);
    void OnCharacterData(const char* text, int length);

private:
    class Parser;
    struct Current;

    int parse(std::FILE* file, Parser& parser);
    void reportParseError(const Parser& parser);
    void stepProgress();
    // ElementIndex, remembering the last start tag's name.
    int kindOf(const char* name);
    void setProgressText(unsigned id) const;
    void setProgressText(const CString& text) const;
    // The start tag's attributes as wide texts, converted once per tag on first use.
    const wchar_t* const* attrs();
    CString attribute(const wchar_t* name);
    CString nameOr(const CString& fallback);
    const std::wstring& text();

    void startElement(int index);
    void endElement(int index);
    // Clears the current objects of every kind inside an element of this kind, and its own.
    void clearInside(int index);

    void startAlignments();
    void startAlignment();
    void endAlignment();
    void startDefinition();
    void startFace();
    void endFace();
    void startPoint();
    // A point of the list from the tag's attributes, or null when the tag has no id.
    LXP* newPoint(LXPnts* pnts);
    void endPoint();
    void startFaces();
    void startCgPoint();
    void endCgPoint();
    void startCgPoints();
    void endCgPoints();
    // A point group cut short by a parse error: the segment its points draw into is closed.
    void abandonCgPoints();
    void startSurfaces();
    void startSurface();
    void startPnts();
    void startSourceData();
    void startChain();
    void endChain();
    void startElementPoint();
    void endElementPoint();
    void startGeometryElement(int index);
    void endGeometryElement();
    void startCoordGeom();
    void endCoordGeom();
    void startGradeModel();
    void startGradeSurface();
    void startZones();
    void startZone();
    template <class Entry, class List> void startZoneEntry(List& list);
    void startPntList2D();
    void startPlanFeatures();
    void startPlanFeature();
    void startRoadways();
    void startRoadway();
    void startProfile();
    void startProfAlign();
    void startProfSurf();
    template <class T> void startVerticalElement();
    void endVerticalElement();
    void startCrossSects();
    void startCrossSect();
    void startCrossSectSurf();
    void startParcels();
    void startParcel();
    void startUnits();
    template <class T> void startUnitsKind();
    void startApplication();
    void startHexPoint();
    void endHexPoint();
    void startHexGrid();
    void startHexPointCode();
    void startStaEquation();
    void startRoot();

    LXDocQV* doc_ = nullptr;
    Units* unitsOut_ = nullptr;
    std::unique_ptr<CProgressWnd> progress_;
    long long fileSize_ = 0;
    long long bytesRead_ = 0;
    long long progressStep_ = 0;
    long long progressThreshold_ = 0;
    static constexpr std::chrono::milliseconds kPumpInterval{100};
    std::chrono::steady_clock::time_point lastPump_;
    int element_ = kNoElemType;
    std::string lastName_;
    int lastKind_ = kNoElemType;
    // The kinds of the elements open, innermost last.
    std::vector<int> open_;
    // Depth inside a subtree that is passed over whole (0 outside one).
    int skipDepth_ = 0;
    int cgPointCount_ = 0;

    const char** rawAttrs_ = nullptr;
    bool attrsReady_ = false;
    std::vector<std::wstring> attrTexts_;
    std::vector<const wchar_t*> attrPointers_;
    std::string text_;
    std::wstring wideText_;

    std::unique_ptr<Current> current_;
};
