#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// A card fragment and how many of it (the player's, a reward's or a shop's).
class FragmentInfo : public plat::Object {
public:
    static FragmentInfo* create();
    // The fragment fill.
    static FragmentInfo* createWithBlock(const google::protobuf::fragment_info_block& block);
    // Adds the fragments of `blocks` to `dictionary` under their decimal ids, in
    // order; a fragment replaces one with the same id.
    static void addBlocksToDictionary(const google::protobuf::RepeatedPtrField<google::protobuf::fragment_info_block>& blocks,
                                      plat::Dictionary* dictionary);

    virtual plat::String* getFragmentName() const { return m_FragmentName; }
    virtual void setFragmentName(plat::String* value) { m_FragmentName = value; }

    // Plain members without accessors.
    int fragmentId = 0;
    int fragmentNum = 0;
    int fragmentIcon = 0;

protected:
    FragmentInfo() = default;
    bool init();

private:
    plat::RefPtr<plat::String> m_FragmentName;
};
