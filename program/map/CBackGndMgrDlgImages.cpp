// Picture layers: a JPEG or TIFF placed by its world file, drawn as a texture on a four-cornered
// shell beneath the survey data. Each picture has its own texture segment, so building one never
// blanks another, and the shell's corners are the world file's pixel edges in local coordinates,
// so the picture lies where its world file puts it at any distance from the origin.
#include "program/map/CBackGndMgrDlg.h"

#include "outside/plimage/CxImage.h"
#include "platform/framework/CWinApp.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/DeviceRoot.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CBackGndServices.h"
#include "program/map/WorldFile.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

enum Text : UINT {
    kOneImageOnly = 15011,
    kProgressTitle = 15012,
    kWorldFileShort = 15013,
    kNoWorldFile = 15014,
    kReading = 15015,
    kCannotRead = 15016,
    kBuilding = 15017,
    kNoMemory = 16504,
};

// Parent of the texture and shell segments of all picture layers, opened directly under the model.
// Building, refreshing and removing must reach it by this same name, or they would work on
// different segments.
const char* const kOrthophoto = "orthophoto";

// A picture's graphics names come from its node's image number alone: 3 gives "image3", "texture3"
// and "shell3". That number is how refreshImages and RemoveImageGraphics find the segments again,
// so the prefixes must stay the same in all three places.
std::string numbered(const char* name, int n) {
    return name + std::to_string(n);
}

// Reads at most the world file's own size limit; false when it cannot be opened.
bool readWorldFile(const CString& path, std::string& text) {
    const auto host = DeviceRoot::ToHost(path.view());
    if (!host) return false;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return false;
    // The buffer gets the full limit first and is then cut to the bytes that arrived. A file
    // shorter than the limit ends the read with the eof and fail bits set, which is normal here;
    // only the bad bit, a real read error, makes the result false.
    text.resize(WorldFile::kMaxBytes);
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    return !in.bad();
}

// The corners at the pixel edges: lower-left, lower-right, upper-right, upper-left.
void pixelEdges(const WorldFile& world, int width, int height, double e[4], double n[4]) {
    // A world file places pixel centres, so the picture's edges lie half a pixel further out: at
    // 100 by 50 pixels the columns run from -0.5 to 99.5 and the rows from -0.5 to 49.5. Rows
    // count downwards, so the two lower corners take the larger row.
    const double columns[4] = {-0.5, width - 0.5, width - 0.5, -0.5};
    const double rows[4] = {height - 0.5, height - 0.5, -0.5, -0.5};
    for (int i = 0; i < 4; ++i)
        world.Map(columns[i], rows[i], e[i], n[i]);
}

} // namespace

int CBackGndMgrDlg::CountImageLayers() const {
    int count = 0;
    for (const auto& node : nodes_)
        count += node->kind == RecTree::kImageNode ? 1 : 0;
    return count;
}

void CBackGndMgrDlg::AddImageLayer(const CString& path, const CString& extension,
                                   const CString& configuration) {
    // The limit of one picture holds only for a call without a configuration. A layer restored
    // with its saved text passes, so a project that lists several pictures gets them all back.
    if (configuration.IsEmpty() && CountImageLayers() > 0) {
        message(CLoadStr(kOneImageOnly));
        return;
    }
    if (!CBackGndServices::Current().CheckFreeMemory(kRequiredKB)) return;
    auto node = std::make_unique<RecTree>(RecTree::kImageNode, FileNameOf(path), path);
    // The graphics come before the list entry, so a picture that fails to load leaves no row in
    // the tree. The node must exist by then all the same, because it receives the size, corners
    // and image number.
    if (!CreateImageTexture(path, extension, *node)) return;
    RecTree* root = FindNode(RecTree::kImagesRoot);
    if (!configuration.IsEmpty()) {
        // Reads the text that GetLayerConfig writes for a picture: "0,40" hides it and sets 40
        // percent. A missing field reads as -1 and leaves the node's own value.
        if (GetConfigField(configuration, 0) == 0) node->checked = 0;
        if (const int percent = GetConfigField(configuration, 1); percent != -1) node->percent = percent;
    }
    addNode(std::move(node), root);
    if (root && root->item && tree_.GetSafeHwnd()) tree_.Expand(root->item, TVE_EXPAND);
    RefreshVisibility();
}

// World file, size, free memory and decoding are checked in that order, and each failure returns
// before a segment is opened or an image number is taken, so there is nothing to undo.
bool CBackGndMgrDlg::CreateImageTexture(const CString& path, const CString& extension, RecTree& node) {
    CProgressWnd progress(AfxGetMainWnd(), CLoadStr(kProgressTitle));
    progress.StepIt();
    auto fail = [&](UINT text) {
        progress.Hide();
        message(CLoadStr(text));
        return false;
    };
    std::string text;
    if (!readWorldFile(WorldFile::PathFor(path, extension), text)) return fail(kNoWorldFile);
    WorldFile world;
    if (world.Parse(text) < WorldFile::kNumbers) return fail(kWorldFileShort);

    const CString name = FileNameOf(path);
    progress.SetText((name + CLoadStr(kReading)).GetString());
    const auto host = DeviceRoot::ToHost(path.view());
    std::uint32_t w = 0, h = 0;
    // Only the dimensions are read at this point, so a picture that is too large is refused before
    // its pixels take up memory.
    if (!host || !CxImage::ReadSize(*host, w, h)) return fail(kCannotRead);
    // While the layer is built the picture is held in the graphics' own form (4 bytes a pixel)
    // beside its decoded bytes (a JPEG) or its mapped file (a TIFF, decoded straight into that form).
    const double bytes = double(CxImage::RgbBytes(w, h));
    // The second term is the four-byte form, a third larger than three bytes a pixel: 1000 by 1000
    // pixels count as 3,000,000 + 4,000,000 bytes. The sum is made in double, so large pictures
    // cannot overflow it.
    if (bytes + bytes * 4 / 3 > CBackGndServices::Current().GetFreeMemoryBytes()) return fail(kNoMemory);
    CxImage picture;
    std::vector<std::uint32_t> pixels;
    if (!picture.LoadPixels(*host, pixels)) return fail(kCannotRead);
    const int width = int(picture.GetWidth()), height = int(picture.GetHeight());
    double e[4], n[4];
    pixelEdges(world, width, height, e, n);
    node.width = width;
    node.height = height;
    // Corner 3 is the upper-left and corner 1 the lower-right in the order of pixelEdges. Both are
    // kept in world coordinates, while the shell below gets local ones.
    node.upperLeft = Pnt(e[3], n[3], 0);
    node.lowerRight = Pnt(e[1], n[1], 0);

    // The counter goes up with each picture that gets this far, so the new names do not meet those
    // of a picture still drawn.
    node.imageNumber = imageCounter_++;
    const std::string image = numbered("image", node.imageNumber);
    const std::string texture = numbered("texture", node.imageNumber);
    const std::string shell = numbered("shell", node.imageNumber);
    NDCModel* model = CMapServices::Current().GetMapModel();
    plg::Point corners[4];
    for (int i = 0; i < 4; ++i) {
        double x = e[i], y = n[i], z = 0;
        // The shift to local coordinates is made in double, before the narrowing to float. At an
        // easting of 3,500,000 neighbouring floats are 0.25 apart, so an unshifted corner could be
        // off by 0.125.
        if (model) model->ToLocal(x, y, z);
        corners[i] = {float(x), float(y), 0.f};
    }
    // Three numbers for each corner, in the order of the corners array: lower-left takes (0.001,
    // 0.001), upper-right (0.999, 0.999). Another order would turn or mirror the picture.
    const float uv[12] = {0.001f, 0.001f, 0, 0.999f, 0.001f, 0, 0.999f, 0.999f, 0, 0.001f, 0.999f, 0};
    // One face: the count of its corners, then their indices.
    const int faces[5] = {4, 0, 1, 2, 3};

    // The four opens from here on need the four closes below. The texture segment is closed before
    // the shell is opened, which makes the two siblings under the common parent.
    plg::OpenSegmentByKey(model ? model->GetModelKey() : 0);
    plg::OpenSegment(kOrthophoto);
    plg::OpenSegment(texture);
    plg::FlushContents(".", "everything");
    // The inserted image serves only as the source of the texture; with visibility off it is not
    // drawn a second time by itself.
    plg::SetVisibility("off");
    // The graphics keep the decoded pixels themselves.
    progress.SetText((name + CLoadStr(kBuilding)).GetString());
    // The pixels are handed over by move, so the vector must not be read after this call.
    plg::InsertImage({0, 0, 0}, "rgb,name=" + image, width, height, std::move(pixels));
    plg::DefineTexture(texture, "source=" + image +
                                    ", interpolation filter=off, parameterization source=uv, no tiling, "
                                    "value scale=(0.0, 1.0)");
    plg::CloseSegment();
    plg::OpenSegment(shell);
    const plg::Key key = plg::InsertShell(corners, faces);
    plg::SetVertexParameters(key, 0, 4, uv);
    plg::SetColor("faces=" + texture);
    plg::SetVisibility("edges=off, lines=off, markers=off");
    plg::SetRenderingOptions("no color interpolation, no lighting interpolation, quantization=threshold");
    plg::CloseSegment();
    plg::CloseSegment();
    plg::CloseSegment();
    progress.Hide();
    return true;
}

// Works as one step of refreshVisibility, which has marked the extents invalid before: a shown
// picture adds its bounds, a hidden one leaves them alone.
void CBackGndMgrDlg::refreshImages() {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model) return;
    for (const auto& node : nodes_) {
        if (node->kind != RecTree::kImageNode || node->imageNumber < 0) continue;
        plg::OpenSegmentByKey(model->GetModelKey());
        plg::OpenSegment(kOrthophoto);
        // Opening by name reaches the segment filled by CreateImageTexture, and its key serves for
        // the bounds.
        const plg::Key shell = plg::OpenSegment(numbered("shell", node->imageNumber));
        if (node->checked) {
            addSegmentExtents(shell);
            plg::SetVisibility("faces=on");
        } else {
            // Switching the faces is enough, as edges, lines and markers were turned off when the
            // shell was built.
            plg::SetVisibility("faces=off");
        }
        setImage(*node, node->checked ? RecTree::kShown : RecTree::kHidden);
        plg::CloseSegment();
        plg::CloseSegment();
        plg::CloseSegment();
    }
}

// Takes away the graphics only; the node stays in the list until its owner deletes it. A negative
// image number marks a node for which nothing was built.
void CBackGndMgrDlg::RemoveImageGraphics(RecTree& node) {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (model && node.imageNumber >= 0) {
        const std::string texture = numbered("texture", node.imageNumber);
        plg::OpenSegmentByKey(model->GetModelKey());
        plg::OpenSegment(kOrthophoto);
        plg::UnDefineTexture(texture);
        if (plg::SegmentExists(texture)) plg::DeleteSegment(texture);
        const std::string shell = numbered("shell", node.imageNumber);
        if (plg::SegmentExists(shell)) plg::DeleteSegment(shell);
        plg::CloseSegment();
        plg::CloseSegment();
    }
}
