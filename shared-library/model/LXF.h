#pragma once
// One face "F" of a surface definition: the ids of its three or four corner points.
#include "shared-library/model/Object.h"

#include <vector>

class LXF : public Object {
public:
    explicit LXF(Object* parent = nullptr);
    // A face with no parent, then assigned: it takes the other face's Object part and ids.
    LXF(const LXF& other);
    LXF& operator=(const LXF& other) = default;
    int operator==(const LXF& other) const;
    ~LXF() override = default;

    // "<F>id id id</F>" with every id of the face.
    void toXml(FStream& stream) const override;
    // Three or four ids separated by blanks; with fewer than three the face stays empty.
    virtual void OnEndElement(const wchar_t* text);

    unsigned GetSize() const { return unsigned(ids_.size()); }
    // The id at the position, or 0 past the end.
    int GetAt(unsigned position) const { return position < GetSize() ? ids_[position] : 0; }
    void Add(int id) { ids_.push_back(id); }

private:
    std::vector<int> ids_;
};
