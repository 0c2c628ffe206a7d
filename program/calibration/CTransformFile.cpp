// The calibration file: a localization part ("carlson_xml") listing the GNSS control points and
// the settings part ("Pellarin") with the type, the models and the total-station control points,
// two top-level elements in one document. The file may come from outside (an import, another
// program), so reading is bounded and what was read is checked before it replaces anything.
#include "platform/system/FilePrefix.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransform.h"
#include "program/calibration/CalibrationLimits.h"
#include "program/calibration/CalibrationResult.h"
#include "program/calibration/CalibrationTexts.h"
#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

// The XML library's element, as the CFileXML routines take it.
using XmlElement = tinyxml2::XMLElement;

// Written into both parts of the file as information. The reader doesn't look at it, so a file
// that states other units would still be read as degrees and metres.
constexpr const wchar_t* kUnits = L"WGS84, Decimal Degrees, Metric";
// Written as the id of the outer record. On reading, that record is found by its place in the
// table and this id is not compared.
constexpr const wchar_t* kPointsRecord = L"Localization Points";
// Bounds of a file read from outside: far above any real calibration.
constexpr std::size_t kMaxFileBytes = 4u << 20;
// Leaves ample room for files written here: a total-station pair sits in Pellarin, the settings,
// Rotate_Translate_Scale, Control_Points and Control_Point, which makes five open levels around
// its two ends.
constexpr int kMaxDepth = 16;
// Applies to the GNSS list and the total-station list separately. One point more than this makes
// problem() refuse the whole file; the list is not cut short and used.
constexpr int kMaxControlPoints = 2000;

// Goes to the document itself because the file has two elements side by side at the top, not one
// root. Null when there is no document.
XmlElement* addTopLevel(CFileXML& file, const char* name) {
    tinyxml2::XMLDocument* document = file.GetDocument();
    return document ? document->InsertEndChild(document->NewElement(name))->ToElement() : nullptr;
}

XmlElement* findTopLevel(CFileXML& file, const char* name) {
    return file.GetDocument()->FirstChildElement(name);
}

// One named attribute and the address of its value, so the same kind of list serves writing and
// reading. The decimals matter for writing only. A name must be spelled the same in the write list
// and the read list, or the value is lost between Save and Load.
struct DoubleField {
    const wchar_t* name;
    double* value;
    int decimals = 0;
};

void writeDoubles(XmlElement* element, std::initializer_list<DoubleField> fields) {
    for (const DoubleField& f : fields)
        CFileXML::SetAttributeDouble(element, f.name, *f.value, f.decimals);
}

// The number of fields present.
int readDoubles(XmlElement* element, std::initializer_list<DoubleField> fields) {
    int present = 0;
    for (const DoubleField& f : fields)
        present += CFileXML::GetAttributeDouble(element, f.name, *f.value) ? 1 : 0;
    return present;
}

// One setting of a record, as an element called value that carries a name and a value attribute.
// readGnssPoints hands this pair to CCtrlPnt::SetValue, so the names used here must be ones it
// knows.
void addValue(XmlElement* record, const CString& name, const CString& value) {
    XmlElement* element = CFileXML::AddElement(L"value", record);
    CFileXML::SetAttributeString(element, L"name", name);
    CFileXML::SetAttributeString(element, L"value", value);
}

// Keeps trailing zeros: 1.5 with 4 decimals gives 1.5000.
CString fixed(double value, int decimals) {
    return FormatText(L"%.*f", decimals, value);
}

// Only 1 counts as yes; any other number is written as No.
CString yesNo(int flag) {
    return flag == 1 ? L"Yes" : L"No";
}

// Latitude and longitude get 13 decimals because they are degrees, where the fourth decimal is
// already about 11 m on the ground. The metric values get 4, a tenth of a millimetre. The source
// name and description of a pair are not written in this part.
void writeGnssPoint(XmlElement* parent, const CCtrlPnt& p) {
    XmlElement* record = CFileXML::AddElement(L"record", parent);
    CFileXML::SetAttributeString(record, L"id", p.ID);
    addValue(record, L"Lat", fixed(p.Lat, 13));
    addValue(record, L"Lon", fixed(p.Lon, 13));
    addValue(record, L"Ellipsoid_Elv", fixed(p.Ellipsoid_Elv, 4));
    addValue(record, L"Local_X", fixed(p.Local_X, 4));
    addValue(record, L"Local_Y", fixed(p.Local_Y, 4));
    addValue(record, L"Local_Z", fixed(p.Local_Z, 4));
    addValue(record, L"Use_Horizontal", yesNo(p.Use_Horizontal));
    addValue(record, L"Use_Vertical", yesNo(p.Use_Vertical));
    addValue(record, L"Description", p.Description);
}

// The coordinates are taken by value, which gives writeDoubles local copies to point at.
void writeEnd(XmlElement* parent, const wchar_t* name, const CString& id, const CString& desc, double x,
              double y, double z) {
    XmlElement* end = CFileXML::AddElement(name, parent);
    CFileXML::SetAttributeString(end, L"ID", id);
    CFileXML::SetAttributeString(end, L"Desc", desc);
    writeDoubles(end, {{L"X", &x, 4}, {L"Y", &y, 4}, {L"Z", &z, 4}});
}

// Writes two flags and five attributes for each end, twelve in all, and readRtsPoint insists on
// exactly that number. Adding or dropping an attribute here means changing the count there. The
// measured side goes out with Lon as X and Lat as Y.
void writeRtsPoint(XmlElement* parent, CCtrlPnt p) {
    XmlElement* point = CFileXML::AddElement(L"Control_Point", parent);
    CFileXML::SetAttributeBool(point, L"Horizontal", p.Use_Horizontal);
    CFileXML::SetAttributeBool(point, L"Vertical", p.Use_Vertical);
    writeEnd(point, L"Source", p.SourceID, p.SourceDesc, p.Lon, p.Lat, p.Ellipsoid_Elv);
    writeEnd(point, L"Destination", p.ID, p.Description, p.Local_X, p.Local_Y, p.Local_Z);
}

void writeLocalization(CTransform& t, XmlElement* localization) {
    CFileXML::SetAttributeString(localization, L"version", L"1.0");
    XmlElement* points = CFileXML::AddElement(L"record", CFileXML::AddElement(L"table", localization));
    CFileXML::SetAttributeString(points, L"id", kPointsRecord);
    for (int i = 0; i < t.GnssControl.GetCount(); ++i)
        writeGnssPoint(points, *t.GnssControl.GetAt(i));
    // Added to the outer record after the points, beside them and not within one, so the loop over
    // point records passes it by.
    addValue(points, L"Units", kUnits);
}

// Lengths get 4 decimals but rotation, scale and slopes 13, since they are multiplied by
// distances. A scale of 1.00002 cut to 4 decimals would become 1.0000, an error of 2 m over 100
// km.
void writeSimilarity(CTransSimilarity& s, XmlElement* parent) {
    XmlElement* similarity = CFileXML::AddElement(L"Similarity", parent);
    CFileXML::SetAttributeBool(similarity, L"Calculate", s.Calculate);
    CFileXML::SetAttributeBool(similarity, L"CalculateScale", s.CalculateScale);
    CFileXML::SetAttributeBool(similarity, L"CalculateSlope", s.CalculateSlope);
    writeDoubles(similarity, {{L"OriginX", &s.OriginX, 4},
                              {L"OriginY", &s.OriginY, 4},
                              {L"TransX", &s.TransX, 4},
                              {L"TransY", &s.TransY, 4},
                              {L"Rotation", &s.Rotation, 13},
                              {L"Scale", &s.Scale, 13},
                              {L"TransZ", &s.TransZ, 4},
                              {L"SlopeX", &s.SlopeX, 13},
                              {L"SlopeY", &s.SlopeY, 13}});
}

// Stores fewer values than writeSimilarity: no origin, no slopes and no Calculate flag. After a
// load these have the values a new CTransform starts with.
void writeRts(CTransform& t, XmlElement* parent) {
    CTransSimilarity& r = t.RtsSimilarity;
    XmlElement* rts = CFileXML::AddElement(L"Rotate_Translate_Scale", parent);
    CFileXML::SetAttributeBool(rts, L"CalculateScale", r.CalculateScale);
    writeDoubles(rts, {{L"TransX", &r.TransX, 4},
                       {L"TransY", &r.TransY, 4},
                       {L"TransZ", &r.TransZ, 4},
                       {L"Rotation", &r.Rotation, 13},
                       {L"Scale", &r.Scale, 13}});
    // With no pairs the Control_Points element is left out altogether, which the reader reports as
    // hasRtsPoints being false.
    if (t.RtsControl.GetCount() == 0) return;
    XmlElement* list = CFileXML::AddElement(L"Control_Points", rts);
    for (int i = 0; i < t.RtsControl.GetCount(); ++i)
        writeRtsPoint(list, *t.RtsControl.GetAt(i));
}

// The attribute Method appears twice with different meanings: on the settings element it is the
// calibration type, on the Scale element the method of the scale model.
void writeSettings(CTransform& t, XmlElement* settings) {
    CFileXML::SetAttributeInt(settings, L"Method", t.Type);
    CFileXML::SetAttributeString(settings, L"Units", kUnits);
    CFileXML::SetAttributeBool(settings, L"AllowPointAdjustment", t.AllowPointAdjustment);
    writeSimilarity(t.Similarity, settings);
    CTransHelmert& h = t.Helmert;
    writeDoubles(CFileXML::AddElement(L"Helmert", settings), {{L"Tx", &h.Tx, 5},
                                                              {L"Ty", &h.Ty, 5},
                                                              {L"Tz", &h.Tz, 5},
                                                              {L"Rx", &h.Rx, 13},
                                                              {L"Ry", &h.Ry, 13},
                                                              {L"Rz", &h.Rz, 13},
                                                              {L"Scale", &h.Scale, 13}});
    CTransScale& m = t.ScaleModel;
    XmlElement* scale = CFileXML::AddElement(L"Scale", settings);
    CFileXML::SetAttributeInt(scale, L"Method", m.Method);
    writeDoubles(scale, {{L"ScaleGrid", &m.ScaleGrid, 13},
                         {L"ScaleElev", &m.ScaleElev, 13},
                         {L"Latitude", &m.Latitude, 13},
                         {L"Longitude", &m.Longitude, 13},
                         {L"Height", &m.Height, 4}});
    writeRts(t, settings);
}

// Element nesting of the raw text, without trusting it to be well formed: a guard for the
// parser, which recurses once per level.
bool withinDepth(const std::string& text) {
    // Counts the elements open at each point. An opening tag adds one, a closing tag takes one
    // away, and the text is refused when the count reaches 17.
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A zero byte has no place in XML text, so such a file is turned down at once.
        if (text[i] == '\0') return false;
        if (text[i] != '<' || i + 1 >= text.size()) continue;
        const char next = text[i + 1];
        if (next == '/') {
            --depth;
            continue;
        }
        // Declarations and comments open no level.
        if (next == '?' || next == '!') continue;
        // A tag that ends in a slash before its bracket closes itself and adds no depth. A tag
        // with no closing bracket is counted as open, the stricter reading of broken text.
        const std::size_t close = text.find('>', i);
        const bool selfClosing = close != std::string::npos && text[close - 1] == '/';
        if (!selfClosing && ++depth > kMaxDepth) return false;
    }
    return true;
}

// TooLarge also stands for text nested too deeply or holding a zero byte; Load has one message for
// them all.
enum class Raw { Missing, TooLarge, Readable };

// Looks at the raw bytes before the XML parser sees the file, because the depth limit is of use
// only ahead of the recursion it guards against.
Raw checkRawFile(const CString& path) {
    std::string text;
    if (!pl::sys::ReadFilePrefix(CFileXML::HostPath(path), kMaxFileBytes, text)) return Raw::Missing;
    if (text.size() > kMaxFileBytes || !withinDepth(text)) return Raw::TooLarge;
    return Raw::Readable;
}

// One pair out of range is enough to fail the list, and with it the file. An empty list passes.
bool plausibleList(const CTransControl& list) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (!calibration::ControlPairInRange(*list.GetAt(i))) return false;
    return true;
}

} // namespace

// Reads one file into a scratch calibration.
class CTransform::FileReader {
public:
    // Keeps a reference, so the calibration passed in must outlive the reader. Load hands it a
    // scratch object, which is why a half-read file does no harm to the one in force.
    explicit FileReader(CTransform& into) : t_(into) {}

    // Results beside the calibration itself. pointLoaded and pointDropped speak of GNSS points
    // only; an incomplete total-station pair is skipped without setting either of them.
    bool tooMany = false;
    bool pointLoaded = false;
    bool pointDropped = false;
    bool hasSettings = false;
    bool hasRtsPoints = false;

    // The two parts are read independently, so a file with only a point list still yields its
    // points and leaves hasSettings false.
    void read(CFileXML& file) {
        readGnssPoints(findTopLevel(file, "carlson_xml"));
        XmlElement* settings =
            CSettingsXML::FindChild(L"Local_Transformation_Settings", findTopLevel(file, "Pellarin"));
        if (settings) readSettings(settings);
    }

    // Empty when the calibration read is usable, else why not.
    CString problem() const {
        // The checks stop at the first failure, so the user gets one reason even when several
        // apply.
        if (tooMany) return L"It holds too many control points.";
        // Type comes from the file as a plain number, and any value outside the three known ones
        // is refused here before it can select a model.
        if (t_.Type != kTypeNone && t_.Type != kTypeSimilarity && t_.Type != kTypeHelmert)
            return L"Its calibration type is unknown.";
        if (!calibration::SimilarityInRange(t_.Similarity) ||
            !calibration::SimilarityInRange(t_.RtsSimilarity))
            return L"Its similarity parameters are out of range.";
        if (!calibration::HelmertInRange(t_.Helmert)) return L"Its Helmert parameters are out of range.";
        if (!calibration::ScaleModelInRange(t_.ScaleModel)) return L"Its scale factors are out of range.";
        if (!plausibleList(t_.GnssControl) || !plausibleList(t_.RtsControl))
            return L"A control point's position is out of range.";
        return CString();
    }

private:
    void readGnssPoints(XmlElement* root) {
        XmlElement* table = CSettingsXML::FindChild(L"table", root);
        // The record inside the record: the outer one is the list, the inner ones are its points.
        XmlElement* first = CSettingsXML::FindChild(L"record", CSettingsXML::FindChild(L"record", table));
        for (XmlElement* r = first; r; r = CFileXML::NextSiblingElement(L"record", r)) {
            if (t_.GnssControl.GetCount() >= kMaxControlPoints) {
                tooMany = true;
                return;
            }
            // A new pair for each record, so values missing from one point are not filled from the
            // point before.
            CCtrlPnt pair;
            bool known = false;
            CString text, name;
            if (CFileXML::GetAttributeString(r, L"id", text)) known = pair.SetValue(L"id", text);
            for (XmlElement* v = CSettingsXML::FindChild(L"value", r); v;
                 v = CFileXML::NextSiblingElement(L"value", v)) {
                known = CFileXML::GetAttributeString(v, L"name", name) &&
                        CFileXML::GetAttributeString(v, L"value", text) && pair.SetValue(name, text);
            }
            if (known) {
                t_.GnssControl.Add(&pair, 0);
                pointLoaded = true;
            } else {
                pointDropped = true;
            }
        }
    }

    // Each model is read only if its element is there; otherwise the scratch calibration keeps its
    // starting values. Nothing is checked at this stage, as problem() goes over the result
    // afterwards.
    void readSettings(XmlElement* settings) {
        hasSettings = true;
        CFileXML::GetAttributeInt(settings, L"Method", t_.Type);
        CFileXML::GetAttributeBool(settings, L"AllowPointAdjustment", t_.AllowPointAdjustment);
        if (XmlElement* e = CSettingsXML::FindChild(L"Similarity", settings)) readSimilarity(e);
        if (XmlElement* e = CSettingsXML::FindChild(L"Helmert", settings)) {
            CTransHelmert& h = t_.Helmert;
            readDoubles(e, {{L"Tx", &h.Tx},
                            {L"Ty", &h.Ty},
                            {L"Tz", &h.Tz},
                            {L"Rx", &h.Rx},
                            {L"Ry", &h.Ry},
                            {L"Rz", &h.Rz},
                            {L"Scale", &h.Scale}});
        }
        if (XmlElement* e = CSettingsXML::FindChild(L"Scale", settings)) {
            CTransScale& s = t_.ScaleModel;
            CFileXML::GetAttributeInt(e, L"Method", s.Method);
            readDoubles(e, {{L"ScaleGrid", &s.ScaleGrid},
                            {L"ScaleElev", &s.ScaleElev},
                            {L"Latitude", &s.Latitude},
                            {L"Longitude", &s.Longitude},
                            {L"Height", &s.Height}});
        }
        if (XmlElement* e = CSettingsXML::FindChild(L"Rotate_Translate_Scale", settings)) readRts(e);
    }

    void readSimilarity(XmlElement* e) {
        CTransSimilarity& s = t_.Similarity;
        CFileXML::GetAttributeBool(e, L"Calculate", s.Calculate);
        CFileXML::GetAttributeBool(e, L"CalculateScale", s.CalculateScale);
        CFileXML::GetAttributeBool(e, L"CalculateSlope", s.CalculateSlope);
        readDoubles(e, {{L"OriginX", &s.OriginX},
                        {L"OriginY", &s.OriginY},
                        {L"TransX", &s.TransX},
                        {L"TransY", &s.TransY},
                        {L"Rotation", &s.Rotation},
                        {L"Scale", &s.Scale},
                        {L"TransZ", &s.TransZ},
                        {L"SlopeX", &s.SlopeX},
                        {L"SlopeY", &s.SlopeY}});
    }

    void readRts(XmlElement* e) {
        CTransSimilarity& s = t_.RtsSimilarity;
        CFileXML::GetAttributeBool(e, L"CalculateScale", s.CalculateScale);
        readDoubles(e, {{L"TransX", &s.TransX},
                        {L"TransY", &s.TransY},
                        {L"TransZ", &s.TransZ},
                        {L"Rotation", &s.Rotation},
                        {L"Scale", &s.Scale}});
        XmlElement* points = CSettingsXML::FindChild(L"Control_Points", e);
        if (!points) return;
        // Set as soon as the element exists, even if it lists no pairs. adopt uses it to tell a
        // file with a list of its own from one that says nothing about total-station pairs.
        hasRtsPoints = true;
        t_.RtsControl.DeleteAll();
        for (XmlElement* p = CSettingsXML::FindChild(L"Control_Point", points); p;
             p = CFileXML::NextSiblingElement(L"Control_Point", p)) {
            if (t_.RtsControl.GetCount() >= kMaxControlPoints) {
                tooMany = true;
                return;
            }
            readRtsPoint(p);
        }
    }

    // Gives the number of attributes found: 5 for a complete end, 0 when the end itself is
    // missing.
    static int readEnd(XmlElement* end, CString& id, CString& desc, double& x, double& y, double& z) {
        if (!end) return 0;
        const int texts = (CFileXML::GetAttributeString(end, L"ID", id) ? 1 : 0) +
                          (CFileXML::GetAttributeString(end, L"Desc", desc) ? 1 : 0);
        return texts + readDoubles(end, {{L"X", &x}, {L"Y", &y}, {L"Z", &z}});
    }

    void readRtsPoint(XmlElement* p) {
        CCtrlPnt pair;
        int present = (CFileXML::GetAttributeBool(p, L"Horizontal", pair.Use_Horizontal) ? 1 : 0) +
                      (CFileXML::GetAttributeBool(p, L"Vertical", pair.Use_Vertical) ? 1 : 0);
        present += readEnd(CSettingsXML::FindChild(L"Source", p), pair.SourceID, pair.SourceDesc, pair.Lon,
                           pair.Lat, pair.Ellipsoid_Elv);
        present += readEnd(CSettingsXML::FindChild(L"Destination", p), pair.ID, pair.Description,
                           pair.Local_X, pair.Local_Y, pair.Local_Z);
        // Two flags and five attributes for each end make 12. A pair that lacks even a description
        // attribute has 11 and is left out, so half-filled coordinates never enter the list.
        if (present == 12) t_.RtsControl.Add(&pair, 1);
    }

    CTransform& t_;
};

// An empty path means the calibration's own file. Returns 1 only when the file was written. With
// no path at all it returns 0 without a message; a failed write returns 0 and tells the user.
int CTransform::Save(const CString& path) {
    // Comes before the path is looked at, so the calibration is published even when no file can be
    // written.
    Publish();
    const CString file = path.IsEmpty() ? CCalibrationServices::Current().GetCalibrationPath() : path;
    if (file.IsEmpty()) return 0;
    CFileXML xml;
    bool written = xml.New(file);
    if (written) {
        writeLocalization(*this, addTopLevel(xml, "carlson_xml"));
        writeSettings(*this,
                      CFileXML::AddElement(L"Local_Transformation_Settings", addTopLevel(xml, "Pellarin")));
        written = xml.Save() == 1;
    }
    if (written) return 1;
    CWriteNotice::Tell(CLoadStr(calibration::kTextCalibration),
                       FormatText(CLoadStr(calibration::kTextNotWritten).GetString(), file));
    return 0;
}

// Replaces the calibration with one that has been read and checked. Publish comes last, when all
// parts are in place, so nobody is handed a mixture of old and new.
void CTransform::adopt(const CTransform& loaded, bool withRtsControl) {
    Clear(0, 0);
    Type = loaded.Type;
    AllowPointAdjustment = loaded.AllowPointAdjustment;
    Similarity = loaded.Similarity;
    RtsSimilarity = loaded.RtsSimilarity;
    Helmert = loaded.Helmert;
    ScaleModel = loaded.ScaleModel;
    GnssControl.CopyFrom(&loaded.GnssControl);
    // Without a list in the file the scratch list is empty only because nothing was read, so it is
    // not copied.
    if (withRtsControl) RtsControl.CopyFrom(&loaded.RtsControl);
    // ImportLocFile relies on this flag to learn whether a file was really taken over.
    LoadedFromFile = 1;
    Publish();
}

// Reads into a scratch calibration and takes it over only when no problem is found. Returns 1 when
// there is no path or no file, since having nothing to load is no failure. Returns 0 for a refused
// file, but also when the file was taken over with some GNSS points dropped, so 0 alone does not
// mean that nothing changed.
int CTransform::Load(const CString& path, bool tellNow) {
    CCalibrationServices& services = CCalibrationServices::Current();
    const CString file = path.IsEmpty() ? services.GetCalibrationPath() : path;
    if (file.IsEmpty()) return 1;
    const Raw raw = checkRawFile(file);
    if (raw == Raw::Missing) return 1;
    // Holds the reason for the stage reached: it starts with the raw check, changes once the
    // parser is tried and ends as the reader's verdict, which is empty on success.
    CString problem = L"It is too large or too deeply nested.";
    CTransform scratch;
    FileReader reader(scratch);
    CFileXML xml;
    if (raw == Raw::Readable) {
        problem = L"It is not a readable XML document.";
        if (xml.Open(file)) {
            reader.read(xml);
            problem = reader.problem();
        }
    }
    if (!problem.IsEmpty()) {
        // Kept in the object so that the message can wait: with tellNow false the caller shows it
        // later through TellRefusal.
        refusal_ = FormatText(calibration::kFileRefused, file.GetString(), problem.GetString());
        if (tellNow) TellRefusal();
        return 0;
    }
    adopt(scratch, reader.hasRtsPoints);
    // A plain localization file, with points but no settings, names no type. It becomes a
    // similarity with Calculate on, and the result is saved to the calibration's own file rather
    // than to the one just read.
    if (reader.pointLoaded && !reader.hasSettings) {
        Type = kTypeSimilarity;
        Similarity.Calculate = 1;
        Save(CString());
        WriteRawNotes();
    }
    return reader.pointDropped ? 0 : 1;
}

void CTransform::TellRefusal() {
    if (refusal_.IsEmpty()) return;
    const CString text = refusal_ + L" " + InForceText();
    // Emptied before the message is shown, so one refusal is told once and a further call finds
    // nothing to say.
    refusal_.Empty();
    CCalibrationServices::Current().ShowMessage(CLoadStr(calibration::kTextCalibration), text);
}

void CTransform::ImportLocFile() {
    CCalibrationServices& services = CCalibrationServices::Current();
    const CString title = CLoadStr(calibration::kTextImportTitle);
    if (services.Ask(title, CLoadStr(calibration::kTextImportQuestion), false) != 1) return;
    CFileBrowse browse;
    browse.SetTitle(title);
    browse.SetFlags(2);
    browse.SetFilter(L"*.loc", L"Localization Files(*.loc)|*.loc||");
    browse.SetInitialDir(services.GetDataPath());
    if (browse.DoModal() != 1) return;
    // Load's return value can't tell a refusal from dropped points or a missing file. The flag is
    // set to 0 first instead, and finding it at 1 afterwards proves that adopt ran.
    const int loadedBefore = LoadedFromFile;
    LoadedFromFile = 0;
    Load(browse.GetPathName());
    // A refused file leaves the calibration (and its notes) as they were.
    if (LoadedFromFile != 1) {
        // Puts the flag back, so a failed import does not make a calibration loaded earlier look
        // as if it had not come from a file.
        LoadedFromFile = loadedBefore;
        return;
    }
    // Runs before the save and the notes, so both record the calibration as it stands after the
    // calculation.
    Calculate(1);
    Save(CString());
    WriteRawNotes();
}
