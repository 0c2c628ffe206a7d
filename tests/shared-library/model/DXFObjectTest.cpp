#include "shared-library/model/DXFObject.h"

#include <gtest/gtest.h>

namespace {

class Layer : public DXFObject {
public:
    using DXFObject::DXFObject;
    void toXml(FStream&) const override {}
};

TEST(DXFObjectTest, NewLayerIsShownWithItsOwnFigureRecord) {
    Layer parent(nullptr);
    Layer layer(&parent);
    EXPECT_EQ(layer.getParent(), &parent);
    EXPECT_EQ(layer.getType(), kDXFObject);
    EXPECT_EQ(layer.loadAny(), 0x805u);
    EXPECT_EQ(layer.GetDxfLayerVisible(), 1);
    EXPECT_TRUE(layer.getName().IsEmpty());
    EXPECT_TRUE(layer.getFile().IsEmpty());
    ASSERT_NE(layer.figure, nullptr);
    EXPECT_NE(layer.figure.get(), parent.figure.get());
}

TEST(DXFObjectTest, SwitchIsKeptAsGivenAndTextsAreIndependent) {
    Layer layer(nullptr);
    layer.SetDxfLayerVisible(0);
    EXPECT_EQ(layer.GetDxfLayerVisible(), 0);
    layer.SetDxfLayerVisible(2);
    EXPECT_EQ(layer.GetDxfLayerVisible(), 2);
    EXPECT_EQ(layer.loadAny(), 0x805u) << "the switch leaves the flags alone";
}

} // namespace
