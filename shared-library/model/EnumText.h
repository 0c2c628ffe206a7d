#pragma once
// Conversions between an enumeration's codes and its LandXML texts. Each enumeration class E
// derives from EnumText<E> and holds its table of texts by code, code 0 being "null".
#include "platform/framework/CString.h"
#include "shared-library/model/FStream.h"

#include <iterator>

template <class E> class EnumText {
public:
    // The code whose text equals the text exactly (case counts), or -1.
    static int parseString(CString text) {
        for (int code = 0; code < getCount(); ++code)
            if (text == E::m_arrValues[code]) return code;
        return -1;
    }
    // The code's text; empty for a code outside the table.
    static CString ToString(int code) {
        if (code < 0 || code >= getCount()) return CString();
        return E::m_arrValues[code];
    }
    static void streamOut(int code, FStream& stream) {
        if (code >= 0 && code < getCount()) stream.write(E::m_arrValues[code]);
    }
    static int getCount() { return int(std::size(E::m_arrValues)); }
};
