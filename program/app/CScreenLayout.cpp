/*
 * Walks the visible windows depth first and writes one tab-separated line for each, measuring the
 * text without painting it. Write starts the walk at the top-level windows, and Writer::window
 * writes a window's line, then its drawn items, then calls itself for the children. How the text
 * is placed comes from the window's answer to WM_GETTEXTPLACE or else from standardPlace, and
 * measure turns that TextPlace into the columns from the mode to the drawn rectangle. Places are
 * in client pixels until measure shifts them by the window's screen origin. The running index in
 * Writer ties the lines together, so a parent's line must be numbered before its children's.
 */
#include "program/app/CScreenLayout.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CString.h"
#include "platform/framework/FontEngine.h"
#include "platform/framework/TextPlace.h"
#include "platform/framework/WindowApi.h"
#include "platform/framework/WindowMessages.h"
#include "platform/framework/WindowStyles.h"
#include "platform/framework/WindowSystem.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Indexed by the value of TextPlace::Mode in measure, so the order here must follow that enum.
constexpr const char* kModes[] = {"none", "line", "wrap"};
// The renderer's ellipses: it shortens a text that overflows the box (DrawText's layout width, and
// the box's height when wrapped) and ends it in one.
constexpr UINT kEllipsisFormats = DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS;

// The selected row's text is read from the list; with no selection (a negative index) the combo
// box's own window text stands in.
CString comboText(HWND combo) {
    const int current = int(::SendMessage(combo, CB_GETCURSEL));
    if (current < 0) return ::GetWindowTextString(combo);
    const int length = int(::SendMessage(combo, CB_GETLBTEXTLEN, WPARAM(current)));
    if (length <= 0) return CString();
    // One character more than the reported length, for the terminator that CB_GETLBTEXT writes.
    std::wstring text(size_t(length) + 1, L'\0');
    ::SendMessage(combo, CB_GETLBTEXT, WPARAM(current), LPARAM(text.data()));
    return CString(text.c_str());
}

// Compares the whole masked type, not single bits, because the button types are consecutive
// numbers rather than flags.
bool isCheckOrRadio(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
           kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

// The standard controls' text boxes (client pixels) as their painting lays them out (the
// framework's StaticControl, ButtonControl and ComboBoxControl); an edit field scrolls its text and
// is not measured. Any other window that does not answer WM_GETTEXTPLACE is measured as one line in
// its client.
TextPlace standardPlace(HWND hwnd, const CString& className, const CRect& client) {
    TextPlace place;
    place.box = client;
    const DWORD style = DWORD(::GetWindowLong(hwnd, GWL_STYLE));
    if (className == L"Edit" || className == L"ComboLBox") return place;
    place.mode = TextPlace::Mode::Line;
    if (className == L"ComboBox") {
        // The drop button is square, as wide as the client is high but no more than 16 scaled
        // pixels. With a client 100 wide and a button of 16, the text box runs from 2 to 83.
        const int button = std::min(client.Height(), WindowSystem::ScaleToDpi(16));
        place.box = CRect(client.left + 2, client.top, client.right - button - 1, client.bottom);
        place.format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    } else if (className == L"Static") {
        const DWORD type = style & SS_TYPEMASK;
        // Picture, filled and framed types carry no text. Of the rest, only SS_LEFTNOWORDWRAP and
        // SS_CENTERIMAGE keep the text on one line.
        if (type == SS_ICON || type == SS_BITMAP || type == SS_BLACKRECT || type == SS_WHITERECT ||
            type == SS_BLACKFRAME)
            place.mode = TextPlace::Mode::None;
        else if (type != SS_LEFTNOWORDWRAP && !(style & SS_CENTERIMAGE))
            place.mode = TextPlace::Mode::Wrap;
        place.format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : 0;
        if (place.mode == TextPlace::Mode::Line) place.format |= DT_SINGLELINE;
        if (style & SS_CENTERIMAGE) place.format |= DT_VCENTER;
    } else if (className == L"Button") {
        const DWORD kind = style & BS_TYPEMASK;
        // These flags lie outside BS_TYPEMASK, so they are tested on the full style and before the
        // kind, as a button of any kind can carry them.
        if (style & (BS_ICON | BS_BITMAP)) {
            place.mode = TextPlace::Mode::None;
        } else if (kind == BS_GROUPBOX) {
            place.box = CRect(client.left + 8, client.top, client.right - 6, client.bottom);
            place.format = DT_SINGLELINE;
        } else if (isCheckOrRadio(kind) && !(style & BS_PUSHLIKE)) {
            // The text starts 4 pixels after the check mark's square. A push-like check box or
            // radio button skips this branch and is laid out as a push button below.
            place.box.left += std::min(WindowSystem::ScaleToDpi(13), client.Height()) + 4;
            place.format = DT_SINGLELINE | DT_VCENTER;
        } else {
            place.box = CRect(client.left + 2, client.top + 2, client.right - 2,
                              client.bottom - 2); // the raised frame
            place.format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
        }
    }
    return place;
}

// Keeps a text inside its one field and line. Carriage returns are dropped, so a CR LF pair comes
// out as a single \n.
std::string escaped(const CString& text) {
    std::string out;
    for (char c : ToUtf8(text, text.GetLength())) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

// Where the text stands in the box as drawn (one line, or the wrapped block).
CRect drawnRect(const TextPlace& place, const CSize& extent) {
    // With a box from 10 to 110 and a text 40 wide, the left edge is 40 centred, 70 right-aligned
    // and 10 otherwise. A text wider than the box is not clipped: at 120 wide and centred it
    // starts at 0, so the overhang shows in the output.
    const CRect box(place.box);
    int left = box.left;
    if (place.format & DT_CENTER) left = box.left + (box.Width() - int(extent.cx)) / 2;
    if (place.format & DT_RIGHT) left = box.right - int(extent.cx);
    const int top = (place.format & DT_VCENTER) ? box.top + (box.Height() - int(extent.cy)) / 2 : box.top;
    return CRect(left, top, left + int(extent.cx), top + int(extent.cy));
}

// Whether the text stands shortened in its box, by the window or by the renderer's ellipsis.
bool shortened(const TextPlace& place, const CSize& line, const CRect& wrapped) {
    if (place.shortened) return true;
    // Without an ellipsis format an overflowing text is not counted as shortened and keeps its
    // plain mode. An exact fit is not shortened either.
    if (!(place.format & kEllipsisFormats) || place.mode == TextPlace::Mode::None) return false;
    const CRect box(place.box);
    if (place.mode == TextPlace::Mode::Wrap) return wrapped.Height() > box.Height();
    return line.cx > box.Width();
}

// How the text is drawn ("cut" when shortened), its extents in the font it is drawn in, and where
// it stands.
void measure(HWND hwnd, const TextPlace& place, const CString& text, const POINT& origin, std::ostream& out) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ font = place.font;
    // The font named by the place wins, then the window's own; with neither, the device context
    // keeps the font it starts with.
    if (!font)
        if (WindowRecord* w = WindowSystem::Find(hwnd)) font = reinterpret_cast<HGDIOBJ>(w->font);
    if (font)
        if (CFont* f = CFont::FromHandle(reinterpret_cast<HFONT>(font))) dc.SelectObject(f);
    // Unwrapped: one line, or the text's own lines when it is not drawn as a single line.
    CRect lines(0, 0, 0, 0);
    // DT_CALCRECT only computes the rectangle and draws nothing; DT_NOPREFIX makes an ampersand
    // count as a character.
    dc.DrawText(text, &lines, DT_CALCRECT | DT_NOPREFIX | (place.format & DT_SINGLELINE));
    const CSize line(lines.Width(), lines.Height());
    int word = 0;
    std::wistringstream words{std::wstring(text.GetString())};
    for (std::wstring w; words >> w;)
        word = std::max(word, int(dc.GetTextExtent(CString(w.c_str())).cx));
    // At least one pixel wide, so that an empty box still gives the wrapping a width to work with.
    CRect wrapped(0, 0, std::max(1, CRect(place.box).Width()), 0);
    dc.DrawText(text, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | (place.format & DT_CENTER));
    const int charHeight = place.charHeight > 0 ? place.charHeight : dc.GetTextCharHeight();
    const bool wrap = place.mode == TextPlace::Mode::Wrap;
    CRect drawn = drawnRect(place, wrap ? CSize(wrapped.Width(), wrapped.Height()) : line);
    if (place.mode == TextPlace::Mode::None || text.IsEmpty()) drawn.SetRectEmpty();
    CRect box(place.box);
    CRect image(place.image);
    // Empty rectangles are not shifted, so 0 0 0 0 still means none instead of turning into the
    // window's origin.
    for (CRect* r : {&box, &image, &drawn})
        if (!r->IsRectEmpty()) r->OffsetRect(origin.x, origin.y);
    // Uses the place in client pixels, not the shifted copies; only sizes matter here.
    const bool cut = !text.IsEmpty() && shortened(place, line, wrapped);
    out << (cut ? "cut" : kModes[int(place.mode)]) << '\t' << line.cx << '\t' << line.cy << '\t' << word
        << '\t' << wrapped.Height() << '\t' << charHeight;
    for (const CRect* r : {&box, &image, &drawn})
        out << '\t' << r->left << '\t' << r->top << '\t' << r->right << '\t' << r->bottom;
}

struct Writer {
    std::ostream& out;
    int next = 0;

    // A text the window draws in a box of its own, as a line of class Item whose rectangle is the box.
    void drawnItem(HWND hwnd, int parent, const TextItem& item, const POINT& origin) {
        CRect box(item.place.box);
        box.OffsetRect(origin.x, origin.y);
        out << next++ << '\t' << parent << "\tItem\t0\t0";
        // Written twice to fill both the window and the client columns, which keeps the columns
        // the same as on a window's line.
        for (int i = 0; i < 2; ++i)
            out << '\t' << box.left << '\t' << box.top << '\t' << box.right << '\t' << box.bottom;
        out << '\t';
        measure(hwnd, item.place, item.text, origin, out);
        out << "\t0\t0\t0\t0\t" << escaped(item.text) << '\n';
    }

    void window(HWND hwnd, int parent) {
        // Taken before anything below is written, since items and children use it as their parent.
        const int index = next++;
        wchar_t name[64] = {};
        ::GetClassName(hwnd, name, int(std::size(name)));
        const CString className(name);
        CRect rect;
        ::GetWindowRect(hwnd, &rect);
        CRect client;
        ::GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        ::ClientToScreen(hwnd, &origin);
        // Now in screen pixels for the output; standardPlace gets a client starting at 0 0,
        // because measure adds the origin itself.
        client.OffsetRect(origin.x, origin.y);
        TextPlace place;
        if (!::SendMessage(hwnd, WM_GETTEXTPLACE, 0, LPARAM(&place)))
            place = standardPlace(hwnd, className, CRect(0, 0, client.Width(), client.Height()));
        const CString text = className == L"ComboBox" ? comboText(hwnd) : ::GetWindowTextString(hwnd);
        out << index << '\t' << parent << '\t' << ToUtf8(name, int(className.GetLength())) << '\t'
            << ::GetDlgCtrlID(hwnd) << '\t' << ::GetWindowLong(hwnd, GWL_STYLE) << '\t' << rect.left << '\t'
            << rect.top << '\t' << rect.right << '\t' << rect.bottom << '\t' << client.left << '\t'
            << client.top << '\t' << client.right << '\t' << client.bottom << '\t';
        measure(hwnd, place, text, origin, out);
        CRect content(0, 0, 0, 0);
        if (::SendMessage(hwnd, WM_GETCONTENTAREA, 0, LPARAM(&content)))
            content.OffsetRect(origin.x, origin.y);
        out << '\t' << content.left << '\t' << content.top << '\t' << content.right << '\t' << content.bottom
            << '\t' << escaped(text) << '\n';
        std::vector<TextItem> items;
        if (::SendMessage(hwnd, WM_GETTEXTITEMS, 0, LPARAM(&items)))
            for (const TextItem& item : items)
                drawnItem(hwnd, index, item, origin);
        // A hidden child is skipped together with everything below it.
        for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::IsWindowVisible(child)) window(child, index);
    }
};

} // namespace

// Binary mode keeps each line end a single byte on every platform.
bool CScreenLayout::Write(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    Writer writer{out};
    for (HWND top : WindowSystem::TopLevelWindows())
        if (::IsWindowVisible(top)) writer.window(top, -1);
    // Pushes out buffered data first, so that a failed write shows in the result.
    out.flush();
    return bool(out);
}
