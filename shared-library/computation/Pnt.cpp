/*
 * Holds a survey point: three coordinates, three texts, a flag and a pointer. UNDEFINED_VALUE
 * marks a coordinate that is not set, and IsDefined and Is2d read a point's state from it. The
 * text setters share one length check and return 1 when the text fits.
 */
#include "shared-library/computation/Pnt.h"

namespace {

constexpr int kDescLength = 65;
constexpr int kNoteLength = 32;
constexpr int kIdLength = 32;

int storeChecked(CString& field, const CString& text, int limit, const wchar_t* warning, CString* message) {
    field = text;
    // A text of exactly limit characters still fits, and message is then left untouched.
    if (text.GetLength() <= limit) return 1;
    if (message) *message = warning;
    return 0;
}

} // namespace

Pnt::Pnt() {
    InitPnt();
}

Pnt::Pnt(double e, double n, double z) : east(e), north(n), elev(z) {}

void Pnt::InitPnt() {
    cgPoint = nullptr;
    east = north = elev = UNDEFINED_VALUE;
    desc.Empty();
    note.Empty();
    idTxt.Empty();
    flag = 0;
}

void Pnt::SetCoords(double e, double n, double z) {
    east = e;
    north = n;
    elev = z;
}

int Pnt::CompareCoords(const Pnt& other, double tolerance) const {
    return CompareCoords(other.east, other.north, other.elev, tolerance);
}

int Pnt::CompareCoords(double e, double n, double z, double tolerance) const {
    // Each axis is tested by itself, so the tolerance does not bound the distance between the
    // points.
    return dblsWithinTolerance(&east, &e, tolerance) && dblsWithinTolerance(&north, &n, tolerance) &&
                   dblsWithinTolerance(&elev, &z, tolerance)
               ? 1
               : 0;
}

int Pnt::operator==(const Pnt& other) const {
    return CompareCoords(other, 1e-12) && cgPoint == other.cgPoint && desc == other.desc &&
                   note == other.note && idTxt == other.idTxt && flag == other.flag
               ? 1
               : 0;
}

int Pnt::IsDefined() const {
    // An exact comparison, so the marker must be assigned as it is, never computed.
    return east != UNDEFINED_VALUE && north != UNDEFINED_VALUE && elev != UNDEFINED_VALUE ? 1 : 0;
}

int Pnt::Is2d() const {
    // Only the elevation may be missing; a point without east or north is neither 2D nor defined.
    return elev == UNDEFINED_VALUE && east != UNDEFINED_VALUE && north != UNDEFINED_VALUE ? 1 : 0;
}

int Pnt::SetDesc(const CString& text, CString* message) {
    CString clean = text;
    // Line feeds go before the length check: 66 characters with one line feed among them count as
    // 65 and fit.
    clean.Remove(L'\n');
    return storeChecked(desc, clean, kDescLength, L"Description was truncated", message);
}

int Pnt::SetNote(const CString& text, CString* message) {
    return storeChecked(note, text, kNoteLength, L"Note was truncated", message);
}

int Pnt::SetIdTxt(const CString& text, CString* message) {
    return storeChecked(idTxt, text, kIdLength, L"Id was truncated", message);
}
