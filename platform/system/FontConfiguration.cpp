/*
 * Builds a fontconfig configuration from the XML text held here and installs it as the process's
 * current one. Make parses the text, scans the font folders it names and hands back the result
 * only if at least one font turned up. Use runs Make once, installs what it returns and remembers
 * the outcome. At each failure the half-built configuration is released and fontconfig's current
 * one is left alone, so its usual loading still applies.
 */
#include "platform/system/FontConfiguration.h"

#include <cstdlib>
#include <mutex>

namespace pl::sys {

namespace {

// The system's font folders and cache folders, and of its rules those that bear on the faces the
// program asks for: how glyphs are drawn (light hinting, none for DejaVu under 7.5 pixels, grey
// antialiasing), no bitmap fonts, synthetic oblique and bold where a face has none, the generic
// names, and DejaVu Sans for a face not installed.
constexpr char kConfiguration[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <selectfont>
    <rejectfont><glob>*.dpkg-tmp</glob><glob>*.dpkg-new</glob></rejectfont>
    <rejectfont><pattern><patelt name="outline"><bool>false</bool></patelt></pattern></rejectfont>
  </selectfont>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
  <match target="font">
    <test name="family"><string>DejaVu Sans</string></test>
    <test name="pixelsize" compare="less"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="family"><string>DejaVu Sans Mono</string></test>
    <test name="pixelsize" compare="less"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="family"><string>DejaVu Serif</string></test>
    <test name="pixelsize" compare="less"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>sans</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias><family>mono</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern">
    <edit name="family" mode="append_last"><string>DejaVu Sans</string></edit>
  </match>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
</fontconfig>
)";

// Looks only at the set filled from the configured folders, not at fonts an application adds
// itself. The set can be null as well as empty, and both count as no fonts.
bool hasFonts(FcConfig* config) {
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    return fonts && fonts->nfont > 0;
}

} // namespace

// Each call parses and scans afresh and returns a separate configuration, without making it
// current.
FcConfig* FontConfiguration::Make() {
    // Only the presence of a variable counts: one that is set but empty still makes this return
    // null.
    if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) return nullptr;
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    // The order matters: the folders are known only after parsing, and the font set is filled by
    // the build, so hasFonts must come last. A parse that succeeds on a machine with no fonts in
    // those folders still ends in the destroy below.
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kConfiguration), FcTrue) &&
        FcConfigBuildFonts(config) && hasFonts(config))
        return config;
    FcConfigDestroy(config);
    return nullptr;
}

// The static's initializer runs once even when several threads arrive together; the others wait
// for it. A 0 is kept too, so fonts installed or variables changed later do not cause another try.
int FontConfiguration::Use() {
    static const int used = [] {
        FcConfig* config = Make();
        if (!config) return 0;
        const bool current = FcConfigSetCurrent(config);
        FcConfigDestroy(config); // the current configuration holds a reference of its own
        return current ? 1 : 0;
    }();
    return used;
}

} // namespace pl::sys
