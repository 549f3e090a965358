// RichText line layout: wrapping at the width, explicit line breaks, pictures and nodes in
// the flow.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

// Lays out runs of text, a picture and a node with RichText and reads the result back through its
// line count, content size and children's boxes. The first test changes the wrap width on one
// object and then appends to it, so its later checks build on the earlier state. The second checks
// the horizontal joins between neighbouring elements.
TEST(RichText, WrapsAtTheWidthAndBreaksLinesWhereTold) {
    auto rich = RichText::create();
    rich->pushBackElement(RichElement::makeText("one two three four five six seven eight"));
    EXPECT_EQ(rich->getLineCount(), 1);
    float oneLine = rich->getContentSize().height;
    float natural = rich->getContentSize().width;

    // Half the unwrapped width cannot hold the text, so it takes at least two lines. The content
    // width then equals the wrap width, not the longest line.
    rich->setWrapWidth(natural / 2.f);
    EXPECT_GE(rich->getLineCount(), 2);
    EXPECT_FLOAT_EQ(rich->getContentSize().width, natural / 2.f);
    for (const auto& child : rich->getChildren()) {
        EXPECT_LE(child->getBoundingBox().getMaxX(), natural / 2.f + 0.5f);
    }

    // Zero turns wrapping off: the text is one line again, and the explicit break accounts for the
    // second.
    rich->setWrapWidth(0.f);
    rich->pushBackElement(RichElement::makeNewLine());
    auto marker = Node::create();
    marker->setContentSize({30, 60});
    marker->setAnchorPoint({0, 0});
    rich->pushBackElement(RichElement::makeNode(marker));
    EXPECT_EQ(rich->getLineCount(), 2);
    EXPECT_EQ(marker->getParent(), rich.get());
    // The node starts the second line, at the bottom, under the text line.
    EXPECT_EQ(marker->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(rich->getContentSize().height, oneLine + 60.f);
}

TEST(RichText, RunsKeepTheirSpacesAndPicturesTheirScale) {
    auto rich = RichText::create();
    rich->pushBackElement(RichElement::makeText("Spend "));
    rich->pushBackElement(RichElement::makeText("120", Color3B::GREEN));
    // An image that cannot be loaded still becomes a child, so its scale and left edge can be
    // checked.
    rich->pushBackElement(RichElement::makeImage("missing/icon.png", 0.5f));
    ASSERT_EQ(rich->getChildrenCount(), 3u);
    const auto& kids = rich->getChildren();
    Rect spend = kids[0]->getBoundingBox();
    Rect number = kids[1]->getBoundingBox();
    EXPECT_GT(number.getMinX(), spend.getMaxX() + 2.f);  // the space stays between the runs
    EXPECT_FLOAT_EQ(kids[2]->getBoundingBox().getMinX(), number.getMaxX());
    EXPECT_FLOAT_EQ(kids[2]->getScale(), 0.5f);
}
