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
    delete face_;
}

int DefinitionReader::StartElement(const CString& name, const wchar_t* const* attrs) {
    if (is(name, L"Definition")) {
        definition_ = new Definition(&surface_);
        surface_.setDefinition(definition_);
        faces_ = nullptr;
        definition_->OnStartElement(attrs);
    } else if (is(name, L"Pnts")) {
        if (definition_ && !definition_->getPnts()) definition_->setPnts(new LXPnts());
    } else if (is(name, L"P")) {
        startPoint(attrs);
    } else if (is(name, L"Faces")) {
        if (!definition_) return 1;
        faces_ = new Faces();
        faces_->OnStartElement(attrs);
        definition_->AddFaces(faces_);
    } else if (is(name, L"F")) {
        delete face_;
        face_ = faces_ ? new LXF() : nullptr;
    } else {
        return 0;
    }
    return 1;
}

void DefinitionReader::startPoint(const wchar_t* const* attrs) {
    delete point_;
    point_ = nullptr;
    CString id;
    LXPnts* points = definition_ ? definition_->getPnts() : nullptr;
    if (!points || !Object::xmlGetAttr(id, L"id", attrs)) return;
    point_ = new LXP(points);
    point_->OnStartElement(attrs);
}

int DefinitionReader::EndElement(const CString& name, const wchar_t* text) {
    if (is(name, L"Definition")) {
        if (definition_) definition_->OnEndElement();
        definition_ = nullptr;
        faces_ = nullptr;
    } else if (is(name, L"P")) {
        if (!point_) return 1;
        point_->OnEndElement(text);
        static_cast<LXPnts*>(point_->getParent())->AddP(point_);
        point_ = nullptr;
    } else if (is(name, L"F")) {
        if (!face_) return 1;
        face_->OnEndElement(text);
        faces_->Flist().AddTail(face_);
        face_ = nullptr;
    } else if (is(name, L"Faces")) {
        faces_ = nullptr;
    } else {
        return is(name, L"Pnts") ? 1 : 0;
    }
    return 1;
}
