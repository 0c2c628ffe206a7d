#pragma once
// What the program's manager dialogs (layers, surfaces) share in setting up: the tree's image list
// of 16-pixel icons from the resource library, and the command buttons of the footer row.
#include "platform/framework/CImageList.h"
#include "platform/framework/CString.h"
#include "shared-library/appbase/CBtn.h"

#include <initializer_list>
#include <memory>

// Makes the list once, scaled for the screen, with the icons in the order given (image 0 first).
void CreateTreeIcons(CImageList& images, std::initializer_list<UINT> icons);
// The button of the template item, with the text's caption in the large button font.
std::unique_ptr<CBtn> MakeLargeButton(CWnd* parent, UINT id, UINT text);
