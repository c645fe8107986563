/*
 * Shows the current task from UserData and sends the claim for it. The object is made in two
 * steps: create() gives an empty layer, then tasksInitWithColor() loads the sheet and strings,
 * builds the labels and buttons and fills them through updateTaskUI(). That method reads the task
 * record afresh on each call, so it can be run again whenever the record changes. The layer does
 * not remove itself; closing clears the record and leaves the rest to SceneMgr.
 */
#include "screens/social/TasksLayer.h"

#include "Classes/Common/ButtonItem.h"
#include "Classes/Common/CCLabelHelper.h"
#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/base/Dictionary.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <string>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";

// Turns a missing string into "", so the label code needs no null checks of its own.
std::string textOf(const plat::String* text)
{
    return text ? text->getString() : std::string();
}

}  // namespace

TasksLayer* TasksLayer::create()
{
    auto* layer = new TasksLayer;
    return plat::finishCreate(layer, layer->init());
}

// Counterpart of initTexture(): the sheet's frames leave the shared cache together with the
// pop-up.
TasksLayer::~TasksLayer()
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kSheet);
}

// The second construction step, called once on the result of create(). It returns the same object,
// not a new one.
TasksLayer* TasksLayer::tasksInitWithColor(const plat::Color4B& colour, float width, float height)
{
    if (!initWithColor(colour, width, height))
        return nullptr;
    setKeypadEnabled(true);
    setXmlstring(nullptr);
    // Must come before initUI(), which looks up its pictures by frame name and reads the string
    // table through updateTaskUI().
    initTexture();
    initUI();
    screen_kit::swallowAllTouches(this, kTouchPriority);
    return this;
}

void TasksLayer::initTexture()
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    setXmlstring(StringTable::tableOf(kStrings));
}

void TasksLayer::initUI()
{
    plat::Sprite* panel = plat::Sprite::createWithSpriteFrameName("questbg.png");
    if (panel) {
        panel->setPosition(Point(320.0f, 480.0f));
        panel->setName("panel");
        addChild(panel, 0);
    }

    plat::Menu* menu = screen_kit::addMenu(this, 1);
    screen_kit::addButton(menu, "btn_quest_back.png", Point(0.0f, 1.0f), Point(524.0f, 660.0f), this,
                          &TasksLayer::onBackClick, "backButton");
    // Both buttons sit at the same spot; updateTaskUI() keeps one visible and hides the other.
    m_notButton = ButtonItem::itemWithbgSpriteFrameName("btn_quest_not.png", Point(0.5f, 0.5f), Point(320.0f, 348.0f),
                                                        this, &TasksLayer::onNotClick);
    m_okButton = ButtonItem::itemWithbgSpriteFrameName("btn_quest_ok.png", Point(0.5f, 0.5f), Point(320.0f, 348.0f),
                                                       this, &TasksLayer::onOkClick);
    // The members hold their own references, so updateTaskUI() can switch the buttons later. A
    // button that could not be made stays null and is skipped there too.
    if (m_notButton) {
        m_notButton->setName("notButton");
        menu->addChild(m_notButton.get());
    }
    if (m_okButton) {
        m_okButton->setName("okButton");
        menu->addChild(m_okButton.get());
    }

    // The texts hang from their top-left corners on the panel.
    plat::Node* textParent = panel ? static_cast<plat::Node*>(panel) : this;
    // These positions count from the panel's corner. If the panel picture is missing, the labels
    // hang on the layer itself with the same numbers.
    m_nameLabel = CCLabelHelper::labelWithString("", kFont, 40.0f, Point(160.0f, 318.0f), 2.0f, { 150, 0, 15 },
                                                 { 255, 255, 255 }, Point(0.0f, 1.0f));
    m_nameLabel->setName("taskName");
    textParent->addChild(m_nameLabel.get());
    m_descLabel = plat::LabelTTF::create("", kFont, 28.0f, plat::Size(420.0f, 180.0f), plat::TextAlignment::Left);
    m_descLabel->setColor({ 0, 0, 0 });
    m_descLabel->setAnchorPoint(Point(0.0f, 1.0f));
    m_descLabel->setPosition(Point(42.0f, 272.0f));
    m_descLabel->setName("taskDesc");
    textParent->addChild(m_descLabel.get());
    m_rewardLabel = CCLabelHelper::labelWithString("", kFont, 24.0f, Point(52.0f, 90.0f), { 255, 255, 0 },
                                                   Point(0.0f, 1.0f));
    m_rewardLabel->setName("taskReward");
    textParent->addChild(m_rewardLabel.get());

    updateTaskUI();
}

std::string TasksLayer::text(const char* key) const
{
    return StringTable::textIn(m_Xmlstring, key);
}

// With no task record the name is empty, the other two labels show just their "desc_1" and
// "desc_2" prefixes, and the "not" button is the visible one.
void TasksLayer::updateTaskUI()
{
    const TasksInfoData* task = UserData::sharedUserData()->getTaskInfoData();
    const std::string name = task ? textOf(task->getTaskName()) : std::string();
    CCLabelHelper::UpdateLabelString(m_nameLabel.get(), name.c_str());
    m_descLabel->setString(text("desc_1") + (task ? textOf(task->getTaskDesc()) : std::string()));
    CCLabelHelper::UpdateLabelString(m_rewardLabel.get(),
                                     (text("desc_2") + (task ? textOf(task->getBonusDesc()) : std::string())).c_str());
    const bool complete = task && task->getTaskStatus() != 0;
    if (m_notButton)
        m_notButton->setVisible(!complete);
    if (m_okButton)
        m_okButton->setVisible(complete);
}

// Sends the claim but changes neither the record nor the labels. Without a record only the click
// sounds.
void TasksLayer::onOkClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (const TasksInfoData* task = UserData::sharedUserData()->getTaskInfoData())
        LoadingService::RequestForTaskAchieve(task->getTaskId());
}

void TasksLayer::onNotClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
}

void TasksLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // Cleared before SceneMgr is called, so the record is already gone when the home screen
    // updates.
    UserData::sharedUserData()->setTaskInfoData(nullptr);
    SceneMgr::shareSceneMgr()->updateMainMenuUIofTask();
}

// The record may have changed since initUI() filled the labels, so they are filled again once the
// transition ends.
void TasksLayer::onEnterTransitionDidFinish()
{
    updateTaskUI();
}

// Claims the touch wherever it lands, without a hit test; this is what keeps it from the screen
// below.
bool TasksLayer::onTouchBegan(plat::Touch*)
{
    return true;
}

void TasksLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &TasksLayer::onBackClick);
}
