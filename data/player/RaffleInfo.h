/*
 * Ties a raffle id to the words and icon of its button, filled from a message or by hand through
 * the setters, with no behaviour beyond storage.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// One raffle pot and its button.
class RaffleInfo : public plat::Object {
public:
    // Leaves the id at 0 and both button texts unset.
    static RaffleInfo* create();
    static RaffleInfo* createWithBlock(const google::protobuf::raffle_info_block& block);

    virtual int getRaffleId() const { return m_RaffleId; }
    virtual void setRaffleId(int value) { m_RaffleId = value; }
    virtual plat::String* getButtonWords() const { return m_ButtonWords; }
    virtual void setButtonWords(plat::String* value) { m_ButtonWords = value; }
    // The icon is kept as text, not as a loaded image.
    virtual plat::String* getButtonIcon() const { return m_ButtonIcon; }
    virtual void setButtonIcon(plat::String* value) { m_ButtonIcon = value; }

protected:
    RaffleInfo() = default;
    bool init();

private:
    int m_RaffleId = 0;
    plat::RefPtr<plat::String> m_ButtonWords;
    plat::RefPtr<plat::String> m_ButtonIcon;
};
