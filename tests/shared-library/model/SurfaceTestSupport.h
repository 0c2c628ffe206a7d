#pragma once
// Surfaces as the project reader and writer handle them: a surface that writes its definition,
// a reader over expat that builds surfaces and their definitions under a document, and a host
// with the surface texts.
#include "ModelTestSupport.h"

#include "outside/plsurface/SurfaceRegistry.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/DefinitionReader.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/Surface.h"
#include "shared-library/model/Surfaces.h"

#include <expat.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TestSurface : public Surface {
public:
    using Surface::Surface;
    void toXml(FStream& stream) const override {
        stream.write(L"<Surface name=\"");
        stream.write(getName().str());
        stream.write(L"\">");
        if (getDefinition()) getDefinition()->toXml(stream);
        stream.write(L"</Surface>");
    }
};

class SurfaceFileReader {
public:
    explicit SurfaceFileReader(LXDoc& doc) : doc_(doc) {}

    bool parse(const std::string& bytes) {
        XML_Parser parser = XML_ParserCreate("UTF-8");
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &SurfaceFileReader::start, &SurfaceFileReader::end);
        XML_SetCharacterDataHandler(parser, &SurfaceFileReader::characters);
        const bool ok = XML_Parse(parser, bytes.data(), int(bytes.size()), 1) == XML_STATUS_OK;
        XML_ParserFree(parser);
        return ok;
    }

    std::vector<std::unique_ptr<TestSurface>> surfaces;

private:
    static void start(void* self, const XML_Char* name, const XML_Char** atts) {
        std::vector<CString> texts;
        for (const XML_Char** a = atts; *a; ++a)
            texts.push_back(CString::FromUtf8(*a));
        std::vector<const wchar_t*> attrs;
        for (const CString& t : texts)
            attrs.push_back(t);
        attrs.push_back(nullptr);
        static_cast<SurfaceFileReader*>(self)->startElement(CString::FromUtf8(name), attrs.data());
    }
    static void end(void* self, const XML_Char* name) {
        static_cast<SurfaceFileReader*>(self)->endElement(CString::FromUtf8(name));
    }
    static void characters(void* self, const XML_Char* s, int length) {
        static_cast<SurfaceFileReader*>(self)->text_.append(s, size_t(length));
    }

    void startElement(const CString& name, const wchar_t* const* attrs) {
        text_.clear();
        if (name == L"Surface") {
            surfaces.push_back(std::make_unique<TestSurface>(&doc_));
            surfaces.back()->OnStartElement(attrs);
            definition_ = std::make_unique<DefinitionReader>(*surfaces.back());
        } else if (definition_) {
            definition_->StartElement(name, attrs);
        }
    }
    void endElement(const CString& name) {
        const CString text = CString::FromUtf8(text_);
        text_.clear();
        if (name == L"Surface" && definition_) {
            definition_.reset();
            surfaces.back()->OnEndElement();
        } else if (definition_) {
            definition_->EndElement(name, text);
        }
    }

    LXDoc& doc_;
    std::unique_ptr<DefinitionReader> definition_;
    std::string text_;
};

// The English surface texts, by number.
class SurfaceTextHost : public ModelHost {
public:
    SurfaceTextHost() { ModelHost::Install(this); }
    ~SurfaceTextHost() override { ModelHost::Install(nullptr); }
    CString LoadText(unsigned id) const override {
        auto found = texts.find(id);
        return found == texts.end() ? CString() : found->second;
    }
    std::map<unsigned, CString> texts = {{16168, L"Not loaded: "},
                                         {16169, L"Hint."},
                                         {16170, L"Default faces"},
                                         {16178, L"Bad name %s."},
                                         {16179, L"Already held: %s (%d)"}};
};

// Each test starts and ends with an empty surface library.
class SurfaceLibraryScope {
public:
    SurfaceLibraryScope() { SurfaceRegistry::Instance().Clear(); }
    ~SurfaceLibraryScope() { SurfaceRegistry::Instance().Clear(); }
};
