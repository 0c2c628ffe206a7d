#pragma once
// The font configuration the program's text is laid out with: the system's font folders and caches,
// without the system's substitution rules. Those rules are parsed at every start (about a third of
// the start's font work) and run again for every new font size, while the program names its faces
// itself (FontEngine's stand-ins for the handheld's). Faces, fallback by coverage and the caches are
// fontconfig's as before. A configuration the environment names (FONTCONFIG_FILE or
// FONTCONFIG_PATH) is used as it stands.
#include <fontconfig/fontconfig.h>

namespace pl::sys {

class FontConfiguration {
public:
    // Makes the program's configuration fontconfig's current one, once per process: call before
    // the first font is made. 1 when it is in use; 0 when the environment names one, or the
    // program's could not be loaded or finds no font, and fontconfig loads the system's as usual.
    static int Use();
    // A new configuration of the program's own (the caller destroys it); null as Use gives 0.
    static FcConfig* Make();
};

} // namespace pl::sys
