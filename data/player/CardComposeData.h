/*
 * Declares the record of one card recipe, which is either filled from a server block or created
 * empty and completed through its setters.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// A compose formula: the source card types joined by "," make the card type
// `mix_des` for the given cash and coin.
class CardComposeData : public plat::Object {
public:
    static CardComposeData* create();
    static CardComposeData* createWithBlock(const google::protobuf::card_compose_fig_block& block);

    virtual int getMixID() const { return m_MixID; }
    virtual void setMixID(int value) { m_MixID = value; }
    // Null until a text is set, because create leaves it unset; check before splitting it.
    virtual plat::String* getMix_src() const { return m_Mix_src; }
    // Keeps the given String object, not a copy of its text, so changing that object in place also
    // changes this formula.
    virtual void setMix_src(plat::String* value) { m_Mix_src = value; }
    virtual int getmix_des() const { return m_mix_des; }
    virtual void setmix_des(int value) { m_mix_des = value; }
    virtual int getcash_cost() const { return m_cash_cost; }
    virtual void setcash_cost(int value) { m_cash_cost = value; }
    virtual int getcoin_cost() const { return m_coin_cost; }
    virtual void setcoin_cost(int value) { m_coin_cost = value; }

protected:
    // Protected so that outside code has to go through create, which also runs init.
    CardComposeData() = default;
    bool init();

private:
    int m_MixID = 0;
    plat::RefPtr<plat::String> m_Mix_src;
    int m_mix_des = 0;
    int m_cash_cost = 0;
    int m_coin_cost = 0;
};
