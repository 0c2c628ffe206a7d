#pragma once
// Values of the files the build writes beside the resources and the program reads back: written
// and read by the same build on the same machine, so in its byte order.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Values taken from the front of the bytes; false once the bytes are too short.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    template <class T> bool Take(T& value) {
        if (bytes_.size() < sizeof value) return false;
        std::memcpy(&value, bytes_.data(), sizeof value);
        bytes_.remove_prefix(sizeof value);
        return true;
    }
    bool Take(std::size_t size, std::string_view& value) {
        if (bytes_.size() < size) return false;
        value = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return true;
    }
    bool Empty() const { return bytes_.empty(); }

    // The value's bytes appended to out, as Take reads them.
    template <class T> static void Put(std::string& out, const T& value) {
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

private:
    std::string_view bytes_;
};
