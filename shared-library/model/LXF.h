#pragma once
// One face "F" of a surface definition: the ids of its three or four corner points.
#include "shared-library/model/ChangeCount.h"
#include "shared-library/model/Object.h"

#include <array>

class LXF : public Object {
public:
    explicit LXF(Object* parent = nullptr);
    // A face with no parent, then assigned: it takes the other face's Object part and ids.
    LXF(const LXF& other);
    LXF& operator=(const LXF& other);
    int operator==(const LXF& other) const;
    ~LXF() override = default;

    // "<F>id id id</F>" with every id of the face.
    void toXml(FStream& stream) const override;
    // Three or four ids separated by blanks; with fewer than three the face stays empty.
    virtual void OnEndElement(const wchar_t* text);
    // The same from UTF-8 text, as a reader has it before any conversion.
    void OnEndElement(const char* text);

    static constexpr unsigned kMaxIds = 4;

    unsigned GetSize() const { return size_; }
    // The id at the position, or 0 past the end.
    int GetAt(unsigned position) const { return position < GetSize() ? ids_[position] : 0; }
    // A face has three or four corners; an id past the fourth is not kept.
    void Add(int id) {
        if (size_ >= kMaxIds) return;
        ids_[size_++] = id;
        changes_.Note();
    }

    // Changes to the ids of any face, for the copies the face lists keep.
    static ChangeCount& Changes() { return changes_; }

private:
    static inline ChangeCount changes_;
    // The ids when three or four were read.
    void addIds(const int* ids, int read);
    // Held in the face itself: a large surface has a million of them.
    std::array<int, kMaxIds> ids_ = {};
    unsigned size_ = 0;
};
