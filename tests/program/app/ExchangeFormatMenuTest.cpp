// The import and export menus of the running program list the exchange formats' table: each menu
// shows its entries (the table's and its own) with their captions and icons in command order.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/exchange/CExchangeFormat.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CMenuApp.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// command, caption text, icon
using Item = std::tuple<int, std::string, int>;

Item item(int command, UINT caption, int icon) {
    return {command, CString(CLoadStr(caption)).utf8(), icon};
}

class ExchangeFormatMenuTest : public RunningAppTest {
protected:
    // The menu shown on its own and left.
    std::vector<Item> itemsOf(int menu) {
        std::vector<Item> items;
        CMenuApp& menus = *app.GetMenuApp();
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&items, &menus](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& shown = static_cast<CMenu1Dlg&>(d);
            for (int i = 0; i < shown.GetCount(); ++i) {
                items.emplace_back(shown.GetCommand(i), shown.GetCaption(i).utf8(), shown.GetIcon(i));
            }
            menus.ClearMenuStack();
            shown.EndDialog(IDCANCEL);
        });
        menus.ClearMenuStack();
        menus.PushMenu(menu);
        menus.Run();
        TestHarness::PumpUntilIdle();
        ModalResponders::Clear();
        menus.ClearMenuStack();
        return items;
    }
};

TEST_F(ExchangeFormatMenuTest, TheMenusShowTheirEntriesInTheirOrder) {
    // The menus' entries as the program's menu descriptions give them.
    EXPECT_EQ(itemsOf(13),
              (std::vector<Item>{item(0, 20428, 3082), item(1, 20417, 3083), item(2, 16327, 3496),
                                 item(3, 16328, 3497), item(4, 20486, 3091), item(5, 20423, 3090),
                                 item(6, 16342, 3508), item(7, 16357, 3508), item(8, 16377, 3563),
                                 item(9, 16519, 3641)}));
    EXPECT_EQ(itemsOf(14),
              (std::vector<Item>{item(0, 20420, 3511), item(1, 20418, 3086), item(2, 20416, 3088),
                                 item(3, 20421, 3509), item(4, 20419, 3087), item(5, 20422, 3089)}));
    EXPECT_EQ(itemsOf(15),
              (std::vector<Item>{item(0, 15596, 3334), item(1, 20425, 3092), item(2, 16354, 3510)}));
}

TEST_F(ExchangeFormatMenuTest, EveryFormatOfTheTableShowsInItsMenu) {
    for (int menu :
         {CExchangeFormat::kFilesMenu, CExchangeFormat::kDrawingsMenu, CExchangeFormat::kGisMenu}) {
        const std::vector<Item> shown = itemsOf(menu);
        for (const CExchangeFormat& format : CExchangeFormat::Table()) {
            if (format.menu != menu) continue;
            const Item expected = item(format.command, format.caption, format.icon);
            EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end())
                << "menu " << menu << " entry " << format.command;
        }
    }
}

} // namespace
