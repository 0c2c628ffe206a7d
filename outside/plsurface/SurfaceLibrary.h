#pragma once
// The surface library's calls by name. Each answers nonzero for success. A surface is known by
// its safe name (see SurfaceRegistry); the library never builds a path from a name it refuses.
#include "platform/framework/CString.h"

// Texts of the resource library that the library's refusals name; each takes the surface name
// as its one argument.
enum SurfaceLibraryText : unsigned {
    kSurfaceTextInvalidName = 16178,
    kSurfaceTextAlreadyHeld = 16179,
};

// Takes in a surface read from LandXML. *errId must be 0 on entry; on a refusal it stays 0 (no
// name was given) or receives the number of the text that explains it.
int tzAddXMLSurface(CString name, unsigned* errId);
// Takes in a surface the program builds itself.
int tzAddUserSurface(CString name);
// Forgets the surface; a name the library does not know is accepted and changes nothing.
int tzClearSurface(const char* name);
