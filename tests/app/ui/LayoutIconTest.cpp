// Layout scaling, anchors, guide targets, star rows, the bar filling over levels and the icon
// builders.
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/UiResources.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"

#include "UiFixture.h"

namespace {

using uitest::UiTest;

// The design area is 1136 x 640, as the case with scale 1 shows. At 1280 x 720 the width allows
// 1.1268 and the height 1.125, so the height decides. At 1024 x 768 the width decides with 1024 /
// 1136 = 0.9014, although the height would allow 1.2.
TEST_F(UiTest, LayoutScaleIsTheSmallerRatioOfScreenToDesign) {
    struct Case {
        float w, h, scale;
    };
    for (Case c : {Case{2272, 1280, 2}, Case{1280, 720, 1.125f}, Case{1024, 768, 0.90140845f},
                   Case{1136, 640, 1}}) {
        director->setFrameSize({c.w, c.h});
        EXPECT_NEAR(td::GetAutoScale(), c.scale, 1e-5) << c.w << "x" << c.h;
    }
}

TEST_F(UiTest, SetAutoScalePlacesTheScaledDesignAreaAndScalesAgainWhenCalledTwice) {
    director->setFrameSize({1280, 720});
    auto root = engine::Node::create();
    td::SetAutoScale(root.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    EXPECT_FLOAT_EQ(root->getScale(), 1.125f);
    // At scale 1.125 the design area is 1278 x 720, which leaves 2 pixels of width and none of
    // height. Centring puts half of the rest, 1 pixel, on the left.
    EXPECT_NEAR(root->getPositionX(), 1, 1e-3);
    EXPECT_NEAR(root->getPositionY(), 0, 1e-3);
    // The new scale is multiplied onto the one the node already has, 1.125 * 1.125 = 1.265625.
    // Code that lays out a node twice has to reset its scale in between.
    td::SetAutoScale(root.get(), td::UIPosHorizontal::Right, td::UIPosVertical::Top);
    EXPECT_FLOAT_EQ(root->getScale(), 1.265625f);

    // A node of its own is needed here, as root already carries two scalings. Placed to the right,
    // it takes the whole 2 spare pixels on its left.
    auto other = engine::Node::create();
    td::SetAutoScale(other.get(), td::UIPosHorizontal::Right, td::UIPosVertical::Top);
    EXPECT_NEAR(other->getPositionX(), 2, 1e-3);
    EXPECT_NEAR(other->getPositionY(), 0, 1e-3);

    // Stretching gives position 0 for the left and the right side alike, where SetAutoScale left a
    // gap of 2 for the right side.
    for (auto h : {td::UIPosHorizontal::Left, td::UIPosHorizontal::Right}) {
        td::StretchScale(other.get(), h, td::UIPosVertical::Top);
        EXPECT_NEAR(other->getPositionX(), 0, 1e-3);
        EXPECT_NEAR(other->getPositionY(), 0, 1e-3);
    }
}

// Moving the anchor alone would shift the picture, so the position has to make up for it. For 50 x
// 20 at scale 2 the centre lies 50 and 20 away from the corner, which takes (100, 100) to (150,
// 120). The world position of the corner must stay the same.
TEST_F(UiTest, ChangeAnchorKeepsTheNodeInPlace) {
    auto node = engine::Node::create();
    node->setContentSize({50, 20});
    node->setScale(2);
    node->setPosition(100, 100);
    scene->addChild(node);
    engine::Vec2 before = node->convertToWorldSpace({0, 0});
    td::ChangeAnchor(node.get(), {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(node->getPositionX(), 150);
    EXPECT_FLOAT_EQ(node->getPositionY(), 120);
    engine::Vec2 after = node->convertToWorldSpace({0, 0});
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    // A null node is accepted and gives an offset of 0.
    EXPECT_FLOAT_EQ(td::CalOffsetByAnchor(nullptr, {1, 1}).x, 0);
}

TEST_F(UiTest, VisibilityNeedsAParentAndNoHiddenAncestor) {
    auto grand = engine::Node::create();
    auto parent = engine::Node::create();
    auto child = engine::Node::create();
    // The node's own flag is still on here, but without a parent it is not in any scene and counts
    // as not visible.
    EXPECT_FALSE(td::IsVisible(child.get()));
    scene->addChild(grand);
    grand->addChild(parent);
    parent->addChild(child);
    EXPECT_TRUE(td::IsVisible(child.get()));
    // Only the topmost of the three is hidden. The child's own flag does not change, so the check
    // has to climb through every ancestor.
    grand->setVisible(false);
    EXPECT_FALSE(td::IsVisible(child.get()));

    child->setContentSize({10, 10});
    // The border belongs to the node: x = 10 on a width of 10 and y = 0 are inside, and 10.5 is
    // outside.
    EXPECT_TRUE(isTouchInNode(*child, {10, 0}));
    EXPECT_FALSE(isTouchInNode(*child, {10.5f, 5}));
}

// The same childId is read in two ways. Below a list view it is a position counted from 1, and
// below any other node it is a tag, so the 2 used in both halves finds a list item first and a
// tagged child later.
TEST_F(UiTest, GuideAreaWalksNamesTagsAndListItems) {
    auto root = engine::Node::create();
    root->setContentSize({1136, 640});
    // Moved off the origin so that a result in root's own coordinates would be wrong by 10 and
    // fail.
    root->setPosition(10, 0);
    scene->addChild(root);
    auto list = engine::ui::ListView::create();
    list->setName("ListView_heroes");
    list->setContentSize({400, 300});
    root->addChild(list);
    for (int i = 0; i < 3; ++i) {
        auto item = engine::ui::Widget::create();
        item->setContentSize({100, 80});
        list->pushBackCustomItem(item);
    }
    auto panel = engine::Node::create();
    panel->setName("Panel_bottom");
    panel->setPosition(500, 40);
    root->addChild(panel);
    auto tagged = engine::Node::create();
    tagged->setContentSize({30, 20});
    tagged->setPosition(5, 6);
    panel->addChild(tagged, 0, 2);

    // List items count from 1, as the guide table writes them.
    td::GuideTarget itemTarget;
    itemTarget.nodeName = "ListView_heroes";
    itemTarget.childId = {2};
    td::GuideArea area = td::GetGuideArea(itemTarget, root.get());
    ASSERT_TRUE(area.found);
    // The second item has index 1 in the list view, which itself counts from 0.
    engine::Node* item = list->getItem(1);
    engine::Vec2 expected = item->getParent()->convertToWorldSpace(item->getPosition());
    EXPECT_NEAR(area.position->x, expected.x, 1e-3);
    EXPECT_NEAR(area.position->y, expected.y, 1e-3);
    EXPECT_FLOAT_EQ(area.size->width, 100);
    EXPECT_EQ(td::GetGuideTarget(itemTarget, root.get()), item);

    itemTarget.childId = {1};
    EXPECT_EQ(td::GetGuideTarget(itemTarget, root.get()), list->getItem(0));
    // Neither 0 nor 4 may be clamped to a neighbouring item. The whole area stays empty, so a
    // caller can tell that there is nothing to point at.
    for (int outside : {0, 4}) {  // before the first item, past the last
        itemTarget.childId = {outside};
        area = td::GetGuideArea(itemTarget, root.get());
        EXPECT_FALSE(area.found) << outside;
        EXPECT_FALSE(area.position);
        EXPECT_FALSE(area.size);
    }

    td::GuideTarget tagTarget;
    tagTarget.nodeName = "Panel_bottom";
    tagTarget.childId = {2};
    // The offset is added to the node's world position, and the size given here replaces the
    // node's own 30 x 20.
    tagTarget.offset = engine::Vec2{1, 1};
    tagTarget.size = engine::Size{64, 64};
    area = td::GetGuideArea(tagTarget, root.get());
    ASSERT_TRUE(area.found);
    // The x values of root, panel, child and offset add up to 516. In y, where root stands at 0,
    // the sum is 47.
    EXPECT_NEAR(area.position->x, 10 + 500 + 5 + 1, 1e-3);
    EXPECT_NEAR(area.position->y, 40 + 6 + 1, 1e-3);
    EXPECT_FLOAT_EQ(area.size->width, 64);

    // A target with a position but no node name counts as found. There is no node to measure, so
    // the size stays unset.
    td::GuideTarget mapTarget;
    mapTarget.pos = engine::Vec2{30, 40};
    area = td::GetGuideArea(mapTarget, root.get());
    EXPECT_TRUE(area.found);
    EXPECT_TRUE(area.position);
    EXPECT_FALSE(area.size);
}

TEST_F(UiTest, StarRowIsCentredAndSizedByTheIconWidth) {
    auto icon = td::IconWithStar("UI/icon/item/20000.png", 2, 3);
    float w = icon->getContentSize().width;
    ASSERT_GT(w, 0);
    std::vector<engine::Sprite*> stars;
    int frames = 0;
    for (const auto& child : icon->getChildren()) {
        // Stars are told from frames by their draw order of 10, and the cast below relies on only
        // sprites having it.
        if (child->getLocalZOrder() == 10) {
            stars.push_back(static_cast<engine::Sprite*>(child.get()));
        } else {
            ++frames;
        }
    }
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(frames, 2);
    const float expectedX[] = {0.32f, 0.5f, 0.68f};  // 32, 50, 68 on an icon 100 wide
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(stars[i]->getPositionX(), expectedX[i] * w, 1e-3);
        EXPECT_FLOAT_EQ(stars[i]->getPositionY(), 5);
        // On an icon 130 wide a star is 25 wide while the centres are 23.4 apart, so neighbours
        // overlap slightly.
        EXPECT_NEAR(stars[i]->getContentSize().width * stars[i]->getScaleX(), 0.25f / 1.3f * w,
                    1e-3);
    }
    // Two of the three stars are lit, so the last one must carry the unlit picture and the middle
    // one must not. Comparing pointers works because the cache hands out one texture per file.
    auto unlit = engine::TextureCache::getInstance().addImage("UI/icon/xingxing2_icon.png");
    EXPECT_EQ(stars[2]->getTexture(), unlit);
    EXPECT_NE(stars[1]->getTexture(), unlit);

    EXPECT_EQ(td::IconWithStar("a.png", 0, 0)->getChildrenCount(), 2u) << "frames of quality 1";
    // Six stars and the two frames make at least eight children.
    EXPECT_GE(td::IconWithStar("a.png", 6)->getChildrenCount(), 8u);
    EXPECT_EQ(td::IconWithStar("a.png", 2, 3, 5, true)->getChildrenCount(), 3u);
}

// The target counts whole bars: from 40 to 250 means filling to 100, then from 0 to 100, then from
// 0 to 50. The last callback runs for each full bar, twice here, and the other one runs once when
// the whole way is done.
TEST_F(UiTest, ProgressToFillsOneBarAtATime) {
    auto bar = engine::ProgressTimer::create(engine::Sprite::create("UI/bar.png"));
    scene->addChild(bar);
    bar->setPercentage(40);
    int full = 0;
    int ends = 0;
    td::ProgressTo(
        bar.get(), 250, [&] { ++ends; }, [&] { ++full; });

    const float frame = 0.01f;
    step(0.25f, frame);  // 40 to 100 takes 0.3 s at 200 % per second
    // In 0.25 s the bar gains 50, from 40 to 90. The tolerance of 2 is what one frame of 0.01 s
    // adds.
    EXPECT_NEAR(bar->getPercentage(), 90, 2);
    EXPECT_EQ(full, 0);
    // Now 0.35 s have passed, which is beyond the 0.3 s the first bar needs, so it has been
    // counted and the second has begun.
    step(0.1f, frame);
    EXPECT_EQ(full, 1);
    step(0.5f, frame);  // 0 to 100 in 0.5 s
    EXPECT_EQ(full, 2);
    EXPECT_EQ(ends, 0);
    step(0.3f, frame);  // 0 to 50 in 0.25 s
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3);
    EXPECT_EQ(full, 2);
    EXPECT_EQ(ends, 1);

    // A target of exactly 100 counts as a full bar and leaves the bar at 0, ready for the next
    // level, not standing at 100. The end callback may be null.
    td::ProgressTo(bar.get(), 100, nullptr, [&] { ++full; });
    step(0.5f, frame);
    EXPECT_EQ(full, 3);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
}

TEST_F(UiTest, IconFilesAndPropertyTexts) {
    auto notFound = engine::TextureCache::getInstance().addImage(std::string(td::NOT_FOUND_ICON));
    // Item 7 has no icon file. GetItemIcon says so with an empty result, while CreateItemIcon
    // still returns a sprite, with the placeholder picture.
    EXPECT_EQ(td::CreateItemIcon(7, true)->getTexture(), notFound);
    // Levels above 10 use the picture of level 10, and an unknown level uses that of 0.
    EXPECT_EQ(td::GetVIPIcon(12), "UI/icon/vip/10.png");
    EXPECT_EQ(td::GetVIPIcon(std::nullopt), "UI/icon/vip/0.png");
    EXPECT_EQ(td::GetItemIcon(20000), "UI/icon/item/20000.png");
    EXPECT_EQ(td::GetItemIcon(7), std::nullopt);
    EXPECT_EQ(td::CreateRatingIcon(static_cast<td::Rating>(0)), nullptr);
    EXPECT_NE(td::CreateCareerIcon(td::CareerType::Saber), nullptr);

    struct Case {
        int kind;
        double value;
        std::string grade;
    };
    // The first two cases stand on either side of a limit: 2000 still gets the lower grade's text
    // and 2001 gets the next one. A negative value has no grade and shows a question mark.
    for (const Case& c :
         {Case{2, 2000, g_LM().getBy("a00201")}, Case{2, 2001, g_LM().getBy("a00200")},
          Case{4, 1, g_LM().getBy("a00202")}, Case{1, -1, "?"}}) {
        auto rich = td::GetPropertyStr(c.kind, c.value);
        ASSERT_EQ(rich->getElements().size(), 2u);
        EXPECT_EQ(rich->getElements()[1].text, c.grade) << c.kind << " " << c.value;
    }
    // The same number is written as a percentage for the critical rate and plainly for attack.
    EXPECT_EQ(td::GetPropValue(td::Property::Crit, 15), "15%");
    EXPECT_EQ(td::GetPropValue(td::Property::Atk, 15), "15");
}

}  // namespace
