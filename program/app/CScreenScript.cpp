#include "program/app/CScreenScript.h"
#include "program/app/CScreenLayout.h"

#include <chrono>
#include <thread>

#include "outside/plgraphics/Graphics.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/WindowApi.h"
#include "platform/kits/CGridCtrl.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CMenu2Dlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kVerbs[] = {"tap",     "entry", "tapat",    "tapbase", "tapmap",
                                  "tapitem", "drag",  "dragbase", "type",    "key",
                                  "shot",    "texts", "close",    "exit",    "wait"};
// How many moves a drag makes on its way.
constexpr int kDragSteps = 10;

// The first visible window below root (root included) with the control id.
HWND findControl(HWND root, int id) {
    for (HWND child = ::GetWindow(root, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        if (::GetDlgCtrlID(child) == id) return child;
        if (HWND inner = findControl(child, id)) return inner;
    }
    return nullptr;
}

// The texts of the visible controls below root, in window order (see the header).
void writeTexts(HWND root, std::ostream& out) {
    for (HWND child = ::GetWindow(root, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        const int id = ::GetDlgCtrlID(child);
        if (const auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(child))) {
            for (int row = 0; row < grid->GetRowCount(); ++row) {
                out << "grid " << id << ": ";
                for (int col = 0; col < grid->GetColumnCount(); ++col) {
                    out << (col ? "\t" : "") << grid->GetItemText(row, col).utf8();
                    if (const int image = grid->GetItemImage(row, col); image >= 0) out << " #" << image;
                }
                out << '\n';
            }
            continue;
        }
        const CString text = ::GetWindowTextString(child);
        if (!text.IsEmpty()) out << "text " << id << ": " << text.utf8() << '\n';
        writeTexts(child, out);
    }
}

CString className(HWND window) {
    TCHAR name[32] = {};
    ::GetClassName(window, name, int(std::size(name)));
    return name;
}

// The dropped list of the combo box, a window of its own; none when it is closed.
HWND droppedListOf(HWND combo) {
    if (!::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) return nullptr;
    for (HWND top : WindowSystem::TopLevelWindows())
        if (::IsWindowVisible(top) && className(top) == L"ComboLBox") return top;
    return nullptr;
}

// The row of a tree counted down its expanded items from the first, the rectangle of it in
// client coordinates in r; false when it has no such row.
bool treeRowRect(HWND tree, int row, RECT& r) {
    auto item = HTREEITEM(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int i = 0; i < row && item; ++i)
        item = HTREEITEM(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, LPARAM(item)));
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    return item && ::SendMessage(tree, TVM_GETITEMRECT, FALSE, LPARAM(&r));
}

// An option tree's row from the first shown: its label (column 0) or where a tap sets its value
// (column 1: a check box row's box, any other row's value), in the tree's list's pixels.
bool optionRowRect(COptionTree& tree, int row, int column, RECT& r) {
    COptionTreeItem* item = tree.GetVisibleHead();
    for (int i = 0; i < row && item; ++i)
        item = item->GetNextVisible();
    if (!item || column > 1) return false;
    if (column == 0)
        r = item->GetLabelRect();
    else if (item->GetItemType() == COptionTreeItem::kCheckBox)
        r = COptionTreeItemCheckBox::CheckBoxRect(item->GetAttributeRect());
    else
        r = item->GetAttributeRect();
    return r.bottom > r.top;
}

// Where the row (and of a grid, the cell in the column) of a list box, list view, tree, grid or
// combo box (in its dropped list) is shown on the screen; empty when the control has no such row
// or it is out of view.
CRect shownItem(HWND control, int row, int column) {
    CRect shown;
    if (row < 0 || column < 0) return shown;
    HWND window = control;
    RECT r{};
    bool found = false;
    const CString name = className(control);
    if (const auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(control))) {
        r = grid->GetCellRect(row, column);
        found = r.bottom > r.top;
    } else if (auto* tree = dynamic_cast<COptionTree*>(CWnd::FromHandlePermanent(control))) {
        window = tree->GetList().GetSafeHwnd();
        found = optionRowRect(*tree, row, column, r);
    } else if (name == L"ComboBox" || name == WC_LISTBOX) {
        window = name == WC_LISTBOX ? control : droppedListOf(control);
        found = window && ::SendMessage(window, LB_GETITEMRECT, WPARAM(row), LPARAM(&r)) != LB_ERR;
    } else if (name == WC_LISTVIEW) {
        found = ::SendMessage(control, LVM_GETITEMRECT, WPARAM(row), LPARAM(&r)) != FALSE;
    } else if (name == WC_TREEVIEW) {
        found = treeRowRect(control, row, r);
    }
    if (!found) return shown;
    shown.IntersectRect(CRect(r), CRect(WindowSystem::ClientRect(window)));
    const POINT origin = WindowSystem::ClientOrigin(window);
    shown.OffsetRect(origin.x, origin.y);
    return shown;
}

bool toInt(const std::string& text, int& value) {
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    return error == std::errc() && end == last && first != last;
}

// The numbers of the step's argument; false when there are not count of them.
bool numbers(const std::string& text, int count, int* out) {
    std::istringstream in(text);
    std::string word;
    for (int i = 0; i < count; ++i)
        if (!(in >> word) || !toInt(word, out[i])) return false;
    return !(in >> word);
}

// The two coordinates of the step's argument; false when there are not two.
bool coordinates(const std::string& text, double* out) {
    std::istringstream in(text);
    std::string word;
    for (int i = 0; i < 2; ++i) {
        if (!(in >> word)) return false;
        const char* last = word.data() + word.size();
        const auto [end, error] = std::from_chars(word.data(), last, out[i]);
        if (error != std::errc() || end != last || !std::isfinite(out[i])) return false;
    }
    return !(in >> word);
}

// Where the map view shows the project's north and east (project length unit) at the model's
// origin elevation, through the map's camera as it stands, in screen pixels; false when no map is
// shown or the point is off it.
bool mapPoint(double north, double east, POINT& at) {
    CQuovaleApp* app = CQuovaleApp::Current();
    NDCView* view = app ? app->GetNDCView() : nullptr;
    NDCModel* model = app ? app->GetNDCModel() : nullptr;
    if (!view || !model || !::IsWindowVisible(view->GetHWND())) return false;
    const plg::Point world{float(model->LocalEasting(east)), float(model->LocalNorthing(north)), 0};
    plg::Point pixel{};
    if (!plg::ComputeCoordinates(view->GetSceneKey(), "world", world, "local pixels", pixel)) return false;
    if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) return false;
    POINT client{LONG(std::lround(pixel.x)), LONG(std::lround(pixel.y))};
    RECT r;
    ::GetClientRect(view->GetHWND(), &r);
    if (client.x < r.left || client.x >= r.right || client.y < r.top || client.y >= r.bottom) return false;
    ::ClientToScreen(view->GetHWND(), &client);
    at = client;
    return true;
}

// The middle of the screen rectangle, where a tap on it goes.
POINT middleOf(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The window a tap reaches first: the top one that is shown and takes input.
HWND frontWindow() {
    for (HWND top : WindowSystem::TopLevelWindows())
        if (::IsWindowVisible(top) && ::IsWindowEnabled(top)) return top;
    return nullptr;
}

// The control id of the button that shows the entry of the menu in front; 0 when there is none.
int menuButtonOf(HWND front, int entry) {
    const auto* menu = dynamic_cast<CMenu1Dlg*>(CWnd::FromHandlePermanent(front));
    const CMenu2Dlg* panel = menu ? menu->GetPanel() : nullptr;
    if (!panel) return 0;
    for (int position = 0; position < std::min(menu->GetCount(), CMenu2Dlg::kMaxButtons); ++position)
        if (panel->MapIndex(position) == entry) return int(CMenu2Dlg::kFirstButtonId) + position;
    return 0;
}

bool dialogEnded(CDialog& dialog) {
    return !dialog.GetSafeHwnd() || dialog.ModalResult() != -1;
}

} // namespace

CScreenScript::CScreenScript(HeadlessDisplay& screen, std::filesystem::path shots, std::function<void()> exit)
    : screen_(screen), shots_(std::move(shots)), exit_(std::move(exit)) {}

bool CScreenScript::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "the script " + file.string() + " cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

bool CScreenScript::Parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#') continue;
        const size_t space = raw.find(' ', start);
        Line line;
        line.number = number;
        line.verb = raw.substr(start, space == std::string::npos ? std::string::npos : space - start);
        line.argument = space == std::string::npos ? std::string() : raw.substr(space + 1);
        bool known = false;
        for (const char* verb : kVerbs)
            known = known || line.verb == verb;
        if (!known) {
            if (error) *error = "line " + std::to_string(number) + ": unknown step \"" + line.verb + "\"";
            return false;
        }
        steps_.push_back(line);
    }
    return true;
}

void CScreenScript::AnswerDialogs() {
    ModalResponders::Add([](CDialog&) { return true; },
                         [this](CDialog& dialog) {
                             // A dialog that opens after the last step (a menu that comes back when its
                             // question is left unanswered) ends the program in order, as the end of the
                             // script does.
                             if (Done()) {
                                 if (exit_) exit_();
                                 return;
                             }
                             runInside(dialog);
                         });
}

// The dialog's steps run before its loop starts; a dialog it opens in turn is answered the same way.
void CScreenScript::runInside(CDialog& dialog) {
    AnswerDialogs();
    TestHarness::PumpUntilIdle();
    while (!Done() && !dialogEnded(dialog)) {
        const Line line = steps_[next_++];
        run(line, dialog.GetSafeHwnd());
        TestHarness::PumpUntilIdle();
    }
}

bool CScreenScript::Step() {
    if (Done()) return false;
    const Line line = steps_[next_++];
    run(line, frontWindow());
    TestHarness::PumpUntilIdle();
    return true;
}

void CScreenScript::run(const Line& line, HWND front) {
    if (line.verb == "exit") {
        input_.push_back("exit");
        if (exit_) exit_();
        return;
    }
    if (line.verb == "close") {
        keepScreen(line);
        input_.push_back("close");
        InputEvent quit;
        quit.kind = InputKind::Quit;
        screen_.Inject(quit);
        return;
    }
    if (line.verb == "shot") {
        TestHarness::PumpUntilIdle();
        input_.push_back("shot " + line.argument);
        const auto path = shots_ / (line.argument + ".png");
        if (line.argument.empty() || !screen_.SaveToPng(path)) fail(line, "the screen could not be written");
        if (!line.argument.empty() && !CScreenLayout::Write(shots_ / (line.argument + ".layout")))
            fail(line, "the screen's layout could not be written");
        return;
    }
    if (line.verb == "texts") {
        TestHarness::PumpUntilIdle();
        std::ofstream out(shots_ / (line.argument + ".txt"), std::ios::binary | std::ios::trunc);
        if (front) writeTexts(front, out);
        if (line.argument.empty() || !out.flush()) fail(line, "the texts could not be written");
        return;
    }
    if (line.verb == "type") {
        keepScreen(line);
        input_.push_back("type " + line.argument);
        TestHarness::TypeText(CString::FromUtf8(line.argument));
        return;
    }
    int a = 0;
    if (line.verb == "wait") {
        if (!toInt(line.argument, a) || a < 0 || a > kMaxWaitMs) return fail(line, "no wait in milliseconds");
        input_.push_back("wait " + std::to_string(a));
        waitMs(a);
        return;
    }
    if (line.verb == "key") {
        if (!toInt(line.argument, a)) return fail(line, "no key code");
        keepScreen(line);
        input_.push_back("key " + std::to_string(a));
        TestHarness::PressKey(UINT(a));
        return;
    }
    const bool base = line.verb == "tapbase" || line.verb == "dragbase";
    const auto scaled = [base](int v) { return base ? WindowSystem::ScaleToDpi(v) : v; };
    if (line.verb == "tapat" || line.verb == "tapbase") {
        int p[2];
        if (!numbers(line.argument, 2, p)) return fail(line, "no screen point");
        keepScreen(line);
        tapAt(POINT{scaled(p[0]), scaled(p[1])});
        return;
    }
    if (line.verb == "tapmap") {
        double p[2];
        if (!coordinates(line.argument, p)) return fail(line, "no north and east");
        POINT at;
        if (!mapPoint(p[0], p[1], at)) return fail(line, "the point is not on the map shown");
        keepScreen(line);
        tapAt(at);
        return;
    }
    if (line.verb == "drag" || line.verb == "dragbase") {
        int p[4];
        if (!numbers(line.argument, 4, p)) return fail(line, "no two screen points");
        keepScreen(line);
        drag(POINT{scaled(p[0]), scaled(p[1])}, POINT{scaled(p[2]), scaled(p[3])});
        return;
    }
    if (line.verb == "entry") {
        if (!toInt(line.argument, a)) return fail(line, "no menu entry");
        const int button = menuButtonOf(front, a);
        if (!button) return fail(line, "no entry " + line.argument + " in a menu in front");
        return tapControl(line, front, button, 0, 0);
    }
    if (line.verb == "tapitem") {
        int p[3] = {0, 0, 0};
        if (!numbers(line.argument, 2, p) && !numbers(line.argument, 3, p))
            return fail(line, "no control id and row");
        HWND control = controlOf(front, p[0]);
        if (!control) return fail(line, "no control " + std::to_string(p[0]) + " in the window in front");
        const CRect item = shownItem(control, p[1], p[2]);
        if (item.IsRectEmpty()) return fail(line, "no such row shown in the control");
        keepScreen(line);
        tapAt(middleOf(item));
        return;
    }
    // The id, and a move from the control's middle in base screen points.
    int p[3] = {0, 0, 0};
    if (!numbers(line.argument, 1, p) && !numbers(line.argument, 3, p)) return fail(line, "no control id");
    // A popup menu in front takes the id as the command of its row.
    if (const auto* menu = dynamic_cast<PopupMenuWindow*>(CWnd::FromHandlePermanent(front))) {
        const CRect row = menu->ItemRect(UINT(p[0]));
        if (row.IsRectEmpty()) return fail(line, "no command " + line.argument + " in the menu in front");
        keepScreen(line);
        tapAt(middleOf(row));
        return;
    }
    tapControl(line, front, p[0], p[1], p[2]);
}

void CScreenScript::tapControl(const Line& line, HWND front, int id, int dx, int dy) {
    HWND control = controlOf(front, id);
    if (!control) return fail(line, "no control " + std::to_string(id) + " in the window in front");
    RECT r;
    ::GetWindowRect(control, &r);
    keepScreen(line);
    const POINT middle = middleOf(r);
    tapAt(POINT{middle.x + WindowSystem::ScaleToDpi(dx), middle.y + WindowSystem::ScaleToDpi(dy)});
}

// A control of another shown window (a bar of the frame under a modeless dialog) is found when the
// front window has none with the id, to be tapped where the stylus would meet it.
HWND CScreenScript::controlOf(HWND front, int id) {
    HWND control = front ? findControl(front, id) : nullptr;
    for (HWND top : WindowSystem::TopLevelWindows())
        if (!control && ::IsWindowVisible(top)) control = findControl(top, id);
    return control;
}

// Real time passes for the program's threads (a receiver's stream) while the loop goes on.
void CScreenScript::waitMs(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        TestHarness::PumpUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(kWaitSliceMs));
    }
}

void CScreenScript::drag(POINT from, POINT to) {
    input_.push_back("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
                     std::to_string(to.x) + " " + std::to_string(to.y));
    TestHarness::StylusDown(from);
    for (int i = 1; i <= kDragSteps; ++i)
        TestHarness::StylusMove(POINT{LONG(from.x + (to.x - from.x) * i / kDragSteps),
                                      LONG(from.y + (to.y - from.y) * i / kDragSteps)});
    TestHarness::StylusUp(to);
}

void CScreenScript::tapAt(POINT at) {
    input_.push_back("tapat " + std::to_string(at.x) + " " + std::to_string(at.y));
    TestHarness::TapAt(at);
}

void CScreenScript::keepScreen(const Line& line) {
    if (before_.empty()) return;
    if (!screen_.SaveToPng(before_ / (std::to_string(input_.size()) + ".png")))
        fail(line, "the screen before it could not be written");
}

void CScreenScript::fail(const Line& line, const std::string& why) {
    ++failures_;
    reports_.push_back("line " + std::to_string(line.number) + " (" + line.verb + " " + line.argument +
                       "): " + why);
}
