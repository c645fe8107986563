#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

#include <string>

namespace plat {
class Array;
class Dictionary;
class LabelTTF;
}  // namespace plat

// The rewards the boss list collected, three to a page over a box: kind 1
// the names of the cards received, kind 2 the keys of the fragments
// received (with their counts). Each tap turns the page; the tap after the
// last page removes the view. It takes every touch at -128.
class BossGetView : public plat::Layer {
public:
    static constexpr int kPage = 3;

    static BossGetView* initWithFrame(plat::Array* entries, int kind);
    using Layer::init;
    bool init(plat::Array* entries);

    virtual plat::Array* getarGet() const { return m_entries.get(); }
    virtual void setarGet(plat::Array* value) { m_entries = value; }
    virtual plat::Dictionary* getXmlstring() const { return m_strings.get(); }
    virtual void setXmlstring(plat::Dictionary* value) { m_strings = value; }
    virtual int getcurType() const { return m_kind; }
    virtual void setcurType(int value) { m_kind = value; }

    void initUI();
    // Entries i, i + 1 and i + 2 that exist, joined by "," and ended by ".".
    [[nodiscard]] std::string stringOfGetFromIndex(int index) const;
    [[nodiscard]] int getPageStart() const { return m_start; }

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "BossGetView"; }

protected:
    BossGetView() = default;

private:
    int m_start = 0;
    plat::LabelTTF* m_label = nullptr;
    plat::RefPtr<plat::Array> m_entries;
    plat::RefPtr<plat::Dictionary> m_strings;
    int m_kind = 0;
};
