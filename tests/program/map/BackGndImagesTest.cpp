// Picture layers: the world file beside the picture, the corners it gives, the graphics each picture
// gets, and the refusals. GDAL, where installed, makes pictures of its own to check the corners by.
#include "BackGndTestSupport.h"
#include "program/map/WorldFile.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/PictureFiles.h"

#include <cstdio>
#include <sstream>

namespace {

// Checks how a picture and the six numbers beside it become a layer. The first test parses and
// maps those numbers alone; the others write small pictures with world files into the project
// folder, hand them to the manager by AddImageLayer or LoadLayer, then look up the tree node by
// path and compare its corners. Where graphics matter, they also open the shell and texture
// segments under the model. Refusal tests queue an answer before the call that raises the prompt,
// then check the text number and that the layer count has not grown.
TEST(WorldFile, SixNumbersInAnyLayout) {
    const struct {
        const char* text;
        int read;
    } cases[] = {
        {"0.5\n0\n0\n-0.5\n1000.25\n2000.75\n", 6},
        {"0.5 0 0 -0.5 1000.25 2000.75", 6},
        {"\t+0.5\r\n0\r\n0\r\n-5e-1\r\n1000.25\r\n2000.75\r\nnotes after", 6},
        {"0.5 0 0 -0.5 1000.25", 5},
        {"0.5 0 nan -0.5 1 2", 2},
        {"0.5,0,0,-0.5,1,2", 1},
        {"", 0},
    };
    // Parse returns how many numbers it took before the first thing it could not read. A comma
    // ends the run after 0.5, giving 1, and "nan" is no number here, giving 2. Text after the
    // sixth number is ignored.
    for (const auto& c : cases) {
        WorldFile world;
        EXPECT_EQ(world.Parse(c.text), c.read) << c.text;
    }
    WorldFile world;
    // The order in the text is east per column, north per column, east per row, north per row,
    // then the origin. Column 4, row 6 gives east 2 + 1.2 + 1000 = 1003.2 and north 0.4 - 3 + 2000
    // = 1997.4. Swapping the two middle terms would fail here, since 0.1 and 0.2 differ.
    world.Parse("0.5 0.1 0.2 -0.5 1000 2000");
    double e = 0, n = 0;
    world.Map(4, 6, e, n);
    EXPECT_DOUBLE_EQ(e, 0.5 * 4 + 0.2 * 6 + 1000);
    EXPECT_DOUBLE_EQ(n, 0.1 * 4 - 0.5 * 6 + 2000);
    EXPECT_EQ(WorldFile::PathFor(L"\\P\\photo.jpg", L".jpg"), L"\\P\\photo.jgw");
    // The extension is passed in capitals while the path has it in small letters; the result is in
    // small letters all the same.
    EXPECT_EQ(WorldFile::PathFor(L"\\P\\map.tif", L".TIF"), L"\\P\\map.tfw");
}

// Adds to the map fixture a way to write pictures with world files and to reach the segments drawn
// for them.
class BackGndImageTest : public BackGndTest {
public:
    using BackGndTest::BackGndTest;
    // A W x H picture beside its world file, in the project folder.
    CString Picture(const std::string& name, int w, int h, const std::string& world) {
        const auto rgb = pictures::Pattern(w, h);
        const bool tiff = name.ends_with(".tif");
        EXPECT_TRUE(tiff ? pictures::WriteTiff(HostPath(name), w, h, rgb)
                         : pictures::WriteJpeg(HostPath(name), w, h, rgb));
        // The name must end in a dot and three letters, as four characters are cut off to form the
        // world file's name. An empty world leaves the picture without one.
        if (!world.empty()) PutFile(name.substr(0, name.size() - 4) + (tiff ? ".tfw" : ".jgw"), world);
        return services.folder + CString(std::wstring(name.begin(), name.end()));
    }
    static std::vector<plg::Key> Contents(const std::string& path, const char* types) {
        return plg::FindContents(path, types);
    }
    // Ends in a slash so that callers can append a segment name such as "shell0".
    std::string Orthophoto() const { return plg::ShowSegmentPath(model->GetModelKey()) + "/orthophoto/"; }
};

TEST_F(BackGndImageTest, CornersAreTheWorldFilesPixelEdges) {
    // Far from the origin, where a scaled corner would miss by metres.
    const double s = 0.25, C = 512000.125, F = 6100000.375;
    std::ostringstream north;
    // The default six digits would write the northing as 6.1e+06 and lose the fractions this test
    // depends on.
    north.precision(17);
    north << s << "\n0\n0\n" << -s << "\n" << C << "\n" << F << "\n";
    const CString path = Picture("ortho.tif", 40, 30, north.str());
    manager->AddImageLayer(path, L".tif", L"");
    RecTree* node = manager->FindNode(RecTree::kImageNode, path);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->width, 40);
    EXPECT_EQ(node->height, 30);
    // The world file gives the centre of the first pixel, so the edge lies half a pixel further
    // out: 512000.125 - 0.125 = 512000 east and 6100000.5 north. Forty columns and thirty rows of
    // 0.25 then put the lower right at 512010 and 6099993.
    EXPECT_DOUBLE_EQ(node->upperLeft.east, C - s / 2);
    EXPECT_DOUBLE_EQ(node->upperLeft.north, F + s / 2);
    EXPECT_DOUBLE_EQ(node->lowerRight.east, C + 40 * s - s / 2);
    EXPECT_DOUBLE_EQ(node->lowerRight.north, F - 30 * s + s / 2);
    // The shell lies on those edges in project coordinates.
    plg::Point low, high;
    ASSERT_TRUE(plg::ComputeBoundingCuboid(plg::OpenSegment(Orthophoto() + "shell0"), low, high));
    plg::CloseSegment();
    EXPECT_NEAR(low.x + model->OriginEasting(), C - s / 2, 0.01);
    EXPECT_NEAR(high.y + model->OriginNorthing(), F + s / 2, 0.01);
    EXPECT_NEAR(high.x + model->OriginEasting(), C + 40 * s - s / 2, 0.01);
    EXPECT_NEAR(low.y + model->OriginNorthing(), F - 30 * s + s / 2, 0.01);
    // An empty setting string was passed when adding, so these are the values a new picture starts
    // with.
    EXPECT_EQ(manager->GetLayerConfig(1), L"1,100");
}

TEST_F(BackGndImageTest, RotatedWorldFileGivesARotatedQuadrilateral) {
    const CString path = Picture("turned.jpg", 20, 10, "0.8\n0.6\n0.6\n-0.8\n100\n200\n");
    manager->AddImageLayer(path, L".jpg", L"");
    RecTree* node = manager->FindNode(RecTree::kImageNode, path);
    ASSERT_NE(node, nullptr);
    WorldFile world;
    world.Parse("0.8 0.6 0.6 -0.8 100 200");
    double e[4], n[4];
    // Corners run lower left, lower right, upper right, upper left, so index 3 is the node's
    // upperLeft and index 1 its lowerRight. Pixel centres are whole numbers, hence edges at -0.5
    // and 19.5 for 20 columns.
    const double cols[4] = {-0.5, 19.5, 19.5, -0.5}, rows[4] = {9.5, 9.5, -0.5, -0.5};
    for (int i = 0; i < 4; ++i)
        world.Map(cols[i], rows[i], e[i], n[i]);
    EXPECT_NEAR(node->upperLeft.east, e[3], 1e-9);
    EXPECT_NEAR(node->upperLeft.north, n[3], 1e-9);
    EXPECT_NEAR(node->lowerRight.east, e[1], 1e-9);
    EXPECT_NEAR(node->lowerRight.north, n[1], 1e-9);
    plg::Point low, high;
    ASSERT_TRUE(plg::ComputeBoundingCuboid(plg::OpenSegment(Orthophoto() + "shell0"), low, high));
    plg::CloseSegment();
    EXPECT_NEAR(low.x + model->OriginEasting(), *std::min_element(e, e + 4), 1e-3);
    // The largest north is 212.1, at the upper right corner, which the node does not store. A box
    // drawn upright between the two stored corners would reach only 204.1, so this shows that the
    // shell itself is turned.
    EXPECT_NEAR(high.y + model->OriginNorthing(), *std::max_element(n, n + 4), 1e-3);
}

TEST_F(BackGndImageTest, RefusalsLeaveNoLayer) {
    const CString five = Picture("five.jpg", 8, 8, "1 0 0 -1 10");
    const CString none = Picture("none.jpg", 8, 8, "");
    const CString broken = PutFile("broken.jpg", "\xFF\xD8\xFF not a picture");
    // Six good numbers, so that the picture data alone causes the refusal.
    PutFile("broken.jgw", "1 0 0 -1 10 20");
    const struct {
        CString path;
        UINT text;
    } cases[] = {{five, 15013}, {none, 15014}, {broken, 15016}};
    // Each case expects a different text number, so a prompt left from an earlier round cannot
    // satisfy the check.
    for (const auto& c : cases) {
        AnswerPrompt(1);
        manager->AddImageLayer(c.path, L".jpg", L"");
        EXPECT_TRUE(Prompted(c.text)) << c.path.utf8();
        EXPECT_EQ(manager->CountImageLayers(), 0);
    }
    // A picture that cannot be held twice in the free memory is refused before it is decoded.
    const CString large = Picture("large.jpg", 64, 64, "1 0 0 -1 10 20");
    // Enough for one copy at three bytes a pixel, 12288 bytes, but not for two.
    services.freeBytes = 64 * 64 * 3;
    AnswerPrompt(1);
    manager->AddImageLayer(large, L".jpg", L"");
    EXPECT_TRUE(Prompted(16504));
    EXPECT_EQ(manager->CountImageLayers(), 0);
    services.freeBytes = 1e12;
    // One picture may be added by hand; the project INI's pictures are not limited.
    const CString first = Picture("first.jpg", 8, 8, "1 0 0 -1 10 20");
    const CString second = Picture("second.tif", 8, 8, "1 0 0 -1 30 20");
    manager->AddImageLayer(first, L".jpg", L"");
    AnswerPrompt(1);
    manager->AddImageLayer(second, L".tif", L"");
    EXPECT_TRUE(Prompted(15011));
    EXPECT_EQ(manager->CountImageLayers(), 1);
    // The first picture was added with no answer queued, so a question raised there would show up
    // here.
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(BackGndImageTest, TwoPicturesFromTheProjectIniBothKeepTheirTextures) {
    const CString first = Picture("first.jpg", 8, 8, "1 0 0 -1 10 20");
    const CString second = Picture("second.tif", 8, 8, "1 0 0 -1 30 20");
    manager->LoadLayer(first, L"first.jpg", L".jpg", L"1,40");
    manager->LoadLayer(second, L"second.tif", L".tif", L"0");
    ASSERT_EQ(manager->CountImageLayers(), 2);
    // Segment names count from 0, while GetLayerConfig counts layers from 1.
    for (const char* texture : {"texture0", "texture1"})
        EXPECT_EQ(Contents(Orthophoto() + texture, "images").size(), 1u) << texture;
    EXPECT_EQ(manager->GetLayerConfig(1), L"1,40");
    // The setting "0" has no second number, which is filled in as 100; the leading 0 hides the
    // picture.
    EXPECT_EQ(manager->GetLayerConfig(2), L"0,100");
    RecTree* node = manager->FindNode(RecTree::kImageNode, second);
    EXPECT_EQ(node->image, RecTree::kHidden);
    // Removing one takes its graphics and leaves the other's.
    manager->GetTree().SelectItem(node->item);
    // OnRemove works on the selected tree item, so the selection has to come first.
    manager->OnRemove();
    EXPECT_FALSE(plg::SegmentExists(Orthophoto() + "shell1"));
    EXPECT_FALSE(plg::SegmentExists(Orthophoto() + "texture1"));
    EXPECT_EQ(Contents(Orthophoto() + "texture0", "images").size(), 1u);
    EXPECT_EQ(manager->CountImageLayers(), 1);
}

// gdalinfo's geotransform of a file: origin at the upper-left pixel corner.
bool GdalTransform(const std::filesystem::path& file, double gt[6]) {
    const std::string command = "gdalinfo " + file.string() + " 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    char line[512];
    bool origin = false, size = false;
    while (std::fgets(line, sizeof line, pipe)) {
        // The flags are or-ed because the two lines arrive in separate reads. Only elements 0, 3,
        // 1 and 5 are filled; the rotation terms keep what the caller put there.
        origin |= std::sscanf(line, "Origin = (%lf,%lf)", &gt[0], &gt[3]) == 2;
        size |= std::sscanf(line, "Pixel Size = (%lf,%lf)", &gt[1], &gt[5]) == 2;
    }
    ::pclose(pipe);
    // Both lines are required, so a file without a georeference counts as a failure instead of
    // yielding zeros.
    return origin && size;
}

TEST_F(BackGndImageTest, GdalMadePicturesLieWhereGdalPutsThem) {
    ASSERT_TRUE(outside::Program("gdal_translate"));
    ASSERT_TRUE(outside::Program("gdalinfo"));
    ASSERT_TRUE(pictures::WriteTiff(HostPath("source.tif"), 24, 16, pictures::Pattern(24, 16)));
    const struct {
        const char* name;
        const char* options;
    } cases[] = {{"gdal.jpg", "-of JPEG -co WORLDFILE=YES"}, {"gdal.tif", "-of GTiff -co TFW=YES"}};
    for (const auto& c : cases) {
        // The bounds span 12 by 8 units over 24 by 16 pixels, so each pixel is 0.5 wide and high.
        // GDAL's world file then holds the pixel centre, 431000.75, while gdalinfo reports the
        // edge, 431000.5.
        const std::string command = std::string("gdal_translate -q ") + c.options +
                                    " -a_ullr 431000.5 5120040.25 431012.5 5120032.25 " +
                                    HostPath("source.tif").string() + " " + HostPath(c.name).string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // GDAL names a JPEG's world file ".wld"; the program reads the ".jgw" beside it.
        std::filesystem::path wld = HostPath(c.name).replace_extension(".wld");
        if (std::filesystem::exists(wld))
            std::filesystem::rename(wld, HostPath(c.name).replace_extension(".jgw"));
        double gt[6] = {};
        ASSERT_TRUE(GdalTransform(HostPath(c.name), gt)) << c.name;
        const CString path = services.folder + CString(std::wstring(c.name, c.name + std::strlen(c.name)));
        // LoadLayer, because AddImageLayer would refuse the second picture while the first is
        // still a layer.
        manager->LoadLayer(path, CBackGndMgrDlg::FileNameOf(path), path.Right(4), L"1,100");
        RecTree* node = manager->FindNode(RecTree::kImageNode, path);
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_NEAR(node->upperLeft.east, gt[0], 1e-6) << c.name;
        EXPECT_NEAR(node->upperLeft.north, gt[3], 1e-6) << c.name;
        EXPECT_NEAR(node->lowerRight.east, gt[0] + 24 * gt[1], 1e-6) << c.name;
        EXPECT_NEAR(node->lowerRight.north, gt[3] + 16 * gt[5], 1e-6) << c.name;
    }
}

} // namespace
