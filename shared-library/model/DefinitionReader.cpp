#include "shared-library/model/DefinitionReader.h"

#include "shared-library/model/Definition.h"
#include "shared-library/model/FCollection.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/LXF.h"
#include "shared-library/model/LXP.h"
#include "shared-library/model/LXPnts.h"
#include "shared-library/model/Surface.h"

DefinitionReader::~DefinitionReader() {
    delete point_;
}

int DefinitionReader::StartElement(LandXMLElemType type, const wchar_t* const* attrs) {
    switch (type) {
    case kDefinition:
        definition_ = new Definition(&surface_);
        surface_.setDefinition(definition_);
        faces_ = nullptr;
        definition_->OnStartElement(attrs);
        return 1;
    case kPnts:
        if (definition_ && !definition_->getPnts()) definition_->setPnts(new LXPnts());
        return 1;
    case kP:
        startPoint(attrs);
        return 1;
    case kFaces:
        if (!definition_) return 1;
        faces_ = new Faces();
        faces_->OnStartElement(attrs);
        definition_->AddFaces(faces_);
        return 1;
    case kF:
        inFace_ = faces_ != nullptr;
        return 1;
    default:
        return 0;
    }
}

void DefinitionReader::startPoint(const wchar_t* const* attrs) {
    delete point_;
    point_ = nullptr;
    LXPnts* points = definition_ ? definition_->getPnts() : nullptr;
    if (!points || !Object::xmlFindAttr(L"id", attrs)) return;
    point_ = new LXP(points);
    point_->OnStartElement(attrs);
}

int DefinitionReader::EndElement(LandXMLElemType type, const wchar_t* text) {
    return endElement(type, text);
}

int DefinitionReader::EndElement(LandXMLElemType type, const char* text) {
    return endElement(type, text);
}

template <class Char> int DefinitionReader::endElement(LandXMLElemType type, const Char* text) {
    switch (type) {
    case kDefinition:
        if (definition_) definition_->OnEndElement();
        definition_ = nullptr;
        faces_ = nullptr;
        return 1;
    case kP:
        if (!point_) return 1;
        point_->OnEndElement(text);
        static_cast<LXPnts*>(point_->getParent())->AddP(point_);
        point_ = nullptr;
        return 1;
    case kF:
        // Read in place in the faces' list: a large surface has a million of them.
        if (inFace_ && faces_) faces_->Flist().AddNew(nullptr).OnEndElement(text);
        inFace_ = false;
        return 1;
    case kFaces:
        faces_ = nullptr;
        return 1;
    case kPnts:
        return 1;
    default:
        return 0;
    }
}
