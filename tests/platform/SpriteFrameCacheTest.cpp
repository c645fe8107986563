/*
 * Checks that sheet descriptions in several plist layouts become sprite frames, and that the
 * shared caches drop and reload them correctly. Most tests write a list and its texture into a
 * scratch package, load the list by its path, then look frames up by name. The cache of frames and
 * the cache of textures are shared objects, so removal tests must first drop the references held
 * by the autorelease pool and by local pointers before a frame or texture counts as unused. The
 * last test skips the caches and feeds geometry text straight to the parser.
 */
#include "platform/graphics/SpriteFrameCache.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"
#include "platform/graphics/TextureCache.h"
#include "platform/plist/PlistValues.h"
#include "platform/plist/PropertyList.h"
#include "support/CapturedLog.h"
#include "support/ScratchPackage.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// A sheet as a sheet packer writes it (format 2): a plain frame, a frame
// stored rotated, and a trimmed frame whose transparent border was cut off
// (source 64x64, the 30x26 that is left sits at (14,15) from the top left).
const char* const kBossInfoSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>bi_backbt.png</key>
        <dict>
            <key>frame</key><string>{{2,2},{88,56}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{88,56}}</string>
            <key>sourceSize</key><string>{88,56}</string>
        </dict>
        <key>bi_hpcbg.png</key>
        <dict>
            <key>frame</key><string>{{92,2},{120,40}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><true/>
            <key>sourceColorRect</key><string>{{0,0},{120,40}}</string>
            <key>sourceSize</key><string>{120,40}</string>
        </dict>
        <key>xingguang0001.png</key>
        <dict>
            <key>frame</key><string>{ {2, 60}, {30, 26} }</string>
            <key>offset</key><string>{-3,4}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{14,15},{30,26}}</string>
            <key>sourceSize</key><string>{64,64}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>realTextureFileName</key><string>bossinfo.png</string>
        <key>size</key><string>{256,128}</string>
        <key>textureFileName</key><string>bossinfo.png</string>
    </dict>
</dict>
</plist>
)";

// A sheet whose texture is compressed; one frame is written in format 0.
const char* const kStarSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>f_gyg.png</key>
        <dict>
            <key>x</key><integer>0</integer><key>y</key><integer>0</integer>
            <key>width</key><integer>30</integer><key>height</key><integer>28</integer>
            <key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>
            <key>originalWidth</key><integer>32</integer><key>originalHeight</key><integer>-30</integer>
        </dict>
    </dict>
    <key>metadata</key>
    <dict><key>textureFileName</key><string>gybig.pvr.ccz</string></dict>
</dict>
</plist>
)";

// Format 3, with an alias, and one description nothing can read.
const char* const kFormat3Sheet = R"(<plist version="1.0"><dict>
    <key>frames</key>
    <dict>
        <key>elm_1.png</key>
        <dict>
            <key>aliases</key><array><string>elm_fire.png</string></array>
            <key>spriteOffset</key><string>{0,-2}</string>
            <key>spriteSize</key><string>{40,36}</string>
            <key>spriteSourceSize</key><string>{40,40}</string>
            <key>textureRect</key><string>{{10,20},{40,36}}</string>
            <key>textureRotated</key><true/>
        </dict>
        <key>elm_2.png</key>
        <dict><key>frame</key><string>{{1,2},{3}}</string></dict>
    </dict>
</dict></plist>)";

// GoogleTest builds a fresh fixture for each test, so files one test writes into its package are
// not seen by the next. The star sheet is written without its texture: tests that load it decide
// whether the texture decodes, is absent or is garbage.
class SpriteFrameCacheTest : public WorldTest {
protected:
    void SetUp() override
    {
        // The picture has the size the sheet's metadata gives, 256x128, and lies in the same
        // folder as the list, where the relative texture name leads.
        m_package.writePng("info/bossinfo.png", 256, 128);
        m_package.write("info/bossinfo.plist", kBossInfoSheet);
        m_package.write("fight/gybig.plist", kStarSheet);
    }

    static plat::SpriteFrameCache* frames() { return plat::SpriteFrameCache::sharedSpriteFrameCache(); }
    // Lookups and factories can leave references in the autorelease pool. Draining it releases
    // them, as the end of a frame would; until then an object may still look used to the
    // removeUnused calls.
    static void endFrame() { plat::AutoreleasePool::getInstance().drain(); }

    testing_support::ScratchPackage m_package;
};

// The texture key joins the list's folder to the name in the metadata: "info/" and "bossinfo.png"
// give "info/bossinfo.png". Frames must report that same key as their texture name.
TEST_F(SpriteFrameCacheTest, SheetGivesFramesWithRectOffsetRotationAndSourceSize)
{
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("info/bossinfo.plist"));
    EXPECT_TRUE(frames()->isSheetLoaded("info/bossinfo.plist"));
    plat::Texture2D* texture = plat::TextureCache::sharedTextureCache()->textureForKey("info/bossinfo.png");
    ASSERT_NE(texture, nullptr) << "the texture is named by the metadata, beside the list";

    struct Row {
        const char* name;
        plat::Rect rect;
        bool rotated;
        plat::Point offset;
        plat::Size original;
    };
    // The rotated row keeps its rectangle as written, 120x40, with width and height not swapped.
    // In the trimmed row the offset runs from centre to centre with y upwards: the 30x26 part at
    // (14,15) has its centre at (29,28) from the top left, the 64x64 source at (32,32), so the
    // part lies 3 to the left and 4 higher, which is (-3,4).
    const std::vector<Row> rows = {
        { "bi_backbt.png", { 2, 2, 88, 56 }, false, { 0, 0 }, { 88, 56 } },
        { "bi_hpcbg.png", { 92, 2, 120, 40 }, true, { 0, 0 }, { 120, 40 } },
        { "xingguang0001.png", { 2, 60, 30, 26 }, false, { -3, 4 }, { 64, 64 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        plat::SpriteFrame* frame = frames()->spriteFrameByName(row.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getName(), row.name);
        EXPECT_EQ(frame->getRect(), row.rect);
        EXPECT_EQ(frame->isRotated(), row.rotated);
        EXPECT_EQ(frame->getOffset(), row.offset);
        EXPECT_EQ(frame->getOriginalSize(), row.original);
        // Comparing pointers shows that the frames share the one cached texture and do not each
        // carry a copy.
        EXPECT_EQ(frame->getTexture(), texture);
        EXPECT_EQ(frame->getTextureName(), "info/bossinfo.png");
    }
    // The count catches surplus entries, which the lookups by name above would not notice.
    EXPECT_EQ(frames()->getFrameCount(), rows.size());
}

TEST_F(SpriteFrameCacheTest, MissingFrameIsNullWithOneLogLine)
{
    // The sheet is loaded before the log capture starts, so the count below covers the lookups
    // alone.
    frames()->addSpriteFramesWithFile("info/bossinfo.plist");
    CapturedLog log;
    EXPECT_EQ(frames()->spriteFrameByName("bi_nothere.png"), nullptr);
    // This has to be an ASSERT, since the next line reads element 0 and must not run on an empty
    // list.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("bi_nothere.png"), std::string::npos);
    EXPECT_FALSE(frames()->hasSpriteFrame("bi_nothere.png"));
    EXPECT_EQ(log.count(), 1u) << "hasSpriteFrame does not log";
}

// Covers a sheet whose texture has another base name and a double extension, and whose frame gives
// its numbers under separate keys instead of in brace texts.
TEST_F(SpriteFrameCacheTest, CompressedSheetLoadsItsTexture)
{
    // The four bytes of the pixel value all differ, so a decoder that swapped channels would fail
    // the comparison below. The texture must be in place before the sheet is loaded, because
    // loading the sheet also loads the texture.
    m_package.writePvrCcz("fight/gybig.pvr.ccz", 64, 32, 0x10203040);
    CapturedLog log;
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("fight/gybig.plist"));
    EXPECT_EQ(log.count(), 0u) << log.text();
    plat::SpriteFrame* star = frames()->spriteFrameByName("f_gyg.png");
    ASSERT_NE(star, nullptr);
    ASSERT_NE(star->getTexture(), nullptr);
    EXPECT_EQ(star->getTexture()->getContentSize(), plat::Size(64, 32));
    EXPECT_EQ(star->getTexture()->getImage().pixelAt(5, 5), 0x10203040u);
    EXPECT_EQ(star->getTextureName(), "fight/gybig.pvr.ccz");
    EXPECT_EQ(star->getRect(), plat::Rect(0, 0, 30, 28));
    EXPECT_EQ(star->getOffset(), plat::Point(1, -1));
    // The sheet gives an original height of -30 and the frame reports 30: the sign is dropped for
    // the source size, while the offset keeps its own, as the -1 above shows.
    EXPECT_EQ(star->getOriginalSize(), plat::Size(32, 30));
}

// A sheet counts as loaded even when its texture cannot be had. Its frames then have a null
// texture but keep the name and rectangle, so code that uses a frame has to allow for getTexture()
// returning null.
TEST_F(SpriteFrameCacheTest, SheetWhoseTextureFailsKeepsItsFramesByTextureName)
{
    using namespace std::string_literals;
    struct Row {
        const char* name;
        std::string texture;  // empty: none in the package
        std::size_t logLines;
    };
    // The order of the rows matters, because the second leaves a file in the package and the first
    // needs it absent. The s suffix makes a std::string that keeps the zero bytes; a plain literal
    // would be cut after "CCZ!". The last four header bytes are 0, 0, 0 and 0x40, a big-endian 64,
    // and the escape ends there because g is not a hex digit.
    const std::vector<Row> rows = {
        { "missing", "", 1 },
        // The compressed header announces 64 bytes; what follows is no zlib stream.
        { "garbled", "CCZ!\0\0\0\2\0\0\0\0\0\0\0\x40garbage"s, 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.texture.empty())
            m_package.write("fight/gybig.pvr.ccz", row.texture);
        CapturedLog log;
        ASSERT_TRUE(frames()->addSpriteFramesWithFile("fight/gybig.plist"));
        EXPECT_EQ(log.count(), row.logLines) << log.text();
        // Whichever way the texture fails, the log has to name its full path, so that the file at
        // fault can be found.
        EXPECT_NE(log.text().find("fight/gybig.pvr.ccz"), std::string::npos) << log.text();
        plat::SpriteFrame* star = frames()->spriteFrameByName("f_gyg.png");
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->getTexture(), nullptr);
        EXPECT_EQ(star->getTextureName(), "fight/gybig.pvr.ccz");
        EXPECT_EQ(star->getRect(), plat::Rect(0, 0, 30, 28));
        // Unloads the sheet so that the next row starts without it and goes through the texture
        // failure again.
        frames()->removeSpriteFramesFromFile("fight/gybig.plist");
    }
}

// Hands the cache a parsed dictionary instead of a path. The caller then supplies the sheet's
// name, the texture (null here) and the texture's name.
TEST_F(SpriteFrameCacheTest, Format3AliasesAndUnreadableFrames)
{
    plat::Dictionary* sheet = plat::PropertyList::dictionaryFromData(kFormat3Sheet);
    CapturedLog log;
    // The result counts frames made, not names: the alias adds nothing, and elm_2.png is skipped
    // because its rectangle "{{1,2},{3}}" lacks a height. One bad entry costs one log line and
    // leaves the other frames intact.
    EXPECT_EQ(frames()->addSpriteFramesWithDictionary(sheet, "info/elm.plist", nullptr, "info/elm.png"), 1u);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("elm_2.png"), std::string::npos) << log.text();

    plat::SpriteFrame* fire = frames()->spriteFrameByName("elm_1.png");
    ASSERT_NE(fire, nullptr);
    // An alias leads to the same object, not to an equal copy.
    EXPECT_EQ(frames()->spriteFrameByName("elm_fire.png"), fire);
    EXPECT_EQ(fire->getRect(), plat::Rect(10, 20, 40, 36));
    EXPECT_TRUE(fire->isRotated());
    EXPECT_EQ(fire->getOffset(), plat::Point(0, -2));
    EXPECT_EQ(fire->getOriginalSize(), plat::Size(40, 40));
}

// Two sheets both define bi_backbt.png. The name belongs to the sheet loaded last, and removing
// the first must not take it away.
TEST_F(SpriteFrameCacheTest, RemovingASheetDropsOnlyItsOwnFrames)
{
    // This list has no metadata, so the texture name comes from the list's own path with the
    // extension changed: info/other.plist gives info/other.png, as checked below.
    m_package.write("info/other.plist", R"(<plist><dict><key>frames</key><dict>
        <key>bi_backbt.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>
    </dict></dict></plist>)");
    m_package.writePng("info/other.png", 8, 8);
    // The load order decides the outcome: other.plist comes second and so takes over
    // bi_backbt.png, leaving bossinfo.plist with two names of its own.
    frames()->addSpriteFramesWithFile("info/bossinfo.plist");
    frames()->addSpriteFramesWithFile("info/other.plist");
    // The RefPtr keeps this frame alive after the cache lets go of it, and the frame in turn keeps
    // its texture alive.
    plat::RefPtr<plat::SpriteFrame> held = frames()->spriteFrameByName("bi_hpcbg.png");

    frames()->removeSpriteFramesFromFile("info/bossinfo.plist");
    EXPECT_FALSE(frames()->isSheetLoaded("info/bossinfo.plist"));
    EXPECT_FALSE(frames()->hasSpriteFrame("bi_hpcbg.png"));
    EXPECT_FALSE(frames()->hasSpriteFrame("xingguang0001.png"));
    ASSERT_TRUE(frames()->hasSpriteFrame("bi_backbt.png")) << "the later sheet took that name over";
    EXPECT_EQ(frames()->spriteFrameByName("bi_backbt.png")->getTextureName(), "info/other.png");
    EXPECT_EQ(held->getRect(), plat::Rect(92, 2, 120, 40)) << "a held frame lives on";

    // The texture stays while the held frame uses it, and goes after.
    plat::TextureCache* textures = plat::TextureCache::sharedTextureCache();
    // Without the drain, references left in the pool could keep the texture alive, and the last
    // check would not show that the held frame was its only user.
    endFrame();
    textures->removeUnusedTextures();
    EXPECT_NE(textures->textureForKey("info/bossinfo.png"), nullptr);
    // Assigning null releases the reference at once, so no second drain is needed before the next
    // sweep.
    held = nullptr;
    textures->removeUnusedTextures();
    EXPECT_EQ(textures->textureForKey("info/bossinfo.png"), nullptr);

    ASSERT_TRUE(frames()->addSpriteFramesWithFile("info/bossinfo.plist"));
    EXPECT_TRUE(frames()->hasSpriteFrame("bi_hpcbg.png")) << "a removed sheet loads again";
}

// A sheet loaded again while its texture lives takes the list read before,
// as long as the file is as it was (the same stamp); a changed file or a
// texture gone means reading it again.
TEST_F(SpriteFrameCacheTest, ASheetLoadedAgainReadsItsListOnlyWhenTheFileChangedOrTheTextureWent)
{
    // stat and utimensat need the real path on disk, whereas the cache is given the path inside
    // the package.
    const std::string path = m_package.path() + "/info/small.plist";
    // The x of the rectangle marks which version of the list was read. The values used are single
    // digits, so the versions are equally long and the file size never gives a change away.
    const auto sheet = [](int x) {
        return "<plist><dict><key>frames</key><dict><key>s.png</key><dict><key>frame</key><string>{{" + std::to_string(x)
            + ",0},{8,8}}</string></dict></dict></dict></plist>";
    };
    // Rewrites the list keeping its stamp: same size, same time of writing.
    const auto rewriteKeepingTheStamp = [&](int x) {
        // Writing the file moves its modification time, so the old times are read first and put
        // back afterwards.
        struct stat before;
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        m_package.write("info/small.plist", sheet(x));
        const struct timespec times[2] = { before.st_atim, before.st_mtim };
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    // Returns the x now in force, or -1 if the frame is missing, so that a failed load shows up as
    // a wrong number instead of a null dereference. EXPECT is used because ASSERT returns without
    // a value, which a lambda returning int does not allow.
    const auto reload = [&] {
        frames()->removeSpriteFramesFromFile("info/small.plist");
        EXPECT_TRUE(frames()->addSpriteFramesWithFile("info/small.plist"));
        plat::SpriteFrame* frame = frames()->spriteFrameByName("s.png");
        return frame ? static_cast<int>(frame->getRect().getMinX()) : -1;
    };
    m_package.writePng("info/small.png", 16, 8);
    m_package.write("info/small.plist", sheet(1));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("info/small.plist"));

    // The disk now says 2 while the cache is expected to answer 1, which proves that the list was
    // not read again.
    rewriteKeepingTheStamp(2);
    EXPECT_EQ(reload(), 1) << "the texture lives and the file looks the same: the list read before";

    m_package.write("info/small.plist", sheet(3));
    struct stat now;
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    // The time is pushed on by a full second, because two quick writes can get the same time and
    // the size is equal too. Otherwise the change might go unseen.
    const struct timespec later[2] = { now.st_atim, { now.st_mtim.tv_sec + 1, now.st_mtim.tv_nsec } };
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_EQ(reload(), 3) << "a file written since is read again";

    // The texture goes with the sheet's frames; the list is read again next time.
    frames()->removeSpriteFramesFromFile("info/small.plist");
    // Both the removal above and this drain are needed before the sweep can free the texture; the
    // ASSERT below confirms it is gone, since the final check depends on that.
    endFrame();
    plat::TextureCache::sharedTextureCache()->removeUnusedTextures();
    ASSERT_EQ(plat::TextureCache::sharedTextureCache()->textureForKey("info/small.png"), nullptr);
    // The stamp is again the one last seen, so only the lost texture can account for the 4 being
    // read.
    rewriteKeepingTheStamp(4);
    EXPECT_EQ(reload(), 4);
}

// The cache's own reference does not count as use. Of the three frames loaded, the one held
// outside is left after the sweep.
TEST_F(SpriteFrameCacheTest, RemoveUnusedKeepsFramesSomeoneHolds)
{
    frames()->addSpriteFramesWithFile("info/bossinfo.plist");
    plat::RefPtr<plat::SpriteFrame> held = frames()->spriteFrameByName("bi_backbt.png");
    // Drained first, so that the RefPtr is the reference that decides, not one left over from
    // loading or lookup.
    endFrame();
    frames()->removeUnusedSpriteFrames();
    EXPECT_EQ(frames()->getFrameNames(), std::vector<std::string> { "bi_backbt.png" });
}

TEST_F(SpriteFrameCacheTest, UnreadableSheetsFailWithALogLine)
{
    // A well-formed list without a "frames" entry. The other name in the loop is not written at
    // all, so both kinds of failure are covered.
    m_package.write("bad/frameless.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
    for (const char* name : { "bad/missing.plist", "bad/frameless.plist" }) {
        SCOPED_TRACE(name);
        // A new capture for each name keeps the first sheet's message from satisfying the check
        // for the second.
        CapturedLog log;
        EXPECT_FALSE(frames()->addSpriteFramesWithFile(name));
        EXPECT_NE(log.text().find(name), std::string::npos) << log.text();
        EXPECT_FALSE(frames()->isSheetLoaded(name));
    }
}

// Each text goes through both readers, so a rectangle must also be refused as a point and a point
// as a rectangle. Spaces, signs and exponents are accepted; missing braces, a wrong count of
// numbers, trailing characters and deeper nesting are not.
TEST(PlistValues, GeometryTextsReadOnlyInTheirShape)
{
    struct Row {
        const char* text;
        bool isPoint;
        bool isRect;
    };
    const std::vector<Row> rows = {
        { "{1,2}", true, false },        { " { -1.5 , 2e1 } ", true, false }, { "{{1,2},{3,4}}", false, true },
        { "{{1,2},{3}}", false, false }, { "{1,2,3}", false, false },         { "1,2", false, false },
        { "{1,2}x", false, false },      { "{a,b}", false, false },           { "", false, false },
        { "{{{{{{1}}}}}}", false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // The 9s are markers that occur in none of the texts, so a reader that stored half a
        // result before failing would be noticed.
        plat::Point point(9, 9);
        plat::Rect rect(9, 9, 9, 9);
        EXPECT_EQ(plat::PlistValues::pointFromText(row.text, point), row.isPoint);
        EXPECT_EQ(plat::PlistValues::rectFromText(row.text, rect), row.isRect);
        if (!row.isPoint) {
            EXPECT_EQ(point, plat::Point(9, 9)) << "a failed read leaves the output alone";
        }
    }
    plat::Point point;
    // Reads the spaced text once more for its values, which the table does not check: 2e1 has to
    // arrive as 20.
    ASSERT_TRUE(plat::PlistValues::pointFromText(" { -1.5 , 2e1 } ", point));
    EXPECT_EQ(point, plat::Point(-1.5f, 20.0f));
}

}  // namespace
