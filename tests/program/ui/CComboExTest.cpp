// The extended combo box: selection by item data, the single-entry notice and the fixed height.
#include "program/ui/CComboEx.h"

#include "ChooserTestSupport.h"

namespace {

// Parent window that counts selection notices; the notification code sits in the high word of
// wParam.
class Host : public CWnd {
public:
    BOOL OnCommand(WPARAM wp, LPARAM) override {
        if (HIWORD(wp) == CBN_SELCHANGE) ++changes;
        return TRUE;
    }
    int changes = 0;
};

class CComboExTest : public ChooserTest {
protected:
    void SetUp() override {
        ChooserTest::SetUp();
        // The host must exist first, as the combo is created as its child.
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 240, 300, nullptr, nullptr));
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 105, 25), &host, 300));
    }
    // Text and item data carry the same number, so an index can be traced to its value.
    void add(std::initializer_list<int> data) {
        for (int d : data) {
            CString text;
            text.Format(L"%d", d);
            combo.SetItemData(combo.AddString(text), DWORD_PTR(d));
        }
    }
    Host host;
    CComboEx combo;
};

TEST_F(CComboExTest, SelectItemDataExactOrNearest) {
    add({10, 20, 30});
    struct Case {
        int value;
        int exact;
        int expected;
    };
    // Cases share one box, so each starts from the selection left before. An exact search for 24
    // finds nothing and leaves index 2. The nearest to 24 is 20, and 25, midway between 20 and 30,
    // goes to the lower.
    combo.SetCurSel(2);
    for (const Case& c : {Case{24, 1, 2}, Case{24, 0, 1}, Case{25, 0, 1}, Case{-5, 0, 0}, Case{30, 1, 2}}) {
        combo.SelectItemData(c.value, c.exact);
        EXPECT_EQ(combo.GetCurSel(), c.expected) << c.value << " exact " << c.exact;
    }
    EXPECT_EQ(combo.GetSelectedText(), CString(L"30"));
}

TEST_F(CComboExTest, ASingleEntryIsSelectedAndNotifiedOnce) {
    add({7});
    // 99 matches nothing, yet the only entry is taken; the repeat changes nothing and sends no
    // second notice.
    combo.SelectItemData(99, 1);
    combo.SelectItemData(99, 1);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(host.changes, 1);
}

TEST_F(CComboExTest, EmptyBoxSelectsNothingAndHasNoText) {
    combo.SelectItemData(5, 0);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetSelectedText(), CString());
    EXPECT_EQ(combo.SetCurSelByData(5), CB_ERR);
}

TEST_F(CComboExTest, HeightStaysTheDropDownHeight) {
    CComboEx attached;
    ASSERT_TRUE(::CreateWindowEx(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 5, 40, 100,
                                 22, host.GetSafeHwnd(), HMENU(301), nullptr));
    attached.SubclassDlgItem(301, &host);
    const int height = attached.GetDropDownHeight();
    ASSERT_GT(height, 0);
    // Asks for 300 but keeps the height measured before.
    attached.SetWindowPos(nullptr, 5, 40, 100, 300, SWP_NOZORDER);
    CRect r;
    attached.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), height);
    CRect moved(5, 60, 105, 70);
    // The rectangle passed in is corrected too: its height of 10 becomes the fixed height.
    attached.MoveWindow(&moved);
    EXPECT_EQ(moved.Height(), height);
}

} // namespace
