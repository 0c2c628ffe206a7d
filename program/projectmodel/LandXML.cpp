#include "program/projectmodel/LandXML.h"

#include "platform/framework/CWinApp.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Object.h"

#include <expat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <strings.h>

namespace {

// What one read from the system takes of the file.
constexpr size_t kReadSize = size_t(1) << 20;

// The reader whose file is being parsed: the parser's callbacks reach it only through this.
LandXML* g_active = nullptr;

void onStart(void*, const XML_Char* name, const XML_Char** attrs) {
    g_active->OnStartElement(name, attrs);
}
void onEnd(void*, const XML_Char* name) {
    g_active->OnEndElement(name);
}
void onText(void*, const XML_Char* text, int length) {
    g_active->OnCharacterData(text, length);
}

// expat knows UTF-8, UTF-16, US-ASCII and ISO-8859-1 itself; the handheld's own code page is
// given as a table, so that 0x80 to 0x9F decode as Windows does (0x80 is the euro sign).
int onUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    if (strcasecmp(name, "WINDOWS-1252") != 0 && strcasecmp(name, "CP1252") != 0) return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte)
        info->map[byte] = int(pl::sys::FromCp1252(char(byte)));
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// Element names are short: a loop is quicker than the library's compare.
bool sameName(const char* a, const char* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

void showInformation(const CString& message) {
    CProjectPromptServices::Current().ShowMessage(CString(CLoadStr(LandXML::kTextOpenTitle)), message);
}

} // namespace

class LandXML::Parser {
public:
    Parser() : parser_(XML_ParserCreate(nullptr)) {
        XML_SetElementHandler(parser_, &onStart, &onEnd);
        XML_SetCharacterDataHandler(parser_, &onText);
        XML_SetUnknownEncodingHandler(parser_, &onUnknownEncoding, nullptr);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ~Parser() { XML_ParserFree(parser_); }

    // Room for the next block in the parser's own buffer, which the parse then reads in place
    // instead of copying the block there; null when there is no memory for it.
    char* Block(size_t count) { return static_cast<char*>(XML_GetBuffer(parser_, int(count))); }
    bool ParseBlock(size_t count, bool final) {
        return XML_ParseBuffer(parser_, int(count), final ? 1 : 0) == XML_STATUS_OK;
    }
    CString ErrorText() const { return CString::FromUtf8(XML_ErrorString(XML_GetErrorCode(parser_))); }
    unsigned long Line() const { return XML_GetCurrentLineNumber(parser_); }

private:
    XML_Parser parser_;
};

const char* LandXML::ElementName(int index) {
    return LandXMLElemName(index);
}

int LandXML::ElementIndex(std::string_view utf8Name) {
    return LandXMLElemTypeOf(utf8Name);
}

int LandXML::ElementIndex(const CString& name) {
    return LandXMLElemTypeOf(name.str());
}

int LandXML::GetAttribute(CString& out, const wchar_t* name, const wchar_t* const* attrs) {
    return Object::xmlGetAttr(out, name, attrs);
}

int LandXML::LoadDocument(const CString& fileName, LXDocQV* doc, Units* units, CString* error) {
    if (!doc) return 0;
    doc_ = doc;
    unitsOut_ = units;
    const int loaded = Load(fileName);
    progress_.reset();
    CString loadError;
    if (doc_->GetLoadErrorStr(&loadError) && error) *error = loadError;
    return loaded && loadError.IsEmpty() ? 1 : 0;
}

int LandXML::Load(const CString& fileName) {
    if (g_active || !doc_) return 0;
    const auto host = DeviceRoot::ToHost(fileName.str());
    std::error_code failed;
    std::FILE* file = nullptr;
    if (host && std::filesystem::is_regular_file(*host, failed)) file = std::fopen(host->c_str(), "rb");
    if (!file) {
        CString message;
        message.Format(CString(CLoadStr(kTextOpenFailed)).GetString(), fileName.GetString());
        showInformation(message);
        return 0;
    }
    progress_ = std::make_unique<CProgressWnd>();
    progress_->SetShowDelay(CProgressWnd::kLoadShowDelay);
    progress_->Create(AfxGetMainWnd(), CLoadStr(kTextProgressTitle));
    progress_->ShowCancelButton(TRUE);
    progress_->SetRange(0, 100, 1);
    fileSize_ = (long long)std::filesystem::file_size(*host, failed);
    progressStep_ = fileSize_ / 100;
    progressThreshold_ = fileSize_ - progressStep_;
    bytesRead_ = 0;

    g_active = this;
    Parser parser;
    const int parsed = parse(file, parser);
    g_active = nullptr;
    std::fclose(file);
    return parsed;
}

int LandXML::parse(std::FILE* file, Parser& parser) {
    // The file is read from the system a megabyte at a time, not twice a block.
    std::setvbuf(file, nullptr, _IOFBF, kReadSize);
    for (;;) {
        char* block = parser.Block(kBlockSize);
        const size_t count = block ? std::fread(block, 1, kBlockSize, file) : 0;
        bytesRead_ += (long long)count;
        const bool final = count < kBlockSize;
        if (!block || !parser.ParseBlock(count, final)) {
            abandonCgPoints();
            // The box is shown while this load still counts as running.
            reportParseError(parser);
            return 0;
        }
        if (final) return 1;
    }
}

void LandXML::reportParseError(const Parser& parser) {
    CString message;
    message.Format(CString(CLoadStr(kTextParseError)).GetString(), parser.ErrorText().GetString(),
                   int(parser.Line()));
    showInformation(message);
}

void LandXML::stepProgress() {
    if (!progress_ || fileSize_ - bytesRead_ >= progressThreshold_) return;
    progress_->StepIt();
    progressThreshold_ -= progressStep_;
    // A repaint costs about as much as reading a fifth of a megabyte: the window is pumped ten times
    // a second, however fast the steps come.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPump_ < kPumpInterval) return;
    lastPump_ = now;
    progress_->PeekAndPump(FALSE);
}

void LandXML::setProgressText(unsigned id) const {
    setProgressText(CString(CLoadStr(id)));
}

void LandXML::setProgressText(const CString& text) const {
    if (progress_) progress_->SetText(text);
}

const wchar_t* const* LandXML::attrs() {
    if (attrsReady_) return attrPointers_.data();
    size_t n = 0;
    for (const char** a = rawAttrs_; a && *a; ++a, ++n) {
        if (attrTexts_.size() <= n) attrTexts_.emplace_back();
        pl::sys::FromUtf8(*a, attrTexts_[n]);
    }
    attrPointers_.clear();
    for (size_t i = 0; i < n; ++i)
        attrPointers_.push_back(attrTexts_[i].c_str());
    attrPointers_.push_back(nullptr);
    attrsReady_ = true;
    return attrPointers_.data();
}

CString LandXML::attribute(const wchar_t* name) {
    CString value;
    GetAttribute(value, name, attrs());
    return value;
}

CString LandXML::nameOr(const CString& fallback) {
    CString name;
    return GetAttribute(name, L"name", attrs()) ? name : fallback;
}

const std::wstring& LandXML::text() {
    pl::sys::FromUtf8(text_, wideText_);
    return wideText_;
}

void LandXML::OnStartElement(const char* name, const char** attrs) {
    text_.clear();
    rawAttrs_ = attrs;
    attrsReady_ = false;
    if (skipDepth_ > 0) {
        ++skipDepth_;
        return;
    }
    element_ = kindOf(name);
    open_.push_back(element_);
    stepProgress();
    startElement(element_);
}

int LandXML::kindOf(const char* name) {
    // A surface is a long run of P tags and then of F tags: the run's name is looked up once.
    if (!sameName(name, lastName_.c_str())) {
        lastName_.assign(name);
        lastKind_ = ElementIndex(std::string_view(lastName_));
    }
    return lastKind_;
}

void LandXML::OnEndElement(const char*) {
    if (skipDepth_ > 0) {
        --skipDepth_;
        text_.clear();
        return;
    }
    // The parser pairs every end tag with its start tag, so its kind is known already.
    element_ = open_.empty() ? int(kNoElemType) : open_.back();
    if (!open_.empty()) open_.pop_back();
    endElement(element_);
}

void LandXML::OnCharacterData(const char* text, int length) {
    if (skipDepth_ == 0) text_.append(text, size_t(length));
}
