/*
 * Checks that the label factories hang coloured copies of the text behind a label as outline and
 * shadow, and that changing the text, the place or the visibility afterwards keeps those copies in
 * step. The tags tie the parts together: copies 1 to 4 are the outline and 5 is the shadow.
 * Expected copies are written as CopyRow lists from outlineAt and withShadow, and the tests find
 * the real ones by child order or through copyOf. The offsets are relative to the label, so
 * expectCovers gives the same answer wherever the label stands.
 */
#include "Classes/Common/CCLabelHelper.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Color3B;
using plat::LabelTTF;
using plat::Point;
using plat::Rect;
using plat::Size;

constexpr Color3B kText(250, 220, 80);
constexpr Color3B kOutline(20, 20, 20);
constexpr Color3B kShadow(90, 0, 0);

class CCLabelHelperTest : public WorldTest {
protected:
    // The copy with the tag; fails the test when it is missing or no label.
    static LabelTTF* copyOf(LabelTTF* label, int tag)
    {
        // The cast gives null for a child of another type as well as for no child, so one check
        // covers both.
        auto* copy = dynamic_cast<LabelTTF*>(label->getChildByTag(tag));
        EXPECT_NE(copy, nullptr) << "no label copy with tag " << tag;
        return copy;
    }
    // Each copy covers the label exactly, shifted by its offset.
    static void expectCovers(LabelTTF* label, LabelTTF* copy, const Point& offset)
    {
        // The box is in the label's own coordinates, with the label's lower left corner at (0, 0).
        // A copy that covers the label therefore has its box origin exactly at the offset,
        // whatever anchor the two share.
        const Rect box = copy->getBoundingBox();
        EXPECT_FLOAT_EQ(box.origin.x, offset.x);
        EXPECT_FLOAT_EQ(box.origin.y, offset.y);
        EXPECT_EQ(box.size, label->getContentSize());
    }
};

// One expected copy. A negative z draws it before the label's own text, and so behind it.
struct CopyRow {
    int tag;
    int z;
    Point offset;
    Color3B color;
};

// Lists left, right, up and down in tag order. A width of 2 gives (-2, 0), (2, 0), (0, 2) and (0,
// -2); a negative width swaps the sides, so -1 puts copy 1 at (1, 0).
std::vector<CopyRow> outlineAt(float w)
{
    return {{1, -1, Point(-w, 0), kOutline}, {2, -1, Point(w, 0), kOutline}, {3, -1, Point(0, w), kOutline},
            {4, -1, Point(0, -w), kOutline}};
}

// Takes the list by value and returns it with copy 5 added. The shadow offset does not depend on
// the outline width, and an empty list describes a label with a shadow alone.
std::vector<CopyRow> withShadow(std::vector<CopyRow> copies)
{
    copies.push_back({5, -2, Point(0, -2), kShadow});
    return copies;
}

// Runs the factory overloads through one table. The width rule differs between them: the form
// without a shadow skips the outline at 0 but draws it at -1, while the shadowed form draws none
// at 0 or -2.
TEST_F(CCLabelHelperTest, FactoriesAddOutlineAndShadowCopiesBehindTheLabel)
{
    struct Row {
        const char* form;
        std::function<LabelTTF*()> make;
        std::vector<CopyRow> copies;  // in child order
        bool boxed;
    };
    const Point at(320, 480);
    const Point anchor(0.5f, 0);
    const Size box(200, 90);
    const std::vector<Row> rows = {
        {"outlined, width 0",
         [&] { return CCLabelHelper::labelWithString("Spirit", "Arial", 24, at, 0, kText, kOutline, anchor); },
         {}, false},
        {"outlined, width 2",
         [&] { return CCLabelHelper::labelWithString("Spirit", "Arial", 24, at, 2, kText, kOutline, anchor); },
         outlineAt(2), false},
        {"outlined, negative width still outlines",
         [&] { return CCLabelHelper::labelWithString("Spirit", "Arial", 24, at, -1, kText, kOutline, anchor); },
         outlineAt(-1), false},
        {"shadowed, width 0",
         [&] {
             // Passes 7, 7 where the other shadowed rows pass 0, 0, yet expects the shadow at the
             // same (0, -2).
             return CCLabelHelper::labelWithString("Spirit", "Arial", 24, at, 0, 7, 7, kText, kOutline, kShadow,
                                                   anchor);
         },
         withShadow({}), false},
        {"shadowed, negative width has no outline",
         [&] {
             return CCLabelHelper::labelWithString("Spirit", "Arial", 24, at, -2, 0, 0, kText, kOutline, kShadow,
                                                   anchor);
         },
         withShadow({}), false},
        {"shadowed, width 3",
         [&] {
             return CCLabelHelper::labelWithString("Spirit", "Arial", 24, at, 3, 0, 0, kText, kOutline, kShadow,
                                                   anchor);
         },
         withShadow(outlineAt(3)), false},
        {"boxed, width 1",
         [&] {
             return CCLabelHelper::labelWithString("Spirit of the long grass", box, plat::TextAlignment::Left,
                                                   "Arial", 24, at, 1, 0, 0, kText, kOutline, kShadow, anchor);
         },
         withShadow(outlineAt(1)), true},
        {"plain", [&] { return CCLabelHelper::labelWithString("Spirit", "Arial", 24, at, kText, anchor); }, {},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.form);
        LabelTTF* label = row.make();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getColor(), kText);
        EXPECT_EQ(label->getPosition(), at);
        EXPECT_EQ(label->getAnchorPoint(), anchor);
        // A fatal check, because the loop below indexes the children by the position in the
        // expected list.
        ASSERT_EQ(label->getChildrenCount(), row.copies.size());
        // Children sort by z: the shadow (z -2) first, then the outline in tag order.
        std::vector<CopyRow> byZ = row.copies;
        // Stability matters: copies 1 to 4 share z -1 and must stay in tag order. The list 1, 2,
        // 3, 4, 5 becomes 5, 1, 2, 3, 4.
        std::stable_sort(byZ.begin(), byZ.end(), [](const CopyRow& a, const CopyRow& b) { return a.z < b.z; });
        for (std::size_t i = 0; i < byZ.size(); ++i) {
            const CopyRow& expected = byZ[i];
            SCOPED_TRACE("copy " + std::to_string(expected.tag));
            auto* copy = dynamic_cast<LabelTTF*>(label->getChildren()[i].get());
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->getTag(), expected.tag);
            EXPECT_EQ(copy->getZOrder(), expected.z);
            EXPECT_EQ(copy->getColor(), expected.color);
            EXPECT_EQ(copy->getString(), label->getString());
            EXPECT_EQ(copy->getFontName(), "Arial");
            EXPECT_EQ(copy->getFontSize(), 24);
            EXPECT_EQ(copy->getAnchorPoint(), anchor);
            EXPECT_EQ(copy->getDimensions(), label->getDimensions());
            EXPECT_EQ(copy->getHorizontalAlignment(), label->getHorizontalAlignment());
            expectCovers(label, copy, expected.offset);
        }
        if (row.boxed) {
            EXPECT_EQ(label->getDimensions().width, box.width);
            EXPECT_EQ(label->getHorizontalAlignment(), plat::TextAlignment::Left);
            EXPECT_GT(label->getLayout().getLines().size(), 1u);
        }
    }
}

TEST_F(CCLabelHelperTest, NullTextsMakeEmptyLabels)
{
    // Both the text and the font name are null. Width 1 adds an outline, so the copies are made
    // from the same null text.
    LabelTTF* label = CCLabelHelper::labelWithString(nullptr, nullptr, 20, Point(), 1, kText, kOutline, Point());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(copyOf(label, 1)->getString(), "");
}

// The update takes no width and lays the outline one point out: the label made with width 2 is
// expected at outlineAt(1) afterwards. The label made with width 0 has its shadow alone and must
// gain no outline.
TEST_F(CCLabelHelperTest, UpdatingTheTextRelaysTheCopiesOnePointAway)
{
    LabelTTF* label = CCLabelHelper::labelWithString("9", "Arial", 24, Point(100, 50), 0, 0, 0, kText, kOutline,
                                                     kShadow, Point(0.5f, 0.5f));
    LabelTTF* outlined = CCLabelHelper::labelWithString("9", "Arial", 24, Point(100, 50), 2, 0, 0, kText, kOutline,
                                                        kShadow, Point(0.5f, 0.5f));
    const Size before = outlined->getContentSize();

    CCLabelHelper::UpdateLabelString(label, "12345");
    CCLabelHelper::UpdateLabelString(outlined, "12345");

    EXPECT_EQ(label->getString(), "12345");
    EXPECT_EQ(label->getChildrenCount(), 1u);
    expectCovers(label, copyOf(label, 5), Point(0, -2));

    EXPECT_GT(outlined->getContentSize().width, before.width);
    EXPECT_EQ(outlined->getPosition(), Point(100, 50));
    for (const CopyRow& row : withShadow(outlineAt(1))) {
        SCOPED_TRACE(row.tag);
        LabelTTF* copy = copyOf(outlined, row.tag);
        EXPECT_EQ(copy->getString(), "12345");
        expectCovers(outlined, copy, row.offset);
    }
}

TEST_F(CCLabelHelperTest, UpdatingAPlainLabelChangesOnlyItsText)
{
    LabelTTF* label = CCLabelHelper::labelWithString("Lv", "Arial", 20, Point(8, 9), 0, kText, kOutline, Point());
    CCLabelHelper::UpdateLabelString(label, "Lv 30");
    EXPECT_EQ(label->getString(), "Lv 30");
    EXPECT_EQ(label->getChildrenCount(), 0u);
    EXPECT_EQ(label->getPosition(), Point(8, 9));
    // Null is accepted and ignored; returning without a crash is the whole check.
    CCLabelHelper::UpdateLabelString(nullptr, "ignored");
}

TEST_F(CCLabelHelperTest, MovingTheLabelKeepsTheCopiesAroundIt)
{
    LabelTTF* label = CCLabelHelper::labelWithString("Gold", "Arial", 24, Point(10, 10), 2, 0, 0, kText, kOutline,
                                                     kShadow, Point(1, 0));
    // The third argument is the new outline width. The label was made with 2 and moves with 3, so
    // the outline must spread to 3 points while the shadow stays at (0, -2).
    CCLabelHelper::setLabelPos(label, Point(300, 200), 3);
    EXPECT_EQ(label->getPosition(), Point(300, 200));
    for (const CopyRow& row : withShadow(outlineAt(3))) {
        SCOPED_TRACE(row.tag);
        expectCovers(label, copyOf(label, row.tag), row.offset);
    }
    CCLabelHelper::setLabelPos(nullptr, Point(), 1);
}

TEST_F(CCLabelHelperTest, HidingALabelHidesItsOutlineAndShadow)
{
    CCLabelHelper::setLabelVisible(nullptr, false);
    LabelTTF* label = CCLabelHelper::labelWithString("Gold", "Arial", 24, Point(), 1, 0, 0, kText, kOutline,
                                                     kShadow, Point());
    CCLabelHelper::setLabelVisible(label, false);
    EXPECT_FALSE(label->isVisible());
    // Width 1 with a shadow gives five children, and the flag must reach each of them in both
    // directions.
    for (const auto& child : label->getChildren())
        EXPECT_FALSE(child->isVisible()) << child->getTag();
    CCLabelHelper::setLabelVisible(label, true);
    for (const auto& child : label->getChildren())
        EXPECT_TRUE(child->isVisible()) << child->getTag();
}

// A screen may hang a badge or an icon on a label; the label operations
// leave such children alone (they are no labels, whatever their tag).
TEST_F(CCLabelHelperTest, ChildrenThatAreNoLabelsAreLeftAlone)
{
    // This form makes no shadow, so the icon added below is the one child with the shadow tag.
    LabelTTF* label = CCLabelHelper::labelWithString("Mail", "Arial", 24, Point(50, 50), 1, kText, kOutline,
                                                     Point(0.5f, 0.5f));
    plat::Sprite* badge = plat::Sprite::create();
    badge->setContentSize(Size(20, 20));
    badge->setPosition(Point(60, 30));
    label->addChild(badge, 1, 9);
    plat::Sprite* icon = plat::Sprite::create();
    icon->setPosition(Point(-20, 0));
    // Hidden from the start: if showing the label again reached the icon by its tag, it would turn
    // visible and fail the check at the end.
    icon->setVisible(false);
    label->addChild(icon, -3, CCLabelHelper::kShadowTag);

    CCLabelHelper::UpdateLabelString(label, "Mail (3)");
    CCLabelHelper::setLabelVisible(label, false);
    CCLabelHelper::setLabelVisible(label, true);
    CCLabelHelper::setLabelVisible(badge, true);

    EXPECT_EQ(badge->getPosition(), Point(60, 30));
    EXPECT_EQ(icon->getPosition(), Point(-20, 0));
    EXPECT_FALSE(icon->isVisible());
    EXPECT_TRUE(badge->isVisible());
    for (const CopyRow& row : outlineAt(1)) {
        SCOPED_TRACE(row.tag);
        LabelTTF* copy = copyOf(label, row.tag);
        EXPECT_EQ(copy->getString(), "Mail (3)");
        expectCovers(label, copy, row.offset);
    }
}

}  // namespace
