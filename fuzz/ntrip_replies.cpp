// What a caster sends: the first byte chooses the reader. Reply headers (where they end, status,
// source table, chunked and Digest challenge lines), chunked bodies, source tables in blocks
// (with their reply header and chunks) and challenge parameters.
#include "program/gnss/framework/G2ChunkDecoder.h"
#include "program/gnss/framework/G2Internet.h"
#include "program/gnss/framework/G2SourcetableReader.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    const std::string text(reinterpret_cast<const char*>(body), length);
    switch (data[0] % 4) {
    case 0: {
        static G2Internet internet;
        G2InternetNTRIPClient caster;
        caster.authentication = data[0] & 4 ? 2 : 1;
        internet.JudgeReply(text, caster, data[0] & 8 ? 0 : caster.authentication);
        if (internet.Realm().size() >= G2Internet::kChallengeSize) std::abort();
        const std::size_t end = G2Internet::ReplyHeaderEnd(text, data[0] & 16);
        if (end != std::string::npos && end > text.size()) std::abort();
        break;
    }
    case 1: {
        G2ChunkDecoder decoder;
        std::string out;
        const std::size_t piece = (data[0] >> 2) + 1;
        for (std::size_t at = 0; at < length; at += piece)
            decoder.Feed(body + at, std::min(piece, length - at), out);
        if (out.size() > length) std::abort(); // decoding never adds bytes
        break;
    }
    case 2: {
        G2DataNTRIPSourcetable table;
        G2SourcetableReader reader(table);
        const std::size_t piece = (data[0] >> 2) + 1;
        for (std::size_t at = 0; at < length; at += piece)
            reader.Feed(body + at, std::min(piece, length - at));
        for (int i = 0; i < table.GetCount(); ++i)
            if (table.GetMountpointAt(i)->mountPoint.IsEmpty()) std::abort();
        break;
    }
    default: {
        std::string value;
        G2Internet::GetChallengeParam(text, "nonce", value);
        if (value.size() >= G2Internet::kChallengeSize) std::abort();
        G2DataNTRIPMountpoint record;
        G2Internet::ParseSourcetableEntry(std::string_view(text), record);
        break;
    }
    }
    return 0;
}
