#include "shared-library/model/DoubleObject.h"

#include "shared-library/model/FStream.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

// A number in fixed notation, with room for the largest double; empty when it cannot be written.
class FixedDigits {
public:
    FixedDigits(double value, int decimals) {
        const auto result =
            std::to_chars(text_, text_ + sizeof text_, value, std::chars_format::fixed, decimals);
        length_ = result.ec == std::errc() ? size_t(result.ptr - text_) : 0;
    }
    std::string_view view() const { return {text_, length_}; }

private:
    char text_[400];
    size_t length_ = 0;
};

} // namespace

CString DoubleObject::fixedText(double value, int decimals) {
    return CString(std::string(FixedDigits(value, decimals).view()));
}

void DoubleObject::toStream(FStream& stream) const {
    if (!isNothing()) streamOut(value_, stream);
}

// The digits go to the stream as they are: they are ASCII.
void DoubleObject::streamOut(double value, FStream& stream) {
    stream.writeUtf8(FixedDigits(value, 8).view());
}
