#pragma once
// The drawable objects of the open project's LandXML document and of every background layer, as
// one flat list for the map tools that step to the next or previous line or road. The documents'
// keyed collections are reached through a small source with an empty default until the
// document's collection table and the background layers provide them.
#include <functional>
#include <vector>

class Object;

class CLayerObjectSource {
public:
    using Visit = std::function<void(Object*)>;
    virtual ~CLayerObjectSource() = default;
    static CLayerObjectSource& Current();
    // Null puts the empty default back. The caller keeps ownership.
    static void Install(CLayerObjectSource* source);

    // Every object of every collection of the project's document, in the collections' order.
    virtual void VisitProjectObjects(const Visit& visit) {}
    virtual int GetLayerCount() { return 0; }
    // The same for the document of background layer `index`.
    virtual void VisitLayerObjects(int index, const Visit& visit) {}
};

class CLayerObjects {
public:
    // Appends every object, project first, then each background layer; answers the index of the
    // last entry that is the current object, or -1 (also for a null list).
    static int CollectLayerObjects(std::vector<Object*>* list, Object* current);
};
