#include "shared-library/model/LXF.h"

#include "shared-library/model/FStream.h"
#include "shared-library/model/NumberList.h"

#include <string>

LXF::LXF(Object* parent) : Object(parent) {}

LXF::LXF(const LXF& other) : Object(nullptr) {
    *this = other;
}

int LXF::operator==(const LXF& other) const {
    return Object::operator==(other) && ids_ == other.ids_ ? 1 : 0;
}

void LXF::toXml(FStream& stream) const {
    stream.write(L"<F>");
    for (size_t i = 0; i < ids_.size(); ++i) {
        if (i) stream.write(L" ");
        stream.write(std::to_wstring(ids_[i]));
    }
    stream.write(L"</F>");
}

void LXF::OnEndElement(const wchar_t* text) {
    int id[4] = {};
    const int read = NumberList::ReadIntegers(text, id, 4);
    if (read < 3) return;
    ids_.reserve(ids_.size() + size_t(read));
    for (int i = 0; i < read; ++i)
        Add(id[i]);
}
