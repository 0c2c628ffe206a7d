// The bitmap button kit: colours as painted, icons by number, check-box behaviour, the click and
// its sound, and the program's press and hold hooks.
#include "platform/kits/CCeButtonST.h"
#include "platform/framework/CDC.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/TextPlace.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr UINT kButtonId = 500;
const CRect kButtonRect(10, 10, 90, 60);

class ButtonScreen : public CDialog {
public:
    ButtonScreen() {
        MapControl(BN_CLICKED, kButtonId, [this] { ++clicks; });
        MapCommand(kFirstPick, [this] { picks.push_back(kFirstPick); });
        MapCommand(kSecondPick, [this] { picks.push_back(kSecondPick); });
    }
    bool Make() {
        if (!TestHarness::CreateHost(*this) || !button.Create(L"", WS_VISIBLE, kButtonRect, this, kButtonId))
            return false;
        button.DrawBorder(FALSE, FALSE);
        return true;
    }
    static constexpr UINT kFirstPick = 2413;
    static constexpr UINT kSecondPick = 2414;
    int clicks = 0;
    std::vector<UINT> picks;
    CCeButtonST button;
};

class CCeButtonSTTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        ASSERT_TRUE(screen.Make());
        pl::sys::SetSoundHook([this](const pl::sys::SoundEvent& e) { sounds.push_back(e); });
    }
    void TearDown() override {
        pl::sys::SetSoundHook({});
        CCeButtonST::SetProgramHooks({});
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
    }
    // The button's pixels, row by row.
    std::vector<COLORREF> Pixels() {
        TestHarness::PumpUntilIdle();
        std::vector<COLORREF> pixels;
        for (int y = kButtonRect.top; y < kButtonRect.bottom; ++y)
            for (int x = kButtonRect.left; x < kButtonRect.right; ++x)
                pixels.push_back(harness.Pixel(x, y));
        return pixels;
    }
    // Pixels of the button's face that differ from colour.
    int PixelsOtherThan(COLORREF colour) {
        const std::vector<COLORREF> pixels = Pixels();
        return int(pixels.size()) - int(std::count(pixels.begin(), pixels.end(), colour));
    }
    TestHarness harness{240, 320};
    ButtonScreen screen;
    std::vector<pl::sys::SoundEvent> sounds;
};

} // namespace

TEST_F(CCeButtonSTTest, PaintsTheOutColourAndTheInColourWhenChecked) {
    CCeButtonST& b = screen.button;
    EXPECT_EQ(b.GetColor(CCeButtonST::BTNST_COLOR_BK_OUT), GetSysColor(COLOR_BTNFACE));
    b.SetColor(CCeButtonST::BTNST_COLOR_BK_OUT, RGB(0, 0, 160));
    b.SetColor(CCeButtonST::BTNST_COLOR_BK_IN, RGB(160, 0, 0));
    b.SetColor(CCeButtonST::BTNST_MAX_COLORS, RGB(1, 1, 1));
    EXPECT_EQ(b.GetColor(CCeButtonST::BTNST_MAX_COLORS), CLR_INVALID);
    EXPECT_EQ(PixelsOtherThan(RGB(0, 0, 160)), 0);

    b.SetCheckBox(TRUE);
    b.SetCheck(1);
    EXPECT_EQ(PixelsOtherThan(RGB(160, 0, 0)), 0);
    b.SetDefaultColors();
    EXPECT_EQ(b.GetColor(CCeButtonST::BTNST_COLOR_BK_IN), GetSysColor(COLOR_BTNFACE));
}

TEST_F(CCeButtonSTTest, IconsComeByNumberAndAMissingOneDrawsNothing) {
    CCeButtonST& b = screen.button;
    const COLORREF face = b.GetColor(CCeButtonST::BTNST_COLOR_BK_OUT);
    EXPECT_TRUE(b.SetIcon(999999, 32, 32));
    EXPECT_EQ(b.GetIconId(), 999999u);
    EXPECT_EQ(PixelsOtherThan(face), 0);

    ASSERT_TRUE(ResourceLibrary::Instance().IconPath(570));
    EXPECT_TRUE(b.SetIcon(570, 32, 32));
    EXPECT_EQ(b.GetIconSize().cx, 32);
    EXPECT_GT(PixelsOtherThan(face), 0);

    EXPECT_FALSE(b.SetIcon(0, 0, 0));
    EXPECT_EQ(b.GetIconId(), 0u);
    EXPECT_EQ(PixelsOtherThan(face), 0);
}

// The disabled icon is decoded when a disabled button is first drawn; without one the button
// shows its own icon.
TEST_F(CCeButtonSTTest, ADisabledButtonShowsItsDisabledIconElseItsOwn) {
    CCeButtonST& b = screen.button;
    ASSERT_TRUE(ResourceLibrary::Instance().IconPath(570));
    ASSERT_TRUE(ResourceLibrary::Instance().IconPath(2998));
    const COLORREF face = b.GetColor(CCeButtonST::BTNST_COLOR_BK_OUT);
    ASSERT_TRUE(b.SetIcon(570, 32, 32));
    const std::vector<COLORREF> own = Pixels();
    EXPECT_GT(PixelsOtherThan(face), 0);
    EXPECT_TRUE(b.SetDisabledIcon(999999));
    b.EnableWindow(FALSE);
    EXPECT_EQ(Pixels(), own);
    b.EnableWindow(TRUE);
    EXPECT_TRUE(b.SetDisabledIcon(2998));
    EXPECT_EQ(Pixels(), own);
    b.EnableWindow(FALSE);
    EXPECT_NE(Pixels(), own);
    EXPECT_GT(PixelsOtherThan(face), 0);
    b.EnableWindow(TRUE);
    EXPECT_EQ(Pixels(), own);
}

TEST_F(CCeButtonSTTest, ATapClicksAndTogglesOnlyACheckBox) {
    CCeButtonST& b = screen.button;
    TestHarness::Tap(b.GetSafeHwnd());
    EXPECT_EQ(screen.clicks, 1);
    EXPECT_EQ(b.GetCheck(), 0);

    b.SetCheckBox(TRUE);
    TestHarness::AdvanceClock(1000);
    TestHarness::Tap(b.GetSafeHwnd());
    EXPECT_EQ(screen.clicks, 2);
    EXPECT_EQ(TestHarness::CheckState(&screen, kButtonId), 1);
    b.SendMessage(BM_SETCHECK, 0);
    EXPECT_EQ(b.GetCheck(), 0);
    b.SetCheck(5);
    EXPECT_EQ(b.GetCheck(), 1);
}

TEST_F(CCeButtonSTTest, PressesReachTheHooksAndPlayTheSoundThatExists) {
    const auto folder = std::filesystem::temp_directory_path() / "button-kit-sounds";
    std::filesystem::create_directories(folder / "sounds");
    std::ofstream(folder / "sounds" / "65.wav") << "RIFF";
    ASSERT_TRUE(ResourceLibrary::Instance().Open(folder) || ResourceLibrary::Instance().IsOpen());

    std::vector<POINT> presses;
    int cancels = 0;
    std::vector<POINT> holds;
    ButtonProgramHooks hooks;
    hooks.pressStarted = [&](CCeButtonST&, int x, int y) { presses.push_back(POINT{x, y}); };
    hooks.pressCancelled = [&] { ++cancels; };
    hooks.holdCompleted = [&](CCeButtonST&, POINT p) { holds.push_back(p); };
    CCeButtonST::SetProgramHooks(hooks);

    CCeButtonST& b = screen.button;
    b.SetSound(65);
    TestHarness::Tap(b.GetSafeHwnd());
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].x, kButtonRect.Width() / 2);
    EXPECT_GE(cancels, 1);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].kind, pl::sys::SoundEvent::Kind::Resource);
    EXPECT_EQ(sounds[0].type, 65u);

    TapHoldRecord record{};
    record.header.code = kTapHoldNotify;
    record.point = POINT{40, 30};
    b.SendMessage(WM_NOTIFY, kTapHoldNotify, LPARAM(&record));
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_EQ(holds[0].y, 30);

    // A missing sound is skipped; a button with presses off hears nothing at all.
    b.SetSound(66);
    TestHarness::AdvanceClock(1000);
    TestHarness::Tap(b.GetSafeHwnd());
    EXPECT_EQ(sounds.size(), 1u);
    b.EnablePress(FALSE);
    TestHarness::AdvanceClock(1000);
    TestHarness::Tap(b.GetSafeHwnd());
    EXPECT_EQ(screen.clicks, 2);
    EXPECT_EQ(presses.size(), 2u);
    std::filesystem::remove_all(folder);
}

TEST_F(CCeButtonSTTest, SubMenuMarkSitsAtTheRightLevelWithTheCaptionInTheTextColour) {
    CCeButtonST& b = screen.button;
    b.SetColor(CCeButtonST::BTNST_COLOR_BK_OUT, RGB(0, 0, 160));
    b.SetColor(CCeButtonST::BTNST_COLOR_FG_OUT, RGB(255, 255, 0));
    b.EnableSubMenuIcon(TRUE);
    EXPECT_TRUE(b.IsSubMenuIcon());
    // The rows the ink covers, beside the right edge (the mark) and left of it (the caption).
    struct Span {
        int top = 1 << 20, bottom = -1;
        void add(int y) { top = std::min(top, y), bottom = std::max(bottom, y); }
        int middle() const { return (top + bottom) / 2; }
    };
    auto spans = [&](Span& mark, Span& caption) {
        TestHarness::PumpUntilIdle();
        for (int y = kButtonRect.top; y < kButtonRect.bottom; ++y)
            for (int x = kButtonRect.left; x < kButtonRect.right; ++x) {
                const COLORREF c = harness.Pixel(x, y);
                if (c == RGB(0, 0, 160)) continue;
                (x > kButtonRect.right - 12 ? mark : caption).add(y);
            }
    };
    Span mark, caption;
    spans(mark, caption);
    EXPECT_EQ(caption.bottom, -1);
    EXPECT_NEAR(mark.middle(), (kButtonRect.top + kButtonRect.bottom) / 2, 2);
    b.SetWindowText(L"Job");
    b.Invalidate();
    Span withText, text;
    spans(withText, text);
    ASSERT_GE(text.bottom, 0);
    EXPECT_NEAR(withText.middle(), text.middle(), 2);
    b.SetWindowText(L"");
    b.EnableSubMenuIcon(FALSE);
    EXPECT_EQ(PixelsOtherThan(RGB(0, 0, 160)), 0);
}

TEST_F(CCeButtonSTTest, AMenuButtonSendsThePickToItsParentInsteadOfTheClick) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ButtonScreen::kFirstPick, L"First");
    menu.AppendMenu(MF_STRING, ButtonScreen::kSecondPick, L"Second");
    CCeButtonST& b = screen.button;
    ASSERT_TRUE(b.SetMenu(&menu, &screen));
    menu.DestroyMenu(); // the button keeps its own copy

    CRect shownAt;
    ModalResponders::AnswerDialogOfClass<PopupMenuWindow>([&](CDialog& d) {
        d.GetWindowRect(&shownAt);
        auto& popup = static_cast<PopupMenuWindow&>(d);
        TestHarness::TapAt(popup.ItemRect(ButtonScreen::kSecondPick).CenterPoint());
    });
    TestHarness::Tap(b.GetSafeHwnd());
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(screen.picks, std::vector<UINT>{ButtonScreen::kSecondPick});
    EXPECT_EQ(screen.clicks, 0);
    CRect button;
    b.GetWindowRect(&button);
    EXPECT_EQ(shownAt.top, button.bottom);
    EXPECT_EQ(shownAt.left, button.left);

    // No room below: the menu opens above. Cancelled, it picks nothing.
    ModalResponders::Clear();
    ModalResponders::AnswerDialogOfClass<PopupMenuWindow>([&](CDialog& d) {
        d.GetWindowRect(&shownAt);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    b.MoveWindow(10, 280, 80, 30);
    b.GetWindowRect(&button);
    TestHarness::AdvanceClock(1000);
    TestHarness::Tap(b.GetSafeHwnd());
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(shownAt.bottom, button.top);
    EXPECT_EQ(screen.picks.size(), 1u);
    EXPECT_EQ(screen.clicks, 0);

    // Detached, the button clicks again; an empty menu does not attach.
    ModalResponders::Clear();
    EXPECT_TRUE(b.SetMenu(nullptr, nullptr));
    CMenu empty;
    empty.CreatePopupMenu();
    EXPECT_FALSE(b.SetMenu(&empty, &screen));
    EXPECT_FALSE(b.HasMenu());
    TestHarness::AdvanceClock(1000);
    TestHarness::Tap(b.GetSafeHwnd());
    EXPECT_EQ(screen.clicks, 1);
}

namespace {

// Where the button says it draws its caption, and the caption's width and height there in the font
// it draws it in.
struct Placed {
    TextPlace place;
    CSize extent;
};

Placed placed(CCeButtonST& b) {
    Placed out;
    EXPECT_TRUE(b.SendMessage(WM_GETTEXTPLACE, 0, LPARAM(&out.place)));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    if (out.place.font) dc.SelectObject(CFont::FromHandle(HFONT(out.place.font)));
    CString caption;
    b.GetWindowText(caption);
    out.extent = dc.GetTextExtent(caption);
    return out;
}

bool overlaps(const RECT& a, const RECT& b) {
    CRect common;
    return common.IntersectRect(&a, &b) != 0;
}

// A caption that is too wide for its button is drawn in a smaller size of its font that fits, on
// one line; one that fits keeps the font.
TEST_F(CCeButtonSTTest, ACaptionTooWideForItsButtonStepsItsFontDownUntilItFits) {
    CCeButtonST& b = screen.button;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, L"DejaVu Sans"));
    b.SetOwnFont(&font, FALSE);
    b.SetWindowText(L"Short");
    const Placed fits = placed(b);
    EXPECT_EQ(fits.place.font, font.GetSafeHandle());
    b.SetWindowText(L"Measurement"); // 11 letters of a 10-point font are wider than 76 pixels
    const Placed narrowed = placed(b);
    EXPECT_NE(narrowed.place.font, font.GetSafeHandle());
    EXPECT_LE(narrowed.extent.cx, CRect(narrowed.place.box).Width());
    EXPECT_EQ(narrowed.place.mode, TextPlace::Mode::Line);
}

// A layout is kept while the button stands as it was laid out: painted again, a caption in a
// smaller font is drawn in that font once more; another font is laid out afresh, and one of the
// same description in place of a deleted one is the font the caption is drawn in.
TEST_F(CCeButtonSTTest, AKeptLayoutIsDrawnInTheFontItWasMadeIn) {
    CCeButtonST& b = screen.button;
    auto first = std::make_unique<CFont>();
    ASSERT_TRUE(first->CreatePointFont(100, L"DejaVu Sans"));
    b.SetOwnFont(first.get(), FALSE);
    b.SetWindowText(L"Measurement");
    b.Invalidate();
    const std::vector<COLORREF> narrowed = Pixels();
    b.Invalidate();
    EXPECT_EQ(Pixels(), narrowed);
    b.SetWindowText(L"Short");
    EXPECT_EQ(placed(b).place.font, first->GetSafeHandle());
    CFont larger;
    ASSERT_TRUE(larger.CreatePointFont(140, L"DejaVu Sans"));
    b.SetOwnFont(&larger, FALSE);
    EXPECT_EQ(placed(b).place.font, larger.GetSafeHandle());
    b.SetOwnFont(first.get(), FALSE);
    EXPECT_EQ(placed(b).place.font, first->GetSafeHandle());
    CFont same;
    ASSERT_TRUE(same.CreatePointFont(100, L"DejaVu Sans"));
    b.SetOwnFont(&same, FALSE);
    first.reset();
    EXPECT_EQ(placed(b).place.font, same.GetSafeHandle());
}

// A caption of several lines breaks at its blanks when it is too wide for its button on one line,
// its line ends measured as the boxes Pango draws for them there, also when its lines alone would
// fit; one that fits with them keeps its lines.
TEST_F(CCeButtonSTTest, ACaptionOfSeveralLinesBreaksWhenItIsTooWideOnOneLine) {
    CCeButtonST& b = screen.button;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, L"DejaVu Sans"));
    b.SetOwnFont(&font, FALSE);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&font);
    const int width = kButtonRect.Width() - 4; // inside the 2-pixel margins
    int boxesDecide = 0;
    for (const wchar_t* caption : {L"A B\nC", L"Go 1\nSt", L"Go 12\nSta", L"Go to\nStat", L"Go to 1\nStat"}) {
        SCOPED_TRACE(CString(caption).utf8());
        const std::wstring text(caption);
        const size_t end = text.find(L'\n');
        const LONG lines = dc.GetTextExtent(text.c_str(), int(end)).cx +
                           dc.GetTextExtent(text.c_str() + end + 1, int(text.size() - end - 1)).cx;
        const bool tooWide = dc.GetTextExtent(CString(caption)).cx > width;
        boxesDecide += lines <= width && tooWide;
        b.SetWindowText(caption);
        const Placed p = placed(b);
        EXPECT_EQ(p.place.font, font.GetSafeHandle());
        EXPECT_EQ(p.place.mode, tooWide ? TextPlace::Mode::Wrap : TextPlace::Mode::Line);
    }
    EXPECT_GT(boxesDecide, 0);
}

// A caption with a word too wide for its button in every size it tries is drawn in the last of
// them, the word broken, and its lines still stand in the middle of the button; that size is the
// smallest legible one, never smaller.
TEST_F(CCeButtonSTTest, ACaptionWithAWordTooWideForEverySizeStillStandsInTheMiddle) {
    CCeButtonST& b = screen.button;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, L"DejaVu Sans"));
    b.SetOwnFont(&font, FALSE);
    const CString caption(L"A Incomprehensibilities");
    b.SetWindowText(caption);
    const Placed p = placed(b);
    ASSERT_EQ(p.place.mode, TextPlace::Mode::Wrap);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(CFont::FromHandle(HFONT(p.place.font)));
    EXPECT_GE(dc.GetTextCharHeight(), kSmallestFittedTextPixels);
    CRect inside(0, 0, kButtonRect.Width(), kButtonRect.Height());
    inside.DeflateRect(2, 2);
    CRect block(inside.left, inside.top, inside.right, inside.top);
    dc.DrawText(caption, &block, p.place.format | DT_CALCRECT);
    ASSERT_GT(block.Width(), 0);
    ASSERT_LT(block.Height(), inside.Height() - 1);
    EXPECT_EQ(p.place.box.top, inside.top + (inside.Height() - block.Height()) / 2);
}

// Under, beside or once "over" its icon, a caption never covers it.
TEST_F(CCeButtonSTTest, ACaptionKeepsOffItsIconWhateverTheAlignment) {
    CCeButtonST& b = screen.button;
    ASSERT_TRUE(ResourceLibrary::Instance().IconPath(570));
    ASSERT_TRUE(b.SetIcon(570, 32, 32));
    b.SetWindowText(L"Store");
    for (int align : {CCeButtonST::ST_ALIGN_HORIZ, CCeButtonST::ST_ALIGN_VERT,
                      CCeButtonST::ST_ALIGN_HORIZ_RIGHT, CCeButtonST::ST_ALIGN_OVERLAP}) {
        b.SetAlign(align, FALSE);
        const Placed p = placed(b);
        const CRect box(p.place.box);
        const int left =
            (p.place.format & DT_CENTER) ? box.left + (box.Width() - int(p.extent.cx)) / 2 : box.left;
        const CRect drawn(left, box.top, left + int(p.extent.cx), box.top + int(p.extent.cy));
        EXPECT_FALSE(overlaps(drawn, p.place.image)) << "alignment " << align;
        EXPECT_LE(p.extent.cx, box.Width()) << "alignment " << align;
    }
}

// A caption beside its icon that leaves the icon less room than the smallest legible icon keeps
// the icon at that size and is fitted to what is left; one under its icon in a button too low for
// both stands beside it where the width holds both.
TEST_F(CCeButtonSTTest, AnIconMakesRoomForItsCaptionNeverUnderTheSmallestLegibleIcon) {
    CCeButtonST& b = screen.button;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, L"DejaVu Sans"));
    b.SetOwnFont(&font, FALSE);
    ASSERT_TRUE(b.SetIcon(570, 32, 32));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&font);
    // A caption as wide as the button less its margins and a few pixels of icon.
    CString caption;
    for (const wchar_t* c : {L"Measures", L"Measure", L"Measurer", L"Measurers"}) {
        const int room = kButtonRect.Width() - int(dc.GetTextExtent(CString(c)).cx) - 8;
        if (room > 0 && room < kSmallestIconPixels) caption = c;
    }
    ASSERT_FALSE(caption.IsEmpty());
    b.SetWindowText(caption);
    b.SetAlign(CCeButtonST::ST_ALIGN_HORIZ, FALSE);
    const Placed beside = placed(b);
    EXPECT_GE(CRect(beside.place.image).Width(), kSmallestIconPixels);
    EXPECT_GE(CRect(beside.place.image).Height(), kSmallestIconPixels);
    EXPECT_LE(beside.extent.cx, CRect(beside.place.box).Width());
    EXPECT_FALSE(overlaps(beside.place.box, beside.place.image));
    // 26 pixels hold no legible icon over a line of the 10-point font; beside it they do.
    b.MoveWindow(kButtonRect.left, kButtonRect.top, kButtonRect.Width(), 26);
    b.SetWindowText(L"Go");
    b.SetAlign(CCeButtonST::ST_ALIGN_VERT, FALSE);
    const Placed under = placed(b);
    EXPECT_GE(CRect(under.place.image).Height(), kSmallestIconPixels);
    EXPECT_LE(CRect(under.place.image).right, CRect(under.place.box).left);
    // 24 pixels square hold the icon but its caption neither beside nor under it: the icon alone.
    b.MoveWindow(kButtonRect.left, kButtonRect.top, 24, 24);
    b.SetWindowText(L"Report");
    const Placed alone = placed(b);
    EXPECT_EQ(alone.place.mode, TextPlace::Mode::None);
    EXPECT_GE(CRect(alone.place.image).Width(), kSmallestIconPixels);
}

// A word too wide for the button even at the smallest legible size is broken after a hyphen into
// parts that each fit there; a caption whose words fit, and a short word, come back as they are.
TEST_F(CCeButtonSTTest, AWordTooWideForTheButtonIsBrokenAfterAHyphen) {
    CCeButtonST& b = screen.button;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, L"DejaVu Sans"));
    b.SetOwnFont(&font, FALSE);
    EXPECT_EQ(b.HyphenatedToFit(L"Go to A"), CString(L"Go to A"));
    const CString broken = b.HyphenatedToFit(L"Go Incomprehensibilities");
    const std::wstring text(broken.GetString());
    ASSERT_EQ(text.rfind(L"Go ", 0), 0u);
    const size_t hyphen = text.find(L"-\n");
    ASSERT_NE(hyphen, std::wstring::npos);
    EXPECT_EQ(text.substr(3, hyphen - 3) + text.substr(hyphen + 2), L"Incomprehensibilities");
    // Each line fits inside the margins in the smallest legible narrow size.
    LOGFONT smallest{};
    ASSERT_TRUE(font.GetLogFont(&smallest));
    smallest.lfHeight = -kSmallestFittedTextPixels;
    smallest.lfWeight = FW_NORMAL;
    smallest.lfWidth = 1;
    CFont narrow;
    ASSERT_TRUE(narrow.CreateFontIndirect(&smallest));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&narrow);
    const int width = kButtonRect.Width() - 4;
    EXPECT_LE(dc.GetTextExtent(CString(text.substr(3, hyphen - 2).c_str())).cx, width);
    EXPECT_LE(dc.GetTextExtent(CString(text.substr(hyphen + 2).c_str())).cx, width);
}

} // namespace
