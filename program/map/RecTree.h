#pragma once
// One node of the background layer list and of the manager's tree: a root, a layer (drawing,
// picture, LandXML document, the point database) or a part of one (a drawing's DXF layer, a
// database feature layer, a document's collection). Children belong to their parent by the key.
#include "platform/framework/CString.h"
#include "platform/framework/CommonControls.h"
#include "shared-library/computation/Pnt.h"

class DXFObjectQV;
class LXDocQV;
class Object;

struct RecTree {
    // The numbers are the list's own; no file holds them.
    enum Kind {
        kDrawingsRoot = 0,
        kImagesRoot = 1,
        kProjectRoot = 2,
        kLandXMLRoot = 3,
        kDrawingNode = 4,
        kImageNode = 5,
        kDatabaseNode = 6,
        kLandXMLNode = 7,
        kDrawingLayerNode = 8,
        kDatabaseLayerNode = 9,
        kCollectionNode = 10,
    };
    // Tree images.
    enum Image { kHidden = 0, kShown = 1, kPartlyShown = 2, kRoot = 3 };

    RecTree(int kind, CString label, CString key)
        : kind(kind), label(std::move(label)), key(std::move(key)) {}
    virtual ~RecTree() = default;

    bool IsRoot() const { return kind <= kLandXMLRoot; }
    // A layer of its own: what the project INI file lists.
    bool IsLayer() const { return kind >= kDrawingNode && kind <= kLandXMLNode; }

    int kind;
    HTREEITEM item = nullptr;
    CString label;
    CString key;
    int checked = 1;
    int image = kShown;
    int textFlag = 1;             // drawings: their texts are shown
    DXFObjectQV* layer = nullptr; // drawing layers
    LXDocQV* document = nullptr;  // LandXML documents
    Object* collection = nullptr; // a document's collection

    // Pictures.
    int imageNumber = -1; // of "image%d", "texture%d" and "shell%d"
    int width = 0;
    int height = 0;
    int percent = 100;
    Pnt upperLeft;
    Pnt lowerRight;
};
