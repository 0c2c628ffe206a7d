/*
 * Carries a surface from its XML element into the surface library and out again. The start of the
 * element reads the name, which getNameSafe reduces to a unique library name; the end registers
 * the surface under it or reports the refusal to the document. Destruction clears the library
 * entry and frees the name. The flags registered_ and inLibrary_ differ: the first says the
 * hand-over was tried, the second that the library accepted.
 */
#include "shared-library/model/Surface.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/LXDoc.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/SegmentAccessServices.h"
#include "shared-library/model/SurfaceNames.h"

#include "platform/framework/FormatArg.h"

#include <cstring>

Surface::Surface(Object* parent) : Object(parent) {
    setType(kSurface);
}

Surface::~Surface() {
    // Clear before releasing: once the name is free another surface may claim it, and the clear
    // would then hit that surface's entry.
    tzClearSurface(getNameChar());
    releaseName();
    delete definition_;
}

void Surface::CacheUnload() {
    if (definition_) definition_->CacheUnload();
}

void Surface::setDefinition(Definition* definition) {
    // Without this test, passing the definition already held would delete it and keep a dangling
    // pointer.
    if (definition == definition_) return;
    delete definition_;
    definition_ = definition;
}

void Surface::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readNameDescState(*this, attrs);
    // The name must be read first because it names the segment; a key other than 0 means a segment
    // exists already.
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}

void Surface::OnEndElement() {
    if (loadNDC()) {
        setNDC();
        setVisible();
    }
    // The segment is shown on each call, but the hand-over below runs once, even if the library
    // refused.
    if (!initTZ() || registered_) return;
    unsigned errId = 0;
    const CString safeName = getNameSafe();
    // Acceptance freezes the safe name, see getNameSafe.
    if (tzAddXMLSurface(safeName, &errId))
        inLibrary_ = true;
    else
        reportRefusal(safeName, errId);
    if (getNDCkey()) {
        SegmentAccessServices& graphics = SegmentAccessServices::Current();
        graphics.OpenSegmentByKey(getNDCkey());
        graphics.SetUserOptions("landxml=on");
        graphics.CloseSegment();
    }
    registered_ = true;
}

void Surface::reportRefusal(const CString& safeName, unsigned errId) const {
    LXDoc* doc = GetLXDocParent();
    if (!doc) return;
    const ModelHost& host = ModelHost::Current();
    // The general text plus the name is the fallback, kept when errId is 0 or its text is empty.
    CString text = host.LoadText(kTextNotLoaded) + safeName;
    // The library names a text of the table; the format never comes from the file.
    if (const CString format = errId ? host.LoadText(errId) : CString(); !format.IsEmpty())
        text = FormatText(format.str(), safeName);
    doc->SetLoadErrorStr(text + L"\r\n\r\n" + host.LoadText(kTextNotLoadedHint));
}

CString Surface::getNameSafe() {
    // A name in the library is returned as it is. Otherwise the claim is kept while the base is
    // unchanged: renaming "Site 1" to "Site1" gives the base "Site1" both times, while "Site2"
    // releases the old claim and makes a new one.
    if (inLibrary_) return safeName_;
    const CString base = SurfaceNames::SafeBase(getName());
    if (!safeName_.IsEmpty() && base == safeBase_) return safeName_;
    // Must come before safeBase_ is set, since it empties both texts.
    releaseName();
    safeBase_ = base;
    if (!base.IsEmpty()) safeName_ = SurfaceNames::Claim(base, this);
    return safeName_;
}

const char* Surface::getNameChar() {
    const std::string narrow = getNameSafe().narrow();
    // Leaves room for the zero, so at most 259 bytes are copied.
    const size_t length = std::min(narrow.size(), size_t(kNameBufferSize - 1));
    std::memcpy(nameChar_, narrow.data(), length);
    nameChar_[length] = '\0';
    return nameChar_;
}

void Surface::AddUserSurface() {
    if (tzAddUserSurface(getNameSafe())) inLibrary_ = true;
}

void Surface::releaseName() {
    if (!safeName_.IsEmpty()) SurfaceNames::Release(safeName_, this);
    safeName_ = CString();
    safeBase_ = CString();
}
