#pragma once
// A dialog template from the resource library: the dialog's frame and its controls, in pixels of the
// 96-DPI base screen. The framework turns it into windows.
#include "platform/system/Types.h"

#include <string>
#include <vector>

struct DialogControlTemplate {
    int id = -1;
    std::wstring className; // "Button", "Edit", "Static", "ComboBox", "ListBox", ... or a registered class
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring text; // the text itself, or the text of textId when that is set
    unsigned textId = 0;
};

struct DialogTemplate {
    unsigned id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring caption;
    unsigned captionId = 0;
    std::wstring fontFace; // empty: the framework's default
    int fontSize = 0;      // points; 0: the framework's default
    std::vector<DialogControlTemplate> controls;
};
