#pragma once
// The drawable objects of the open project's LandXML document and of every background layer, as
// one flat list for the map tools that step to the next or previous line or road. The background
// layers are reached through a small interface whose default has none until the background
// layer manager provides them.
#include <vector>

class LXDocQV;
class Object;

class CBackgroundLayerServices {
public:
    virtual ~CBackgroundLayerServices() = default;
    static CBackgroundLayerServices& Current();
    // Null puts the empty default back. The caller keeps ownership.
    static void Install(CBackgroundLayerServices* layers);

    virtual int GetLayerCount() { return 0; }
    // The design document of the layer at the index, or null.
    virtual LXDocQV* GetLayer(int index) { return nullptr; }
};

class CLayerObjects {
public:
    // Appends every drawable object of the project's document, then of each background layer's;
    // answers the index of the last entry that is the current object, or -1 (also for a null
    // list or without a project document).
    static int CollectLayerObjects(std::vector<Object*>* list, Object* current);
    static int Collect(std::vector<Object*>* list, Object* current, const LXDocQV* project,
                       CBackgroundLayerServices& layers);
};
