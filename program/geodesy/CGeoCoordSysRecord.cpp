// One record of a user coordinate-system file (".csmap"): the system part (824 bytes), the datum
// part (412 bytes, 400 in the earlier layout) and the ellipsoid part (232 bytes), little-endian,
// texts zero-padded to their full width. Fields the library does not keep are written as zero,
// except the map scale (1) and the quadrant (1) that every user system has.
#include "program/geodesy/CGeoCoordSys.h"

#include "outside/plmap/CsMap.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/survey/CSurveyUtility.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

static_assert(std::endian::native == std::endian::little, "the file layout is written as in memory");

namespace {

constexpr std::size_t kKeyWidth = 48;
constexpr std::size_t kProjectionParameters = 24;
constexpr std::size_t kEarlierDatumTail = 12;

class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : out_(out) {}
    void Text(const char* text, std::size_t ownSize, std::size_t width) {
        const std::size_t length = std::min(strnlen(text, ownSize), width - 1);
        out_.append(text, length);
        out_.append(width - length, '\0');
    }
    void Zero(std::size_t count) { out_.append(count, '\0'); }
    void Double(double value) { raw(&value, sizeof value); }
    void Short(std::int16_t value) { raw(&value, sizeof value); }

private:
    void raw(const void* bytes, std::size_t size) { out_.append(static_cast<const char*>(bytes), size); }
    std::string& out_;
};

// Reads fields from the front of the data; once a field runs past the end every later read fails.
class RecordReader {
public:
    explicit RecordReader(std::string_view data) : data_(data) {}
    bool Good() const { return good_; }
    std::size_t Consumed() const { return consumed_; }
    // The text up to its first zero inside the width, cut to the record's own field; a text that
    // does not fit marks the field as too long.
    void Text(char* to, std::size_t ownSize, std::size_t width) {
        const char* from = take(width);
        if (!from) return;
        const std::size_t length = strnlen(from, width);
        if (length >= ownSize) tooLong_ = true;
        std::memset(to, 0, ownSize);
        std::memcpy(to, from, std::min(length, ownSize - 1));
    }
    void Skip(std::size_t count) { take(count); }
    void Double(double& value) {
        if (const char* from = take(sizeof value)) std::memcpy(&value, from, sizeof value);
    }
    void Short(std::int16_t& value) {
        if (const char* from = take(sizeof value)) std::memcpy(&value, from, sizeof value);
    }
    bool TextTooLong() const { return tooLong_; }

private:
    const char* take(std::size_t count) {
        if (!good_ || data_.size() - consumed_ < count) {
            good_ = false;
            return nullptr;
        }
        const char* at = data_.data() + consumed_;
        consumed_ += count;
        return at;
    }
    std::string_view data_;
    std::size_t consumed_ = 0;
    bool good_ = true;
    bool tooLong_ = false;
};

void writeSystem(RecordWriter& w, const cs_Csdef_& s) {
    w.Text(s.key_nm, sizeof s.key_nm, kKeyWidth);
    w.Text(s.dat_knm, sizeof s.dat_knm, kKeyWidth);
    w.Text(s.elp_knm, sizeof s.elp_knm, kKeyWidth);
    w.Text(s.prj_knm, sizeof s.prj_knm, kKeyWidth);
    w.Text(s.group, sizeof s.group, 24);
    w.Zero(24 + 48); // location, country or state
    w.Text(s.unit, sizeof s.unit, 16);
    w.Zero(8);
    w.Double(s.prj_prm1);
    w.Double(s.prj_prm2);
    w.Double(s.prj_prm3);
    w.Zero((kProjectionParameters - 3) * 8);
    for (double value : {s.org_lng, s.org_lat, s.x_off, s.y_off, s.scl_red})
        w.Double(value);
    w.Double(0.0);       // unit scale
    w.Double(1.0);       // map scale
    w.Zero(8 + 16 + 32); // computed scale, zero tolerances, further values
    for (double value : {s.ll_min[0], s.ll_min[1], s.ll_max[0], s.ll_max[1], s.xy_min[0], s.xy_min[1],
                         s.xy_max[0], s.xy_max[1]})
        w.Double(value);
    w.Text(s.desc_nm, sizeof s.desc_nm, 64);
    w.Text(s.source, sizeof s.source, 64);
    w.Short(1);        // quadrant
    w.Zero(4 + 2 + 8); // further values, protection, further values
}

void writeDatum(RecordWriter& w, const cs_Dtdef_& d) {
    w.Text(d.key_nm, sizeof d.key_nm, kKeyWidth);
    w.Text(d.ell_knm, sizeof d.ell_knm, kKeyWidth);
    w.Text(d.group, sizeof d.group, 24);
    w.Zero(24 + 48 + 8);
    for (double value : {d.delta_X, d.delta_Y, d.delta_Z, d.rot_X, d.rot_Y, d.rot_Z, d.bwscale})
        w.Double(value);
    w.Text(d.name, sizeof d.name, 64);
    w.Text(d.source, sizeof d.source, 64);
    w.Short(0); // protection
    w.Short(d.to84_via);
    for (double value : {d.rotpt_X, d.rotpt_Y, d.rotpt_Z})
        w.Double(value);
}

void writeEllipsoid(RecordWriter& w, const cs_Eldef_& e) {
    w.Text(e.key_nm, sizeof e.key_nm, kKeyWidth);
    w.Zero(6 + 2);
    for (double value : {e.e_rad, e.p_rad, e.flat, e.ecent})
        w.Double(value);
    w.Text(e.name, sizeof e.name, 64);
    w.Text(e.source, sizeof e.source, 64);
    w.Zero(2 + 14);
}

void readSystem(RecordReader& r, cs_Csdef_& s, std::int16_t& quadrant) {
    r.Text(s.key_nm, sizeof s.key_nm, kKeyWidth);
    r.Text(s.dat_knm, sizeof s.dat_knm, kKeyWidth);
    r.Text(s.elp_knm, sizeof s.elp_knm, kKeyWidth);
    r.Text(s.prj_knm, sizeof s.prj_knm, kKeyWidth);
    r.Text(s.group, sizeof s.group, 24);
    r.Skip(24 + 48);
    r.Text(s.unit, sizeof s.unit, 16);
    r.Skip(8);
    r.Double(s.prj_prm1);
    r.Double(s.prj_prm2);
    r.Double(s.prj_prm3);
    r.Skip((kProjectionParameters - 3) * 8);
    for (double* value : {&s.org_lng, &s.org_lat, &s.x_off, &s.y_off, &s.scl_red})
        r.Double(*value);
    r.Skip(8 + 8 + 8 + 16 + 32); // unit, map and computed scale, zero tolerances, further values
    for (double* value : {&s.ll_min[0], &s.ll_min[1], &s.ll_max[0], &s.ll_max[1], &s.xy_min[0], &s.xy_min[1],
                          &s.xy_max[0], &s.xy_max[1]})
        r.Double(*value);
    r.Text(s.desc_nm, sizeof s.desc_nm, 64);
    r.Text(s.source, sizeof s.source, 64);
    r.Short(quadrant);
    r.Skip(4 + 2 + 8);
}

void readDatum(RecordReader& r, cs_Dtdef_& d, int layout) {
    r.Text(d.key_nm, sizeof d.key_nm, kKeyWidth);
    r.Text(d.ell_knm, sizeof d.ell_knm, kKeyWidth);
    r.Text(d.group, sizeof d.group, 24);
    r.Skip(24 + 48 + 8);
    for (double* value : {&d.delta_X, &d.delta_Y, &d.delta_Z, &d.rot_X, &d.rot_Y, &d.rot_Z, &d.bwscale})
        r.Double(*value);
    r.Text(d.name, sizeof d.name, 64);
    r.Text(d.source, sizeof d.source, 64);
    r.Skip(2); // protection
    std::int16_t method = 0;
    r.Short(method);
    d.to84_via = method;
    if (layout == 1) {
        r.Skip(kEarlierDatumTail);
        return;
    }
    for (double* value : {&d.rotpt_X, &d.rotpt_Y, &d.rotpt_Z})
        r.Double(*value);
}

void readEllipsoid(RecordReader& r, cs_Eldef_& e) {
    r.Text(e.key_nm, sizeof e.key_nm, kKeyWidth);
    r.Skip(6 + 2);
    for (double* value : {&e.e_rad, &e.p_rad, &e.flat, &e.ecent})
        r.Double(*value);
    r.Text(e.name, sizeof e.name, 64);
    r.Text(e.source, sizeof e.source, 64);
    r.Skip(2 + 14);
}

template <class R> struct LibraryFree {
    void operator()(R* record) const { CS_free(record); }
};
template <class R> using LibraryRecord = std::unique_ptr<R, LibraryFree<R>>;

bool sameKey(const char* a, const char* b) {
    return strcasecmp(a, b) == 0;
}

} // namespace

int CGeoCoordSys::WriteRecord(std::string& out, CString* error) {
    const std::string key = m_keyName.narrow();
    const LibraryRecord<cs_Csdef_> system(CS_csdef(key.c_str()));
    const LibraryRecord<cs_Dtdef_> datum(CS_dtdef(key.c_str()));
    const LibraryRecord<cs_Eldef_> ellipsoid(CS_eldef(key.c_str()));
    if (!system || !datum || !ellipsoid) {
        if (error)
            *error = m_keyName + L": " +
                     CString(!system  ? L"the system"
                             : !datum ? L"the datum"
                                      : L"the ellipsoid") +
                     L" is missing from the dictionaries.";
        return 0;
    }
    RecordWriter writer(out);
    writeSystem(writer, *system);
    writeDatum(writer, *datum);
    writeEllipsoid(writer, *ellipsoid);
    return 1;
}

int CGeoCoordSys::ReadRecord(std::string_view& data, int layout) {
    if (layout != 0 && layout != 1) return 0;
    allocateRecords();
    RecordReader reader(data);
    std::int16_t quadrant = 0;
    readSystem(reader, *m_system, quadrant);
    readDatum(reader, *m_datum, layout);
    readEllipsoid(reader, *m_ellipsoid);
    if (!reader.Good()) return 0;
    m_readQuadrant = quadrant;
    m_readTextTooLong = reader.TextTooLong();
    data.remove_prefix(reader.Consumed());
    return 1;
}

int CGeoCoordSys::CheckImportedRecord(CString* reason) {
    const auto refuse = [&](const wchar_t* why) {
        if (reason) *reason = CSurveyUtility::FromAnsi(m_system ? m_system->key_nm : "", 0) + L": " + why;
        return 0;
    };
    if (!m_system || !m_datum || !m_ellipsoid) return refuse(L"the record is incomplete.");
    if (m_readTextTooLong) return refuse(L"a text field is too long.");
    if (strcasecmp(m_system->group, "UDS") != 0 || !std::strchr(m_system->key_nm, ':'))
        return refuse(L"not a user-defined system.");
    // A user system's datum and ellipsoid carry its own key; anything else would change another
    // definition.
    const char* key = m_system->key_nm;
    const bool ownParts = (!m_system->dat_knm[0] || sameKey(m_system->dat_knm, key)) &&
                          sameKey(m_system->elp_knm, key) && sameKey(m_datum->key_nm, key) &&
                          sameKey(m_datum->ell_knm, key) && sameKey(m_ellipsoid->key_nm, key);
    if (!ownParts) return refuse(L"its datum or ellipsoid is not its own.");
    if (m_readQuadrant != 0 && m_readQuadrant != 1) return refuse(L"its axis orientation is not supported.");
    const CString projectKey = CGeodesyServices::Current().GetProjectCoordSys();
    if (projectKey.CompareNoCase(GetKeyName().GetString()) == 0)
        return refuse(L"it is the project's coordinate system.");
    CGeoCoordSys existing;
    existing.SetKeyName(GetKeyName());
    if (existing.Exists() && !existing.IsUserDefined())
        return refuse(L"it would replace a predefined system.");
    std::vector<int> codes;
    std::vector<CString> messages;
    if (!CheckDefinition(codes, messages)) {
        if (reason) *reason = GetKeyName() + L": " + messages.front();
        return 0;
    }
    return 1;
}
