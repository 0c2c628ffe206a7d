#pragma once
// One named list of faces "Faces" of a surface definition, with one walk at a time.
#include "shared-library/model/FCollection.h"
#include "shared-library/model/Object.h"

#include <climits>

class Faces : public Object {
public:
    explicit Faces(Object* parent = nullptr);
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;
    ~Faces() override = default;

    // "<Faces ...>" with its F elements, so that a saved project keeps its faces.
    void toXml(FStream& stream) const override;
    // Reads "name", "desc" and "state".
    virtual void OnStartElement(const wchar_t* const* attrs);

    virtual FCollection& Flist() { return faces_; }
    virtual const FCollection& Flist() const { return faces_; }
    // Kept without flags: an empty text or state 0 is no value.
    virtual CString getName() const { return name_; }
    virtual void setName(const CString& name) { name_ = name; }
    virtual bool hasValue_Name() const { return !name_.IsEmpty(); }
    virtual void resetValue_Name() { name_ = CString(); }
    virtual CString getDesc() const { return desc_; }
    virtual void setDesc(const CString& desc) { desc_ = desc; }
    virtual bool hasValue_Desc() const { return !desc_.IsEmpty(); }
    virtual void resetValue_Desc() { desc_ = CString(); }
    virtual int getState() const { return state_; }
    virtual void setState(int state) { state_ = state; }
    virtual bool hasValue_State() const { return state_ != 0; }
    virtual void resetValue_State() { state_ = 0; }

    // Starts a walk over the faces; 1 when there is one.
    int FListStart() {
        walk_ = 0;
        return faces_.IsEmpty() ? 0 : 1;
    }
    // 1 and the first three ids of the next face, and its fourth when it has one. 0 at the end
    // of the list, and at a face of fewer than three ids, which ends the walk. Inline: a surface
    // has a million faces.
    int GetNextFList(int* id1, int* id2, int* id3, int* id4) {
        unsigned size = 0;
        const int* ids = faces_.IdsAt(walk_, size);
        if (!ids) return 0;
        if (size < 3) {
            // The walk ends here, even when faces follow.
            walk_ = INT_MAX;
            return 0;
        }
        ++walk_;
        if (id1) *id1 = ids[0];
        if (id2) *id2 = ids[1];
        if (id3) *id3 = ids[2];
        if (id4 && size > 3) *id4 = ids[3];
        return 1;
    }

private:
    FCollection faces_;
    CString name_, desc_;
    int state_ = 0;
    int walk_ = 0;
};
