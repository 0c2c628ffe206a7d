/*
 * Carries XML into live surfaces and back for the tests. SurfaceFileReader handles the Surface
 * tags itself and passes the elements between them to a DefinitionReader bound to the newest
 * surface. The two scope-like helpers change process-wide state for as long as they live: one
 * swaps the current host, the other empties the surface registry.
 */
#pragma once
// Surfaces as the project reader and writer handle them: a surface that writes its definition,
// a reader over expat that builds surfaces and their definitions under a document, and a host
// with the surface texts.
#include "ModelTestSupport.h"
#include "XmlTestReader.h"

#include "outside/plsurface/SurfaceRegistry.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/DefinitionReader.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/Surface.h"
#include "shared-library/model/Surfaces.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TestSurface : public Surface {
public:
    using Surface::Surface;
    // Writes only the name and the definition, so other attributes do not survive a round trip
    // through this method.
    void toXml(FStream& stream) const override {
        stream.write(L"<Surface name=\"");
        stream.write(getName().str());
        stream.write(L"\">");
        if (getDefinition()) getDefinition()->toXml(stream);
        stream.write(L"</Surface>");
    }
};

class SurfaceFileReader : public XmlTestReader {
public:
    explicit SurfaceFileReader(LXDoc& doc) : doc_(doc) {}

    // Held by pointer, so a surface keeps its address as the vector grows. They stay here after
    // parsing for the tests to inspect.
    std::vector<std::unique_ptr<TestSurface>> surfaces;

private:
    // Elements met before the first Surface have no reader to go to and are ignored.
    void startElement(const CString& name, const wchar_t* const* attrs) override {
        if (name == L"Surface") {
            surfaces.push_back(std::make_unique<TestSurface>(&doc_));
            surfaces.back()->OnStartElement(attrs);
            definition_ = std::make_unique<DefinitionReader>(*surfaces.back());
        } else if (definition_) {
            definition_->StartElement(name, attrs);
        }
    }
    void endElement(const CString& name, const CString& text) override {
        if (name == L"Surface" && definition_) {
            // The definition reader is dropped before the surface is told that its element ended.
            // With no reader left, elements between two surfaces are skipped.
            definition_.reset();
            surfaces.back()->OnEndElement();
        } else if (definition_) {
            definition_->EndElement(name, text);
        }
    }

    // The document must outlive this reader and its surfaces.
    LXDoc& doc_;
    std::unique_ptr<DefinitionReader> definition_;
};

// The English surface texts, by number.
class SurfaceTextHost : public ModelHost {
public:
    // The current host is remembered before this one is installed, so hosts must be destroyed in
    // the reverse order of their creation.
    SurfaceTextHost() : previous_(&ModelHost::Current()) { ModelHost::Install(this); }
    ~SurfaceTextHost() override { ModelHost::Install(previous_); }
    CString LoadText(unsigned id) const override {
        // An unknown number gives an empty text, not a failure; tests erase entries to get that
        // case.
        auto found = texts.find(id);
        return found == texts.end() ? CString() : found->second;
    }
    std::map<unsigned, CString> texts = {{16168, L"Not loaded: "},
                                         {16169, L"Hint."},
                                         {16170, L"Default faces"},
                                         {16178, L"Bad name %s."},
                                         {16179, L"Already held: %s (%d)"}};

private:
    const ModelHost* previous_;
};

// Each test starts and ends with an empty surface library.
class SurfaceLibraryScope {
public:
    SurfaceLibraryScope() { SurfaceRegistry::Instance().Clear(); }
    ~SurfaceLibraryScope() { SurfaceRegistry::Instance().Clear(); }
};
