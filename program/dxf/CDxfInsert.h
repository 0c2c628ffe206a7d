#pragma once
// A block insert of a background drawing: the name of its segment ("Ins<n>"), the segment's key
// and its insertion point in project coordinates. The map's selection finds it by name.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CString.h"

#include <utility>

class CDxfInsert {
public:
    CDxfInsert(CString name, plg::Key key, double x, double y, double z)
        : name_(std::move(name)), key_(key), x_(x), y_(y), z_(z) {}

    CString GetName() const { return name_; }
    plg::Key GetKey() const { return key_; }
    double GetX() const { return x_; }
    double GetY() const { return y_; }
    double GetZ() const { return z_; }

private:
    CString name_;
    plg::Key key_;
    double x_, y_, z_;
};
