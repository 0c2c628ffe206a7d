/*
 * Allocates surface points from one shared pool and reads, writes and compares them. The id comes
 * from an attribute and the coordinates from the element's text, each by a wide and a UTF-8 route
 * that share one parser or setter. Text that yields no id or fewer than two numbers leaves the
 * present values alone.
 */
#include "shared-library/model/LXP.h"

#include "shared-library/model/BlockPool.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/NumberList.h"
#include "shared-library/model/UnsetValue.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

BlockPool& pointPool() {
    // Never destroyed: a point may be deleted while the program's statics are.
    // 64 K points of 80 bytes make a block of 5 MB.
    static auto* pool = new BlockPool(sizeof(LXP), 65536);
    return *pool;
}

// The whole text as a decimal id of 32 bits, or nothing.
template <class Char> bool parseId(const Char* start, std::uint32_t& id) {
    while (*start == Char(' '))
        ++start;
    if (*start < Char('0') || *start > Char('9')) return false;
    std::uint64_t value = 0;
    for (; *start >= Char('0') && *start <= Char('9'); ++start) {
        value = value * 10 + std::uint64_t(*start - Char('0'));
        // Tested after each digit, so the 64-bit value cannot wrap: 4294967295 passes and
        // 4294967296 is refused.
        if (value > std::numeric_limits<std::uint32_t>::max()) return false;
    }
    id = std::uint32_t(value);
    return true;
}

} // namespace

// The pool's slots fit exactly one LXP, so a larger derived class goes to the general heap.
void* LXP::operator new(std::size_t size) {
    return size == sizeof(LXP) ? pointPool().Allocate() : ::operator new(size);
}

void LXP::operator delete(void* point, std::size_t size) {
    // The destructor is virtual, so the size is that of the object's real type and the memory goes
    // back to where operator new took it.
    if (size == sizeof(LXP))
        pointPool().Release(point);
    else
        ::operator delete(point);
}

LXP::LXP(Object* parent) : PointType(parent) {
    setType(kP);
}

int LXP::operator==(const LXP& other) const {
    return PointType::operator==(other) && id_ == other.id_ ? 1 : 0;
}

void LXP::toXml(FStream& stream) const {
    stream.write(L"<P id=\"");
    stream.write(std::to_wstring(id_));
    // The start tag is still open here; PointType::toXml writes on from it.
    stream.write(L"\"");
    PointType::toXml(stream);
    stream.write(L"</P>");
}

void LXP::OnStartElement(const wchar_t* const* attrs) {
    PointType::OnStartElement(attrs);
    std::uint32_t id = 0;
    if (const wchar_t* text = xmlFindAttr(L"id", attrs); text && parseId(text, id)) setId(id);
}

void LXP::ReadId(const char* text) {
    std::uint32_t id = 0;
    if (text && parseId(text, id)) setId(id);
}

void LXP::OnEndElement(const wchar_t* text) {
    double v[3] = {};
    setCoordinates(v, NumberList::ReadDoubles(text, v, 3));
}

void LXP::OnEndElement(const char* text) {
    double v[3] = {};
    setCoordinates(v, NumberList::ReadDoubles(text, v, 3));
}

void LXP::setCoordinates(const double* v, int read) {
    if (read < 2) return;
    // A missing elevation is passed as the unset marker, since 0 would read as a real height.
    PointType::setCoordinates(v[0], v[1], read == 3 ? v[2] : UnsetValue::kDouble);
}
