/*
 * Reads, writes, copies and compares a face whose ids sit in a fixed array. Both end tag overloads
 * parse into a local buffer and append through addIds and Add. Assignment and Add note the change
 * in the counter shared by all faces.
 */
#include "shared-library/model/LXF.h"

#include "shared-library/model/FStream.h"
#include "shared-library/model/NumberList.h"

#include <algorithm>
#include <string>

LXF::LXF(Object* parent) : Object(parent) {}

LXF::LXF(const LXF& other) : Object(nullptr) {
    *this = other;
}

LXF& LXF::operator=(const LXF& other) {
    Object::operator=(other);
    ids_ = other.ids_;
    size_ = other.size_;
    changes_.Note();
    return *this;
}

int LXF::operator==(const LXF& other) const {
    // The sizes are compared first, so just the ids in use are compared and unused slots do not
    // matter.
    return Object::operator==(other) && size_ == other.size_ &&
                   std::equal(ids_.begin(), ids_.begin() + size_, other.ids_.begin())
               ? 1
               : 0;
}

void LXF::toXml(FStream& stream) const {
    stream.write(L"<F>");
    for (unsigned i = 0; i < size_; ++i) {
        if (i) stream.write(L" ");
        stream.write(std::to_wstring(ids_[i]));
    }
    stream.write(L"</F>");
}

void LXF::OnEndElement(const wchar_t* text) {
    int id[kMaxIds] = {};
    addIds(id, NumberList::ReadIntegers(text, id, int(kMaxIds)));
}

void LXF::OnEndElement(const char* text) {
    int id[kMaxIds] = {};
    addIds(id, NumberList::ReadIntegers(text, id, int(kMaxIds)));
}

void LXF::addIds(const int* id, int read) {
    // A count of 2 adds nothing. Otherwise the ids are appended after those the face already
    // holds.
    if (read < 3) return;
    for (int i = 0; i < read; ++i)
        Add(id[i]);
}
