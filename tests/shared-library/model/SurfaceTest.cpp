/*
 * Follows a surface's name from the text in the file to its entry in the surface library, and also
 * checks attribute reading, point ids and the writing of volumes. A surface reduces its name to
 * safe characters and claims the result when it is first needed. It enters the library at the end
 * of its element or through AddUserSurface, and removes its entry when it is destroyed. A refused
 * surface leaves a load error in its document, worded from the host's texts. The library and the
 * claimed names are shared across surfaces, so the lifetimes of the objects in a test matter.
 */
#include "SurfaceTestSupport.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "shared-library/model/LXP.h"
#include "shared-library/model/SegmentAccessServices.h"
#include "shared-library/model/SourceData.h"
#include "shared-library/model/SurfVolume.h"
#include "shared-library/model/SurfVolumes.h"
#include "shared-library/model/SurfaceNames.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Asks the library itself and not the surface, so it also sees entries that no surface made.
bool held(const char* name) {
    return SurfaceRegistry::Instance().Contains(name);
}

class SurfaceTest : public ::testing::Test {
protected:
    // Surfaces local to a test body are gone before these members are destroyed. The document then
    // goes first, while the texts are still installed, and the library is cleared last.
    SurfaceLibraryScope library;
    SurfaceTextHost host;
    TestDoc doc;
};

TEST_F(SurfaceTest, SafeNameKeepsOnlySafeCharacters) {
    // Other characters are dropped, not replaced: spaces, dots, slashes and the accented letters
    // vanish, while digits, underscore and hyphen stay. A name made only of dropped characters
    // becomes empty.
    const struct {
        const wchar_t* name;
        const char* safe;
    } cases[] = {
        {L"Lot 7.Top", "Lot7Top"},
        {L"..\\..\\etc/passwd", "etcpasswd"},
        {L"Gr\u00fcn_fl\u00e4che-2", "Grn_flche-2"},
        {L" . . ", ""},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the name claimed in one round is released before the next.
        TestSurface surface(&doc);
        surface.setName(c.name);
        EXPECT_EQ(CString(c.safe), surface.getNameSafe());
        EXPECT_STREQ(c.safe, surface.getNameChar());
    }
}

TEST_F(SurfaceTest, OverlongNameFitsTheNameBuffer) {
    TestSurface first(&doc), second(&doc);
    first.setName(CString(std::wstring(400, L'x')));
    second.setName(first.getName());
    // Asking the first surface for its safe name claims the shortened form. The second then needs
    // a name of its own from the same text, and that must still leave room in the buffer for the
    // terminating zero.
    EXPECT_EQ(SurfaceNames::kMaxBaseLength, first.getNameSafe().GetLength());
    EXPECT_LT(std::strlen(second.getNameChar()), size_t(Surface::kNameBufferSize));
    second.OnEndElement();
    EXPECT_TRUE(held(second.getNameChar()));
}

TEST_F(SurfaceTest, NamesThatReduceAlikeGetTheirOwnLibraryEntries) {
    auto first = std::make_unique<TestSurface>(&doc);
    auto second = std::make_unique<TestSurface>(&doc);
    // Both names reduce to Lot7Top. The surface that ends its element first gets it, and the other
    // receives the suffix _2; this is not a load error.
    first->setName(L"Lot 7.Top");
    second->setName(L"Lot7Top");
    first->OnEndElement();
    second->OnEndElement();
    EXPECT_EQ(CString(L"Lot7Top"), first->getNameSafe());
    EXPECT_EQ(CString(L"Lot7Top_2"), second->getNameSafe());
    EXPECT_EQ(0, doc.GetLoadErrorStr(nullptr));

    // The surfaces are held by pointer so that one can be destroyed in mid-test, which frees both
    // its library entry and its name.
    first.reset();
    EXPECT_FALSE(held("Lot7Top"));
    EXPECT_TRUE(held("Lot7Top_2")) << "destroying one surface leaves the other's entry";

    TestSurface third(&doc);
    third.setName(L"Lot7 Top");
    EXPECT_EQ(CString(L"Lot7Top"), third.getNameSafe()) << "a released name is free again";
}

TEST_F(SurfaceTest, EndOfElementRegistersOnceAndMarksTheSegment) {
    // Logs the segment calls in order, so that the test can check their sequence as well as their
    // number.
    struct Recorder : SegmentAccessServices {
        std::vector<std::string> calls;
        void OpenSegmentByKey(long key) override { calls.push_back("open " + std::to_string(key)); }
        void SetUserOptions(const char* options) override { calls.push_back(options); }
        void CloseSegment() override { calls.push_back("close"); }
    } recorder;
    SegmentAccessServices::Install(&recorder);
    TestSurface surface(&doc);
    surface.setName(L"Ground");
    surface.setLoadFlag(0);
    surface.setNDCkey(42);
    surface.OnEndElement();
    ASSERT_TRUE(held("Ground"));
    // Empties the entry behind the surface's back; if the second end tag registered again, the
    // entry would return.
    tzClearSurface("Ground");
    surface.OnEndElement();
    // The installed pointer refers to a local object, so it has to be withdrawn before the test
    // returns.
    SegmentAccessServices::Install(nullptr);

    EXPECT_FALSE(held("Ground")) << "a second end tag does not hand the surface over again";
    EXPECT_EQ((std::vector<std::string>{"open 42", "landxml=on", "close"}), recorder.calls);
}

TEST_F(SurfaceTest, RefusalStoresTheLoadErrorFromTheStringTable) {
    // Puts the name straight into the library without claiming it for a surface, which is how a
    // refusal can be provoked despite the suffixes.
    tzAddUserSurface(L"Held");
    TestSurface nameless(&doc), clash(&doc);
    // Nothing is left of this name after reduction, so the surface is refused and the error text
    // has an empty place where the name would stand.
    nameless.setName(L". .");
    nameless.OnEndElement();
    CString error;
    ASSERT_EQ(1, doc.GetLoadErrorStr(&error));
    EXPECT_EQ(CString(L"Not loaded: \r\n\r\nHint."), error);

    clash.setName(L"Held");
    // The held name is taken by no live surface, so this one claims it and the library refuses.
    clash.OnEndElement();
    // The %s of the text is filled with the name, while the %d comes out as a question mark.
    ASSERT_EQ(1, doc.GetLoadErrorStr(&error));
    EXPECT_EQ(CString(L"Already held: Held (?)\r\n\r\nHint."), error)
        << "the later refusal replaces the first";
}

TEST_F(SurfaceTest, UnknownErrorTextFallsBackToTheGeneralText) {
    // The host now returns an empty text for this number, so the message is built from the general
    // text followed by the name.
    host.texts.erase(16179);
    tzAddUserSurface(L"Held");
    TestSurface clash(&doc);
    clash.setName(L"Held");
    clash.OnEndElement();
    CString error;
    doc.GetLoadErrorStr(&error);
    EXPECT_EQ(CString(L"Not loaded: Held\r\n\r\nHint."), error);
}

TEST_F(SurfaceTest, RefusedSurfaceWithoutDocumentRecordsNothing) {
    TestSurface lone;
    lone.OnEndElement();
    EXPECT_EQ(0, doc.GetLoadErrorStr(nullptr));
}

TEST_F(SurfaceTest, DestroyingAnUnregisteredSurfaceClearsOnlyItsOwnName) {
    auto keeper = std::make_unique<TestSurface>(&doc);
    keeper->setName(L"Pad");
    keeper->AddUserSurface();
    ASSERT_TRUE(held("Pad"));
    auto other = std::make_unique<TestSurface>(&doc);
    // Reduces to the same name as the keeper's, but this surface is destroyed without being
    // registered.
    other->setName(L"P a d");
    other.reset();
    EXPECT_TRUE(held("Pad")) << "a surface that never reached the library clears no other entry";
    keeper.reset();
    EXPECT_EQ(0u, SurfaceRegistry::Instance().Count());
}

TEST_F(SurfaceTest, LibraryNameStaysWhileTheSurfaceIsInTheLibrary) {
    TestSurface surface(&doc);
    surface.setName(L"Before");
    surface.AddUserSurface();
    // The entry was made under the old name, so the safe name must not change until the surface
    // has left the library.
    surface.setName(L"After");
    EXPECT_EQ(CString(L"Before"), surface.getNameSafe());

    TestSurface unregistered(&doc);
    unregistered.setName(L"One");
    // Called for its effect: it claims One. The later rename must give that claim up and take Two.
    unregistered.getNameSafe();
    unregistered.setName(L"Two");
    EXPECT_EQ(CString(L"Two"), unregistered.getNameSafe());
    EXPECT_FALSE(SurfaceNames::IsClaimed(L"One"));
}

TEST_F(SurfaceTest, StartTagsReadNameDescAndStateOnly) {
    TestSurface surface(&doc);
    // Attribute names match in any case, but the state value does not: Existing with a capital is
    // rejected. OID is ignored here.
    const wchar_t* attrs[] = {L"NAME", L"Top", L"desc", L"d", L"state", L"Existing", L"OID", L"x", nullptr};
    surface.OnStartElement(attrs);
    EXPECT_EQ(CString(L"Top"), surface.getName());
    EXPECT_FALSE(surface.hasValue_State());
    EXPECT_FALSE(surface.hasValue_OID());
    EXPECT_EQ(kSurface, surface.getType());

    // Gives toXml an empty body, since only reading is tested on this group.
    struct Group : Surfaces {
        using Surfaces::Surfaces;
        void toXml(FStream&) const override {}
    } group(&doc);
    const wchar_t* groupAttrs[] = {L"state", L"proposed", nullptr};
    group.OnStartElement(groupAttrs);
    EXPECT_EQ(4, group.getState());
    EXPECT_EQ(kSurfaces, group.getType());
}

TEST_F(SurfaceTest, SurfacePointIdZeroIsNoId) {
    LXP p;
    EXPECT_FALSE(p.hasValue_Id());
    p.setId(0);
    EXPECT_FALSE(p.hasValue_Id());
    // This is the largest 32-bit value. One more would wrap around to 0, so the longer number
    // below must be rejected and leave the id unset.
    const wchar_t* attrs[] = {L"id", L"4294967295", nullptr};
    p.OnStartElement(attrs);
    EXPECT_EQ(0xFFFFFFFFu, p.getId());
    const wchar_t* tooBig[] = {L"id", L"4294967296", nullptr};
    LXP q;
    q.OnStartElement(tooBig);
    EXPECT_FALSE(q.hasValue_Id());

    LXP copy(p);
    EXPECT_EQ(1, copy == p);
    copy.setId(5);
    EXPECT_EQ(0, copy == p);
}

TEST_F(SurfaceTest, VolumesWriteTheirSetAttributesInOrder) {
    SurfVolumes group;
    EXPECT_EQ("<SurfVolumes></SurfVolumes>", written([&](FStream& s) { group.toXml(s); }));
    auto* volume = new SurfVolume(&group);
    volume->setName(L"cut<fill>");
    volume->setVolCut(12.5);
    volume->setSurfBase(L"Ground");
    // The key v only files the volume in the group; the name written comes from the volume's own
    // attribute.
    group.surfvolume().SetAt(L"v", volume);
    group.setSurfVolCalcMethod(2);
    group.setName(L"Earthworks");
    // The name is written last although it was set first, and its angle brackets are escaped.
    EXPECT_EQ("<SurfVolumes name=\"Earthworks\" surfVolCalcMethod=\"2\"><SurfVolume surfBase=\"Ground\" "
              "volCut=\"12.50000000\" name=\"cut&lt;fill&gt;\"></SurfVolume></SurfVolumes>",
              written([&](FStream& s) { group.toXml(s); }));
}

} // namespace
