#pragma once
// One point "P" of a surface definition, known by its 32-bit id; faces name points by it.
#include "shared-library/model/ChangeCount.h"
#include "shared-library/model/PointType.h"

#include <cstdint>

class LXP : public PointType {
public:
    explicit LXP(Object* parent = nullptr);
    LXP(const LXP& other) = default;
    LXP& operator=(const LXP& other) = default;
    int operator==(const LXP& other) const;
    ~LXP() override = default;
    // Points live in one pool: a surface has hundreds of thousands of them.
    static void* operator new(std::size_t size);
    static void operator delete(void* point, std::size_t size);

    // "<P id=...>northing easting elevation</P>".
    void toXml(FStream& stream) const override;
    // The point's attributes and its "id".
    void OnStartElement(const wchar_t* const* attrs) override;
    // The "id" attribute's value from UTF-8 text; a value that is no decimal id sets nothing.
    void ReadId(const char* text);
    // Northing, easting and an optional elevation; with fewer than two numbers nothing is set.
    void OnEndElement(const wchar_t* text) override;
    // The same from UTF-8 text, as a reader has it before any conversion.
    void OnEndElement(const char* text);

    // The id 0 stands for none.
    virtual std::uint32_t getId() const { return id_; }
    virtual void setId(std::uint32_t id) { id_ = id; }
    virtual bool hasValue_Id() const { return id_ != 0; }
    virtual void resetValue_Id() { id_ = 0; }

    // Changes to the own coordinates of any surface point, for the copies the collections keep.
    static ChangeCount& CoordinateChanges() { return coordinateChanges_; }

protected:
    void coordinatesChanged() override { coordinateChanges_.Note(); }

private:
    static inline ChangeCount coordinateChanges_;
    // Northing, easting and the elevation when three were read; fewer than two set nothing.
    void setCoordinates(const double* values, int read);
    std::uint32_t id_ = 0;
};
