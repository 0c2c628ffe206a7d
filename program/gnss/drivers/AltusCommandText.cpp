#include "program/gnss/drivers/AltusCommandText.h"

#include "platform/framework/CString.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnss/framework/G2DriverServices.h"

int AltusCommandText::Check(std::initializer_list<std::pair<const char*, std::string_view>> texts,
                            const char* separators) {
    for (const auto& [label, text] : texts) {
        CString why;
        if (G2Base::CheckCommandText(CString(std::string(text)), separators, &why) == 1) continue;
        G2DriverServices::Get().SetWaitFailText(CString(label) + L": " + why);
        return 0;
    }
    return 1;
}

std::string AltusCommandText::Escape(std::string_view text, std::size_t size) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '"':
            out += "%%DQ";
            break;
        case '\'':
            out += "%%SQ";
            break;
        case '$':
            out += "%%DL";
            break;
        case '&':
            out += "%%AM";
            break;
        case ',':
            out += "%%CM";
            break;
        default:
            out += c;
            break;
        }
    }
    if (out.size() > size) out.resize(size);
    return out;
}
