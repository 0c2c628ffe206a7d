#pragma once
// Turning the framework's selection into the project's objects, for the map's pick operators.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/WindowTypes.h"

class CgPoint;
class HSelectionSet;
class NDCView;
class Object;

namespace NDCPickResolver {

// The survey point a marker shows: a project point, or one of a point group of a background
// document; null for any other marker.
CgPoint* PointOfMarker(const NDCView& view, plg::Key marker);

// The project object a pick stands for: the owner object of the picked item, or the point of a
// marker hit; several point hits with a screen point open the "Multiple Points" choice. Key 0
// starts from the selection's first item. The item it settles on becomes the view's last picked
// key.
Object* Resolve(NDCView& view, HSelectionSet* selection, const POINT* screen, plg::Key key);

} // namespace NDCPickResolver
