#pragma once
// The objects picked with the selected-area tool, in the order in which they were first picked,
// each once, with the map marker drawn for it. The set either owns its objects or only lists
// objects that belong to others (the project's points).
#include "program/drawing/NDCModel.h"

#include <vector>

class Object;

class CSTKSelectedArea {
public:
    static constexpr int kObjectItem = 0;

    struct Item {
        int kind = kObjectItem;
        Object* object = nullptr;
        // Where the marker stands: a project point, often the object itself.
        Object* data = nullptr;
        NDCModel::Key markerKey = 0;
        int value = 0;
    };

    explicit CSTKSelectedArea(int ownsObjects) : ownsObjects_(ownsObjects) {}
    virtual ~CSTKSelectedArea();
    CSTKSelectedArea(const CSTKSelectedArea&) = delete;
    CSTKSelectedArea& operator=(const CSTKSelectedArea&) = delete;

    // Nothing happens for an object already held.
    void Add(Object* object, Object* data, int value);
    int Contains(const Object* object) const;
    // Appends the objects to the list, in the order of addition.
    void GetObjects(std::vector<Object*>* out) const;
    // Empties the set; an owning set deletes its objects and data first.
    void RemoveAll();
    // A ring marker at every item's point in the open sketch layer.
    void DrawMarkers(NDCModel& model, NDCModel::Key layer);

    int GetCount() const { return int(items_.size()); }
    const std::vector<Item>& Items() const { return items_; }

private:
    std::vector<Item> items_;
    int ownsObjects_;
};
