/*
 * Turns the text of a window style, such as "WS_CHILD | 0x3", into its bits. ParseStyle cuts the
 * text at each '|', trims the parts and joins their values with a bitwise OR, so their order makes
 * no difference. ParseOne takes a part that starts with a digit as a number and looks the rest up
 * by name in a hash table fixed at compile time. One part that cannot be read fails the whole
 * text. The tables are constant and nothing else is kept between calls.
 */
#include "platform/resources/StyleNames.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace {

// The view points at a string literal, so an entry owns nothing and stays valid for the whole run.
struct StyleName {
    std::string_view name;
    DWORD value;
};

// Values repeat across families, since the same bit means different things to different controls:
// WS_POPUP and WS_EX_CAPTIONOKBTN are both 0x80000000. Nothing checks that names joined in one
// text belong together. Some values are numbers rather than single bits, so joining them gives
// another kind: BS_DEFPUSHBUTTON | BS_CHECKBOX is 0x1 | 0x2, the same as BS_AUTOCHECKBOX.
constexpr StyleName kNames[] = {
    // Windows.
    {"WS_OVERLAPPED", 0x00000000},
    {"WS_POPUP", 0x80000000},
    {"WS_CHILD", 0x40000000},
    {"WS_MINIMIZE", 0x20000000},
    {"WS_VISIBLE", 0x10000000},
    {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_MAXIMIZE", 0x01000000},
    {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000},
    {"WS_DLGFRAME", 0x00400000},
    {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000},
    {"WS_SYSMENU", 0x00080000},
    {"WS_THICKFRAME", 0x00040000},
    {"WS_GROUP", 0x00020000},
    {"WS_TABSTOP", 0x00010000},
    {"WS_EX_DLGMODALFRAME", 0x1},
    {"WS_EX_NOPARENTNOTIFY", 0x4},
    {"WS_EX_TOPMOST", 0x8},
    {"WS_EX_TRANSPARENT", 0x20},
    {"WS_EX_TOOLWINDOW", 0x80},
    {"WS_EX_WINDOWEDGE", 0x100},
    {"WS_EX_CLIENTEDGE", 0x200},
    {"WS_EX_CONTROLPARENT", 0x10000},
    {"WS_EX_STATICEDGE", 0x20000},
    {"WS_EX_APPWINDOW", 0x40000},
    {"WS_EX_CAPTIONOKBTN", 0x80000000},
    // Dialogs.
    {"DS_ABSALIGN", 0x1},
    {"DS_SYSMODAL", 0x2},
    {"DS_3DLOOK", 0x4},
    {"DS_FIXEDSYS", 0x8},
    {"DS_LOCALEDIT", 0x20},
    {"DS_SETFONT", 0x40},
    {"DS_MODALFRAME", 0x80},
    {"DS_NOIDLEMSG", 0x100},
    {"DS_SETFOREGROUND", 0x200},
    {"DS_CONTROL", 0x400},
    {"DS_CENTER", 0x800},
    {"DS_CENTERMOUSE", 0x1000},
    // Buttons.
    {"BS_PUSHBUTTON", 0x0},
    {"BS_DEFPUSHBUTTON", 0x1},
    {"BS_CHECKBOX", 0x2},
    {"BS_AUTOCHECKBOX", 0x3},
    {"BS_RADIOBUTTON", 0x4},
    {"BS_3STATE", 0x5},
    {"BS_AUTO3STATE", 0x6},
    {"BS_GROUPBOX", 0x7},
    {"BS_AUTORADIOBUTTON", 0x9},
    {"BS_OWNERDRAW", 0xB},
    {"BS_LEFTTEXT", 0x20},
    {"BS_ICON", 0x40},
    {"BS_BITMAP", 0x80},
    {"BS_LEFT", 0x100},
    {"BS_RIGHT", 0x200},
    {"BS_CENTER", 0x300},
    {"BS_TOP", 0x400},
    {"BS_BOTTOM", 0x800},
    {"BS_VCENTER", 0xC00},
    {"BS_PUSHLIKE", 0x1000},
    {"BS_MULTILINE", 0x2000},
    {"BS_NOTIFY", 0x4000},
    {"BS_FLAT", 0x8000},
    // Edits.
    {"ES_LEFT", 0x0},
    {"ES_CENTER", 0x1},
    {"ES_RIGHT", 0x2},
    {"ES_MULTILINE", 0x4},
    {"ES_UPPERCASE", 0x8},
    {"ES_LOWERCASE", 0x10},
    {"ES_PASSWORD", 0x20},
    {"ES_AUTOVSCROLL", 0x40},
    {"ES_AUTOHSCROLL", 0x80},
    {"ES_NOHIDESEL", 0x100},
    {"ES_OEMCONVERT", 0x400},
    {"ES_READONLY", 0x800},
    {"ES_WANTRETURN", 0x1000},
    {"ES_NUMBER", 0x2000},
    // Statics.
    {"SS_LEFT", 0x0},
    {"SS_CENTER", 0x1},
    {"SS_RIGHT", 0x2},
    {"SS_ICON", 0x3},
    {"SS_BLACKRECT", 0x4},
    {"SS_GRAYRECT", 0x5},
    {"SS_WHITERECT", 0x6},
    {"SS_BLACKFRAME", 0x7},
    {"SS_GRAYFRAME", 0x8},
    {"SS_WHITEFRAME", 0x9},
    {"SS_SIMPLE", 0xB},
    {"SS_LEFTNOWORDWRAP", 0xC},
    {"SS_OWNERDRAW", 0xD},
    {"SS_BITMAP", 0xE},
    {"SS_ETCHEDHORZ", 0x10},
    {"SS_ETCHEDVERT", 0x11},
    {"SS_ETCHEDFRAME", 0x12},
    {"SS_NOPREFIX", 0x80},
    {"SS_NOTIFY", 0x100},
    {"SS_CENTERIMAGE", 0x200},
    {"SS_RIGHTJUST", 0x400},
    {"SS_SUNKEN", 0x1000},
    {"SS_ENDELLIPSIS", 0x4000},
    // Combo boxes.
    {"CBS_SIMPLE", 0x1},
    {"CBS_DROPDOWN", 0x2},
    {"CBS_DROPDOWNLIST", 0x3},
    {"CBS_OWNERDRAWFIXED", 0x10},
    {"CBS_OWNERDRAWVARIABLE", 0x20},
    {"CBS_AUTOHSCROLL", 0x40},
    {"CBS_OEMCONVERT", 0x80},
    {"CBS_SORT", 0x100},
    {"CBS_HASSTRINGS", 0x200},
    {"CBS_NOINTEGRALHEIGHT", 0x400},
    {"CBS_DISABLENOSCROLL", 0x800},
    {"CBS_UPPERCASE", 0x2000},
    {"CBS_LOWERCASE", 0x4000},
    // List boxes.
    {"LBS_NOTIFY", 0x1},
    {"LBS_SORT", 0x2},
    {"LBS_NOREDRAW", 0x4},
    {"LBS_MULTIPLESEL", 0x8},
    {"LBS_OWNERDRAWFIXED", 0x10},
    {"LBS_OWNERDRAWVARIABLE", 0x20},
    {"LBS_HASSTRINGS", 0x40},
    {"LBS_USETABSTOPS", 0x80},
    {"LBS_NOINTEGRALHEIGHT", 0x100},
    {"LBS_MULTICOLUMN", 0x200},
    {"LBS_WANTKEYBOARDINPUT", 0x400},
    {"LBS_EXTENDEDSEL", 0x800},
    {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_NODATA", 0x2000},
    {"LBS_NOSEL", 0x4000},
    {"LBS_STANDARD", 0x00A00003},
    // List views.
    {"LVS_ICON", 0x0},
    {"LVS_REPORT", 0x1},
    {"LVS_SMALLICON", 0x2},
    {"LVS_LIST", 0x3},
    {"LVS_SINGLESEL", 0x4},
    {"LVS_SHOWSELALWAYS", 0x8},
    {"LVS_SORTASCENDING", 0x10},
    {"LVS_SORTDESCENDING", 0x20},
    {"LVS_SHAREIMAGELISTS", 0x40},
    {"LVS_NOLABELWRAP", 0x80},
    {"LVS_AUTOARRANGE", 0x100},
    {"LVS_EDITLABELS", 0x200},
    {"LVS_OWNERDATA", 0x1000},
    {"LVS_NOSCROLL", 0x2000},
    {"LVS_NOCOLUMNHEADER", 0x4000},
    {"LVS_NOSORTHEADER", 0x8000},
    // Trees.
    {"TVS_HASBUTTONS", 0x1},
    {"TVS_HASLINES", 0x2},
    {"TVS_LINESATROOT", 0x4},
    {"TVS_EDITLABELS", 0x8},
    {"TVS_DISABLEDRAGDROP", 0x10},
    {"TVS_SHOWSELALWAYS", 0x20},
    {"TVS_NOTOOLTIPS", 0x80},
    {"TVS_CHECKBOXES", 0x100},
    {"TVS_TRACKSELECT", 0x200},
    {"TVS_SINGLEEXPAND", 0x400},
    {"TVS_FULLROWSELECT", 0x1000},
    {"TVS_NOSCROLL", 0x2000},
    // Tabs.
    {"TCS_BOTTOM", 0x2},
    {"TCS_MULTILINE", 0x200},
    {"TCS_BUTTONS", 0x100},
    {"TCS_FIXEDWIDTH", 0x400},
    {"TCS_FOCUSNEVER", 0x8000},
    // Progress bars, scroll bars and sliders.
    {"PBS_SMOOTH", 0x1},
    {"PBS_VERTICAL", 0x4},
    {"SBS_HORZ", 0x0},
    {"SBS_VERT", 0x1},
    {"TBS_AUTOTICKS", 0x1},
    {"TBS_VERT", 0x2},
    {"TBS_HORZ", 0x0},
    {"TBS_NOTICKS", 0x10},
};

// The names are looked up in a table made when the program is built, open at the slot of each
// name's hash: a template reads a few thousand of them at the program's start.
constexpr std::size_t kSlots = 512; // a power of two, more than twice the names
// The first limit leaves free slots, which end every search for an unknown name. The second lets a
// place plus one fit in a byte of kSlotOf. Raise kSlots or widen the byte when the list outgrows
// them.
static_assert(std::size(kNames) < kSlots / 2 && std::size(kNames) < 255);

// The names share their first letters within a family: their length, their last letters and the
// family's first tell them apart well enough, at a few operations whatever the length.
constexpr std::size_t Hash(std::string_view s) {
    // The k-th character from the end, or 0 when the name is shorter than that. The cast gives
    // bytes above 0x7F the same value whether char is signed or not.
    const auto fromEnd = [&](std::size_t k) {
        return k < s.size() ? std::size_t(static_cast<unsigned char>(s[s.size() - 1 - k])) : 0;
    };
    const std::size_t first = s.empty() ? 0 : static_cast<unsigned char>(s[0]);
    // For "SS_ICON": 7 * 131 + 'N' 78 * 37 + 'O' 79 * 13 + 'C' 67 * 5 + 'S' 83 = 5248, and 5248 %
    // 512 is slot 128. The table is built with this same function, so a change here moves both
    // sides together.
    return (s.size() * 131 + fromEnd(0) * 37 + fromEnd(1) * 13 + fromEnd(2) * 5 + first) % kSlots;
}

// Each name's place in kNames and one, 0 in a free slot; a name whose slot is taken goes to the
// next free one.
constexpr std::array<std::uint8_t, kSlots> kSlotOf = [] {
    std::array<std::uint8_t, kSlots> slots{};
    for (std::size_t k = 0; k < std::size(kNames); ++k) {
        std::size_t at = Hash(kNames[k].name);
        // Ends because the table is less than half full. NamedStyle must step the same way, or it
        // would miss names that were moved on from their own slot.
        while (slots[at] != 0)
            at = (at + 1) % kSlots;
        slots[at] = std::uint8_t(k + 1);
    }
    return slots;
}();

// Walks from the name's hash until the name matches or a free slot shows that it is not in the
// table. The comparison is exact, so "ws_child" is unknown. A name worth 0, such as WS_OVERLAPPED,
// still returns a value, which differs from nullopt.
std::optional<DWORD> NamedStyle(std::string_view name) {
    for (std::size_t at = Hash(name); kSlotOf[at] != 0; at = (at + 1) % kSlots)
        if (const StyleName& entry = kNames[kSlotOf[at] - 1]; entry.name == name) return entry.value;
    return std::nullopt;
}

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Compared one by one: a search for any of a set of characters costs more on names this short.
std::string_view Trim(std::string_view s) {
    // Blank text shrinks to an empty view here, and the second loop then has nothing to do. The
    // result points into the caller's text.
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads one trimmed part. An empty one fails, so "WS_CHILD|" and "WS_CHILD||WS_BORDER" are both
// refused.
std::optional<DWORD> ParseOne(std::string_view part) {
    if (part.empty()) return std::nullopt;
    if (part[0] >= '0' && part[0] <= '9') {
        int base = 10;
        // from_chars does not accept a "0x" prefix, so it is cut off first. A bare "0x" stays
        // decimal and fails at the 'x'. A leading zero alone does not mean octal: "010" is ten.
        if (part.size() > 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
            part.remove_prefix(2);
            base = 16;
        }
        DWORD value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value, base);
        // Refuses numbers too large for a DWORD as well as trailing characters, as in "12px".
        if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
        return value;
    }
    return NamedStyle(part);
}

} // namespace

// For "WS_POPUP | WS_BORDER" the loop joins 0x80000000 and 0x00800000 into 0x80800000.
std::optional<DWORD> ParseStyle(std::string_view text) {
    DWORD style = 0;
    text = Trim(text);
    // Must come before the loop, where an empty part is an error.
    if (text.empty()) return 0;
    for (;;) {
        const auto bar = text.find('|');
        // Without a further bar, find gives npos and substr takes all the rest, which is the last
        // part.
        const auto value = ParseOne(Trim(text.substr(0, bar)));
        if (!value) return std::nullopt;
        style |= *value;
        if (bar == std::string_view::npos) return style;
        text.remove_prefix(bar + 1);
    }
}
