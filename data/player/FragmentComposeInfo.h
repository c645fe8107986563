#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"

// A fragment recipe: `fragmentNum` fragments `fragmentId` make a card of type
// `cardType`.
class FragmentComposeInfo : public plat::Object {
public:
    static FragmentComposeInfo* create();
    static FragmentComposeInfo* createWithBlock(const google::protobuf::fragment_compose_block& block);


    // Plain members without accessors.
    int composeId = 0;
    int cardType = 0;
    int fragmentId = 0;
    int fragmentNum = 0;

protected:
    FragmentComposeInfo() = default;
    bool init();

private:
};
