// Fields of raw data file records read back by index and by tag.
#include "program/raw/CTDSRaw.h"

#include "platform/system/WideText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const CString record(
        pl::sys::FromUtf8(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2)).c_str());
    const int index = data[0] % 12;
    const CString tags[] = {L"PN", L"N ", L"E ", L"EL", L"--", L"OP", L"HR", L""};
    const CString& tag = tags[data[1] % 8];
    CString text;
    double value;
    int number;
    CTDSRaw::GetTextField(record, index, tag, text, data[1] >> 7);
    CTDSRaw::GetDoubleField(record, index, tag, value, data[1] >> 7);
    CTDSRaw::GetIntField(record, index, tag, number, data[1] >> 7);
    return 0;
}
