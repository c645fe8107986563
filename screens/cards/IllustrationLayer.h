/*
 * Declares the record for one catalogue entry and the paged catalogue screen that shows such
 * entries. The screen keeps its sort keys and data in two arrays next to a current page and a page
 * count, and offers paging through left and right menu handlers as well as through touches.
 * IlluData holds the id and status that the screen's found rate is reckoned from.
 */
#pragma once

#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/scene/Layer.h"

#include <string>
#include <vector>

class ScreenRegistry;

namespace plat {
class Array;
class LabelTTF;
class MenuItem;
}  // namespace plat

// A catalogue entry: a spirit id and the picture status the player reached
// (0 not found).
class IlluData : public plat::Object {
public:
    static IlluData* create();
    static IlluData* initWithID(const std::string& id, int status);

    virtual plat::String* getIllu_ID() const { return m_id.get(); }
    virtual void setIllu_ID(plat::String* id) { m_id = id; }
    virtual int getIllu_Status() const { return m_status; }
    virtual void setIllu_Status(int status) { m_status = status; }

protected:
    IlluData() = default;
    // Sets no field, so an entry that has only been through here has a null id and status 0 until
    // the setters run.
    bool init() { return true; }

private:
    plat::RefPtr<plat::String> m_id;
    int m_status = 0;
};

// The catalogue (1011): every spirit of the spirit table, 16 a page, the
// heads of those found, and the collection rate.
class IllustrationLayer : public plat::Layer {
public:
    static constexpr int kPerPage = 16;
    static constexpr int kFrameTag = 100;

    static IllustrationLayer* create();
    ~IllustrationLayer() override;
    bool init() override;
    using Layer::init;

    void updatePage(int page);
    void onLeftClick(plat::Object* sender);
    void onRightClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;
    void goToForTouchEnd();

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

    // The found rate in percent: sum x 100 / (3n - 10), kept within 0-100.
    [[nodiscard]] static int collectionRate(int statusSum, int spirits);

    [[nodiscard]] plat::Array* getarSortKeys() const { return m_keys.get(); }
    void setarSortKeys(plat::Array* keys) { m_keys = keys; }
    [[nodiscard]] plat::Array* getarSortDatas() const { return m_datas.get(); }
    void setarSortDatas(plat::Array* datas) { m_datas = datas; }
    [[nodiscard]] int getCurPage() const { return m_page; }
    [[nodiscard]] int getPageCount() const { return m_pages; }

    [[nodiscard]] const char* getTypeName() const override { return "IllustrationLayer"; }

protected:
    IllustrationLayer() = default;

private:
    void initUI();

    plat::RefPtr<plat::Array> m_keys;
    plat::RefPtr<plat::Array> m_datas;
    // Pages are numbered from 1 while the count starts at 0, so before the layer is filled the
    // current page lies beyond the count.
    int m_page = 1;
    int m_pages = 0;
    int m_touched = -1;
    // Plain pointers, unlike the two arrays above: they keep nothing alive, so they may be used
    // only while the nodes exist elsewhere.
    plat::LabelTTF* m_pageLabel = nullptr;
    plat::MenuItem* m_left = nullptr;
    plat::MenuItem* m_right = nullptr;
};

void registerIllustrationLayer(ScreenRegistry& registry);
