#include "shared-library/model/DefinitionReader.h"

#include "platform/system/WideText.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/FCollection.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/LXF.h"
#include "shared-library/model/LXP.h"
#include "shared-library/model/LXPnts.h"
#include "shared-library/model/Surface.h"

#include <strings.h>

#include <string>
#include <vector>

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

int DefinitionReader::StartElement(LandXMLElemType type, const char* const* attrs) {
    if (type == kP && attrs && attrs[0] && attrs[1] && !attrs[2] && strcasecmp(attrs[0], "id") == 0) {
        if (LXPnts* points = newPoint()) {
            point_ = new LXP(points);
            point_->ReadId(attrs[1]);
        }
        return 1;
    }
    // A face has no attributes, and a large surface has a million faces.
    static const wchar_t* const kNone[] = {nullptr};
    if (!attrs || !*attrs) return StartElement(type, kNone);
    std::vector<std::wstring> texts;
    for (const char* const* a = attrs; a && *a; ++a)
        texts.push_back(pl::sys::FromUtf8(*a));
    std::vector<const wchar_t*> wide;
    for (const std::wstring& text : texts)
        wide.push_back(text.c_str());
    wide.push_back(nullptr);
    return StartElement(type, wide.data());
}

LXPnts* DefinitionReader::newPoint() {
    delete point_;
    point_ = nullptr;
    return definition_ ? definition_->getPnts() : nullptr;
}

void DefinitionReader::startPoint(const wchar_t* const* attrs) {
    LXPnts* points = newPoint();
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
